/*
 * Plays short Ogg Vorbis tones, made on the spot, through the audio port and the clip stream, and
 * mounts a small packed bundle into Qt's resources. Tone makes the clips by writing a sine wave to
 * a temporary file and reading its bytes back. With a device the mixer runs in real time, so those
 * tests sleep and poll; without one, time moves by what Pump is told. The last tests check that
 * mounted files can be reached and disappear again, and that an engine's content services are set
 * up once.
 */
#include "engine/audio/audio_source.h"
#include "engine/bundles/bundle.h"
#include "engine/bundles/bundle_manager.h"
#include "engine/scene/engine.h"
#include "engine/tests/bundle_fixture.h"
#include "platform/audio/content_services.h"
#include "platform/audio/openal_audio_port.h"
#include "platform/bundles/resource_mounts.h"
#include "platform/tests/qt_test_app.h"
#include "platform/ui/layouts.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <QFile>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace corvane {
namespace {

// A real mixer without a sound card: OpenAL's null output mixes in time but plays nowhere.
const bool kNullOutput = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

/// An Ogg Vorbis tone of the given length, as a bundle holds it.
std::shared_ptr<const AudioClip> Tone(double seconds, const char* name = "test:tone") {
  // The process id keeps test programs that run at the same time off one another's file. Calls
  // within one process share the name, which works because the file is removed before the function
  // returns.
  auto path =
      std::filesystem::temp_directory_path() / ("corvane-tone-" + std::to_string(::getpid()) + ".ogg");
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // One channel, so samples equal frames: 0.5 s gives 22050 of them.
  std::vector<float> samples(static_cast<std::size_t>(seconds * 44100));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(i * 2 * 3.14159f * 440 / 44100);
  sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  // Closing writes out the encoder's last pages, so the file must be closed before it is read
  // back.
  sf_close(file);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return std::make_shared<const AudioClip>(AudioClip{name, FileBytes::Copy(bytes), seconds});
}

// Polls every 10 ms and asks once more after the last sleep, so a condition that comes true during
// that sleep still counts. The limit adds up the sleeps, not the clock: 3000 ms is at most 300
// sleeps, which may take somewhat longer.
bool WaitUntil(const std::function<bool()>& done, int ms = 3000) {
  for (int waited = 0; waited < ms && !done(); waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

TEST(OpenAlAudioPort, DecodesOggAndChangesPlayingVoicesAtOnce) {
  // The variable is set while the program's statics are initialised, before a test opens a device,
  // because OpenAL reads it when it starts up.
  ASSERT_TRUE(kNullOutput);
  OpenAlAudioPort port;
  ASSERT_TRUE(port.HasDevice());
  auto tone = Tone(0.2);
  auto decoded = DecodeClip(tone->encoded->View());
  ASSERT_TRUE(decoded);
  EXPECT_NEAR(decoded->Seconds(), 0.2, 0.01);

  // The settings are, in order, gain, pitch, looping and muted.
  VoiceId music = port.Play(tone, {0.6f, 1, true, false});
  VoiceId shot = port.Play(tone, {1, 1, false, false});
  ASSERT_TRUE(music && shot);
  port.Update(music, {0.3f, 2, true, true});
  EXPECT_EQ(port.GainAndPitch(music), (std::pair{0.0f, 2.0f})) << "muted: gain 0, pitch as set";
  port.SetPaused(music, true);
  EXPECT_TRUE(WaitUntil([&] { return !port.IsPlaying(shot); })) << "a one-shot ends by itself";
  EXPECT_TRUE(port.IsPlaying(music)) << "paused and looping: still there";
  port.SetPaused(music, false);
  // Unmuting brings back the gain given here, so muting shows up as a gain of 0 and leaves the
  // pitch alone.
  port.Update(music, {0.3f, 2, true, false});
  EXPECT_EQ(port.GainAndPitch(music), (std::pair{0.3f, 2.0f}));
  port.Stop(music);
  EXPECT_FALSE(port.IsPlaying(music));

  // The bytes begin like an Ogg page and then break off. Play answers 0, which stands for no
  // voice.
  auto broken = std::make_shared<const AudioClip>(AudioClip{"test:broken", FileBytes::Copy("OggS?"), 1});
  EXPECT_EQ(port.Play(broken, {}), 0u);
  // Forty bytes end before the first Vorbis header is complete, so there is nothing to decode.
  EXPECT_FALSE(DecodeClip(tone->encoded->View().substr(0, 40)));
  for (int i = 0; i < 100; ++i) port.Play(tone, {});  // more than there are sources: no crash, some dropped
}

TEST(OpenAlAudioPort, LongClipsStreamThroughAFewPiecesAndLoopOnWithoutEnding) {
  OpenAlAudioPort port("", 0);  // every clip counts as long
  ASSERT_TRUE(port.HasDevice());
  // Longer than all the pieces of a stream together, so that it can be held only by streaming.
  auto tune = Tone(10.0, "test:tune");
  // The size of the tune decoded whole: 441000 samples of 2 bytes are 882000 bytes.
  const std::size_t whole = static_cast<std::size_t>(10.0 * 44100) * sizeof(short);
  // Calls Pump while real time passes, since the mixer plays on by the clock between the calls.
  const auto pump = [&](int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
      port.Pump(0.01);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  VoiceId loop = port.Play(tune, {0.6f, 1, true, false});
  VoiceId once = port.Play(tune, {1, 2, false, false, 0, 9.0});  // the last second, twice as fast
  ASSERT_TRUE(loop && once);
  EXPECT_TRUE(port.IsStreamed(loop));
  EXPECT_LT(port.HeldSampleBytes(), whole) << "two voices of it hold less than it whole";
  port.Update(loop, {0.4f, 1.5f, true, false});
  EXPECT_EQ(port.GainAndPitch(loop), (std::pair{0.4f, 1.5f}));
  port.SetPaused(loop, true);
  // The second voice has 1 s of the tune left at double pitch, so it needs 0.5 s; 700 ms leaves
  // some room for delays.
  pump(700);
  EXPECT_FALSE(port.IsPlaying(once))
      << "half a second of play ends a voice that starts a second short of the end";
  EXPECT_TRUE(port.IsPlaying(loop)) << "paused: still there";
  port.SetPaused(loop, false);
  port.Update(loop, {0.4f, 4, true, false});  // 12 s of the tune in 3 s: round its end
  pump(3000);
  EXPECT_TRUE(port.IsPlaying(loop)) << "a loop goes on past its end";
  port.Stop(loop);
  EXPECT_FALSE(port.IsPlaying(loop));
  // Zero also requires that the voice that ended by itself has given up its pieces, as nothing
  // stopped it by hand.
  EXPECT_EQ(port.HeldSampleBytes(), 0u) << "a stream's pieces go with its voice";

  auto broken =
      std::make_shared<const AudioClip>(AudioClip{"test:broken", FileBytes::Copy(std::string(100, 'x')), 1});
  EXPECT_EQ(port.Play(broken, {}), 0u) << "a clip that cannot be decoded plays no voice";
}

TEST(ClipStream, PiecesJoinIntoTheClipAndALoopGoesOnFromItsStartWithoutAGap) {
  auto tune = Tone(0.5, "test:tune");
  const std::optional<DecodedClip> whole = DecodeClip(tune->encoded->View());
  ASSERT_TRUE(whole);
  const std::vector<short>& all = whole->samples;
  // Pieces that do not divide the clip, so that its end falls inside one.
  constexpr int kPiece = 5000;
  // Collects pieces until an empty one marks the end or at least `most` samples are there. A loop
  // never runs dry, so it needs a finite `most`, and it may overshoot by part of a piece. The
  // tune's 22050 samples make four pieces of 5000 with 2050 left over.
  auto play = [&](double startSeconds, bool loop, std::size_t most) {
    std::vector<short> heard;
    auto stream = ClipStream::Open(tune->encoded, startSeconds, kPiece);
    EXPECT_TRUE(stream);
    if (!stream) return heard;
    while (heard.size() < most) {
      const std::vector<short>& piece = stream->Next(loop);
      if (piece.empty()) break;
      EXPECT_LE(piece.size(), std::size_t{kPiece});
      heard.insert(heard.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(stream->Ended(), !loop);
    return heard;
  };
  EXPECT_TRUE(play(0, false, SIZE_MAX) == all) << "once through: the clip as decoded whole";

  std::vector<short> twice = all;
  twice.insert(twice.end(), all.begin(), all.end());
  std::vector<short> looped = play(0, true, twice.size());
  // Checked before the cut below, because resize would fill up a result that is too short with
  // zeros.
  ASSERT_GE(looped.size(), twice.size());
  looped.resize(twice.size());
  EXPECT_TRUE(looped == twice) << "the end runs straight on into the start";

  const std::vector<short> late = play(0.25, false, SIZE_MAX);
  // 0.25 s at 44100 samples a second is sample 11025; a start that is off by a single sample would
  // fail the comparison.
  const std::vector<short> tail(all.begin() + 11025, all.end());
  EXPECT_TRUE(late == tail) << late.size() << " samples from a quarter second in, " << tail.size()
                            << " expected";

  EXPECT_FALSE(ClipStream::Open(FileBytes::Copy(std::string(100, 'x')), 0, kPiece));
}

TEST(OpenAlAudioPort, WithoutADeviceItIsSilentButKeepsTime) {
  OpenAlAudioPort port("no such device");
  EXPECT_FALSE(port.HasDevice());
  auto tone = Tone(0.1);
  VoiceId shot = port.Play(tone, {1, 1, false, false});
  VoiceId loop = port.Play(tone, {0.5f, 1, true, false});
  ASSERT_TRUE(shot && loop);
  EXPECT_TRUE(port.IsPlaying(shot));
  port.Update(loop, {0.5f, 1.5f, true, true});
  EXPECT_EQ(port.GainAndPitch(loop), (std::pair{0.0f, 1.5f}));
  // No sleeping is needed here: the two calls add up to 0.12 s, past the clip's 0.1 s, and the
  // looping voice outlives them.
  port.Pump(0.06);
  EXPECT_TRUE(port.IsPlaying(shot)) << "0.06 s into a clip of 0.1 s";
  port.Pump(0.06);
  EXPECT_FALSE(port.IsPlaying(shot));
  EXPECT_TRUE(port.IsPlaying(loop));
  port.Stop(loop);
  EXPECT_FALSE(port.IsPlaying(loop));
}

TEST(QtResourceMounts, AVerifiedBundleLoadsThroughQtUntilItIsUnmounted) {
  testing::App();
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::red);
  image.save("/tmp/corvane-mount-test.png");
  std::ifstream in("/tmp/corvane-mount-test.png", std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With the file gone, the picture loaded further down can come only from the bundle.
  std::filesystem::remove("/tmp/corvane-mount-test.png");
  auto bytes = std::make_shared<const std::string>(testing::PackArchive(
      {{"index.json", R"({"objects":[{"name":"dot","kind":"texture","file":"dot.png"}]})"},
       {"dot.png", png},
       {"core/screens/Home.qml", "import QtQuick\nItem {}\n"}}));
  auto bundle = Bundle::Open("ui/menunew", bytes);
  ASSERT_TRUE(bundle);
  {
    QtResourceMounts mounts;
    ASSERT_TRUE(mounts.Mount(*bundle));
    // The name asked for has neither the core folder nor the .qml ending; the finder supplies
    // both.
    EXPECT_EQ(Layouts::Find("screens/Home").toString().toStdString(),
              "qrc:/bundles/ui/menunew/core/screens/Home.qml")
        << "the layout finder looks in mounted bundles";
    QFile layout(QString::fromStdString(bundle->ResourcePath("core/screens/Home.qml")));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    EXPECT_EQ(layout.readAll().toStdString(), "import QtQuick\nItem {}\n");
    QImage loaded(QString::fromStdString(bundle->ResourcePath("dot.png")));
    EXPECT_EQ(loaded.pixelColor(1, 1), QColor(Qt::red));
    mounts.Unmount(*bundle);
    EXPECT_FALSE(QFile::exists(":/bundles/ui/menunew/core/screens/Home.qml"));
    EXPECT_TRUE(Layouts::Find("screens/Home").isEmpty()) << "an unmounted layout is not found";
    // Mounted again so that the end of this scope has something to take away; it also shows that a
    // bundle can return after being unmounted.
    ASSERT_TRUE(mounts.Mount(*bundle));
  }
  EXPECT_FALSE(QFile::exists(":/bundles/ui/menunew/core/screens/Home.qml")) << "gone with the mounts";
}

TEST(ContentServices, AnEngineGetsLibrariesMountsAndSoundThatABundleManagerUses) {
  Engine engine;
  ProvideContentServices(engine, {.sound = false});
  ASSERT_TRUE(engine.GetService<MeshLibrary>() && engine.GetService<ClipLibrary>());
  ASSERT_TRUE(engine.GetService<ResourceMountPort>() && engine.GetService<AudioPort>());
  AudioSource& source = engine.LoadSceneNow("Test").Create("speaker").Add<AudioSource>();
  source.SetClip(Tone(0.05));
  // Looping keeps the 0.05 s clip from running out before the check.
  source.SetLoop(true);
  source.Play();
  EXPECT_TRUE(source.IsPlaying()) << "the silent mixer keeps the state of what plays";

  testing::FakeHttp http;
  testing::MemoryFiles files;
  BundleManager& manager = engine.AddSystem<BundleManager>(http, files, BundleManagerConfig{"http://a"});
  manager.UseServicesOf(engine);
  auto* before = engine.GetService<AudioPort>();
  // This call does not ask for silence, yet the port must stay the same object, since sources and
  // the manager may already be using it.
  ProvideContentServices(engine);  // a second call keeps what is there
  EXPECT_EQ(engine.GetService<AudioPort>(), before);
}

}  // namespace
}  // namespace corvane
