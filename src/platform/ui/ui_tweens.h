// Tweens of widgets: alpha and colour of images and texts, anchored position, scale, image fill,
// text typing, an integer counter into a text, and the rotation shake. Each returns the tween
// for the usual settings (ease, delay, loops, callbacks) and uses the object it changes as the
// target, so KillTweens(&image), KillTweens(&rectTransform) or KillTweens(&transform) stop it.
#pragma once

#include "platform/tween/tween.h"

#include <cstdint>
#include <string>

namespace rl {

class Graphic;
class Image;
class RectTransform;
class Text;
class Transform;

namespace UiTweens {

/// The graphic's alpha to `endAlpha` (colour otherwise kept).
Tween& Fade(Graphic& graphic, float endAlpha, float duration);
/// The graphic's whole colour, alpha included.
Tween& ToColor(Graphic& graphic, Color endColor, float duration);
Tween& AnchorPos(RectTransform& rect, Vector2 endPosition, float duration);
/// Only x (or y) moves; the other stays free for other tweens and code.
Tween& AnchorPosX(RectTransform& rect, float endX, float duration);
Tween& AnchorPosY(RectTransform& rect, float endY, float duration);
/// Local scale.
Tween& Scale(Transform& transform, Vector3 endScale, float duration);
Tween& Scale(Transform& transform, float endScale, float duration);
/// The image's fill amount (0..1).
Tween& Fill(Image& image, float endFill, float duration);

enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };
/// Types `endText` into the label: at eased progress e it shows the first round(N × e) of its N
/// visible characters (with `richText`, tags count zero and are kept whole, and tags still open
/// are closed); with a scramble mode the untyped rest shows that many random characters
/// (Numerals: digits; Custom: `scrambleChars`). Ends on `endText` exactly.
Tween& TypeText(Text& text, std::string endText, float duration, bool richText = true,
                ScrambleMode scramble = ScrambleMode::None, std::string scrambleChars = {});
/// Counts a whole number from `from` to `to`, writing it into the label as decimal text on
/// every update; ends on `to`.
Tween& Counter(Text& text, int from, int to, float duration);
/// Shakes the local rotation about where it started, ending exactly there: the duration splits
/// into round(vibrato × duration) equal segments (at least 2); each segment turns the offset
/// direction away from the previous one by 180° ± up to `randomness` degrees; the offset is
/// `strength` (degrees per axis) along that direction, fading to 0 over the segments when
/// `fadeOut`. Linear unless given another ease.
Tween& ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                     bool fadeOut = true);
/// The same strength on all three axes.
Tween& ShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                     float randomness = 90.0f, bool fadeOut = true);

/// Seeds the random numbers of scrambles and shakes (InstallUi seeds it with --seed, else they keep
/// a fixed seed, so runs repeat).
void SeedRandom(uint64_t seed);

}  // namespace UiTweens
}  // namespace rl
