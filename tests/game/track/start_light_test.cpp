// The start light: switched on by the race screen it lights three reds a second apart with the
// countdown beeps, then green, and the race starts.
#include "game/track/start_light_animation.h"

#include "game/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/track/t_light.h"
#include "game/track/track_fixture.h"
#include "game/vehicle/player.h"
#include "platform/scene/game_object.h"

#include <gtest/gtest.h>

#include <vector>

namespace rl::game {
namespace {

// Loads the race on level 2 for each test and finds the light and its countdown. The tests then
// switch the light on themselves and step game time with RunTo.
class StartLight : public testing::MainRace {
 protected:
  void SetUp() override {
    MainRace::SetUp();
    StartRace(2);
    light = GameObject::Find("TrafficLight");
    // The light starts switched off, so if the lookup by name comes back empty, the world's
    // objects are walked directly, whether active or not.
    if (!light) {
      for (const auto& go : world().objects())
        if (go->name == "TrafficLight") light = go.get();
    }
    ASSERT_NE(light, nullptr);
    countdown = light->GetComponent<StartLightAnimation>();
    ASSERT_NE(countdown, nullptr);
  }
  // Counts lamps that are really showing: a lamp under a switched-off parent is not lit, whatever
  // its own flag says.
  int RedsLit() const {
    int lit = 0;
    for (const Ref<GameObject>& lamp : countdown->redLamps) lit += lamp && lamp->activeInHierarchy() ? 1 : 0;
    return lit;
  }
  /// Runs frames until `seconds` of game time have passed since the light went on.
  void RunTo(double seconds) {
    // Runs whole frames while the next one still fits, and the 1e-9 absorbs rounding in the sum.
    // The time is absolute, not a duration: RunTo(0.5) then RunTo(1.5) runs 30 frames and then 60
    // more.
    while (elapsed_ + 1.0 / 60.0 <= seconds + 1e-9) {
      Frames(1);
      elapsed_ += 1.0 / 60.0;
    }
  }

  GameObject* light = nullptr;
  StartLightAnimation* countdown = nullptr;
  double elapsed_ = 0.0;
};

TEST_F(StartLight, WaitsDarkUntilTheRaceScreenSwitchesItOn) {
  // Four seconds, longer than the whole countdown, so one started by mistake would have shown
  // itself.
  Frames(240);
  EXPECT_FALSE(light->activeSelf());
  EXPECT_EQ(LevelManager::gameState, GameState::BeforeStart);
  EXPECT_TRUE(AudioManager::audioSource->oneShots().empty());
}

TEST_F(StartLight, CountsDownThreeRedsThenGreenStartsTheRace) {
  GameManager::SoundLevel = 1;
  ASSERT_NE(Player::instance, nullptr);
  ASSERT_TRUE(Player::instance->nameCanvas);
  // Hidden first, so that finding it active at the end proves the countdown showed it.
  Player::instance->nameCanvas->SetActive(false);
  light->SetActive(true);
  // No frame has run yet: the beeps and the first red come from the switch-on itself.
  ASSERT_EQ(AudioManager::audioSource->oneShots().size(), 1u) << "the beeps start with the first red";
  EXPECT_EQ(AudioManager::audioSource->oneShots()[0].clip->name, "Sounds/Race Countdown");
  EXPECT_EQ(RedsLit(), 1);
  struct Step {
    double at;
    int reds;
    GameState state;
  };
  // The first three samples fall mid-second, away from the changes. The last stops at frame 178,
  // just short of the start at 3 s.
  const Step steps[] = {{0.5, 1, GameState::BeforeStart},
                        {1.5, 2, GameState::BeforeStart},
                        {2.5, 3, GameState::BeforeStart},
                        {2.98, 3, GameState::BeforeStart}};
  for (const Step& s : steps) {
    RunTo(s.at);
    EXPECT_EQ(RedsLit(), s.reds) << s.at << " s";
    EXPECT_EQ(LevelManager::gameState, s.state) << s.at << " s";
    EXPECT_TRUE(light->activeSelf()) << s.at << " s";
    EXPECT_FALSE(countdown->greenLamp->activeSelf()) << s.at << " s";
  }
  RunTo(3.02);
  EXPECT_EQ(LevelManager::gameState, GameState::Normal);
  EXPECT_FALSE(light->activeSelf()) << "the light hides at the start signal";
  EXPECT_EQ(RedsLit(), 0);
  // Green shows while the light object is off, so it must not hang beneath it.
  EXPECT_TRUE(countdown->greenLamp->activeInHierarchy()) << "green stays lit";
  EXPECT_TRUE(Player::instance->nameCanvas->activeSelf()) << "the player's name shows for the race";
  EXPECT_EQ(AudioManager::audioSource->oneShots().size(), 1u) << "one countdown only";
}

TEST_F(StartLight, SwitchedOnAgainItCountsDownFromTheStart) {
  light->SetActive(true);
  RunTo(1.5);
  // Off and on without a frame between. Had the old countdown lived on, it would start the race
  // 1.5 s from here, well before the check at 2.9 s.
  light->SetActive(false);
  light->SetActive(true);
  EXPECT_EQ(RedsLit(), 1);
  // RunTo measures from the switch-on, so its clock restarts too.
  elapsed_ = 0.0;
  RunTo(2.9);
  EXPECT_EQ(LevelManager::gameState, GameState::BeforeStart) << "the old countdown ended with the switch-off";
  RunTo(3.02);
  EXPECT_EQ(LevelManager::gameState, GameState::Normal);
}

TEST_F(StartLight, TheEventLightOnlyHidesUntilTheEventRaceExists) {
  // Set before the switch-on, so the countdown runs as an event light and leaves the game state
  // alone.
  countdown->eventScene = true;
  light->SetActive(true);
  RunTo(3.02);
  EXPECT_FALSE(light->activeSelf());
  EXPECT_EQ(LevelManager::gameState, GameState::BeforeStart);
}

}  // namespace
}  // namespace rl::game
