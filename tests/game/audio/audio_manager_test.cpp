// The sound effects: the clip table, the run-long source, and plays at the profile's sound switch.
#include "game/audio/audio_manager.h"

#include "game/audio/game_audio_source.h"
#include "game/core/game_manager.h"
#include "platform/audio/sound_bank.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace rl::game {
namespace {

// Fixture that begins each test with an empty clip table and no source, then loads scenes whose
// GameAudioSource fills both. AudioManager holds them in statics, which outlive a single test, so
// SetUp has to reset them or one test's clips and source would show up in the next.
class SoundEffects : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterSoundBank();
    // A fresh run: nothing initialised yet.
    AudioManager::audioClips.clear();
    AudioManager::audioSource = nullptr;
  }
  /// A scene holding a GameAudioSource, loaded and started.
  void LoadSceneWithSource(int index) {
    world().LoadSceneNow(index);
    // This frame lets the loaded source start, and lets a duplicate that removes itself be gone
    // before the test looks.
    Frames(1);
  }
  void UseScenes() {
    // Both scenes build the same object, so loading index 1 after index 0 brings in a second
    // GameAudioSource.
    auto scene = [] { GameObject::Create("GameAudioSource")->AddComponent<GameAudioSource>(); };
    world().SetBuildList({SceneDef{"A", scene}, SceneDef{"B", scene}});
  }

  ScopedPreferenceStore prefs_;
};

TEST_F(SoundEffects, EveryEffectHasItsClipInTheSoundBank) {
  struct Case {
    AudioClipName name;
    const char* path;
  };
  // The enum names do not predict the paths (Turn plays confettiOLDD, TrafficSound plays Race
  // Countdown), so each pair is spelled out. A new effect needs its own row, since the loop checks
  // only what is listed here.
  const Case cases[] = {{AudioClipName::Turn, "Sounds/confettiOLDD"},
                        {AudioClipName::Confetti, "Sounds/confetti"},
                        {AudioClipName::Fall, "Sounds/falling"},
                        {AudioClipName::ConnectedPin, "Sounds/tick"},
                        {AudioClipName::Victory, "Sounds/Victory"},
                        {AudioClipName::Switch, "Sounds/switch"},
                        {AudioClipName::VictoryPanel, "Sounds/victoryPanel"},
                        {AudioClipName::TrafficSound, "Sounds/Race Countdown"}};
  const std::vector<std::string> bank = SoundBankNames();
  for (const Case& c : cases) {
    EXPECT_EQ(AudioClipPath(c.name), c.path);
    // The check above pins the path string; this one catches a path that the bank has no sound
    // for.
    EXPECT_NE(std::find(bank.begin(), bank.end(), c.path), bank.end()) << c.path;
  }
}

TEST_F(SoundEffects, PlayingBeforeAnySourceExistsDoesNothing) {
  AudioManager::Play(AudioClipName::Victory);
  // ClearSound runs between the two plays, so a null source is met both before and after it, and
  // none of the three calls may create an AudioSource.
  AudioManager::ClearSound();
  AudioManager::Play(AudioClipName::TrafficSound);
  EXPECT_TRUE(AudioSource::all().empty());
}

TEST_F(SoundEffects, TheFirstSourceLoadsEveryClipAndOutlivesSceneLoads) {
  UseScenes();
  LoadSceneWithSource(0);
  GameAudioSource* first = GameAudioSource::instance;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->audioSource);
  EXPECT_EQ(AudioManager::audioSource.get(), first->audioSource.get());
  // The count is asserted before the loop, because looping over an empty table would pass without
  // checking a single clip.
  ASSERT_EQ(AudioManager::audioClips.size(), kAudioClipLoadOrder.size());
  for (auto& [name, clip] : AudioManager::audioClips) {
    ASSERT_TRUE(clip) << AudioClipPath(name);
    EXPECT_EQ(clip->name, AudioClipPath(name));
  }
  // Kept to show after the second load that the table still holds the very same clip.
  const auto victory = AudioManager::audioClips[AudioClipName::Victory];

  LoadSceneWithSource(1);
  EXPECT_EQ(GameAudioSource::instance, first);
  EXPECT_EQ(Object::FindObjectsOfType<GameAudioSource>().size(), 1u) << "the copy of the new scene removed itself";
  EXPECT_EQ(AudioManager::audioSource.get(), first->audioSource.get());
  EXPECT_EQ(AudioManager::audioClips[AudioClipName::Victory], victory);
}

TEST_F(SoundEffects, PlaysMixAtTheSoundSwitchOfThePlayMoment) {
  UseScenes();
  LoadSceneWithSource(0);
  AudioSource& source = *AudioManager::audioSource;
  // The level changes between two plays with no frame in between. The first one-shot keeping 0
  // while the second gets 1 shows that the volume is taken at each Play call.
  GameManager::SoundLevel = 0;
  AudioManager::Play(AudioClipName::TrafficSound);
  GameManager::SoundLevel = 1;
  AudioManager::Play(AudioClipName::Victory);
  ASSERT_EQ(source.oneShots().size(), 2u);
  EXPECT_EQ(source.oneShots()[0].clip->name, "Sounds/Race Countdown");
  EXPECT_FLOAT_EQ(source.oneShots()[0].volumeScale, 0.0f) << "switched off: played silently";
  EXPECT_EQ(source.oneShots()[1].clip->name, "Sounds/Victory");
  EXPECT_FLOAT_EQ(source.oneShots()[1].volumeScale, 1.0f);
}

TEST_F(SoundEffects, ClearingReloadsTheTableForTheSameSource) {
  UseScenes();
  LoadSceneWithSource(0);
  AudioSource* source = AudioManager::audioSource.get();
  // Leaves the table one clip short, so the full size after ClearSound can only come from a
  // reload. Playing this same effect below then proves that the missing clip is usable again.
  AudioManager::audioClips.erase(AudioClipName::Switch);
  AudioManager::ClearSound();
  EXPECT_EQ(AudioManager::audioClips.size(), kAudioClipLoadOrder.size());
  EXPECT_EQ(AudioManager::audioSource.get(), source);
  AudioManager::Play(AudioClipName::Switch);
  EXPECT_EQ(source->oneShots().size(), 1u);
}

TEST_F(SoundEffects, AGoneSourcePlaysNothing) {
  UseScenes();
  LoadSceneWithSource(0);
  // Destroying the object takes its AudioSource along, but only once the frame below has run. Play
  // must then cope with a source that was set earlier and has since gone.
  Object::Destroy(&GameAudioSource::instance->gameObject());
  Frames(1);
  EXPECT_EQ(GameAudioSource::instance, nullptr);
  AudioManager::Play(AudioClipName::Victory);
  EXPECT_TRUE(AudioSource::all().empty());
}

}  // namespace
}  // namespace rl::game
