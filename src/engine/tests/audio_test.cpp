/*
 * Checks audio sources through a recording port that keeps voices as data, so that clips,
 * positions and settings can be compared. AudioScene has no AudioSystem: its tests move time by
 * calling Advance on the port. PlacedScene adds the system and a listener, so engine frames update
 * gain, pan and pitch from the objects' positions. The engine sound test builds on the same scene.
 * In both scenes the port is registered before a source is made.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/engine_sound.h"
#include "engine/audio/recording_audio_port.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

// The length is passed in rather than read from the four bytes, so a test can pick it freely.
std::shared_ptr<const AudioClip> Clip(const char* name, double length) {
  return std::make_shared<const AudioClip>(AudioClip{name, FileBytes::Copy("OggS"), length});
}

struct AudioScene {
  Engine engine;
  std::shared_ptr<RecordingAudioPort> port = std::make_shared<RecordingAudioPort>();
  Object* object;
  AudioScene() {
    engine.SetService<AudioPort>(port);
    object = &engine.LoadSceneNow("Test").Create("speaker");
  }
  // Each call adds another source to the same object, so a test calls it once and keeps the
  // reference.
  AudioSource& Source() { return object->Add<AudioSource>(); }
};

TEST(AudioSource, OneShotsOverlapAndPlayReplacesTheClip) {
  AudioScene s;
  AudioSource& effects = s.Source();
  auto coin = Clip("fx:coin", 0.2);
  effects.PlayOneShot(coin);
  effects.PlayOneShot(coin, 0.5f);
  ASSERT_EQ(s.port->Playing().size(), 2u);
  EXPECT_FLOAT_EQ(s.port->Playing()[1].settings.volume, 0.5f);
  s.port->Advance(0.25);
  EXPECT_TRUE(s.port->Playing().empty()) << "one-shots end on their own";

  effects.SetClip(Clip("music:a", 30));
  effects.Play();
  effects.SetClip(Clip("music:b", 30));
  // This second Play ends the music:a voice. Played() still lists it, as it keeps the history
  // while Playing() shows the current voices.
  effects.Play();
  ASSERT_EQ(s.port->Playing().size(), 1u);
  EXPECT_EQ(s.port->Playing()[0].clip, "music:b");
  EXPECT_EQ(s.port->Played(), (std::vector<std::string>{"fx:coin", "fx:coin", "music:a", "music:b"}));
}

TEST(AudioSource, VolumePitchLoopAndMuteChangeWhatIsPlaying) {
  AudioScene s;
  AudioSource& music = s.Source();
  music.SetClip(Clip("music:theme", 10));
  music.SetLoop(true);
  music.SetVolume(0.6f);
  music.Play();
  // Started at volume 0.6, before the later setters, so its values below show that changes reach
  // running one-shots too.
  music.PlayOneShot(Clip("fx:hit", 1));
  music.SetPitch(2);
  music.SetVolume(0.3f);
  music.SetMute(true);
  auto playing = s.port->Playing();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0].settings, (VoiceSettings{0.3f, 2, true, true}));
  EXPECT_EQ(playing[1].settings, (VoiceSettings{0.3f, 2, false, true})) << "one-shots never loop";
  s.port->Advance(30);  // 60 s of clip at pitch 2
  EXPECT_TRUE(music.IsPlaying()) << "muted and looping, it goes on";
  music.SetMute(false);
  EXPECT_FALSE(s.port->Playing()[0].settings.muted);
  EXPECT_FLOAT_EQ(music.Volume(), 0.3f);
  music.SetVolume(7);
  EXPECT_FLOAT_EQ(music.Volume(), 1) << "volume is clamped";
}

TEST(AudioSource, PauseHoldsThePlaceAndStopEndsEverything) {
  AudioScene s;
  AudioSource& music = s.Source();
  music.SetClip(Clip("music:theme", 10));
  music.Play();
  music.PlayOneShot(Clip("fx:hit", 1));
  // After 2 s the 1 s one-shot is over, so index 0 is the music, which then stays at 2 through the
  // 5 paused seconds.
  s.port->Advance(2);
  music.Pause();
  s.port->Advance(5);
  EXPECT_TRUE(music.IsPlaying() && music.IsPaused());
  EXPECT_DOUBLE_EQ(s.port->Playing()[0].position, 2);
  music.UnPause();
  s.port->Advance(1);
  EXPECT_DOUBLE_EQ(s.port->Playing()[0].position, 3);
  music.PlayOneShot(Clip("fx:hit", 1));
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_TRUE(s.port->Playing().empty());
  music.Pause();  // nothing to pause: harmless
  music.UnPause();
}

TEST(AudioSource, StopsWithItsObjectAndIsSilentWithoutAPort) {
  AudioScene s;
  AudioSource& music = s.Source();
  music.SetClip(Clip("music:theme", 10));
  music.Play();
  s.object->SetActive(false);
  EXPECT_TRUE(s.port->Playing().empty());
  music.playOnAwake = true;
  s.object->SetActive(true);
  EXPECT_EQ(s.port->Playing().size(), 1u) << "plays on showing";
  s.object->Destroy();
  s.engine.Frame();
  EXPECT_TRUE(s.port->Playing().empty());

  // No port service is set on this engine, so the calls must be harmless and IsPlaying stays
  // false.
  Engine silent;
  AudioSource& lone = silent.LoadSceneNow("Quiet").Create("speaker").Add<AudioSource>();
  lone.SetClip(Clip("music:theme", 10));
  lone.Play();
  lone.PlayOneShot(Clip("fx:hit", 1));
  lone.SetPitch(2);
  EXPECT_FALSE(lone.IsPlaying());
}

TEST(AudioSource, TheSilentMixerEndsVoicesOnTheRealFrameTimeEvenWithTheGameStopped) {
  Engine engine;
  auto port = std::make_shared<RecordingAudioPort>(false);
  engine.SetService<AudioPort>(port);
  engine.AddSystem<AudioSystem>(engine);
  AudioSource& effects = engine.LoadSceneNow("Test").Create("speaker").Add<AudioSource>();
  // At scale 0 game time stands still, yet the voices must go on ageing. This test doesn't call
  // Advance: running frames is all that moves them.
  engine.SetTimeScale(0);
  for (int i = 0; i < 100; ++i) effects.PlayOneShot(Clip("fx:shot", 0.5));
  auto music = Clip("music:theme", 2);
  effects.SetClip(music);
  effects.SetLoop(true);
  effects.Play();
  EXPECT_EQ(port->Playing().size(), 101u);
  engine.RunSeconds(0.4);
  EXPECT_EQ(port->Playing().size(), 101u) << "0.4 s into clips of 0.5 s";
  // 0.6 s in all: the hundred 0.5 s shots are over and the loop remains.
  engine.RunSeconds(0.2);
  ASSERT_EQ(port->Playing().size(), 1u) << "one-shots end by themselves, so none piles up";
  EXPECT_EQ(port->Playing()[0].clip, "music:theme");
  engine.RunSeconds(3);
  EXPECT_TRUE(effects.IsPlaying()) << "a loop goes round";
}

// A listener at the origin facing +z (its right is +x), and a looping placed source.
struct PlacedScene {
  Engine engine;
  std::shared_ptr<RecordingAudioPort> port = std::make_shared<RecordingAudioPort>();
  Object* ear;
  Object* car;
  AudioSource* horn;
  PlacedScene() {
    engine.SetService<AudioPort>(port);
    engine.AddSystem<AudioSystem>(engine);
    Scene& scene = engine.LoadSceneNow("Road");
    ear = &scene.Create("ear");
    ear->Add<AudioListener>();
    car = &scene.Create("car");
    horn = &car->Add<AudioSource>();
    horn->spatialBlend = 1;
    // Up to this distance the gain is 1; beyond it, the gain is minDistance / distance.
    horn->minDistance = 2;
    horn->SetClip(Clip("fx:motor", 1));
    horn->SetLoop(true);
  }
  RecordingAudioPort::Voice Voice() const { return port->Playing().at(0); }
};

TEST(AudioSource, APlacedSourceFadesWithDistanceAndPansToItsSide) {
  PlacedScene s;
  s.car->GetTransform().SetPosition({0, 0, 1});
  s.horn->Play();
  EXPECT_FLOAT_EQ(s.Voice().settings.volume, 1) << "full inside the least distance, from the first voice";
  struct Case {
    Vec3 at;
    float gain, pan;
  };
  // With minDistance 2 the gains are 2/8 = 0.25, 2/6 = 1/3 and 2/4 = 0.5. At 900 the distance
  // counts as 500, giving 2/500 rather than 2/900. Straight ahead pans 0, the right side 1, the
  // left -1.
  for (Case c : {Case{{0, 0, 8}, 0.25f, 0}, Case{{6, 0, 0}, 1 / 3.0f, 1}, Case{{-4, 0, 0}, 0.5f, -1},
                 Case{{0, 0, 900}, 2 / 500.0f, 0}}) {
    s.car->GetTransform().SetPosition(c.at);
    s.engine.RunSeconds(0.5);  // standing there: no pitch shift
    EXPECT_NEAR(s.Voice().settings.volume, c.gain, 1e-4) << c.at.x << "," << c.at.z;
    EXPECT_NEAR(s.Voice().settings.pan, c.pan, 1e-4);
    EXPECT_NEAR(s.Voice().settings.pitch, 1, 1e-4);
  }
  s.ear->GetTransform().SetEuler({0, 180, 0});
  s.car->GetTransform().SetPosition({6, 0, 0});
  s.engine.RunSeconds(0.5);
  EXPECT_NEAR(s.Voice().settings.pan, -1, 1e-4) << "turned round, the right is on the left";

  s.horn->spatialBlend = 0;
  s.horn->SetVolume(0.5f);
  s.engine.Frame();
  EXPECT_FLOAT_EQ(s.Voice().settings.volume, 0.5f) << "unplaced, heard as it is";
  EXPECT_FLOAT_EQ(s.Voice().settings.pan, 0);
}

TEST(AudioSource, AMovingSourceRisesAsItComesAndFallsAsItGoes) {
  PlacedScene s;
  s.horn->maxDistance = 1000;
  s.horn->SetPitch(1.5f);
  s.car->GetTransform().SetPosition({3, 0, -200});
  s.horn->Play();
  float speed = 30;  // m/s along +z, passing the listener 3 m to its right
  // Each step is 30 / 60 = 0.5 m, which makes 30 m/s with frames of 1/60 s. drive(2) goes from z =
  // -200 to -140, and drive(10) on to 160.
  auto drive = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Vec3 p = s.car->GetTransform().Position();
      s.car->GetTransform().SetPosition(p + Vec3{0, 0, speed / 60});
      s.engine.Frame();
    }
    return s.Voice().settings.pitch;
  };
  float coming = drive(2);
  // Doppler shift for a moving source: c / (c - v) while coming and c / (c + v) while going, times
  // the source's own pitch of 1.5. The 3 m sideways gap puts the true closing speed slightly under
  // 30, hence the tolerance.
  float expected = 1.5f * AudioSystem::kSpeedOfSound / (AudioSystem::kSpeedOfSound - speed);
  EXPECT_NEAR(coming, expected, 0.01f) << "almost head-on, 140 m away";
  float going = drive(10);
  EXPECT_NEAR(going, 1.5f * AudioSystem::kSpeedOfSound / (AudioSystem::kSpeedOfSound + speed), 0.01f);
  // Level 0 switches the shift off, leaving the plain 1.5 even while the car moves.
  s.horn->dopplerLevel = 0;
  EXPECT_FLOAT_EQ(drive(0.1f), 1.5f);
}

TEST(AudioSource, ALoopStartsAtItsOffsetWrappedAndAOneShotAtItsStart) {
  AudioScene s;
  AudioSource& tyres = s.Source();
  tyres.SetClip(Clip("fx:roll", 2));
  tyres.SetLoop(true);
  // In a 2 s loop, 5.5 s wraps to 5.5 - 2 * 2 = 1.5; without looping the same offset lies past the
  // end.
  tyres.SetStartOffset(5.5);
  tyres.Play();
  EXPECT_DOUBLE_EQ(s.port->Playing().at(0).position, 1.5);
  tyres.PlayOneShot(Clip("fx:skid", 1));
  EXPECT_DOUBLE_EQ(s.port->Playing().at(1).position, 0);
  tyres.SetLoop(false);
  tyres.Play();
  // The one voice left is the 1 s skid; the second Play had already replaced the loop.
  s.port->Advance(0.01);
  EXPECT_TRUE(s.port->Playing().size() == 1) << "a clip started past its end ends at once";
}

TEST(EngineSound, ThePitchFollowsTheRevolutionsAndOffIsSilent) {
  PlacedScene s;
  // Unplaced, so distance and Doppler don't disturb the volume and pitch that the motor sets.
  s.horn->spatialBlend = 0;
  auto& motor = s.car->Add<EngineSound>();
  s.engine.RunSeconds(0.5);
  EXPECT_TRUE(s.port->Playing().empty()) << "off until it turns";

  // The test never calls Play on the horn: turning the motor is what starts the voice. 700 gives
  // the idle pitch and 7000 the top one.
  motor.SetRpm(700);
  s.engine.Frame();
  ASSERT_EQ(s.port->Playing().size(), 1u);
  EXPECT_TRUE(s.Voice().settings.loop);
  EXPECT_NEAR(s.Voice().settings.pitch, motor.idlePitch, 1e-3);
  float last = s.Voice().settings.pitch;
  motor.SetRpm(7000);
  bool rising = true;
  // Thirty frames make half a second. The pitch may stand still but must not drop on the way up,
  // so the comparisons gather into one flag.
  for (int i = 0; i < 30; ++i) {
    s.engine.Frame();
    rising = rising && s.Voice().settings.pitch >= last;
    last = s.Voice().settings.pitch;
  }
  EXPECT_TRUE(rising);
  EXPECT_NEAR(last, motor.topPitch, 0.01f) << "within half a second";
  EXPECT_NEAR(s.Voice().settings.volume, motor.topVolume, 0.01f);
  motor.SetRpm(9000);
  s.engine.RunSeconds(0.5);
  EXPECT_NEAR(s.Voice().settings.pitch, motor.topPitch, 1e-3) << "no higher than the red line";

  motor.SetRpm(0);
  s.engine.Frame();
  EXPECT_TRUE(s.port->Playing().empty());
}

}  // namespace
}  // namespace corvane
