#include "platform/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace rl {

namespace {
SDL_Window* Sdl(void* w) {
  return static_cast<SDL_Window*>(w);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowDef& def, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  std::unique_ptr<Window> w(new Window());
  w->window_ =
      SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(Sdl(w->window_));
  if (!w->context_) {
    error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(Sdl(w->window_), w->context_);
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  // Adaptive vsync first (a late frame tears instead of waiting a whole refresh), then plain.
  if (def.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!def.vsync) SDL_GL_SetSwapInterval(0);
  w->RefreshSize();
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(Sdl(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::RefreshSize() {
  SDL_GL_GetDrawableSize(Sdl(window_), &pixelWidth_, &pixelHeight_);
  SDL_GetWindowSize(Sdl(window_), &width_, &height_);
  float ddpi = 0.0f;
  int display = SDL_GetWindowDisplayIndex(Sdl(window_));
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
    dpi_ = ddpi * (width_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(width_) : 1.0f);
  }
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(Sdl(window_));
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

Vector2 Window::ToPixels(int x, int y) const {
  float sx = width_ > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(width_) : 1.0f;
  float sy = height_ > 0 ? static_cast<float>(pixelHeight_) / static_cast<float>(height_) : 1.0f;
  // SDL counts from the top edge; the engine's screen counts up from the bottom.
  return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(pixelHeight_) - (static_cast<float>(y) + 0.5f) * sy};
}

void Window::PollEvents(const std::function<void(const WindowEvent&)>& handle) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    WindowEvent out;
    switch (e.type) {
      case SDL_QUIT:
        out.kind = WindowEvent::Kind::Quit;
        break;
      case SDL_MOUSEMOTION:
        out.kind = WindowEvent::Kind::PointerMove;
        out.position = ToPixels(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) continue;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        out.kind = mouseDown_ ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp;
        out.position = ToPixels(e.button.x, e.button.y);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.kind = WindowEvent::Kind::Focus;
            out.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
            // Restoring from maximised is no resume.
            if ((e.window.event == SDL_WINDOWEVENT_MINIMIZED) == minimized_) continue;
            minimized_ = !minimized_;
            out.kind = WindowEvent::Kind::Pause;
            out.paused = minimized_;
            break;
          case SDL_WINDOWEVENT_LEAVE:
            // A held drag keeps its press while the mouse is captured outside the window.
            if (mouseDown_) continue;
            out.kind = WindowEvent::Kind::PointerLeave;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            RefreshSize();
            out.kind = WindowEvent::Kind::Resized;
            break;
          default:
            continue;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11) {
          ToggleFullscreen();
          continue;
        }
        if (e.key.keysym.sym == SDLK_BACKSPACE) {
          out.kind = WindowEvent::Kind::Backspace;
        } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
          out.kind = WindowEvent::Kind::Return;
        } else {
          continue;
        }
        break;
      case SDL_TEXTINPUT:
        out.kind = WindowEvent::Kind::Text;
        out.text = e.text.text;
        break;
      default:
        continue;
    }
    handle(out);
  }
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(Sdl(window_));
}

void Window::ToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(Sdl(window_)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(Sdl(window_), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  RefreshSize();
}

double Window::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace rl
