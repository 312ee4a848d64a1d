// HUDevent: the event scene's screen. One canvas holds the event lobby (time left, the four stages
// of the current group with its prize, a start button styled for the way the player joins), the
// in-race display (speedometer, the event lever's area, progress bar, gear-shift caption) and the
// end of the race: the slow-motion finish, the victory and loss panels and the prize panel.
//
// It is the main race screen with the event's differences: joining, the prize every fourth win,
// and the profile's place in the event (`InEvent`) kept across the reloads. The event car reaches
// the screen's fields and operations through the event race's own links; the screen reaches the
// car through EventCar.
// The join and the lobby live in hud_event_lobby.cpp, the end of the race in hud_event_results.cpp,
// the slow-motion finish in hud_event_finish.cpp.
#pragma once

#include "game/ads/ad_screens.h"
#include "platform/device/local_clock.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <array>
#include <string>
#include <vector>

namespace rl {
class Sequence;
}

namespace rl::game {

class HUDevent : public Component {
 public:
  static inline HUDevent* instance = nullptr;

  // --- Lobby widgets (editor data) ---
  Ref<CanvasScaler> canvasScaler;
  /// The current stage's caption.
  Ref<Text> t_Level;
  /// Decimal coin count; the coin animation parses it back.
  Ref<Text> cashText;
  Ref<GameObject> cashPanel;
  /// The lobby; hidden when the race starts.
  Ref<GameObject> eventPanel;
  /// Time left until the event ends.
  Ref<Text> eventEndTime;
  /// Children 1 and 2 are images taking the style's sprite and scale, child 3 the cost label.
  Ref<Button> startButton;
  /// 0 play or free entry, 1 coin entry, 2 entry by video.
  std::array<Sprite, 3> startButtonSprites;
  /// The four stages of a group; each has an animation and a child 3 marker shown once finished.
  std::array<Ref<GameObject>, 4> items;
  /// The group's prize; its child 0 is the text of a cash prize.
  Ref<Image> prizeSprite;

  // --- Race screen widgets (editor data), as on the main race screen ---
  Ref<GameObject> bannerObject;
  Ref<Text> gearUpAndDownText;
  Ref<Text> engineStopText;
  /// The engine-speed needle; the car turns it.
  Ref<Transform> playerRpmBar;
  Ref<Text> kmhText;
  Ref<GameObject> speedoMeterArea;
  /// Over-rev flame picture.
  Ref<Image> fireAnim;
  /// The event lever's area (the event always runs in easy tap drive).
  Ref<GameObject> gearArea;
  /// The slow-motion panel: the tap button and the needle.
  Ref<GameObject> nitroPanel;
  /// The needle; only its turn about the screen axis is set.
  Ref<Transform> nitroIbre;
  /// Never offered in the event; hidden at the race end like the main screen's.
  Ref<GameObject> gameplayNitroButton;
  /// The shared end-of-race panel, for wins and losses.
  Ref<GameObject> victoryPanel;
  /// Win only: collect three times for a video; its first child's text shows 3 x the race's coins.
  Ref<Button> watchAdsButton;
  /// Win only: collect once.
  Ref<Button> noThanksVictoryButton;
  /// Loss only: retry with a speed-up for a video, or plain.
  Ref<Button> speedUpTryAgainButton, noThanksFailedButton;
  /// Win only: its first child's text shows the race's coins.
  Ref<GameObject> levelCashPanel;
  /// The result panel's caption: won or lost.
  Ref<Text> resultTitle;
  /// Rank rows: an image each, with its text as first child.
  std::vector<Ref<GameObject>> rankingPanelPoses;
  /// The prize panel: its first child is the caption; a car's picture or the cash prize's.
  Ref<GameObject> newCarPanel;
  /// The prize's picture; its child 0 is the text of a cash prize.
  Ref<Image> newCarPanelIcon;
  /// The start light; switching it on starts the countdown.
  Ref<GameObject> trafficLight;
  /// In-race top bar; the opponent's progress marker goes under it.
  Ref<GameObject> upperPanel;
  /// Race progress, 0 at the start line to 1 at the finish.
  Ref<Slider> playerProBar;
  /// The coin picture that flies from the prize to the counter, and its way.
  Template spawnObject;
  Ref<RectTransform> startRect, targetRect;
  /// Ease of the coins' burst out of the prize.
  AnimationCurve paraCurve;

  // --- Remote tuning, read at scene start ---
  DateTime santaEventEndDate;
  /// First entry: 0 free, 1 coins (a video when they do not suffice), 2 a video.
  int eventJoin_free_money_rw = 1;
  /// Coins a coin entry takes.
  int eventJoinCost = 200;
  /// Cash prize of a completed group from the fourth group on.
  int eventCoinReward = 1000;

  // --- State of this screen ---
  /// The slow-motion finish is running.
  bool isNitroOnline = false;
  /// Needle value, 0..1 (0.06..0.81 while the slow motion runs).
  float oran = 0.0f;
  /// The previous smoothed needle value.
  float ilkOran = 0.0f;
  /// Taps on the nitro panel in this race.
  int lastNitroTapCount = 0;
  /// A prize panel has taken the place of the result panel; the panel opens when it closes.
  bool isOtherPanelOnComplete = false;
  /// The car the prize panel gave.
  int newCarIndex = 0;
  /// The prize panel paid cash.
  bool moneyReward = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- Set-up and the lobby (hud_event_lobby.cpp) ---
  /// Reads the remote values and lays out the lobby.
  void SetValues();
  /// The time left on the lobby.
  void CountDownForEvent();
  /// The lobby's time left for `left`: its two largest units, "10 minutes" once under 2 s.
  static std::string EventCountdownText(TimeSpan left);
  /// The start button: joins the event in the way the table of the join rules gives, or starts
  /// the next race of a group already joined.
  void HandleEventGameStart();
  /// The race starts: the start light, the lever and the speedometer; the lobby goes.
  void GameStarter();
  /// Back to the main race scene.
  void HandleEventEventPanelCloser();
  /// Dims a stage to come: its first text and image lose half their opacity.
  void ItemPasiver(GameObject& target);

  // --- The end of the race (hud_event_results.cpp) ---
  /// Ends the race display; true after a win.
  void Complete(bool victoryOrFail);
  /// The result sequence, run on the car: the prize panel or the result panel.
  Sequence Delay(bool isVictory);
  /// Gives car `index` + 11 and shows it.
  void NewCarPanelOpener(int index);
  /// Pays `coin` and shows it.
  void RewardMoneyPanelOpener(int coin);
  void NewCarPanelCloser();
  void CompletePanelOpenerWithoutDelay();
  /// Collect: pays the race's coins once and loads the next race.
  void NextLevelButtonHandleEvent();
  void WatchAdsButtonHandleEvent();
  void WatchAdsX3RewardTrigger();
  /// Retry without a video: the group is lost.
  void TryAgainButtonHandleEvent();
  void WatchAdsSpeedUpButtonHandleEvent();
  /// The speed-up video was watched: the same race again, still in the group, with the boost.
  void WatchAdsSpeedUpRewardTrigger();
  /// Flies `count` coin pictures from the prize to the coin counter.
  void SendImage(int count);
  /// Counts the coin counter to the profile's coins with a bump.
  void CashTextAnimate();

  // --- The race (hud_event_finish.cpp) ---
  /// Plays the gear-shift caption: shift up when true, down when false; quiet while the engine
  /// stop caption shows.
  void GearTextAnimater(bool upOrDown);
  /// After a win: 0.11 s, then the slow motion with the nitro panel.
  void NitroPanelAndSlowMotionOpen();
  /// Time scale from 0.001 back to 1 over `duration` (scaled) seconds while the needle decays; at
  /// the end the event car is thrown on by the needle's height.
  void SlowMotion(float duration);
  /// A press of the nitro panel's tap button.
  void NitroTapTapTap();
  /// The event car passed a prize line during the slow motion (or the slow motion ended): the
  /// panel closes and the camera swings wide over the prize lines, once.
  void CloseNitroPanel();

  /// Coins paid for this race so far (0 until a collect).
  int paidCoins() const { return paidCoins_; }

 private:
  void ScreenResolutionArranger();
  /// The two prize texts from the event car's coins.
  void SetPrizeTexts();
  /// Shows the prize panel with `sprite` and its caption's pulse.
  void OpenPrizePanel(const std::string& sprite);
  /// Pays `coins` unless this race has been paid already.
  bool Pay(int coins);
  /// Waits, leaves the group when it is complete, and loads the next race.
  Sequence ReloadAfterPayment(bool interstitial);
  Sequence RetryAfterInterstitial();
  Sequence NitroPanelAndSlowMotion();
  void EndSlowMotion();
  static void ReloadScene();

  HudEventAdHooks adHooks_;
  bool paid_ = false;
  int paidCoins_ = 0;
};

}  // namespace rl::game
