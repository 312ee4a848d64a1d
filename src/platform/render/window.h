// Window: the SDL2 window with its OpenGL 3.3 core context, and its events in the engine's terms
// (pointer in screen pixels with the origin lower-left, focus, quit).
#pragma once

#include "platform/scene/math.h"

#include <functional>
#include <memory>
#include <string>

namespace rl {

struct WindowDef {
  std::string title = "Redline";
  /// Size in screen coordinates (portrait phone by default).
  int width = 540;
  int height = 1170;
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
    Return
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
};

class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and its GL context; null with `error` filled when there is no display or
  /// no OpenGL 3.3.
  static std::unique_ptr<Window> Open(const WindowDef& def, std::string& error);

  /// Drawable size in pixels (larger than the window size on high-density displays).
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  float dpi() const { return dpi_; }
  /// The display's refresh rate in Hz (60 when unknown).
  int refreshRate() const;

  /// Hands every pending event to `handle`; F11 toggles fullscreen here.
  void PollEvents(const std::function<void(const WindowEvent&)>& handle);
  void SwapBuffers();
  void ToggleFullscreen();
  /// Seconds since the window system started, from its high-resolution counter.
  static double Seconds();

 private:
  Window() = default;
  void RefreshSize();
  Vector2 ToPixels(int x, int y) const;
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  int pixelWidth_ = 0, pixelHeight_ = 0;
  int width_ = 0, height_ = 0;
  float dpi_ = 96.0f;
  bool mouseDown_ = false;
  bool minimized_ = false;
};

}  // namespace rl
