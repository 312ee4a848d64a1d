/*
 * Turns the output of one static generator into integers, floats, colours and points. Every draw
 * ends in NextBits, which seeds the generator on first use and then advances it. The state is
 * shared, so an extra draw in one place shifts the values that later callers get, and InitState or
 * SetState has to run before the draws it is meant to fix.
 */
#include "platform/device/random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace rl {
namespace {

// xoshiro128**: small, fast, and the same on every platform (std engines' distributions are not).
struct Generator {
  Random::State state;
  uint64_t seed = 0;
  bool seeded = false;
};

Generator& Gen() {
  static Generator generator;
  return generator;
}

// Needs k in 1..31, because shifting a 32-bit value by 32 is undefined; the calls here pass 7 and
// 11.
uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

// Advances x in place, so calling it twice in a row yields two different words from one seed.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// InitState sets the seeded flag, so the system is asked at most once. It also stores the drawn
// seed, so a run can be repeated by passing seed() back to InitState.
void EnsureSeeded() {
  Generator& g = Gen();
  if (g.seeded) return;
  std::random_device device;
  Random::InitState((static_cast<uint64_t>(device()) << 32) | device());
}

}  // namespace

void Random::InitState(uint64_t seed) {
  Generator& g = Gen();
  uint64_t x = seed;
  uint64_t a = SplitMix64(x), b = SplitMix64(x);
  g.state.s = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
               static_cast<uint32_t>(b >> 32)};
  if (g.state.s == std::array<uint32_t, 4>{}) g.state.s[0] = 1;  // the one state that never leaves zero
  g.seed = seed;
  g.seeded = true;
}

uint64_t Random::seed() {
  EnsureSeeded();
  return Gen().seed;
}

Random::State Random::state() {
  EnsureSeeded();
  return Gen().state;
}

// The stored seed is left alone, so seed() does not describe a restored sequence. Setting the flag
// keeps the next draw from seeding over the restored state.
void Random::SetState(const State& state) {
  Generator& g = Gen();
  g.state = state;
  if (g.state.s == std::array<uint32_t, 4>{}) g.state.s[0] = 1;
  g.seeded = true;
}

uint32_t Random::NextBits() {
  EnsureSeeded();
  auto& s = Gen().state.s;
  // The result is read from s[1] before the steps below change it.
  const uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracting in 64 bits avoids int overflow; the widest possible span, 4294967295, still fits
  // in 32 bits.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Multiply-and-reject: uniform without a modulo bias.
  uint64_t m = static_cast<uint64_t>(NextBits()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 modulo span, computed in 32 bits. For a span of 6 it is 4, so products with a
    // low word of 0 to 3 are drawn again. It is always below span, which lets the outer test skip
    // the division in most cases.
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextBits()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 32));
}

float UnitFloatFromBits(uint32_t bits) {
  // Every 24-bit step is exact in a float, and the division is exact at both ends.
  return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::value() {
  return UnitFloatFromBits(NextBits());
}

float MapToRange(float a, float b, float t) {
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  float v = a + (b - a) * t;
  if (!std::isfinite(v)) v = a * (1.0f - t) + b * t;  // b - a overflows for ends near the float limits
  float lo = a < b ? a : b, hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return MapToRange(minInclusive, maxInclusive, value());
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) {
  return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1.0f, 1.0f);
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
  // Draws go in a fixed order: hue, saturation, value, alpha. The opaque overload passes 1 to 1
  // for alpha and still uses that fourth draw.
  float h = MapToRange(hueMin, hueMax, value());
  float s = MapToRange(saturationMin, saturationMax, value());
  float v = MapToRange(valueMin, valueMax, value());
  Color c = HSVToRGB(h, s, v);
  c.a = MapToRange(alphaMin, alphaMax, value());
  return c;
}

Vector2 Random::insideUnitCircle() {
  // Rejection from the square keeps the length test exact: the point returned passed it.
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Color HSVToRGB(float hue, float saturation, float value) {
  float s = Mathf::Clamp01(saturation), v = Mathf::Clamp01(value);
  if (s <= 0.0f) return {v, v, v, 1.0f};
  float h = hue - std::floor(hue);  // 1.0 is red again
  float h6 = h * 6.0f;
  // A tiny negative hue can round to h = 1, which gives sector 6; the modulo brings it back to 0.
  // A hue of -0.25 wraps to 0.75, so h6 is 4.5, the sector 4 and f 0.5.
  int sector = static_cast<int>(std::floor(h6)) % 6;
  float f = h6 - std::floor(h6);
  float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return {v, t, p, 1.0f};
    case 1:
      return {q, v, p, 1.0f};
    case 2:
      return {p, v, t, 1.0f};
    case 3:
      return {p, q, v, 1.0f};
    case 4:
      return {t, p, v, 1.0f};
    default:
      return {v, p, q, 1.0f};
  }
}

void RGBToHSV(const Color& c, float& hue, float& saturation, float& value) {
  float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
  float delta = max - min;
  value = max;
  saturation = max > 0.0f ? delta / max : 0.0f;
  if (delta <= 0.0f) {
    hue = 0.0f;
    return;
  }
  float h;
  if (max == c.r) {
    h = (c.g - c.b) / delta;
    // Reds with more blue than green come out negative: (1, 0, 0.5) gives -0.5, which becomes 5.5
    // and a hue of about 0.917.
    if (h < 0.0f) h += 6.0f;
  } else if (max == c.g) {
    h = (c.b - c.r) / delta + 2.0f;
  } else {
    h = (c.r - c.g) / delta + 4.0f;
  }
  hue = h / 6.0f;
}

}  // namespace rl
