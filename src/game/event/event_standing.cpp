// The player's standing in the event as the profile and the remote values hold it.
#include "game/core/game_manager.h"
#include "game/event/event_rules.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/remote_config.h"

#include <algorithm>

namespace rl::game::event_rules {

JoinTuning RemoteJoinTuning() {
  const RemoteConfig& remote = RemoteConfig::GetInstance();
  // A negative price or prize from the remote table would pay for joining and take for winning.
  return {.mode = ClampMode(remote.GetInt("eventJoin_free_money_rw", 1)),
          .cost = std::max(0, remote.GetInt("eventJoinCost", 200)),
          .coinReward = std::max(0, remote.GetInt("eventCoinReward", 1000))};
}

Standing ProfileStanding(const JoinTuning& tuning) {
  return {.inEvent = GameManager::InEvent,
          .eventLevel = GameManager::EventLevel,
          .everEntered = PlayerPrefs::GetInt(kEverEnteredKey) == 1,
          .mode = tuning.mode,
          .coins = GameManager::TotalCoin,
          .cost = tuning.cost};
}

}  // namespace rl::game::event_rules
