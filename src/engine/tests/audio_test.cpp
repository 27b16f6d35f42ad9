#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_port.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

std::shared_ptr<const AudioClip> Clip(const char* name, double length) {
  return std::make_shared<const AudioClip>(
      AudioClip{name, std::make_shared<const std::string>("OggS"), length});
}

struct AudioScene {
  Engine engine;
  std::shared_ptr<RecordingAudioPort> port = std::make_shared<RecordingAudioPort>();
  Object* object;
  AudioScene() {
    engine.SetService<AudioPort>(port);
    object = &engine.LoadSceneNow("Test").Create("speaker");
  }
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
  engine.SetTimeScale(0);
  for (int i = 0; i < 100; ++i) effects.PlayOneShot(Clip("fx:shot", 0.5));
  auto music = Clip("music:theme", 2);
  effects.SetClip(music);
  effects.SetLoop(true);
  effects.Play();
  EXPECT_EQ(port->Playing().size(), 101u);
  engine.RunSeconds(0.4);
  EXPECT_EQ(port->Playing().size(), 101u) << "0.4 s into clips of 0.5 s";
  engine.RunSeconds(0.2);
  ASSERT_EQ(port->Playing().size(), 1u) << "one-shots end by themselves, so none piles up";
  EXPECT_EQ(port->Playing()[0].clip, "music:theme");
  engine.RunSeconds(3);
  EXPECT_TRUE(effects.IsPlaying()) << "a loop goes round";
}

}  // namespace
}  // namespace corvane
