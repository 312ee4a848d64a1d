/*
 * Checks what the ad overlay draws and which taps it takes, with a simulated network driven
 * directly and no ad controller in between. A test changes the network's state, runs a frame so
 * that the overlay can follow it, and reads the widgets back from the UI state. Taps travel the
 * other way: a ray finds the topmost graphic, its button is pressed, and the network reports the
 * click or close on a following frame. Videos have to be loaded before they can be shown, so the
 * fixture waits out the load time first, and a test that shows several waits again between them.
 */
#include "game/ads/ad_overlay.h"

#include "ad_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_automation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace rl::game::testing {
namespace {

// Times given to RunTo are absolute, so the tests add their offsets to startedAt, which Show
// records.
class AdOverlayTest : public AdTest {
 protected:
  void SetUp() override {
    AdTest::SetUp();
    overlay = PlaceAdOverlay();
    // No controller exists here to start the layer, so the network is started by hand. The unit
    // names come back as arguments of its events, which lets a test tell which unit was clicked.
    network().Start({"rewarded"}, {"banner"}, {"interstitial"}, now);
    RunTo(network().settings.loadSeconds);
  }

  void Show(AdFormat format) {
    startedAt = now;
    if (format == AdFormat::Rewarded)
      network().ShowRewarded(now);
    else
      network().ShowInterstitial(now);
    // The frame runs at the same real time as the request, so the overlay is first seen with
    // nothing elapsed.
    Frame();
  }
  // Only a JSON true counts as active; a null or any other value reads as inactive.
  static bool Active(const std::string& name) { return UiState()[name]["active"] == true; }
  static std::string TextOf(const std::string& name) { return UiState()[name]["text"]; }
  /// Taps `name` where a finger would, so whatever covers it takes the tap instead.
  void Tap(const std::string& name) {
    // The assertions leave only this helper when they fail, and the calling test continues with
    // its own checks. The button must sit on the same object as the graphic that the ray hits.
    std::string error;
    GameObject* widget = FindActiveWidget(name, error);
    ASSERT_NE(widget, nullptr) << error;
    Graphic* top = Canvas::RaycastTop(WidgetCentre(*widget));
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(&top->gameObject(), widget) << name << " is covered by " << top->gameObject().name;
    top->GetComponent<Button>()->Press();
  }

  AdOverlay* overlay = nullptr;
  double startedAt = 0.0;
};

struct FormatCase {
  const char* name;
  AdFormat format;
  bool rewardNote;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.name;
}

class AdOverlayFormatTest : public AdOverlayTest, public ::testing::WithParamInterface<FormatCase> {};

// With 5 seconds to play, the countdown opens at 5. After 2.5 seconds 2.5 remain, which the text
// gives as 3 while the ring stands at 2.5 / 5 = 0.5. The overlay must be gone on the frame that
// lands exactly on the end.
TEST_P(AdOverlayFormatTest, CoversTheScreenWithItsCountdownWhileTheAdvertisementPlaysAndGoesWhenItEnds) {
  EXPECT_FALSE(Active("AdOverlay"));
  Show(GetParam().format);
  ASSERT_TRUE(Active("AdOverlay"));
  EXPECT_EQ(TextOf("AdCountdown"), "5");
  EXPECT_EQ(Active("AdRewardNote"), GetParam().rewardNote);

  RunTo(startedAt + 2.5);
  EXPECT_TRUE(Active("AdOverlay"));
  EXPECT_EQ(TextOf("AdCountdown"), "3");
  EXPECT_NEAR(UiState()["AdCountdownRing"]["fill"].get<double>(), 0.5, 1e-3);

  RunTo(startedAt + network().settings.playSeconds);
  EXPECT_FALSE(network().showing());
  EXPECT_FALSE(Active("AdOverlay"));
}

INSTANTIATE_TEST_SUITE_P(Formats, AdOverlayFormatTest,
                         ::testing::Values(FormatCase{"Interstitial", AdFormat::Interstitial, false},
                                           FormatCase{"Rewarded", AdFormat::Rewarded, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit is inclusive: with skipping allowed from 2.0 seconds the button is missing at 1.5 and
// present at 2.0. A limit of 0 offers it on the very first frame.
TEST_F(AdOverlayTest, OffersTheCloseButtonOnlyOnceSkippingIsAllowed) {
  const struct {
    double skipSeconds, elapsed;
    bool shown;
  } cases[] = {{2.0, 0.0, false}, {2.0, 1.5, false}, {2.0, 2.0, true}, {2.0, 4.5, true}, {0.0, 0.0, true}};
  for (const auto& c : cases) {
    network().settings.skipSeconds = c.skipSeconds;
    Show(AdFormat::Interstitial);
    RunTo(startedAt + c.elapsed);
    ASSERT_TRUE(network().showing());
    EXPECT_EQ(Active("AdSkipButton"), c.shown) << "skip from " << c.skipSeconds << " s, at " << c.elapsed << " s";
    // Each case ends its own video and waits for the next one to load; otherwise the following
    // Show would have nothing to play.
    network().Close(now);
    Frame();
    RunTo(now + network().settings.loadSeconds);
  }
}

TEST_F(AdOverlayTest, ClosingARewardedVideoSkipsItThroughTheNetwork) {
  std::vector<VQRewardedAdResult> results;
  // The layer has a single callback slot, which is free here because no controller has been
  // created to claim it.
  layer().rewardedAdResultCallback = [&](VQRewardedAdResult result) { results.push_back(result); };
  Show(AdFormat::Rewarded);
  RunTo(startedAt + network().settings.skipSeconds);
  Tap("AdSkipButton");
  Frame();
  EXPECT_EQ(results, std::vector{VQRewardedAdResult::Skipped});
  EXPECT_FALSE(Active("AdOverlay"));
}

TEST_F(AdOverlayTest, ClosingAnInterstitialEndsItAsShown) {
  int shown = 0;
  // The network reports an interstitial as shown when it ends, so closing it early has to raise
  // this event too, and exactly once.
  network().onInterstitialShown.Subscribe([&](const std::string&) { ++shown; });
  Show(AdFormat::Interstitial);
  RunTo(startedAt + network().settings.skipSeconds);
  Tap("AdSkipButton");
  Frame();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(Active("AdOverlay"));
}

TEST_F(AdOverlayTest, TappingTheAdvertisementIsAClickAndTheVideoPlaysOn) {
  std::vector<std::string> clicked;
  network().onRewardedClicked.Subscribe([&](const std::string& unit) { clicked.push_back(unit); });
  Show(AdFormat::Rewarded);
  // The Tap helper does not fit here, as it insists that the named widget itself is hit. Both
  // presses happen before one frame, and both clicks must still be delivered.
  for (const char* name : {"AdInstallButton", "AdTitle"}) {
    std::string error;
    GameObject* widget = FindActiveWidget(name, error);
    ASSERT_NE(widget, nullptr) << error;
    // The title takes no taps: the advertisement behind it does.
    Graphic* top = Canvas::RaycastTop(WidgetCentre(*widget));
    ASSERT_NE(top, nullptr);
    top->GetComponent<Button>()->Press();
  }
  Frame();
  EXPECT_EQ(clicked, (std::vector<std::string>{"rewarded", "rewarded"}));
  EXPECT_TRUE(network().showing());
  EXPECT_TRUE(Active("AdOverlay"));
}

TEST_F(AdOverlayTest, NothingBelowTheAdvertisementTakesATap) {
  GameObject* screen = GameObject::Create<RectTransform>("GameScreen");
  screen->AddComponent<Canvas>();
  auto* under = GameObject::Create<RectTransform>("GameButton", &screen->transform());
  // The image gives the lower button a graphic that a ray could hit, so the overlay has to win
  // against a real candidate.
  under->AddComponent<Image>();
  Show(AdFormat::Interstitial);
  Graphic* top = Canvas::RaycastTop(WidgetCentre(*under));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->gameObject().name, "AdOverlay");
}

TEST_F(AdOverlayTest, TheBannerStripFollowsTheNetworksBannerOverThePlaceholder) {
  GameObject* screen = GameObject::Create<RectTransform>("RaceScreen");
  screen->AddComponent<Canvas>();
  auto* scaler = screen->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1242.0f, 2688.0f};
  scaler->matchWidthOrHeight = 0.5f;
  GameObject* placeholder = GameObject::Create<RectTransform>("bannerObject", &screen->transform());
  RectTransform& area = *RectTransform::Of(placeholder->transform());
  area.anchorMin = area.anchorMax = {0.5f, 0.0f};
  // The placeholder is anchored to the bottom centre of its own scaled canvas. Its position on
  // screen therefore differs from these numbers, and the strip has to follow the resulting screen
  // rectangle.
  area.anchoredPosition = {0.0f, 90.0f};
  area.sizeDelta = {1242.0f, 180.0f};
  hud.bannerObject = placeholder;
  hud.Register();

  network().LoadBanner();
  // The last step shows the banner again because the geometry and the tap below need it active.
  const struct { bool show; } steps[] = {{true}, {false}, {true}};
  for (const auto& step : steps) {
    if (step.show)
      network().ShowBanner();
    else
      network().HideBanner();
    Frame();
    EXPECT_EQ(Active("AdBanner"), step.show);
  }
  const Rect strip = RectTransform::Of(overlay->banner->transform())->screenRect();
  const Rect spot = area.screenRect();
  // The two rectangles belong to different canvases, so they are compared in screen space with
  // half a pixel of tolerance.
  EXPECT_NEAR(strip.y, spot.y, 0.5f);
  EXPECT_NEAR(strip.height, spot.height, 0.5f);

  Tap("AdBanner");
  // The count rises with the tap itself, without waiting for a frame.
  EXPECT_EQ(network().counts().clicks, 1);
}

TEST_F(AdOverlayTest, TheBannerStaysHiddenUntilTheNetworkShowsOne) {
  network().ShowBanner();  // nothing loaded yet
  Frame();
  EXPECT_FALSE(Active("AdBanner"));
}

}  // namespace
}  // namespace rl::game::testing
