/*
 * Opens an SDL window with an OpenGL 3.3 core context and translates SDL's events into the
 * engine's own. Open starts the video system, picks a place, creates window and context, and only
 * then fills in the measurements. RefreshSize sets the sizes and viewport that ToPixels reads, so
 * it runs again after size changes and fullscreen switches. RememberWindowedPlace keeps the last
 * ordinary rectangle, which placement reports even in fullscreen.
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace rl {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The GL driver unloads its modules when the window closes, and the leak checker no longer scans
// their globals: what the driver keeps there would be reported as our leak. Keep every library
// loaded until the process ends.
void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // With RTLD_NOLOAD nothing new is loaded: the call only adds RTLD_NODELETE to a library
        // already present. The main program comes with an empty name and is passed over.
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#else
void KeepLoadedLibraries() {}
#endif

SDL_Window* Sdl(void* w) {
  return static_cast<SDL_Window*>(w);
}

IntRect ToRect(const SDL_Rect& r) {
  return {r.x, r.y, r.w, r.h};
}

/// The keys the game reads, or nothing for the others.
std::optional<KeyCode> GameKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_w:
      return KeyCode::W;
    case SDLK_s:
      return KeyCode::S;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::vector<IntRect> Window::UsableDisplayAreas() {
  std::vector<IntRect> out;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    // The usable area leaves out taskbars and docks; the full bounds stand in when it cannot be
    // had. A failed display count is negative, so the list comes back empty.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) out.push_back(ToRect(r));
  }
  return out;
}

std::unique_ptr<Window> Window::Open(const WindowDef& def, std::string& error) {
  // Drawn at the display's own resolution where the system scales windows for high density.
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // SDL reads these hints while the video system starts, so they precede it.
  SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // These apply to windows and contexts created afterwards, so they must be set before
  // SDL_CreateWindow.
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

  // The remembered place when it still lies on a display, else the largest window of the game's
  // shape on the first display.
  const std::vector<IntRect> displays = UsableDisplayAreas();
  const bool fit = def.fitDisplay && !displays.empty();
  const bool remembered = fit && def.remembered && PlacementFits(def.remembered->rect, displays);
  IntRect at{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), def.width, def.height};
  if (fit) {
    at = remembered ? def.remembered->rect : FitPortraitWindow(displays.front(), def.width, def.height);
    // Shown once its decorations are known and allowed for.
    flags = (flags & ~static_cast<Uint32>(SDL_WINDOW_SHOWN)) | SDL_WINDOW_HIDDEN;
  }
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(def.title.c_str(), at.x, at.y, at.width, at.height, flags);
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
  // The version is packed as ten times major plus minor, so 33 is 3.3 and 32 is reported as 3.2.
  // It is asked of the current context, hence the call above.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  // Adaptive vsync first (a late frame tears instead of waiting a whole refresh), then plain.
  if (def.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!def.vsync) SDL_GL_SetSwapInterval(0);
  if (fit) {
    FrameInsets frame;
    // Borders can be measured only once the window exists, so a fresh placement is fitted a second
    // time with room for them. A remembered rectangle is used as it stands, and borders that are
    // unknown or all zero leave the first fit in place.
    if (!remembered &&
        SDL_GetWindowBordersSize(Sdl(w->window_), &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
        frame.top + frame.left + frame.bottom + frame.right > 0) {
      const IntRect inside = FitPortraitWindow(displays.front(), def.width, def.height, frame);
      SDL_SetWindowSize(Sdl(w->window_), inside.width, inside.height);
      SDL_SetWindowPosition(Sdl(w->window_), inside.x, inside.y);
    }
    if (!def.hidden) SDL_ShowWindow(Sdl(w->window_));
    // Comes after the window is opened at its remembered rectangle, so ToggleFullscreen saves that
    // rectangle as the place to return to.
    if (remembered && def.remembered->fullscreen) w->ToggleFullscreen();
  }
  w->RefreshSize();
  w->RememberWindowedPlace();
  return w;
}

Window::~Window() {
  // Must run while the driver's modules are still loaded, so before the context goes. The context
  // or the window may be null when Open gave up partway.
  KeepLoadedLibraries();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(Sdl(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::RefreshSize() {
  SDL_GL_GetDrawableSize(Sdl(window_), &drawableWidth_, &drawableHeight_);
  SDL_GetWindowSize(Sdl(window_), &width_, &height_);
  viewport_ = LetterboxViewport(drawableWidth_, drawableHeight_);
  float ddpi = 0.0f;
  int display = SDL_GetWindowDisplayIndex(Sdl(window_));
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
    // Scaled from window units to drawable pixels: 96 dpi with a window 1000 wide and 2000
    // drawable pixels gives 192. A failed query keeps the earlier value.
    dpi_ = ddpi * (width_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(width_) : 1.0f);
  }
}

void Window::RememberWindowedPlace() {
  // In these states the rectangle is not the one to come back to, so the last ordinary one is
  // kept. Desktop fullscreen is caught too, since its flag includes the SDL_WINDOW_FULLSCREEN bit.
  if (SDL_GetWindowFlags(Sdl(window_)) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowPosition(Sdl(window_), &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(Sdl(window_), &windowed_.width, &windowed_.height);
}

WindowPlacement Window::placement() const {
  WindowPlacement p;
  p.rect = windowed_;
  p.fullscreen = (SDL_GetWindowFlags(Sdl(window_)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  return p;
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(Sdl(window_));
  // SDL reports 0 when the rate is unspecified; that and a failed query give 60.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

// The added half aims at the middle of a window unit. With a window 500 high, 1000 drawable pixels
// and a viewport y of 100, the top row y = 0 becomes 1000 - 1 - 100 = 899. Points in the letterbox
// bars are not clamped, so they fall outside the picture's range.
Vector2 Window::ToPixels(int x, int y) const {
  float sx = width_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(width_) : 1.0f;
  float sy = height_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(height_) : 1.0f;
  // SDL counts from the top edge; the engine's screen counts up from the bottom of the picture.
  return {(static_cast<float>(x) + 0.5f) * sx - static_cast<float>(viewport_.x),
          static_cast<float>(drawableHeight_) - (static_cast<float>(y) + 0.5f) * sy - static_cast<float>(viewport_.y)};
}

// Inside the switch, continue drops the event while break lets it reach the handler, so a new case
// has to choose between them.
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
            // Flips only when the event disagrees with the stored state, so pauses and resumes
            // strictly alternate.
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
            // Done before the handler is called, so it already sees the new viewport on a Resized
            // event.
            RefreshSize();
            RememberWindowedPlace();
            out.kind = WindowEvent::Kind::Resized;
            break;
          case SDL_WINDOWEVENT_MOVED:
            RememberWindowedPlace();
            continue;
          default:
            continue;
        }
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode sym = e.key.keysym.sym;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
          // A held key would otherwise flip the window back and forth; its repeats are swallowed.
          if (!e.key.repeat) ToggleFullscreen();
          continue;
        }
        // Taken before the repeat filter below, so holding the key down keeps sending events.
        if (sym == SDLK_BACKSPACE) {
          out.kind = WindowEvent::Kind::Backspace;
          break;
        }
        // A held key presses once; other modifiers leave the key to the system.
        const std::optional<KeyCode> key = GameKey(sym);
        if (!key || e.key.repeat || (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) continue;
        out.kind = WindowEvent::Kind::Key;
        out.key = *key;
        break;
      }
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
  // Must precede the switch, after which RememberWindowedPlace would return without reading.
  // RefreshSize follows at once, so the viewport does not wait for the size event.
  if (!full) RememberWindowedPlace();
  SDL_SetWindowFullscreen(Sdl(window_), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  RefreshSize();
}

double Window::Seconds() {
  // Only the difference between two readings means anything; the counter's starting point is
  // arbitrary.
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace rl
