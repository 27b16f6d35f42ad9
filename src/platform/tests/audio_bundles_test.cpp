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
  auto path =
      std::filesystem::temp_directory_path() / ("corvane-tone-" + std::to_string(::getpid()) + ".ogg");
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  std::vector<float> samples(static_cast<std::size_t>(seconds * 44100));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(i * 2 * 3.14159f * 440 / 44100);
  sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return std::make_shared<const AudioClip>(AudioClip{name, FileBytes::Copy(bytes), seconds});
}

bool WaitUntil(const std::function<bool()>& done, int ms = 3000) {
  for (int waited = 0; waited < ms && !done(); waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

TEST(OpenAlAudioPort, DecodesOggAndChangesPlayingVoicesAtOnce) {
  ASSERT_TRUE(kNullOutput);
  OpenAlAudioPort port;
  ASSERT_TRUE(port.HasDevice());
  auto tone = Tone(0.2);
  auto decoded = DecodeClip(tone->encoded->View());
  ASSERT_TRUE(decoded);
  EXPECT_NEAR(decoded->Seconds(), 0.2, 0.01);

  VoiceId music = port.Play(tone, {0.6f, 1, true, false});
  VoiceId shot = port.Play(tone, {1, 1, false, false});
  ASSERT_TRUE(music && shot);
  port.Update(music, {0.3f, 2, true, true});
  EXPECT_EQ(port.GainAndPitch(music), (std::pair{0.0f, 2.0f})) << "muted: gain 0, pitch as set";
  port.SetPaused(music, true);
  EXPECT_TRUE(WaitUntil([&] { return !port.IsPlaying(shot); })) << "a one-shot ends by itself";
  EXPECT_TRUE(port.IsPlaying(music)) << "paused and looping: still there";
  port.SetPaused(music, false);
  port.Update(music, {0.3f, 2, true, false});
  EXPECT_EQ(port.GainAndPitch(music), (std::pair{0.3f, 2.0f}));
  port.Stop(music);
  EXPECT_FALSE(port.IsPlaying(music));

  auto broken = std::make_shared<const AudioClip>(AudioClip{"test:broken", FileBytes::Copy("OggS?"), 1});
  EXPECT_EQ(port.Play(broken, {}), 0u);
  EXPECT_FALSE(DecodeClip(tone->encoded->View().substr(0, 40)));
  for (int i = 0; i < 100; ++i) port.Play(tone, {});  // more than there are sources: no crash, some dropped
}

TEST(OpenAlAudioPort, LongClipsDecodeInTheBackgroundAndStartAsLastSet) {
  OpenAlAudioPort port("", 0);  // every clip counts as long
  ASSERT_TRUE(port.HasDevice());
  auto tune = Tone(1.0, "test:tune");
  VoiceId voice = port.Play(tune, {0.6f, 1, true, false});
  ASSERT_TRUE(voice);
  EXPECT_TRUE(port.IsPlaying(voice)) << "a voice waiting for its clip counts as playing";
  port.Update(voice, {0.4f, 1.5f, true, false});
  port.SetPaused(voice, true);
  VoiceId stopped = port.Play(tune, {});
  port.Stop(stopped);
  EXPECT_TRUE(WaitUntil([&] {
    port.Pump(0);
    return !port.IsWaiting(voice);
  }));
  EXPECT_EQ(port.GainAndPitch(voice), (std::pair{0.4f, 1.5f}));
  EXPECT_TRUE(port.IsPlaying(voice));
  EXPECT_FALSE(port.IsPlaying(stopped)) << "stopped while waiting: never starts";
  VoiceId again = port.Play(tune, {});
  EXPECT_FALSE(port.IsWaiting(again)) << "decoded once, a clip starts at once";

  auto broken =
      std::make_shared<const AudioClip>(AudioClip{"test:broken", FileBytes::Copy(std::string(100, 'x')), 1});
  VoiceId bad = port.Play(broken, {});
  EXPECT_TRUE(WaitUntil([&] {
    port.Pump(0);
    return !port.IsPlaying(bad);
  })) << "a clip that cannot be decoded ends its waiting voices";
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
  source.SetLoop(true);
  source.Play();
  EXPECT_TRUE(source.IsPlaying()) << "the silent mixer keeps the state of what plays";

  testing::FakeHttp http;
  testing::MemoryFiles files;
  BundleManager& manager = engine.AddSystem<BundleManager>(http, files, BundleManagerConfig{"http://a"});
  manager.UseServicesOf(engine);
  auto* before = engine.GetService<AudioPort>();
  ProvideContentServices(engine);  // a second call keeps what is there
  EXPECT_EQ(engine.GetService<AudioPort>(), before);
}

}  // namespace
}  // namespace corvane
