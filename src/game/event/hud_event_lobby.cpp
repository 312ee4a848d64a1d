// The event screen's set-up and lobby: the remote values, the time left, the stages of the group
// with its prize, the start button's style and what a press of it does.
#include "game/ads/ad_manager.h"
#include "game/core/game_manager.h"
#include "game/core/saturating.h"
#include "game/event/event_car.h"
#include "game/event/event_rules.h"
#include "game/event/hud_event.h"
#include "game/hud/remote_date.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/widgets/swell.h"
#include "game/widgets/visibility.h"
#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/world.h"
#include "sdk/corvane.h"
#include "sdk/remote_config.h"

#include <string>

namespace rl::game {

namespace {

using widgets::Show;

GameObject* Child(GameObject* object, int index) {
  // A missing parent or a child past the end gives null, which lets a layout do without that
  // child. Only the upper end is checked, so the index must not be negative.
  if (!object || index >= object->transform().childCount()) return nullptr;
  return &object->transform().GetChild(index)->gameObject();
}

/// A unit of the countdown without the blank its line ends in (the logo glues numbers onto it).
std::string Unit(int line) {
  std::string unit = WrittenLine(line);
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  return unit;
}

event_rules::Standing PlayerStanding(const HUDevent& hud) {
  // The tuning comes from the fields SetValues filled, so the price shown is also the price taken.
  // Level, coins and the entered flag are read from the profile again at each call.
  return event_rules::ProfileStanding({hud.eventJoin_free_money_rw, hud.eventJoinCost, hud.eventCoinReward});
}

void JoinByVideo() {
  // Without an ad manager no video is asked for and the entry stays unpaid.
  if (AdManager* ads = AdManager::Instance) ads->ShowRewarded(AdManager::RewardedAdsType::EVENT_JOIN);
}

}  // namespace

void HUDevent::SetValues() {
  santaEventEndDate = RemoteDate(RemoteConfig::GetInstance(), "santaEventEndDate", "2020-12-31 23:00:00");
  // These fields must be filled before the start button is styled below, because PlayerStanding
  // reads them.
  const event_rules::JoinTuning tuning = event_rules::RemoteJoinTuning();
  eventJoin_free_money_rw = tuning.mode;
  eventJoinCost = tuning.cost;
  eventCoinReward = tuning.coinReward;

  Ref<HUDevent> self = this;
  InvokeRepeating(
      [self] {
        if (self) self->CountDownForEvent();
      },
      1.0f, 1.0f);
  CashTextAnimate();
  GameManager::DriveMode = 1;

  const int level = GameManager::EventLevel;
  if (Image* prize = prizeSprite.get()) {
    // Level 6 is in group (6 - 1) / 4 = 1 and shows car 13. Level 13 is in group 3, where PrizeCar
    // gives 0 and the cash picture and its amount are shown instead.
    const int car = event_rules::PrizeCar(event_rules::PrizeGroup(level));
    prize->sprite = Sprite::Load(car ? "BossSprites/Boss" + std::to_string(car) : std::string("CashSprite"));
    GameObject* amount = Child(&prize->gameObject(), 0);
    Show(amount, car == 0);
    if (Text* text = amount ? amount->GetComponent<Text>() : nullptr; text && car == 0)
      text->text = std::to_string(eventCoinReward);
  }

  // The stage now is animated, the ones behind are marked, the ones ahead dimmed.
  const int stage = event_rules::Stage(level);
  // Turns the stage into an index from 0. Level 6 has stage 2 and index 1; level 8 has stage 0,
  // the fourth, and index 3.
  const int current = stage == 0 ? 3 : stage - 1;
  constexpr int kCaptions[4] = {LocalLine::StageOne, LocalLine::StageTwo, LocalLine::StageThree,
                                LocalLine::StageFour};
  if (t_Level) t_Level->text = LocalizedLine(kCaptions[current]);
  for (int i = 0; i < 4; ++i) {
    GameObject* item = items[static_cast<size_t>(i)].get();
    if (!item) continue;
    if (auto* animation = item->GetComponent<widgets::Swell>()) animation->SetEnabled(i == current);
    // At level 7 the index is 2, so items 0 and 1 get their marker, item 2 is animated and item 3
    // is dimmed.
    if (i < current) Show(Child(item, 3), true);
    if (i > current) ItemPasiver(*item);
  }

  if (GameManager::LevelStatus != 1) GameManager::LevelStatus = 0;

  if (Button* button = startButton.get()) {
    const event_rules::StartButtonStyle style = event_rules::StyleFor(PlayerStanding(*this));
    for (int i : {1, 2})
      if (GameObject* part = Child(&button->gameObject(), i)) {
        if (auto* image = part->GetComponent<Image>()) image->sprite = startButtonSprites[static_cast<size_t>(style.sprite)];
        part->transform().localScale = Vector3(style.scale, style.scale, 1.0f);
      }
    GameObject* cost = Child(&button->gameObject(), 3);
    Show(cost, style.costShown);
    if (Text* text = cost ? cost->GetComponentInChildren<Text>(true) : nullptr; text && style.costShown)
      text->text = std::to_string(eventJoinCost);
  }

  // Sent when the lobby is laid out, not when the race begins, so each reload of the scene sends
  // it again.
  Corvane::LevelStarted(level, Params::New().Set("Event_Level", level));
}

std::string HUDevent::EventCountdownText(TimeSpan left) {
  // These are the parts of the time left, not totals: 26 hours give 1 day and 2 hours. With 2
  // hours, 5 minutes and 9 seconds left, the hours branch writes 2 and 5 and drops the seconds.
  const int64_t days = left.Days();
  const int hours = left.Hours(), minutes = left.Minutes(), seconds = left.Seconds();
  auto n = [](int64_t value) { return std::to_string(value); };
  std::string text = WrittenLine(LocalLine::EventEndsIn);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  text += " ";
  // The larger unit gets two blanks below a day, so the figures keep their place as days run out.
  if (days >= 1)
    text += n(days) + " " + Unit(LocalLine::Days) + " " + n(hours) + " " + Unit(LocalLine::Hours);
  else if (hours >= 1)
    text += n(hours) + "  " + Unit(LocalLine::Hours) + " " + n(minutes) + " " + Unit(LocalLine::Minutes);
  else if (minutes >= 1)
    text += n(minutes) + "  " + Unit(LocalLine::Minutes) + " " + n(seconds) + " " + Unit(LocalLine::Seconds);
  else if (seconds >= 2)
    text += n(seconds) + " " + Unit(LocalLine::Seconds);
  else
    text += "10 " + Unit(LocalLine::Minutes);
  // The pieces are joined as written text first, so ForDisplay gets the whole line once.
  return ForDisplay(text);
}

void HUDevent::CountDownForEvent() {
  // The time left is taken from the clock at every tick rather than counted down, so a late tick
  // adds no lasting error.
  if (eventEndTime) eventEndTime->text = EventCountdownText(santaEventEndDate - Device::clock().Now());
}

void HUDevent::HandleEventGameStart() {
  const int level = GameManager::EventLevel;
  auto markEntered = [] { PlayerPrefs::SetInt(event_rules::kEverEnteredKey, 1); };
  // The choice is made from the profile at the press, not remembered from the styling in
  // SetValues. The entered flag must therefore be set only after this call.
  switch (event_rules::JoinFor(PlayerStanding(*this))) {
    case event_rules::Join::Race:
      GameStarter();
      Corvane::Event("eventStart_race", level);
      break;
    case event_rules::Join::Video:
      // Marked before the video: a skipped one still used up the first entry.
      if (GameManager::EventLevel == 1) markEntered();
      // This branch neither starts the race nor sets InEvent. GameStarter was given to the ad
      // hooks in Awake for the start after a video.
      JoinByVideo();
      Corvane::Event("eventStart_joinWith_reward", level);
      break;
    case event_rules::Join::Coins:
      // JoinFor returns Coins only when the coins cover the cost, so the balance stays at 0 or
      // above: 250 coins at a cost of 200 leave 50.
      GameManager::TotalCoin = SaturatingAdd(GameManager::TotalCoin, -int64_t{eventJoinCost});
      CashTextAnimate();
      GameStarter();
      // With this set, the next lobby gets Join::Race from JoinFor, and the following races of the
      // group cost nothing more.
      GameManager::InEvent = 1;
      markEntered();
      Corvane::Event("eventStart_joinWith_coin", level);
      break;
    case event_rules::Join::Free:
      GameStarter();
      GameManager::InEvent = 1;
      // Ends the free offer: once InEvent is 0 again, a player still at level 1 is offered the
      // video.
      markEntered();
      Corvane::Event("eventStart_joinWith_free", level);
      break;
  }
  // Switched off after every branch, so a second press cannot take the coins or start the race
  // again.
  if (startButton) startButton->interactable = false;
}

// Reached from the start button and also handed to the ad hooks. It touches neither coins nor
// InEvent, so whoever calls it must settle the entry.
void HUDevent::GameStarter() {
  Show(trafficLight, true);
  Show(gearArea, true);
  Show(speedoMeterArea, true);
  // The top bar with the rival's progress waits under the lobby until the race.
  Show(upperPanel, true);
  if (EventCar* car = EventCar::instance) car->PlayerStartCheck();
  Show(eventPanel, false);
}

void HUDevent::HandleEventEventPanelCloser() {
  // The main race scene comes just before the event scene in the build order.
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex - 1);
}

void HUDevent::ItemPasiver(GameObject& target) {
  // Takes 0.5 off the present opacity instead of setting a fixed one, so a second call on the same
  // item would dim it further. SetValues calls it at most once for each item.
  auto dim = [](Graphic* graphic) {
    if (!graphic) return;
    Color c = graphic->color;
    c.a -= 0.5f;
    graphic->color = c;
  };
  dim(target.GetComponentInChildren<Text>());
  dim(target.GetComponentInChildren<Image>());
}

}  // namespace rl::game
