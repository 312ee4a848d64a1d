// ResultPanels: the race screen's end of a race. It closes the in-race display, raises the level
// after a win, offers a new car after boss levels, opens the result panel with the level money,
// pays it once (or three times after a rewarded video), flies coins to the counter and reloads the
// scene for the next race. It lives on the race canvas beside the HUD and reads the HUD's own
// widgets through `HUD.instance`; the payout lives in result_payout.cpp.
#pragma once

#include "game/ads/ad_screens.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <functional>

namespace rl {
class Sequence;
}

namespace rl::game {

class ResultPanels : public Component {
 public:
  static inline ResultPanels* instance = nullptr;

  // --- Widgets (editor data) ---
  /// Win only: its first child's text shows the level money.
  Ref<GameObject> levelCashPanel;
  /// Win only: collect three times for a video; its first child's text shows 3 x the level money.
  Ref<Button> watchAdsButton;
  /// Win only: collect once.
  Ref<Button> noThanksVictoryButton;
  /// Loss only: the retry buttons, bound by the failure panels.
  Ref<Button> speedUpTryAgainButton, noThanksFailedButton;
  /// The result panel's caption: won or lost.
  Ref<Text> resultTitle;
  /// New-car offer; children by index: 1 caption, 0, 2, 3 offer-only, 7 shown once claimed.
  Ref<GameObject> newCarPanel;
  Ref<Image> newCarPanelIcon;
  /// Decline button, shown a moment after the offer so a hurried tap does not lose the car.
  Ref<Button> newCarPanelNoTh;
  Ref<Button> newCarPanelClaim;
  /// The coin picture that flies from the prize to the counter.
  Template spawnObject;
  Ref<RectTransform> startRect, targetRect;
  /// Ease of the coins' burst out of the prize.
  AnimationCurve paraCurve;

  // --- State ---
  /// A new-car offer has taken the place of the result panel; the panel opens when it closes.
  bool isOtherPanelOnComplete = false;
  /// The car on offer.
  int newCarIndex = 0;

  // --- Seams of the slow-motion finish, filled while it is in the scene ---
  /// Starts the nitro-panel sequence of a won race.
  std::function<void()> startSlowMotionFinish;
  /// Hides the in-race nitro offers.
  std::function<void()> hideNitroOffers;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Ends the race display; true after a win.
  void Complete(bool victoryOrFail);
  /// The car the race just won unlocks for a video, 0 for none.
  int CompleteBossClaimSorgusu() const;
  /// The result sequence's panel step: opens the result panel unless an offer has taken its
  /// place, with the prize texts after a win, asking for an interstitial first when the remote
  /// switch puts it here.
  void ResultPanelOpener(bool isVictory);
  void NewCarPanelOpener(int index);
  void NewCarClaimHandleEvent();
  void NewCarClaimRewardTrigger();
  void NewCarPanelNoThanks();
  void NewCarPanelCloser();
  void CompletePanelOpenerWithoutDelay();
  /// Collect: pays the level money once and starts the next race.
  void NextLevelButtonHandleEvent();
  void WatchAdsButtonHandleEvent();
  void WatchAdsX3RewardTrigger();
  /// Flies `count` coin pictures from the prize to the coin counter.
  void SendImage(int count);
  /// Counts the coin counter to the profile's coins with a bump.
  void CashTextAnimate();

  /// Coins paid for this race so far (0 until a collect).
  int paidCoins() const { return paidCoins_; }
  /// 1 after a plain collect, 3 after the video, 0 before either.
  int claimMultiplier() const { return claimMultiplier_; }

 private:
  /// The two prize texts from `Player.levelMoney`.
  void SetPrizeTexts();
  void CloseOffer(bool declined);
  /// Pays `multiplier` x the level money unless this race has been paid already.
  bool Pay(int multiplier, int coins);
  Sequence ReloadAfterPayment(bool interstitial);
  static void ReloadScene();

  bool offerClaimed_ = false;
  int paidCoins_ = 0;
  int claimMultiplier_ = 0;
  HudAdHooks* hooks_ = nullptr;
};

}  // namespace rl::game
