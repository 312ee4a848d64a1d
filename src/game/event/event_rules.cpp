/*
 * Works out stages, prizes and entry choices from plain numbers, holding no state. StyleFor and
 * JoinFor test the same conditions in the same order, so the button's look matches what a press
 * does; change them together.
 */
#include "game/event/event_rules.h"

namespace rl::game::event_rules {

namespace {

/// A remainder that stays 0..3 for a level a damaged profile left at 0 or below.
int Mod4(int n) {
  const int r = n % 4;
  return r < 0 ? r + 4 : r;
}

}  // namespace

int Stage(int eventLevel) {
  return Mod4(eventLevel);
}

int PrizeGroup(int eventLevel) {
  // Levels 1 to 4 share group 0: (4 - 1) / 4 is 0, while level 5 begins group 1.
  return eventLevel >= 1 ? (eventLevel - 1) / 4 : 0;
}

int PrizeCar(int group) {
  return group >= 0 && group <= 2 ? 12 + group : 0;
}

int ClampMode(int remoteMode) {
  return remoteMode < 0 ? 0 : remoteMode > 2 ? 2 : remoteMode;
}

StartButtonStyle StyleFor(const Standing& s) {
  constexpr StartButtonStyle play{0, 1.3f, false}, video{2, 1.0f, false};
  if (s.inEvent == 1) return play;
  if (s.eventLevel != 1 || s.everEntered) return video;
  switch (s.mode) {
    case 0:
      return play;
    case 1:
      return s.coins >= s.cost ? StartButtonStyle{1, 1.0f, true} : video;
    default:
      return video;
  }
}

Join JoinFor(const Standing& s) {
  if (s.inEvent == 1) return Join::Race;
  if (s.eventLevel != 1 || s.everEntered) return Join::Video;
  switch (s.mode) {
    case 0:
      return Join::Free;
    case 1:
      return s.coins >= s.cost ? Join::Coins : Join::Video;
    default:
      return Join::Video;
  }
}

Prize PrizeForWin(int won) {
  // Winning level 8 gives 8 / 4 - 1 = 1, so car 13; level 16 pays cash.
  if (won < 4 || won % 4 != 0) return {};
  if (won <= 12) return {PrizeCar(won / 4 - 1), false};
  return {0, true};
}

}  // namespace rl::game::event_rules
