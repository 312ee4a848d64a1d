// Widgets: button transitions, input-field checks, the slider, image fill and rich text.
#include "platform/ui/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

#include <gmock/gmock.h>

namespace rl::testing {
namespace {

using ::testing::ElementsAre;

// Drives buttons, input fields, sliders and texts with the fixture's finger and injected keys,
// then checks their public state and what their listeners heard. The screen is 1000 by 2000, so a
// widget placed by default has its middle at kCentre, while kAway misses it. Input is handled when
// a frame runs: Tap, Down and Up run their own, but a test that injects text or keys must call
// Frames before it looks. The rich text rules at the end need no engine and work on strings alone.
constexpr Vector2 kCentre{500, 1000}, kAway{900, 100};

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, ColourTintFollowsTheButtonsState) {
  Canvas& canvas = MakeCanvas();
  Button& button = ButtonWidget("button", canvas.transform());
  button.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
  button.colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1.0f};
  auto* image = button.GetComponent<Image>();
  image->color = {1.0f, 0.0f, 0.0f, 1.0f};
  Frames(1);
  EXPECT_EQ(image->tint, Color::White());
  Down(kCentre);
  EXPECT_EQ(image->tint, button.colors.pressedColor);
  // The shown colour is the product of colour and tint, channel by channel: red 1.0 × 0.5 = 0.5,
  // and alpha stays 1.
  EXPECT_EQ(image->tintedColor(), Color(0.5f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(image->color, Color(1.0f, 0.0f, 0.0f, 1.0f));  // the game's colour is left alone
  Up(kCentre);
  // Released but still under the pointer, so the button goes to highlighted; it takes the move
  // away to bring back normal.
  EXPECT_EQ(image->tint, button.colors.highlightedColor);
  Hover(kAway);
  EXPECT_EQ(image->tint, button.colors.normalColor);
  button.interactable = false;  // game code switches it off in Update
  Frames(1);
  EXPECT_EQ(image->tint, button.colors.disabledColor);
}

TEST_F(WidgetTest, AnimationTransitionNamesEachStateOnce) {
  Canvas& canvas = MakeCanvas();
  Button& button = ButtonWidget("button", canvas.transform());
  std::vector<std::string> triggers;
  button.transition = Selectable::Transition::Animation;
  button.onAnimationTrigger = [&](const std::string& t) { triggers.push_back(t); };
  // Two idle frames add no trigger: the list below starts with "Highlighted", so the state a
  // button begins in is not announced.
  Frames(2);
  // One press gives two triggers, since the pointer enters the button before it goes down. The
  // frames that follow hold the same state and add nothing.
  Down(kCentre);
  Frames(2);
  Up(kAway);
  button.interactable = false;
  Frames(1);
  // Released away: up (still over it), then the exit.
  EXPECT_THAT(triggers, ElementsAre("Highlighted", "Pressed", "Highlighted", "Normal", "Disabled"));
  // With the animation transition the button leaves the image's tint alone.
  EXPECT_EQ(button.GetComponent<Image>()->tint, Color::White());
}

TEST_F(WidgetTest, ClickListenersAddedDuringAClickRunFromTheNextOne) {
  Canvas& canvas = MakeCanvas();
  Button& button = ButtonWidget("button", canvas.transform());
  int first = 0, late = 0;
  button.onClick.AddListener([&] {
    // Adds the inner listener on the first click only; otherwise the second click would add
    // another. The list grows while it is being called, and the new entry has to wait for the next
    // click.
    if (first++ == 0) button.onClick.AddListener([&] { ++late; });
  });
  Tap(kCentre);
  EXPECT_EQ(late, 0);
  Tap(kCentre);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(late, 1);
}

struct FieldCase {
  const char* name;
  InputField::ContentType type;
  // In characters; 0 means no limit, as the six characters of "Ace 7!" show.
  int limit;
  // Keep this to ASCII: the test also sends it one byte at a time, which would split a longer
  // character.
  const char* typed;
  const char* kept;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name;
}

class FieldChecks : public WidgetTest, public ::testing::WithParamInterface<FieldCase> {};

// Each case goes in twice, first whole through SetText and then key by key, and both ways must
// keep the same text.
TEST_P(FieldChecks, KeepOnlyWhatTheContentTypeAllows) {
  const FieldCase& c = GetParam();
  Canvas& canvas = MakeCanvas();
  Image& box = ImageWidget("field", canvas.transform(), {.sizeDelta = {300, 80}});
  Text& label = *Widget("label", box.transform()).gameObject().AddComponent<Text>();
  auto* field = box.gameObject().AddComponent<InputField>();
  // The field copies its text into this label, so the label must show the filtered text as well.
  field->textComponent = &label;
  field->contentType = c.type;
  field->characterLimit = c.limit;
  std::vector<std::string> changes;
  field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });

  field->SetText(c.typed);
  EXPECT_EQ(field->text(), c.kept);
  EXPECT_EQ(label.text, c.kept);
  // The field starts empty, so input that is filtered down to nothing changes nothing and the
  // listener is not called.
  EXPECT_EQ(changes.size(), std::string(c.kept).empty() ? 0u : 1u);

  // Typed key by key through the event system the same rules apply.
  field->SetText("");
  // Typed text goes to the focused field, and tapping the box is what gives it the focus.
  Tap(kCentre);
  ASSERT_TRUE(field->isFocused());
  for (const char* p = c.typed; *p; ++p) events().InjectText(std::string(1, *p));
  Frames(1);
  EXPECT_EQ(field->text(), c.kept);
}

// A minus counts only at the very start, so "-4-2" keeps its first and loses its second.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldChecks,
    ::testing::Values(
        FieldCase{"IntegerRejectsLetters", InputField::ContentType::IntegerNumber, 0, "12ab3", "123"},
        FieldCase{"IntegerTakesOneLeadingMinus", InputField::ContentType::IntegerNumber, 0, "-4-2", "-42"},
        FieldCase{"IntegerOfOnlyLettersStaysEmpty", InputField::ContentType::IntegerNumber, 0, "coin", ""},
        FieldCase{"StandardKeepsAll", InputField::ContentType::Standard, 0, "Ace 7!", "Ace 7!"},
        FieldCase{"LimitCuts", InputField::ContentType::Standard, 4, "Racer", "Race"},
        FieldCase{"ControlCharactersDropped", InputField::ContentType::Standard, 0, "a\tb\nc", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, FieldLimitCountsCharactersNotBytes) {
  Canvas& canvas = MakeCanvas();
  auto* field = ImageWidget("field", canvas.transform()).gameObject().AddComponent<InputField>();
  field->characterLimit = 3;
  // Four letters in seven bytes: the first three take two bytes each, so a limit counted in bytes
  // would cut the second one in half.
  field->SetText("çığa");
  EXPECT_EQ(field->text(), "çığ");
}

TEST_F(WidgetTest, BackspaceAndReturnEditTheFocusedField) {
  Canvas& canvas = MakeCanvas();
  auto* field = ImageWidget("field", canvas.transform()).gameObject().AddComponent<InputField>();
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  Tap(kCentre);
  // The queued input is handled in order within one frame. Backspace takes the whole two-byte
  // letter and leaves "ab"; Return then ends the edit, so the "z" finds no field.
  events().InjectText("abç");
  events().InjectKey(UiKey::Backspace);
  events().InjectKey(UiKey::Return);
  events().InjectText("z");  // no longer focused
  Frames(1);
  EXPECT_EQ(field->text(), "ab");
  EXPECT_THAT(ended, ElementsAre("ab"));
}

TEST_F(WidgetTest, TheGamesKeysAreSeenForOneFrameUnlessAFieldIsBeingTyped) {
  Canvas& canvas = MakeCanvas();
  auto* field = ImageWidget("field", canvas.transform()).gameObject().AddComponent<InputField>();
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

  events().InjectKeyDown(KeyCode::W);
  // The same key twice in one frame still reads as a single yes, and nothing is left over for the
  // next frame.
  events().InjectKeyDown(KeyCode::W);
  events().InjectKeyDown(KeyCode::Space);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::S));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W)) << "pressed once, seen once";

  Tap(kCentre);  // the field takes the keys: W and S are letters, Return ends the entry
  // A typed letter arrives both as text and as a key press. The field takes the text, and the game
  // must not see the key.
  events().InjectText("ws");
  events().InjectKeyDown(KeyCode::W);
  events().InjectKeyDown(KeyCode::S);
  // Ends the entry in the middle of the queue, so whether the game sees a key depends on its place
  // before or after this one.
  events().InjectKeyDown(KeyCode::Return);
  events().InjectKeyDown(KeyCode::UpArrow);  // the field has let go: the game hears this one
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
  EXPECT_THAT(ended, ElementsAre("ws"));
}

TEST(KeyNames, EveryKeyHasTheNameScriptsUse) {
  // The list is written by hand, so a key added to KeyCode has to be added here to be covered.
  for (KeyCode key : {KeyCode::Space, KeyCode::Return, KeyCode::Escape, KeyCode::UpArrow, KeyCode::DownArrow,
                      KeyCode::W, KeyCode::S})
    EXPECT_EQ(KeyCodeNamed(KeyCodeName(key)), key) << KeyCodeName(key);
  EXPECT_EQ(KeyCodeNamed("Space"), std::nullopt) << "names are lower case";
  EXPECT_EQ(KeyCodeNamed(""), std::nullopt);
}

TEST_F(WidgetTest, PressingElsewhereEndsEditing) {
  Canvas& canvas = MakeCanvas();
  auto* field = ImageWidget("field", canvas.transform()).gameObject().AddComponent<InputField>();
  // Its middle is at y = 1000 + 300, and it reaches from 1250 to 1350; the field ends at 1050, so
  // the second tap touches only this one.
  ImageWidget("other", canvas.transform(), {.anchoredPosition = {0, 300}});
  Tap(kCentre);
  EXPECT_TRUE(field->isFocused());
  Tap({500, 1300});
  EXPECT_FALSE(field->isFocused());
}

class SliderTest : public WidgetTest {
 protected:
  // A 400-wide slider at the screen's centre with a fill stretched over its whole area.
  Slider& MakeSlider() {
    Canvas& canvas = MakeCanvas();
    RectTransform& root = Widget("slider", canvas.transform(), {.sizeDelta = {400, 40}});
    ImageWidget("background", root, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    RectTransform& area = Widget("fillArea", root, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    // Both x anchors are at 0, so the fill has no width until the slider moves the right one.
    fill_ = &ImageWidget("fill", area, {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .sizeDelta = {0, 0}});
    auto* slider = root.gameObject().AddComponent<Slider>();
    // The slider drives the fill through this rect; the background is not connected to it.
    slider->fillRect = fill_->rectTransform();
    return *slider;
  }
  // Set by MakeSlider, so it is null until a test has called that.
  Image* fill_ = nullptr;
};

TEST_F(SliderTest, ValueIsClampedAndTheFillFollows) {
  Slider& slider = MakeSlider();
  std::vector<float> changes;
  slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  slider.SetValue(0.25f);
  Frames(1);
  // A quarter of the 400 wide area is 100.
  EXPECT_NEAR(fill_->rectTransform()->screenRect().width, 100.0f, 0.01f);
  // 3.0 is clamped to 1.0 and reported as that; the next call then sets the same value and stays
  // silent, and -1.0 arrives as 0.0.
  slider.SetValue(3.0f);
  slider.SetValue(1.0f);  // unchanged: no call
  slider.SetValue(-1.0f);
  EXPECT_THAT(changes, ElementsAre(0.25f, 1.0f, 0.0f));
  // Changes the value but not the count of calls.
  slider.SetValueWithoutNotify(0.5f);
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

TEST_F(SliderTest, FilledImageShowsTheValueAsItsFill) {
  Slider& slider = MakeSlider();
  // For a filled image the slider sets the fill amount instead of stretching the rect. No frame
  // runs before the check, so SetValue has to pass the value on at once.
  fill_->type = Image::Type::Filled;
  fill_->fillMethod = Image::FillMethod::Horizontal;
  slider.SetValue(0.4f);
  EXPECT_FLOAT_EQ(fill_->fill(), 0.4f);
}

TEST_F(SliderTest, PressAndDragSetTheValueWhileInteractable) {
  Slider& slider = MakeSlider();
  // The slider runs from x = 300 to 700, so 400 gives 100 / 400 = 0.25, and 650 below gives 350 /
  // 400 = 0.875.
  Down({400, 1000});  // a quarter of the way along
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  Move({650, 1000});
  EXPECT_NEAR(slider.value(), 0.875f, 1e-4f);
  // The pointer is now outside the slider, but the drag still belongs to it and the value stops at
  // 1.
  Move({900, 1000});  // past the end
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  Up({900, 1000});
  slider.interactable = false;
  // This press would set 0.25 on an interactable slider; here the value has to stay at 1.
  Down({400, 1000});
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST_F(WidgetTest, ImageFillIsReportedWithinZeroToOne) {
  Canvas& canvas = MakeCanvas();
  Image& image = ImageWidget("bar", canvas.transform());
  // The field takes any number as written; the clamping is done in fill(), when it is read.
  image.fillAmount = 1.7f;
  EXPECT_FLOAT_EQ(image.fill(), 1.0f);
  image.fillAmount = -0.2f;
  EXPECT_FLOAT_EQ(image.fill(), 0.0f);
}

TEST_F(WidgetTest, TextsAreFoundByTag) {
  Canvas& canvas = MakeCanvas();
  for (const char* name : {"coins", "title", "gems"}) {
    Text* t = Widget(name, canvas.transform()).gameObject().AddComponent<Text>();
    if (std::string(name) != "title") t->gameObject().tag = "Money";
  }
  // Hidden after it was tagged, so it shows up only in a search that includes inactive objects.
  // The first search sees three texts, the second two.
  GameObject::Find("gems")->SetActive(false);
  std::vector<std::string> money;
  for (Text* t : Text::FindAll(true))
    if (t->CompareTag("Money")) money.push_back(t->name());
  EXPECT_THAT(money, ElementsAre("coins", "gems"));
  EXPECT_EQ(Text::FindAll().size(), 2u);  // the inactive one only when asked
}

// Rich text: what the label shows, and what a typing tween may cut it to.
struct RichCase {
  const char* name;
  const char* text;
  const char* visible;
  int length;
  // How many visible characters the prefix may keep; tags do not count towards it.
  int prefixCount;
  const char* prefix;
};
void PrintTo(const RichCase& c, std::ostream* os) {
  *os << c.name;
}

class RichTextRules : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextRules, TagsTakeNoRoomAndPrefixesStayWellFormed) {
  const RichCase& c = GetParam();
  EXPECT_EQ(RichText::Strip(c.text), c.visible);
  EXPECT_EQ(RichText::VisibleLength(c.text), c.length);
  EXPECT_EQ(RichText::Prefix(c.text, c.prefixCount), c.prefix);
}

// For "<b>Win</b> big" the visible length is 3 + 4 = 7, and a prefix of 2 keeps "Wi" and still
// closes the tag. A tag that opens right at the cut stays as an empty pair, as in the last case,
// and a prefix of 0 keeps just the tags.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextRules,
                         ::testing::Values(RichCase{"Plain", "plain", "plain", 5, 2, "pl"},
                                           RichCase{"BoldWord", "<b>Win</b> big", "Win big", 7, 2, "<b>Wi</b>"},
                                           RichCase{"HexColour", "x <color=#FF0000>red</color> y", "x red y", 7, 3,
                                                    "x <color=#FF0000>r</color>"},
                                           RichCase{"NestedTagsCutToNothing", "<color=yellow><b>+5</b></color>", "+5",
                                                    2, 0, "<color=yellow><b></b></color>"},
                                           RichCase{"BracketsThatAreNotTags", "a < b <q>", "a < b <q>", 9, 9,
                                                    "a < b <q>"},  // not tags: plain text
                                           RichCase{"MultibyteLetters", "ğü<b>ş</b>", "ğüş", 3, 2, "ğü<b></b>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextRuns, ColouredRunsKeepTheirHueAndTakeTheLabelsAlpha) {
  // The tag gives pure green without an alpha, so the second run takes its 0.5 from the label's
  // colour.
  const auto runs = RichText::Parse("a<color=#00FF00><b>b</b></color>", {1, 1, 1, 0.5f});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_FALSE(runs[0].bold);
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_EQ(runs[1].color, Color(0, 1, 0, 0.5f));
  // The last argument switches rich text off, and the tags are then shown as ordinary characters.
  EXPECT_EQ(RichText::Parse("<b>b</b>", Color::White(), false)[0].text, "<b>b</b>");
}

}  // namespace
}  // namespace rl::testing
