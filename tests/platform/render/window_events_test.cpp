// The window's events in the engine's terms: pointer positions counted up from the bottom, the
// left button only, focus, minimise and restore, leaving during a drag.
#include "gl_fixture.h"

#include <SDL.h>

#include <vector>

namespace rl {
namespace {

using testing::GlTest;

// Feeds hand-made SDL events into SDL's queue and checks which engine events the window makes of
// them. Button, Key and WindowChange each fill a zeroed SDL_Event and push it; Poll then lets the
// window work through the queue and gathers the results in the order they arrive. SetUp polls once
// beforehand, so a test starts without the events that opening the window caused. The window
// carries state from one poll to the next, such as minimised or fullscreen, so the order of pushes
// and polls within a test matters.
class WindowEventsTest : public GlTest {
 protected:
  std::vector<WindowEvent> Poll() {
    std::vector<WindowEvent> out;
    window().PollEvents([&](const WindowEvent& e) { out.push_back(e); });
    return out;
  }
  static void Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
  static void WindowChange(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
  }
  void SetUp() override {
    GlTest::SetUp();
    // A skip or fatal failure inside the base SetUp only returns from that function, so it has to
    // be checked here before the window is used.
    if (IsSkipped() || HasFatalFailure()) return;
    SDL_PumpEvents();
    Poll();  // what the window system sent on its own
  }
};

TEST_F(WindowEventsTest, PressesAreCountedFromTheBottomLeftAndOnlyTheLeftButtonCounts) {
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 50);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
  std::vector<WindowEvent> events = Poll();
  // Three events went in; the right button's press leaves no trace, not even an event of another
  // kind.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, WindowEvent::Kind::PointerDown);
  // On a high-density display the window has more pixels than mouse units, so the expected
  // position is scaled; where both sizes agree the factors are 1.
  const float sx = static_cast<float>(window().pixelWidth()) / kWidth;
  const float sy = static_cast<float>(window().pixelHeight()) / kHeight;
  // The half addresses the middle of the mouse's pixel: x 10 becomes 10.5. SDL counts y from the
  // top, so at scale 1 row 20 lies at the height minus 20.5.
  EXPECT_FLOAT_EQ(events[0].position.x, 10.5f * sx);
  EXPECT_FLOAT_EQ(events[0].position.y, static_cast<float>(window().pixelHeight()) - 20.5f * sy);
  EXPECT_EQ(events[1].kind, WindowEvent::Kind::PointerUp);
}

TEST_F(WindowEventsTest, TheGamesKeysArePressedOnceAndOthersAreLeftToTheSystem) {
  Key(SDLK_SPACE);
  Key(SDLK_KP_ENTER);
  Key(SDLK_ESCAPE);
  Key(SDLK_UP);
  Key(SDLK_DOWN, KMOD_LSHIFT);
  Key(SDLK_w);
  Key(SDLK_w, KMOD_NONE, 1);  // held: no second press
  Key(SDLK_s, KMOD_LCTRL);    // a shortcut, not a shift down
  Key(SDLK_a);
  Key(SDLK_BACKSPACE);
  std::vector<KeyCode> keys;
  int backspaces = 0;
  for (const WindowEvent& e : Poll()) {
    if (e.kind == WindowEvent::Kind::Key) keys.push_back(e.key);
    if (e.kind == WindowEvent::Kind::Backspace) ++backspaces;
  }
  // Keypad Enter arrives as Return, and Shift does not hold Down back. The A key is missing
  // because the game does not use it, and Backspace comes as an event kind of its own.
  EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Space, KeyCode::Return, KeyCode::Escape, KeyCode::UpArrow,
                                        KeyCode::DownArrow, KeyCode::W}));
  EXPECT_EQ(backspaces, 1);
}

TEST_F(WindowEventsTest, AltReturnSwitchesFullscreenAndIsNoKeyOfTheGame) {
  Key(SDLK_RETURN, KMOD_LALT);
  for (const WindowEvent& e : Poll()) EXPECT_NE(e.kind, WindowEvent::Kind::Key);
  EXPECT_TRUE(window().placement().fullscreen);
  // Either Alt key works, and the second press undoes the first.
  Key(SDLK_RETURN, KMOD_RALT);
  Poll();
  EXPECT_FALSE(window().placement().fullscreen);
}

TEST_F(WindowEventsTest, LeavingDuringADragKeepsThePress) {
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  // This leave comes while the button is held and is swallowed; the one after the release is
  // reported. Four pushes therefore give three events: down, up, leave.
  WindowChange(SDL_WINDOWEVENT_LEAVE);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
  WindowChange(SDL_WINDOWEVENT_LEAVE);
  std::vector<WindowEvent> events = Poll();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].kind, WindowEvent::Kind::PointerUp);
  EXPECT_EQ(events[2].kind, WindowEvent::Kind::PointerLeave);
}

TEST_F(WindowEventsTest, FocusPauseAndQuit) {
  struct Case {
    SDL_WindowEventID id;
    bool reported;
    WindowEvent::Kind kind;
    bool flag;  // focused or paused
  };
  // The rows share one window and build on each other: a restore counts as a resume only after a
  // minimise, and a second minimise in a row reports nothing. Reordering them changes the expected
  // results.
  const Case cases[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, true, WindowEvent::Kind::Focus, false},
      {SDL_WINDOWEVENT_FOCUS_GAINED, true, WindowEvent::Kind::Focus, true},
      {SDL_WINDOWEVENT_RESTORED, false, {}, false},  // from maximised: no resume
      {SDL_WINDOWEVENT_MINIMIZED, true, WindowEvent::Kind::Pause, true},
      {SDL_WINDOWEVENT_MINIMIZED, false, {}, false},
      {SDL_WINDOWEVENT_RESTORED, true, WindowEvent::Kind::Pause, false},
  };
  for (const Case& c : cases) {
    WindowChange(c.id);
    std::vector<WindowEvent> events = Poll();
    ASSERT_EQ(events.size(), c.reported ? 1u : 0u) << "window event " << static_cast<int>(c.id);
    if (!c.reported) continue;
    EXPECT_EQ(events[0].kind, c.kind);
    // Each event kind fills its own flag, so the row's kind decides which one is compared.
    EXPECT_EQ(c.kind == WindowEvent::Kind::Focus ? events[0].focused : events[0].paused, c.flag);
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  std::vector<WindowEvent> events = Poll();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, WindowEvent::Kind::Quit);
}

}  // namespace
}  // namespace rl
