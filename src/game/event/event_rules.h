// The event's ladder and entry rules, apart from the screen so they read as the tables they are.
// L is the event level to play next (GameManager.EventLevel, from 1).
#pragma once

namespace rl::game::event_rules {

/// The preference that a first entry was tried, whatever came of it.
inline constexpr const char* kEverEnteredKey = "isEverEnteredTheEvent";

/// Stage of L in its group of four: 1, 2, 3, or 0 for the fourth.
int Stage(int eventLevel);
/// Prize group of L: 0, 1, 2 give the cars 12, 13, 14; 3 and above give cash.
int PrizeGroup(int eventLevel);
/// The car prize group `group` gives, or 0 for a cash group.
int PrizeCar(int group);

/// How the start button looks before a press.
struct StartButtonStyle {
  /// Index into the start button's three sprites: 0 play or free, 1 coins, 2 a video.
  int sprite = 0;
  float scale = 1.0f;
  bool costShown = false;

  friend bool operator==(const StartButtonStyle&, const StartButtonStyle&) = default;
};

/// What a press of the start button does.
enum class Join {
  /// A group already joined: the race starts.
  Race,
  /// A video pays the entry.
  Video,
  /// The entry takes coins.
  Coins,
  /// The very first entry is free.
  Free,
};

/// The player's standing at the press: `inEvent` the profile's InEvent, `everEntered` the
/// "isEverEnteredTheEvent" flag, `mode` the first-entry mode (0 free, 1 coins, 2 a video).
struct Standing {
  int inEvent = 0;
  int eventLevel = 1;
  bool everEntered = false;
  int mode = 1;
  int coins = 0;
  int cost = 200;
};

/// The entry's remote values as the event screen reads them, each kept in its range.
struct JoinTuning {
  int mode = 1;
  int cost = 200;
  int coinReward = 1000;
};
JoinTuning RemoteJoinTuning();
/// The player's standing now, from the profile, for the entry `tuning`.
Standing ProfileStanding(const JoinTuning& tuning);

StartButtonStyle StyleFor(const Standing& standing);
Join JoinFor(const Standing& standing);
/// The first-entry mode a remote value names, kept to 0..2.
int ClampMode(int remoteMode);

/// What winning event level `won` pays on top of the race's coins.
struct Prize {
  /// The car given, 0 for none.
  int car = 0;
  /// A cash prize instead: the group is complete from the fourth group on.
  bool cash = false;

  friend bool operator==(const Prize&, const Prize&) = default;
};
Prize PrizeForWin(int won);

}  // namespace rl::game::event_rules
