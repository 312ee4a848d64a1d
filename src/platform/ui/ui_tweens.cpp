/*
 * Builds tweens that animate widgets and transforms and returns them for the caller to configure
 * further. The plain ones hand the tween engine a setter for one property, mostly with a getter
 * beside it. Typing and shaking instead pass a function of eased progress that works out the value
 * to show without reading back what the last update wrote. Scrambles and shakes draw from one
 * shared random generator, so the order in which they run decides which numbers each gets. The
 * callbacks hold raw pointers, so the animated object must stay alive for as long as they can run.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace rl::UiTweens {

namespace {

std::mt19937_64& Rng() {
  static std::mt19937_64 rng(0x5eed5eedULL);
  return rng;
}

float Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(Rng());
}

// An empty result means no scrambling; Custom with an empty string gives that too.
std::string ScrambleSet(ScrambleMode mode, const std::string& custom) {
  switch (mode) {
    case ScrambleMode::None:
      return "";
    case ScrambleMode::All:
      return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    case ScrambleMode::Uppercase:
      return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    case ScrambleMode::Lowercase:
      return "abcdefghijklmnopqrstuvwxyz";
    case ScrambleMode::Numerals:
      return "0123456789";
    case ScrambleMode::Custom:
      return custom;
  }
  return "";
}

/// The code points of a UTF-8 string, each as its own string.
std::vector<std::string> CodePoints(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    // The loop advances by this length, so it must be at least 1 for the loop to end.
    size_t n = RichText::CodePointLength(s, i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

/// A unit vector turned away from `previous` by 180° ± up to `randomness` degrees.
Vector3 TurnAway(Vector3 previous, float randomness) {
  Vector3 reversed = -previous;
  Vector3 axis(0.0f);
  // The cross product is near zero when the random vector is tiny or almost parallel to
  // `previous`, so up to eight draws are made to find a usable axis.
  for (int tries = 0; tries < 8 && glm::length(axis) < 1e-3f; ++tries)
    axis = glm::cross(previous, Vector3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)));
  // Without a usable axis, normalizing would divide by almost zero; the plain reversal is used
  // instead.
  if (glm::length(axis) < 1e-3f) return reversed;
  const float deviation = randomness > 0.0f ? Uniform(-randomness, randomness) : 0.0f;
  // The axis is perpendicular to `reversed`, so the turn equals the deviation: a deviation of 30
  // leaves the result 150° from `previous`.
  return glm::normalize(AngleAxis(deviation, glm::normalize(axis)) * reversed);
}

// A uniform height and a uniform angle around the axis spread the directions evenly over the
// sphere, without crowding at the poles. The max keeps rounding from handing sqrt a negative
// number.
Vector3 RandomDirection() {
  const float z = Uniform(-1.0f, 1.0f);
  const float phi = Uniform(0.0f, 2.0f * Mathf::PI);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace

void SeedRandom(uint64_t seed) {
  Rng().seed(seed);
}

Tween& Fade(Graphic& graphic, float endAlpha, float duration) {
  Graphic* g = &graphic;
  return Tweens::To<float>(
      TweenTarget(g), [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
}

Tween& ToColor(Graphic& graphic, Color endColor, float duration) {
  Graphic* g = &graphic;
  return Tweens::To<Color>(
      TweenTarget(g), [g] { return g->color; }, [g](Color c) { g->color = c; }, endColor, duration);
}

Tween& AnchorPos(RectTransform& rect, Vector2 endPosition, float duration) {
  RectTransform* r = &rect;
  return Tweens::To<Vector2>(
      TweenTarget(r), [r] { return r->anchoredPosition; }, [r](Vector2 p) { r->anchoredPosition = p; }, endPosition,
      duration);
}

Tween& AnchorPosX(RectTransform& rect, float endX, float duration) {
  RectTransform* r = &rect;
  return Tweens::To<float>(
      TweenTarget(r), [r] { return r->anchoredPosition.x; }, [r](float x) { r->anchoredPosition.x = x; }, endX,
      duration);
}

Tween& AnchorPosY(RectTransform& rect, float endY, float duration) {
  RectTransform* r = &rect;
  return Tweens::To<float>(
      TweenTarget(r), [r] { return r->anchoredPosition.y; }, [r](float y) { r->anchoredPosition.y = y; }, endY,
      duration);
}

Tween& Scale(Transform& transform, Vector3 endScale, float duration) {
  Transform* t = &transform;
  return Tweens::To<Vector3>(
      TweenTarget(t), [t] { return t->localScale; }, [t](Vector3 s) { t->localScale = s; }, endScale, duration);
}

Tween& Scale(Transform& transform, float endScale, float duration) {
  return Scale(transform, Vector3(endScale), duration);
}

// The target is clamped before the tween is made, so an `endFill` of 1.5 ends at 1.
Tween& Fill(Image& image, float endFill, float duration) {
  Image* i = &image;
  return Tweens::To<float>(
      TweenTarget(i), [i] { return i->fill(); }, [i](float f) { i->fillAmount = f; }, Mathf::Clamp01(endFill),
      duration);
}

Tween& TypeText(Text& text, std::string endText, float duration, bool richText, ScrambleMode scramble,
                std::string scrambleChars) {
  Text* t = &text;
  // Must be counted before the lambda below moves `endText` away.
  const int total = RichText::VisibleLength(endText, richText);
  auto set = std::make_shared<std::vector<std::string>>(CodePoints(ScrambleSet(scramble, scrambleChars)));
  auto apply = [t, endText = std::move(endText), total, set, richText](float e) {
    // The clamp covers eases that leave 0..1. With 10 visible characters, e = 0.34 shows 3, and a
    // scramble adds 7 random ones.
    const int shown = std::clamp(static_cast<int>(std::lround(static_cast<double>(total) * e)), 0, total);
    // Writes the given string itself rather than a rebuilt prefix. A text with no visible
    // characters lands here on the first update.
    if (shown >= total) {
      t->text = endText;
      return;
    }
    std::string out = RichText::Prefix(endText, shown, richText);
    if (!set->empty()) {
      std::uniform_int_distribution<size_t> pick(0, set->size() - 1);
      // Picks are drawn anew on every update, so the untyped rest keeps flickering.
      for (int k = shown; k < total; ++k) out += (*set)[pick(Rng())];
    }
    t->text = std::move(out);
  };
  return Tweens::Custom(TweenTarget(t), duration, nullptr, apply);
}

// The start value is given, so no getter is needed and the label's old text is never parsed.
Tween& Counter(Text& text, int from, int to, float duration) {
  Text* t = &text;
  return Tweens::FromTo<int>(
      TweenTarget(t), [t](int v) { t->text = std::to_string(v); }, from, to, duration);
}

Tween& ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                     bool fadeOut) {
  struct Shake {
    Quaternion start{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Vector3> offsets;  // Euler offsets in degrees at the end of each segment
  };
  Transform* t = &transform;
  auto shake = std::make_shared<Shake>();
  // A vibrato of 10 over 0.5 seconds gives 5 segments. The minimum of 2 also keeps `segments - 1`,
  // the divisor of the fade, above zero.
  const int segments = std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
  // The rest rotation and the offsets are taken when this callback runs, not when the tween is
  // created; clearing first lets it run again with a fresh path.
  auto start = [t, shake, segments, strength, randomness, fadeOut] {
    shake->start = t->localRotation;
    shake->offsets.clear();
    Vector3 dir = RandomDirection();
    for (int i = 0; i < segments - 1; ++i) {
      if (i > 0) dir = TurnAway(dir, randomness);
      // With 5 segments the four random offsets are scaled by 1, 0.75, 0.5 and 0.25, and the fifth
      // is zero.
      const float fade = fadeOut ? static_cast<float>(segments - 1 - i) / static_cast<float>(segments - 1) : 1.0f;
      shake->offsets.push_back(strength * dir * fade);
    }
    shake->offsets.push_back(Vector3(0.0f));  // home again
  };
  auto apply = [t, shake](float e) {
    const auto& o = shake->offsets;
    if (o.empty()) return;
    // Progress becomes a position along the offsets: with 5 of them, e = 0.5 gives 2.5, halfway
    // from the second offset to the third.
    const float at = Mathf::Clamp01(e) * static_cast<float>(o.size());
    // At e = 1 the position equals the size, so the index is held at the last segment.
    const size_t seg = std::min(o.size() - 1, static_cast<size_t>(at));
    const Vector3 from = seg == 0 ? Vector3(0.0f) : o[seg - 1];
    const Vector3 offset = from + (o[seg] - from) * (at - static_cast<float>(seg));
    // The end restores the stored rotation itself, so no rounding is left behind.
    t->localRotation = e >= 1.0f ? shake->start : shake->start * Euler(offset);
  };
  return Tweens::Custom(TweenTarget(t), duration, start, apply).SetEase(Ease::Linear);
}

Tween& ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                     bool fadeOut) {
  return ShakeRotation(transform, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

}  // namespace rl::UiTweens
