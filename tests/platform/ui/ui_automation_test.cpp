// The UI script commands and the `ui` state, run through the headless script runner.
#include "platform/ui/ui_automation.h"
#include "platform/app/automation.h"
#include "platform/app/script_runner.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace rl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Feeds short command scripts to a ScriptRunner and checks what they do to widgets built in code.
// SetUp leaves one canvas on the engine; a test hangs its widgets under root(), calls Run, then
// looks at the exit status, the text in err_ and whatever its listeners recorded. Widgets have to
// exist before Run, since a command that cannot find its object fails the script. The look-up and
// the reported state are also tested directly, through FindNamedObject and UiState.
class UiAutomationTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterCoreAutomation(engine());
    canvas_ = &MakeCanvas();
  }
  // Makes a new runner for each call but keeps the engine, so widgets and listeners carry over
  // from one run to the next. Both streams are emptied first, so err_ holds the messages of the
  // latest run alone. The tests expect 0 from a script that ran through and 2 from one that
  // failed.
  int Run(const std::string& script) {
    out_.str("");
    err_.str("");
    ScriptRunner runner(engine(), 1.0 / 60.0, out_, err_);
    std::istringstream in(script);
    return runner.Run(in, "test.script");
  }
  Transform& root() { return canvas_->transform(); }

  // root() goes through this pointer, so it must not be called once a test has destroyed the
  // canvas, as the look-up test does.
  Canvas* canvas_ = nullptr;
  std::ostringstream out_, err_;
};

TEST_F(UiAutomationTest, TapClicksAButton) {
  // Placed off centre, at (500 + 200, 1000 - 300) = (700, 700) on the screen, so the tap has to
  // work out where the button is.
  Button& retry = ButtonWidget("retryButton", root(), {.anchoredPosition = {200, -300}});
  int clicks = 0;
  retry.onClick.AddListener([&] { ++clicks; });
  EXPECT_EQ(Run("tap retryButton\ntap retryButton\n"), 0) << err_.str();
  EXPECT_EQ(clicks, 2);
  // The finger is gone afterwards: the button is not left highlighted.
  EXPECT_FALSE(events().pointerPresent());
  // A mouse released over a button would leave it highlighted; a lifted finger has to take the
  // highlight with it.
  EXPECT_EQ(retry.currentSelectionState(), Selectable::SelectionState::Normal);
}

// Each script fails on its last line, with this exit status and message.
struct FailCase {
  const char* name;
  const char* script;
  int status;
  // Matched as a substring, so a case may quote just the part that matters; the first case also
  // pins the script name and line prefix.
  const char* message;
};

// GoogleTest finds this by argument-dependent look-up; without it a failing case would be printed
// as raw bytes.
void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.name;
}

class Failures : public UiAutomationTest, public ::testing::WithParamInterface<FailCase> {};

// One scene serves all the cases: an active button without children, a hidden panel with a button
// in it, a plain text and a field that is switched off.
TEST_P(Failures, SayWhatIsWrong) {
  const FailCase& c = GetParam();
  ButtonWidget("okButton", root());
  Image& panel = ImageWidget("ttpPanel", root());
  // The inner button is itself active; it counts as inactive because its parent is, so the command
  // must look up the hierarchy.
  ButtonWidget("inner", panel.transform());
  panel.gameObject().SetActive(false);
  Widget("field", root(), {.anchoredPosition = {0, 500}}).gameObject().AddComponent<Text>();
  auto* locked =
      ImageWidget("lockedField", root(), {.anchoredPosition = {0, -500}}).gameObject().AddComponent<InputField>();
  locked->interactable = false;
  EXPECT_EQ(Run(c.script), c.status);
  EXPECT_THAT(err_.str(), HasSubstr(c.message));
}

// Scripts with two lines get past the first one and fail on the second: after "tap okButton" the
// finger is already up, so the drag finds nothing held. The value -100001 is one pixel past the
// limit, and checks that it holds for negative and vertical moves too. Case names become part of
// the test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Failures,
    ::testing::Values(FailCase{"Missing", "tap nextButton", 2,
                               "test.script:1: tap nextButton: no object named 'nextButton'"},
                      FailCase{"Inactive", "tap ttpPanel", 2, "tap ttpPanel: the object is inactive"},
                      FailCase{"InsideAnInactivePanel", "down ttpPanel/inner", 2, "the object is inactive"},
                      FailCase{"MissingChild", "tap okButton/label", 2, "'okButton' has nothing at 'label'"},
                      FailCase{"UpWithNothingHeld", "up", 2, "up: no pointer is held"},
                      FailCase{"DragWithNothingHeld", "tap okButton\ndrag 10 0", 2, "drag: no pointer is held"},
                      FailCase{"DownTwice", "down okButton\ndown okButton", 2, "down: the pointer is still held"},
                      FailCase{"DragByWords", "down okButton\ndrag left 0", 2, "'left' is not a number"},
                      FailCase{"TapWithoutName", "tap", 2, "usage: tap NAME"},
                      FailCase{"TypeIntoALabel", "type field 12", 2, "type field: not an input field"},
                      FailCase{"TypeIntoALockedField", "type lockedField 12", 2, "the field is not interactable"},
                      FailCase{"DragPastAnyScreen", "down okButton\ndrag 1000000000 1000000000", 2,
                               "drag: at most 100000 pixels either way"},
                      FailCase{"DragFarDown", "down okButton\ndrag 0 -100001", 2, "drag: at most 100000 pixels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiAutomationTest, PathsAndSameNamesFindTheShownLayoutsSlot) {
  // Two gear layouts with the same slot names; only the second is shown.
  std::vector<std::string> log;
  // The hidden layout is created first, so a look-up that just took the oldest Slot3 would pick
  // the wrong one.
  for (int area : {5, 6}) {
    RectTransform& layout = Widget("gearArea" + std::to_string(area), root(), {.sizeDelta = {1000, 2000}});
    Image& slot = ImageWidget("Slot3", layout);
    slot.gameObject().AddComponent<EventRecorder>()->log = &log;
    layout.gameObject().SetActive(area == 6);
  }
  EXPECT_EQ(Run("tap gearArea6/Slot3\ntap Slot3\n"), 0) << err_.str();
  // One click came by path and one by bare name. Both recorders would write the same "Slot3
  // click", so the log alone does not tell the layouts apart.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Slot3 click"), 2);
  // A path names one exact object: it fails on the hidden slot and does not fall back to the shown
  // one.
  EXPECT_EQ(Run("tap gearArea5/Slot3\n"), 2);
  EXPECT_THAT(err_.str(), HasSubstr("inactive"));
}

// The look-up is kept between frames: each way the named object can change must show at once.
TEST_F(UiAutomationTest, NameLookUpFollowsTheObjectsOfThatName) {
  std::string error;
  // This miss comes first on purpose: a remembered "not found" must not survive the creation of
  // the button below.
  EXPECT_EQ(FindNamedObject("okButton", error), nullptr);
  GameObject* first = &ButtonWidget("okButton", root()).gameObject();
  EXPECT_EQ(FindNamedObject("okButton", error), first) << "created after a miss";

  GameObject* second = &ButtonWidget("okButton", root()).gameObject();
  EXPECT_EQ(FindNamedObject("okButton", error), first) << "the first created of two active";
  first->SetActive(false);
  EXPECT_EQ(FindNamedObject("okButton", error), second) << "the active one";
  first->SetActive(true);
  EXPECT_EQ(FindNamedObject("okButton", error), first);

  // Destroy takes full effect only when a frame runs, so for now the object still exists, yet the
  // look-up must already pass over it.
  Object::Destroy(first);
  EXPECT_EQ(FindNamedObject("okButton", error), second) << "the first on its way out";
  Frames(1);
  EXPECT_EQ(FindNamedObject("okButton", error), second) << "the first destroyed";

  // With the first button gone and this one renamed, no okButton is left. The look-up has to
  // notice the new name on an object it found before.
  second->name = "cancelButton";
  EXPECT_EQ(FindNamedObject("okButton", error), nullptr) << "the found one renamed";
  EXPECT_EQ(error, "no object named 'okButton'");

  // A screen rebuilt: its old widgets go, a new one of the same name comes.
  Object::Destroy(&canvas_->gameObject());
  Frames(1);
  EXPECT_EQ(FindNamedObject("cancelButton", error), nullptr);
  // Needs a new canvas, because the one behind root() went with its children.
  GameObject* rebuilt = &ButtonWidget("cancelButton", MakeCanvas().transform()).gameObject();
  EXPECT_EQ(FindNamedObject("cancelButton", error), rebuilt);
}

TEST_F(UiAutomationTest, DownEnterAndDragMoveTheHeldPointerAcrossWidgets) {
  std::vector<std::string> log;
  // The boxes are 150 wide and 200 apart, so they span -275 to -125, -75 to 75 and 125 to 275,
  // with gaps of 50 between them.
  for (auto [name, x] : {std::pair{"a", -200.0f}, {"b", 0.0f}, {"c", 200.0f}}) {
    Image& image = ImageWidget(name, root(), {.anchoredPosition = {x, 0}, .sizeDelta = {150, 150}});
    image.gameObject().AddComponent<EventRecorder>()->log = &log;
  }
  // The drag takes the finger from x = -200 to 200 and has to pass over b on the way, so it cannot
  // be a single jump. "enter a" then goes back without entering b again.
  EXPECT_EQ(Run("down a\ndrag 400 0\nenter a\nup\n"), 0) << err_.str();
  // Exits and drag events are left out, which keeps the expected list to the path of the finger
  // and its press.
  std::vector<std::string> moves;
  for (const std::string& e : log)
    if (e.ends_with("enter") || e.ends_with("down") || e.ends_with("up")) moves.push_back(e);
  EXPECT_THAT(moves, ElementsAre("a enter", "a down", "b enter", "c enter", "a enter", "a up"));
}

TEST_F(UiAutomationTest, TypeGoesThroughTheFieldsChecksAndListeners) {
  Image& box = ImageWidget("betField", root());
  auto* field = box.gameObject().AddComponent<InputField>();
  field->contentType = InputField::ContentType::IntegerNumber;
  std::vector<std::string> changes;
  field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  // The x is dropped by the integer check, and the listener hears one change with the finished
  // text, not one per character.
  EXPECT_EQ(Run("type betField 12x5\nexpect ui.betField.text == \"125\"\n"), 0) << err_.str();
  EXPECT_THAT(changes, ElementsAre("125"));
}

TEST_F(UiAutomationTest, StateReportsEachNamedWidget) {
  Button& retry = ButtonWidget("retryButton", root());
  retry.interactable = false;
  // 0.25 and the slider's 0.5 are exact in binary, so the float values can be compared with JSON
  // numbers for equality.
  retry.GetComponent<Image>()->fillAmount = 0.25f;
  Widget("moneyText", root()).gameObject().AddComponent<Text>()->text = "1,250";
  Image& panel = ImageWidget("ttpPanel", root());
  panel.gameObject().SetActive(false);
  RectTransform& sliderRoot = Widget("nitroSlider", root());
  sliderRoot.gameObject().AddComponent<Slider>()->SetValue(0.5f);
  GameObject::Create("worldThing");  // not on a canvas: not a widget
  // The same name in a hidden and a shown layout: the shown one is reported.
  for (bool shown : {false, true}) {
    // The hidden layout comes first here as well, so reporting the first gearText created would
    // give "N".
    RectTransform& layout = Widget(shown ? "shownArea" : "hiddenArea", root());
    Widget("gearText", layout).gameObject().AddComponent<Text>()->text = shown ? "3" : "N";
    layout.gameObject().SetActive(shown);
  }

  const nlohmann::json ui = UiState();
  // Comparing the whole object also proves that no other keys are reported for this button.
  EXPECT_EQ(ui["retryButton"], nlohmann::json({{"active", true}, {"interactable", false}, {"fill", 0.25}}));
  EXPECT_EQ(ui["moneyText"]["text"], "1,250");
  EXPECT_EQ(ui["ttpPanel"]["active"], false);
  EXPECT_EQ(ui["nitroSlider"]["value"], 0.5);
  EXPECT_FALSE(ui.contains("worldThing"));
  EXPECT_EQ(ui["gearText"], nlohmann::json({{"active", true}, {"text", "3"}}));
  EXPECT_EQ(Run("expect ui.retryButton.interactable == false\nexpect ui.ttpPanel.active == false\n"
                "expect ui.moneyText.text == \"1,250\"\n"),
            0)
      << err_.str();
}

TEST_F(UiAutomationTest, TapOnACoveredButtonSaysWhatItHit) {
  Button& button = ButtonWidget("playButton", root());
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  // Added after the button under the same parent, so it lies on top, and at 1000 by 2000 it covers
  // the whole screen.
  ImageWidget("blocker", root(), {.sizeDelta = {1000, 2000}});
  std::vector<std::string> warnings;
  int id = AddLogListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Warning) warnings.push_back(line);
  });
  // A tap that hits something else is still a tap: the script succeeds and the mismatch is only
  // logged as a warning.
  EXPECT_EQ(Run("tap playButton\n"), 0);
  // The listener writes to a local vector, so it has to go before the test returns. It is removed
  // ahead of the ASSERT, which leaves the function at once when it fails.
  RemoveLogListener(id);
  EXPECT_EQ(clicks, 0);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("lands on 'blocker'"));
}

}  // namespace
}  // namespace rl::testing
