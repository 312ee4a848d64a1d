// Where the game's window goes on the desktop and how the game's picture sits in it: the largest
// portrait window that fits the display, a remembered placement checked against the displays of
// today, and the letterbox that keeps the picture inside the shapes the layouts are made for.
// Plain arithmetic and a small file, so the window code stays a thin layer over the window system.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace rl {

/// A rectangle in whole units (screen coordinates or pixels, as the caller says).
struct IntRect {
  int x = 0, y = 0;
  int width = 0, height = 0;

  bool operator==(const IntRect&) const = default;
};

/// Where the window was when the game last closed, in screen coordinates (origin top-left).
struct WindowPlacement {
  IntRect rect;
  bool fullscreen = false;
};

/// The picture's shapes the layouts are made for, as height ÷ width: a 3:4 tablet to a 9:21 phone.
inline constexpr float kWidestPicture = 4.0f / 3.0f;
inline constexpr float kTallestPicture = 21.0f / 9.0f;

/// What a window's decorations add around its inside on each side (title bar on top).
struct FrameInsets {
  int top = 0, left = 0, bottom = 0, right = 0;
};

/// The inside of the largest window of the game's own shape (`shapeWidth` × `shapeHeight`) whose
/// outer frame fits in `usable`, the display's area outside panels and docks, centred there.
IntRect FitPortraitWindow(const IntRect& usable, int shapeWidth, int shapeHeight, const FrameInsets& frame = {});

/// Whether a remembered window still makes sense with `displays` (their usable areas): at least
/// the size of a thumbnail and with its title strip on one of them, so the player can reach it.
bool PlacementFits(const IntRect& window, std::span<const IntRect> displays);

/// The part of a `width` × `height` pixel drawable the picture takes: all of it when its shape
/// lies between kWidestPicture and kTallestPicture, else the largest centred rectangle of the
/// nearest of the two, with bars on the other sides. Origin lower-left, as the GL viewport.
IntRect LetterboxViewport(int width, int height);

/// The placement stored at `path`, or nothing when there is none or it cannot be read as one.
std::optional<WindowPlacement> LoadWindowPlacement(const std::filesystem::path& path);
/// Stores `placement` at `path` (its folder made when missing); false with `error` set on failure.
bool SaveWindowPlacement(const std::filesystem::path& path, const WindowPlacement& placement, std::string& error);

}  // namespace rl
