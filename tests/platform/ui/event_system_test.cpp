// Pointer events: what the finger hits, in which order widgets hear of it, and when a click counts.
#include "platform/scene/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "ui_fixture.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace rl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EventSystemTest : public UiTest {
 protected:
  // The recorders of a test share one log_, so the order of events can be checked across widgets
  // and not just within one. The recorder is returned for tests that need more than the log, such
  // as the drags it keeps.
  EventRecorder& Recorded(Component& on) {
    auto* r = on.gameObject().AddComponent<EventRecorder>();
    r->log = &log_;
    return *r;
  }
  // Hands back the image, not its recorder; a test that wants the recorder passes its widget to
  // the overload above.
  Image& Recorded(const std::string& name, Transform& parent, const Place& p = {}) {
    Image& image = ImageWidget(name, parent, p);
    Recorded(image);
    return image;
  }
  std::vector<std::string> log_;
};

// Three 100-wide widgets side by side across the middle of a 1000 × 2000 screen.
constexpr Vector2 kLeft{400, 1000}, kMiddle{500, 1000}, kRight{600, 1000}, kNowhere{900, 300};

TEST_F(EventSystemTest, TopmostTargetTakesThePress) {
  Canvas& canvas = MakeCanvas();
  Recorded("below", canvas.transform(), {.sizeDelta = {200, 200}});
  Recorded("above", canvas.transform(), {.sizeDelta = {200, 200}});
  // Both widgets cover the point, and the later sibling is drawn last and so lies on top. The one
  // below is not even entered and stays out of the log.
  Tap(kMiddle);
  EXPECT_THAT(log_, ElementsAre("above enter", "above down", "above up", "above click"));
}

// What stands above "target" in each case, and whether target still receives the press.
struct CoverCase {
  const char* name;
  // Applied once both widgets stand. A plain function pointer is enough, as the lambdas in the
  // table capture nothing.
  void (*cover)(Image& above, Canvas& aboveCanvas);
  bool targetHit;
};

void PrintTo(const CoverCase& c, std::ostream* os) {
  *os << c.name;
}

class Covers : public EventSystemTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(Covers, DecideWhoIsHit) {
  // The cover lies on a second canvas drawn over the first.
  Canvas& canvas = MakeCanvas("Canvas");
  Canvas& overlay = MakeCanvas("Overlay");
  // Lifts the cover's canvas above the target's, which keeps the default order; the
  // CanvasDrawnBelow case turns this round with −1.
  overlay.sortingOrder = 1;
  Recorded("target", canvas.transform());
  Image& above = Recorded("cover", overlay.transform());
  GetParam().cover(above, overlay);
  Down(kMiddle);
  // Enter and down from a single widget make two entries. Four would mean that both were hit and
  // none that nothing was; the check below then tells which one it is.
  EXPECT_EQ(log_.size(), 2u);
  const std::string expected = GetParam().targetHit ? "target down" : "cover down";
  EXPECT_THAT(log_, ::testing::Contains(expected));
}

// Just the first and last cases keep the press from the target. A fully transparent graphic still
// blocks: what counts is being a raycast target, active and enabled, not being visible.
INSTANTIATE_TEST_SUITE_P(
    Cases, Covers,
    ::testing::Values(
        CoverCase{"Visible", [](Image&, Canvas&) {}, false},
        CoverCase{"Inactive", [](Image& i, Canvas&) { i.gameObject().SetActive(false); }, true},
        CoverCase{"NotARaycastTarget", [](Image& i, Canvas&) { i.raycastTarget = false; }, true},
        CoverCase{"GraphicDisabled", [](Image& i, Canvas&) { i.SetEnabled(false); }, true},
        CoverCase{"CanvasDisabled", [](Image&, Canvas& c) { c.SetEnabled(false); }, true},
        CoverCase{"CanvasDrawnBelow", [](Image&, Canvas& c) { c.sortingOrder = -1; }, true},
        CoverCase{"GroupLetsThrough",
                  [](Image& i, Canvas&) { i.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
        CoverCase{"ClearButStillATarget", [](Image& i, Canvas&) { i.color.a = 0.0f; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, ALaterSiblingCoversAnEarlierOnesChildren) {
  Canvas& canvas = MakeCanvas();
  Image& panel = Recorded("panel", canvas.transform(), {.sizeDelta = {300, 300}});
  Recorded("child", panel.transform());
  Recorded("sibling", canvas.transform());
  EXPECT_EQ(&Canvas::RaycastTop(kMiddle)->gameObject(), &GameObject::Find("sibling")->transform().gameObject());
  std::vector<std::string> order;
  // Hits come topmost first, the reverse of the drawing order: panel is drawn, then its child,
  // then sibling over both. Being deeper in the hierarchy does not win against a later sibling of
  // the parent.
  for (Graphic* g : Canvas::RaycastAll(kMiddle)) order.push_back(g->name());
  EXPECT_THAT(order, ElementsAre("sibling", "child", "panel"));
}

TEST_F(EventSystemTest, APressOnALabelGoesToTheButtonAroundIt) {
  Canvas& canvas = MakeCanvas();
  Button& button = ButtonWidget("button", canvas.transform(), {.sizeDelta = {300, 100}});
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  // The text lies over the button's middle, where the tap lands, and has no click listener of its
  // own; the button above it in the hierarchy must count the tap, and count it once.
  Widget("label", button.transform(), {.sizeDelta = {200, 50}}).gameObject().AddComponent<Text>()->text = "OK";
  Tap(kMiddle);
  EXPECT_EQ(clicks, 1);
}

// Press on the button at the middle, maybe wander, release somewhere: is it a click?
struct ClickCase {
  const char* name;
  std::vector<Vector2> path;  // held moves after the press
  Vector2 release;
  bool clicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}

class ClickRule : public EventSystemTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickRule, ClicksOnlyWhenReleasedOverTheSameButton) {
  const ClickCase& c = GetParam();
  Canvas& canvas = MakeCanvas();
  Button& button = ButtonWidget("button", canvas.transform());
  ButtonWidget("other", canvas.transform(), {.anchoredPosition = {100, 0}});
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Down(kMiddle);
  for (Vector2 at : c.path) Move(at);
  Up(c.release);
  EXPECT_EQ(clicks, c.clicks ? 1 : 0);
}

// The button spans 450 to 550 across and 950 to 1050 up, and other begins where it ends.
// SlidWithinIt travels about 36 pixels, past the 10 that begin a drag, and still clicks, as no
// widget here handles drags. LeftAndCameBack shows that the place of release decides, not the way
// there.
INSTANTIATE_TEST_SUITE_P(Cases, ClickRule,
                         ::testing::Values(ClickCase{"InPlace", {}, kMiddle, true},
                                           ClickCase{"SlidWithinIt", {{520, 1030}}, {470, 970}, true},
                                           ClickCase{"LeftAndCameBack", {kNowhere}, kMiddle, true},
                                           ClickCase{"ReleasedOnAnotherButton", {}, kRight, false},
                                           ClickCase{"ReleasedOverNothing", {}, kNowhere, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, UpGoesToWhatWasPressedWhereverThePointerIs) {
  Canvas& canvas = MakeCanvas();
  Recorded("pressed", canvas.transform());
  Recorded("elsewhere", canvas.transform(), {.anchoredPosition = {100, 0}});
  Down(kMiddle);
  Move(kRight);
  Up(kRight);
  // Enter and exit follow the pointer, while drag, up and end-drag stay with the widget that took
  // the press. The move of 100 pixels is past the drag threshold, and the hover is brought up to
  // date before the drag begins. There is no click, as the release is over another widget.
  EXPECT_THAT(log_, ElementsAre("pressed enter", "pressed down", "pressed exit", "elsewhere enter",
                                "pressed begin-drag", "pressed drag", "pressed up", "pressed end-drag"));
}

TEST_F(EventSystemTest, HeldPointerEntersEachWidgetItCrossesOnceInOrder) {
  Canvas& canvas = MakeCanvas();
  Recorded("a", canvas.transform(), {.anchoredPosition = {-100, 0}});
  Recorded("b", canvas.transform());
  Recorded("c", canvas.transform(), {.anchoredPosition = {100, 0}});
  Down(kLeft);
  // The samples run 410, 425 and so on to 635, so none falls on the shared edges at 450 and 550,
  // where two widgets meet. Whole numbers of this size are exact in a float, so the steps do not
  // drift.
  for (float x = 410; x <= 640; x += 15) Move({x, 1000});  // several samples inside each
  Up({640, 1000});
  std::vector<std::string> enters;
  // Leaves out the down, drag and up entries. There is no exit for c, since the pointer stops at
  // 640, inside its 550 to 650.
  for (const std::string& e : log_)
    if (e.ends_with("enter") || e.ends_with("exit")) enters.push_back(e);
  EXPECT_THAT(enters, ElementsAre("a enter", "a exit", "b enter", "b exit", "c enter"));
}

TEST_F(EventSystemTest, EnteringAChildKeepsItsParentEntered) {
  Canvas& canvas = MakeCanvas();
  Image& panel = Recorded("panel", canvas.transform(), {.sizeDelta = {400, 400}});
  Recorded("slot", panel.transform(), {.anchoredPosition = {100, 0}});
  Hover(kMiddle);
  // The slot is a child of the panel, so moving onto it enters the slot without leaving the panel,
  // and moving back brings no second enter for the panel. Its exit comes when the pointer goes to
  // (900, 300), outside its 300 to 700.
  Hover(kRight);
  Hover(kMiddle);
  Hover(kNowhere);
  EXPECT_THAT(log_, ElementsAre("panel enter", "slot enter", "slot exit", "panel exit"));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsAfterTheUp) {
  Canvas& canvas = MakeCanvas();
  EventRecorder& knob = Recorded(ImageWidget("knob", canvas.transform(), {.sizeDelta = {400, 400}}));
  log_.clear();
  Down(kMiddle);
  Move({505, 1000});  // under the 10-pixel threshold
  // Now 20 pixels from the press and past the threshold: the drag begins, and its first drag event
  // follows in the same step.
  Move({520, 1000});
  Move({520, 1030});
  Move({520, 1030});  // held still: no drag
  Up({540, 1030});    // the release's own movement is no drag
  // The click still counts, because the widget dragged is the one that was pressed and the release
  // is over it. End-drag comes last, after both up and click.
  EXPECT_THAT(log_, ElementsAre("knob enter", "knob down", "knob begin-drag", "knob drag", "knob drag", "knob up",
                                "knob click", "knob end-drag"));
  ASSERT_EQ(knob.drags.size(), 2u);
  // The delta runs from the previous sample, 520 − 505 = 15, not from the press, which would give
  // 20. Movement made under the threshold is therefore not caught up.
  EXPECT_EQ(knob.drags[0].delta, Vector2(15, 0));
  EXPECT_EQ(knob.drags[1].delta, Vector2(0, 30));
  EXPECT_EQ(knob.drags[1].position, Vector2(520, 1030));
  EXPECT_EQ(knob.drags[1].pressPosition, kMiddle);
}

TEST_F(EventSystemTest, DraggingAParentTakesTheClickFromThePressedChild) {
  // A list that scrolls by drag, with a button in it: dragging the list must not click the button.
  Canvas& canvas = MakeCanvas();
  Image& list = ImageWidget("list", canvas.transform(), {.sizeDelta = {600, 600}});
  // Handles drags and nothing else, so a press on the button has the button as its press target
  // and the list as its drag target.
  struct DragOnly : Component, IDragHandler {
    int drags = 0;
    void OnDrag(PointerEventData&) override { ++drags; }
  };
  auto* dragger = list.gameObject().AddComponent<DragOnly>();
  Button& button = ButtonWidget("button", list.transform());
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Down(kMiddle);
  Move({530, 1000});
  Up({530, 1000});
  EXPECT_EQ(dragger->drags, 1);
  // The pointer is released at 530, still within the button's 450 to 550, so it is the list's drag
  // and not the place of release that costs the click.
  EXPECT_EQ(clicks, 0);
  // The button is no longer held down, but the pointer still rests on it, hence highlighted.
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Highlighted);
}

TEST_F(EventSystemTest, ANonInteractableButtonIgnoresThePointer) {
  struct Gate {
    const char* name;
    void (*close)(Button&);
  };
  // The gates work at three levels: the button's own flag, a CanvasGroup on its parent, and the
  // component's enabled state.
  for (const Gate& gate :
       {Gate{"interactable off", [](Button& b) { b.interactable = false; }},
        Gate{"group not interactable",
             [](Button& b) { b.transform().parent()->gameObject().AddComponent<CanvasGroup>()->interactable = false; }},
        Gate{"button disabled", [](Button& b) { b.SetEnabled(false); }}}) {
    SCOPED_TRACE(gate.name);
    Canvas& canvas = MakeCanvas();
    Image& panel = ImageWidget("panel", canvas.transform(), {.sizeDelta = {400, 400}});
    Button& button = ButtonWidget("button", panel.transform());
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    gate.close(button);
    Tap(kMiddle);
    // Calls the button directly as well, without a pointer, since a closed gate must hold there
    // too.
    button.Press();
    EXPECT_EQ(clicks, 0);
    // The look is checked for the first two gates alone; a component that is switched off is not
    // held to any state here.
    if (button.enabled()) {
      EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);
    }
    // Clears this round's widgets away; the frame lets the destruction finish, so the next round's
    // canvas does not share the screen with the old one.
    Object::Destroy(&canvas.gameObject());
    Frames(1);
  }
}

TEST_F(EventSystemTest, ADestroyedPressTargetEndsThePressQuietly) {
  Canvas& canvas = MakeCanvas();
  Image& knob = Recorded("knob", canvas.transform());
  Down(kMiddle);
  Object::Destroy(&knob.gameObject());
  // After this frame the widget is gone while the pointer is still held, so the move and the
  // release below have to do without their target: no exit, up or click may be logged.
  Frames(1);
  Move(kRight);
  Up(kRight);
  EXPECT_THAT(log_, ElementsAre("knob enter", "knob down"));
  EXPECT_EQ(events().hoveredObject(), nullptr);
}

TEST_F(EventSystemTest, AWidgetDeactivatedUnderTheHeldPointerGetsNoMoreEvents) {
  Canvas& canvas = MakeCanvas();
  Image& knob = Recorded("knob", canvas.transform());
  Down(kMiddle);
  // The object is switched off but still exists, so guarding against destroyed targets alone would
  // not stop the events. The pointer stays within the widget's old area throughout.
  knob.gameObject().SetActive(false);
  Move({530, 1000});
  Up({530, 1000});
  EXPECT_THAT(log_, ElementsAre("knob enter", "knob down"));
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndOthersStillRun) {
  Canvas& canvas = MakeCanvas();
  Image& image = Recorded("w", canvas.transform());
  struct Faulty : Component, IPointerDownHandler {
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
  };
  // Sits on the same object as the recorder, so both are due the same press. The exception may
  // stop neither the recorder's down nor the up and click that follow it.
  image.gameObject().AddComponent<Faulty>();
  std::vector<std::string> errors;
  int id = AddLogListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  Tap(kMiddle);
  // The listener writes to the local errors, so it must go before the test returns. Removing it
  // ahead of the ASSERT covers the early exit as well.
  RemoveLogListener(id);
  EXPECT_THAT(log_, ElementsAre("w enter", "w down", "w up", "w click"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("boom"));
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameAreBothPlayed) {
  Canvas& canvas = MakeCanvas();
  Button& button = ButtonWidget("button", canvas.transform());
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  // Injected samples wait for the frame, which has to play the four changes in turn. Looking at
  // the last state alone would find the pointer up and count no click.
  events().InjectPointer(kMiddle, true);
  events().InjectPointer(kMiddle, false);
  events().InjectPointer(kMiddle, true);
  events().InjectPointer(kMiddle, false);
  Frames(1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, APressAndAMoveInOneFramePressWhereThePressWas) {
  Canvas& canvas = MakeCanvas();
  Recorded("a", canvas.transform());
  Recorded("b", canvas.transform(), {.anchoredPosition = {100, 0}});
  // The press keeps its own position although the pointer ends the frame over b; taking the last
  // position for it would press b. The two held moves after it come out as a single drag event,
  // whereas presses and releases are never folded together like that in the test above.
  events().InjectPointer(kMiddle, true);
  events().InjectPointer({550, 1000}, true);
  events().InjectPointer(kRight, true);
  Frames(1);
  EXPECT_THAT(log_, ElementsAre("a enter", "a down", "a exit", "b enter", "a begin-drag", "a drag"));
}

TEST_F(EventSystemTest, PointerLeavingReleasesWithoutAClickAndExits) {
  Canvas& canvas = MakeCanvas();
  Recorded("w", canvas.transform());
  Down(kMiddle);
  // Leaving with the pointer held must release the widget, or it would stay pressed. That release
  // is no click, although the pointer was last seen over w, and the exit comes after the up.
  events().InjectPointerLeave();
  Frames(1);
  EXPECT_THAT(log_, ElementsAre("w enter", "w down", "w up", "w exit"));
  EXPECT_FALSE(events().pointerPresent());
}

TEST_F(EventSystemTest, HandlersAndUpdateReadTheSameFrameOfInput) {
  Canvas& canvas = MakeCanvas();
  auto* scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  scaler->referenceResolution = {500, 1000};  // two pixels per canvas unit
  Image& pad = ImageWidget("pad", canvas.transform(), {.sizeDelta = {400, 400}});
  // Reads the input from inside the handler and keeps it, so that the test can compare what the
  // handler saw with the movement injected for that frame.
  struct Reader : Component, IDragHandler {
    float axisX = 0, axisY = 0;
    Vector2 canvasDelta{0.0f};
    Vector2 local{0.0f};
    void OnDrag(PointerEventData& e) override {
      axisX = Input::GetAxis("Mouse X");
      axisY = Input::GetAxis("Mouse Y");
      canvasDelta = e.canvasDelta;
      e.LocalPosition(*RectTransform::Of(transform()), local);
    }
  };
  auto* reader = pad.gameObject().AddComponent<Reader>();
  Down(kMiddle);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // From (500, 1000) this goes 30 pixels right and 20 down. The axes show a tenth of that, 3 and
  // −2, and at a scale of 2 it makes (15, −10) in canvas units.
  Move({530, 980});
  // The down flag holds for the frame of the press alone, while GetMouseButton stays true for as
  // long as the button is held.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FLOAT_EQ(reader->axisX, 3.0f);  // pixels × 0.1
  EXPECT_FLOAT_EQ(reader->axisY, -2.0f);
  EXPECT_EQ(reader->canvasDelta, Vector2(15, -10));
  // The press was at the pad's centre, so the local position equals the distance dragged in canvas
  // units.
  EXPECT_NEAR(reader->local.x, 15.0f, 1e-3f);  // canvas units from the pad's centre
  EXPECT_NEAR(reader->local.y, -10.0f, 1e-3f);
  // The same point again: an axis measures the movement of one frame, so it has to fall back to 0
  // instead of keeping the last drag.
  Move({530, 980});
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  Up({530, 980});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(530, 980, 0));
}

TEST_F(EventSystemTest, NothingUnderThePointerHearsNothing) {
  Canvas& canvas = MakeCanvas();
  Recorded("w", canvas.transform());
  Tap(kNowhere);
  EXPECT_THAT(log_, IsEmpty());
  EXPECT_FALSE(events().IsPointerOverGameObject());
}

// The event system a run installs: the run keeps it, and the seed it is given seeds the scrambles.
class InstalledUi : public EngineTest {};

TEST_F(InstalledUi, IsCurrentWhileKeptAndSeedsTheScramblesWithItsSeed) {
  // Plays one round and returns what the label shows part-way. The event system belongs to a local
  // pointer and is dropped as the round ends, which the check for a null current system below
  // relies on.
  auto scrambled = [this](std::optional<uint64_t> seed) {
    std::unique_ptr<EventSystem> ui = InstallUi(engine(), seed);
    EXPECT_EQ(EventSystem::current(), ui.get());
    Text& label = *GameObject::Create("label")->AddComponent<Text>();
    UiTweens::TypeText(label, "ABCDEFGHIJKLMNOP", 1.0f, true, UiTweens::ScrambleMode::Numerals).SetEase(Ease::Linear);
    // Has to stop before the one-second typing is over, while letters not yet reached still show
    // random digits; the finished text would be the same for any seed.
    Frames(15);
    std::string shown = label.text;
    KillTweens(static_cast<const Object*>(&label));  // draws no more numbers in the next round
    return shown;
  };
  const std::string first = scrambled(5);
  EXPECT_EQ(EventSystem::current(), nullptr) << "a dropped event system is no longer current";
  EXPECT_EQ(scrambled(5), first);
  EXPECT_NE(scrambled(6), first);
}

}  // namespace
}  // namespace rl::testing
