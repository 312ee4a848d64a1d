// The profile: first-run values, reads before they exist, the surviving copy, values kept as stored.
#include "game/core/game_manager.h"

#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace rl::game {
namespace {

// Runs the stored profile through scene loads against an empty preference store and a fixed clock.
// Values a test stores before LoadSceneWithProfile stand for an earlier session, and the
// GameManager created by the load must then add to them or leave them alone. Tests that skip the
// load see what the static properties answer from the bare store. The statics outlive a scene, so
// the teardown also checks that the singleton pointer was cleared.
class Profile : public testing::EngineTest {
 protected:
  void TearDown() override {
    // The base teardown has to come first: before it the surviving copy is still alive and the
    // pointer is rightly set.
    EngineTest::TearDown();
    EXPECT_EQ(GameManager::instance, nullptr) << "the surviving copy must clear the singleton when destroyed";
  }
  /// A scene holding a GameManager, as every scene does.
  GameManager* LoadSceneWithProfile() {
    // Runs once per scene load, so made_ moves on to the newest copy; a test that needs the first
    // one must keep the returned pointer.
    auto scene = [this] { made_ = GameObject::Create("GameManager")->AddComponent<GameManager>(); };
    world().SetBuildList({SceneDef{"A", scene}, SceneDef{"B", scene}});
    world().LoadSceneNow(0);
    return made_;
  }

  GameManager* made_ = nullptr;
  // As a member it is in place before SetUp and outlasts TearDown, so the GameManager's whole life
  // falls within this store.
  ScopedPreferenceStore prefs_;
  // The fixed time makes lastLogin predictable: month first and zero-padded, 9 March 2024 at
  // 18:45:07 becomes "03/09/2024 18:45:07".
  ScopedDeviceFakes device_{DateTime{2024, 3, 9, 18, 45, 7}};
};

TEST_F(Profile, AFreshInstallGetsTheFirstRunValues) {
  LoadSceneWithProfile();
  // Keys are matched letter by letter, so their spelling here is the stored spelling; a changed
  // letter would ask for a different key.
  const std::pair<const char*, int> ints[] = {
      {"level", 1},
      {"soundLevel", 1},
      {"vibration", 1},
      {"joystick", 1},
      {"eventLevel", 1},
      {"lastIntersititalShowLevel", 0},
      {"newCarReady", 0},
      {"nitroUsageCount", 0},
      {"totalCoin", 0},
      {"selectedCarIndex", 0},
      {"isEverEnteredTheEvent", 0},
      {"carLocked_0", 1},
  };
  for (const auto& [key, value] : ints) {
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    // The default of -1 keeps a missing key from passing for a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
  }
  for (int n = 1; n < kCarCount; ++n) EXPECT_EQ(PlayerPrefs::GetInt(CarLockedKey(n), -1), 0) << n;
  // Car numbers end at kCarCount - 1, so a key one past the end would mean the first-run loop went
  // too far.
  EXPECT_FALSE(PlayerPrefs::HasKey(CarLockedKey(kCarCount)));
  EXPECT_EQ(PlayerPrefs::GetString("username"), "You");
  EXPECT_EQ(PlayerPrefs::GetString("lastLogin"), "03/09/2024 18:45:07");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("lastIntersititalShowTime", -1.0f), 0.0f);
  EXPECT_FALSE(PlayerPrefs::HasKey("sessionStart"));
}

TEST_F(Profile, FirstRunValuesGoStraightToTheStoreLeavingTheMirrorsAlone) {
  // Both mirrors start unlike the first-run values 1 and "You", so a write through the properties
  // would show.
  GameManager::level = 0;
  GameManager::username.clear();
  LoadSceneWithProfile();
  EXPECT_EQ(GameManager::level, 0);
  EXPECT_EQ(GameManager::username, "");
}

TEST_F(Profile, BeforeTheFirstRunValuesTheGuardedPropertiesHaveTheirOwnFallback) {
  EXPECT_EQ(GameManager::Level, 1);
  EXPECT_EQ(GameManager::EventLevel, 1);
  EXPECT_EQ(GameManager::Vibration, 1);
  // This fallback differs from the first-run value: 1 while the key is missing, 0 once the first
  // run has stored it.
  EXPECT_EQ(GameManager::NewCarReady, 1);
  EXPECT_EQ(GameManager::SessionStart, 1);
  EXPECT_EQ(GameManager::LastIntersititalShowLevel, 1);
  EXPECT_EQ(GameManager::SoundLevel, 0);
  EXPECT_EQ(GameManager::Joystick, 0);
  EXPECT_EQ(GameManager::TotalCoin, 0);
  EXPECT_EQ(GameManager::SelectedCarIndex, 0);
  EXPECT_FLOAT_EQ(GameManager::LastIntersititalShowTime, 0.0f);
  EXPECT_EQ(GameManager::Username.Get(), "You");
  EXPECT_EQ(GameManager::LastLogin.Get(), "03/09/2024 18:45:07");
  // Counted after all the reads above, so a getter that stored its fallback would leave a key
  // behind.
  EXPECT_EQ(PlayerPrefs::Keys().size(), 0u) << "reading never writes";
}

TEST_F(Profile, CarZeroIsOwnedAfterEveryCreationWhateverWasStored) {
  // A stored 1 means the car is owned, despite the key's name, so this 0 is the state that
  // creation has to repair.
  PlayerPrefs::SetInt("carLocked_0", 0);
  PlayerPrefs::SetInt("carLocked_7", 1);
  LoadSceneWithProfile();
  EXPECT_EQ(PlayerPrefs::GetInt("carLocked_0"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("carLocked_7"), 1);
}

TEST_F(Profile, AnExistingProfileIsNeverOverwritten) {
  PlayerPrefs::SetInt("engineUpgrade", 3);
  PlayerPrefs::SetInt("level", 17);
  // A stored 0 is a real choice, not a missing value; the first-run value would be 1.
  PlayerPrefs::SetInt("soundLevel", 0);
  PlayerPrefs::SetString("username", "Deniz");
  PlayerPrefs::SetString("lastLogin", "01/02/2024 08:00:00");
  LoadSceneWithProfile();
  EXPECT_EQ(GameManager::EngineUpgrade, 3);
  EXPECT_EQ(GameManager::Level, 17);
  EXPECT_EQ(GameManager::SoundLevel, 0);
  EXPECT_EQ(GameManager::Username.Get(), "Deniz");
  EXPECT_EQ(GameManager::LastLogin.Get(), "01/02/2024 08:00:00");
}

TEST_F(Profile, ASecondCopyLeavesTheFirstInChargeAndIsGoneByTheEndOfTheFrame) {
  GameManager* first = LoadSceneWithProfile();
  ASSERT_EQ(GameManager::instance, first);
  // Set after the first copy was created, so only the creation of the second copy can turn it back
  // to 1.
  PlayerPrefs::SetInt("carLocked_0", 0);
  PlayerPrefs::SetInt("level", 9);
  // This only requests the load; the frame that follows carries it out.
  world().RequestLoadScene(1);
  Frames(1);
  // The new scene is built at the end of that frame; its copy goes at the end of the scene's first.
  ASSERT_NE(made_, first);
  EXPECT_TRUE(made_->gameObject().pendingDestroy());
  EXPECT_EQ(GameManager::instance, first);
  EXPECT_EQ(PlayerPrefs::GetInt("carLocked_0"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 9);
  Frames(1);
  EXPECT_EQ(Object::FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(Profile, SettersFillTheMirrorAndStoreAtOnceWithoutBounds) {
  GameManager::TotalCoin = -250;
  EXPECT_EQ(GameManager::totalCoin, -250);
  EXPECT_EQ(PlayerPrefs::GetInt("totalCoin"), -250);
  // The store is still empty here, so the getter gives its fallback of 1 and the sum stored is 2.
  GameManager::Level = GameManager::Level + 1;
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
  GameManager::LastIntersititalShowTime = 12.5f;
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("lastIntersititalShowTime"), 12.5f);
  GameManager::Username = "Ece";
  EXPECT_EQ(GameManager::username, "Ece");
}

TEST_F(Profile, AssigningOnePropertyToAnotherCopiesTheValueNotTheKey) {
  GameManager::Level = 6;
  // Had the assignment taken over the key as well, the next line would write 2 under "level" and
  // Level would no longer read 6.
  GameManager::EventLevel = GameManager::Level;
  GameManager::EventLevel = 2;
  EXPECT_EQ(GameManager::Level, 6);
  EXPECT_EQ(GameManager::EventLevel, 2);
  EXPECT_STREQ(GameManager::Level.key(), "level");
}

TEST_F(Profile, AValueStoredWithAnotherTypeReadsAsMissing) {
  PlayerPrefs::SetString("totalCoin", "lots");
  // Even a float with a whole value is not converted: 3.0 reads as 0, not as 3.
  PlayerPrefs::SetFloat("level", 3.0f);
  EXPECT_EQ(GameManager::TotalCoin, 0);
  // The key is there, so the guarded fallback does not apply: the store's 0 comes back.
  EXPECT_EQ(GameManager::Level, 0);
}

}  // namespace
}  // namespace rl::game
