// Window: the SDL2 window with its OpenGL 3.3 core context, and its events in the engine's terms
// (pointer in screen pixels with the origin lower-left, focus, quit).
#pragma once

#include "platform/app/window_placement.h"
#include "platform/scene/math.h"
#include "platform/ui/input.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rl {

struct WindowDef {
  std::string title = "Redline";
  /// The game's own shape (a portrait phone); with `fitDisplay` the window opens at the largest
  /// size of this shape that fits the display's usable area.
  int width = 540;
  int height = 1170;
  bool fitDisplay = false;
  /// Where the window was last time; used when it still lies on one of today's displays.
  std::optional<WindowPlacement> remembered = std::nullopt;
  bool resizable = true;
  /// Hidden windows still draw (tests render offscreen this way).
  bool hidden = false;
  bool vsync = true;
};

struct WindowEvent {
  enum class Kind {
    Quit,
    PointerMove,
    PointerDown,
    PointerUp,
    PointerLeave,
    Focus,
    Pause,
    Resized,
    Text,
    Backspace,
    Key
  };
  Kind kind = Kind::Quit;
  /// Drawable pixels, origin lower-left, y up (pointer events).
  Vector2 position{0.0f, 0.0f};
  /// Focus gained (Focus events).
  bool focused = false;
  /// Minimised, as a phone app sent to the background (Pause events); false when restored.
  bool paused = false;
  /// Typed UTF-8 (Text events).
  std::string text;
  /// The game's key pressed (Key events; Return also ends the entry of a focused input field).
  KeyCode key = KeyCode::Space;
};

class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and its GL context; null with `error` filled when there is no display or
  /// no OpenGL 3.3.
  static std::unique_ptr<Window> Open(const WindowDef& def, std::string& error);

  /// The game's picture in the drawable, in pixels (origin lower-left): the whole drawable, or
  /// its letterboxed middle on shapes the layouts are not made for. Pointer positions count from
  /// its lower-left corner.
  const IntRect& viewport() const { return viewport_; }
  /// Drawable size in pixels (larger than the window size on high-density displays).
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  /// The picture's size in pixels.
  int pixelWidth() const { return viewport_.width; }
  int pixelHeight() const { return viewport_.height; }
  float dpi() const { return dpi_; }
  /// The display's refresh rate in Hz (60 when unknown).
  int refreshRate() const;

  /// Hands every pending event to `handle`; F11 and Alt+Return toggle fullscreen here.
  void PollEvents(const std::function<void(const WindowEvent&)>& handle);
  void SwapBuffers();
  void ToggleFullscreen();
  /// Where the window is now (its last windowed place while fullscreen), to remember it.
  WindowPlacement placement() const;
  /// The usable areas of the connected displays, in screen coordinates.
  static std::vector<IntRect> UsableDisplayAreas();
  /// Seconds since the window system started, from its high-resolution counter.
  static double Seconds();

 private:
  Window() = default;
  void RefreshSize();
  Vector2 ToPixels(int x, int y) const;
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  void RememberWindowedPlace();
  IntRect viewport_;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  int width_ = 0, height_ = 0;
  IntRect windowed_;
  float dpi_ = 96.0f;
  bool mouseDown_ = false;
  bool minimized_ = false;
};

}  // namespace rl
