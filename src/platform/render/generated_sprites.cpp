/*
 * Draws the built-in UI sprites from formulas instead of image files. Each recipe holds a name, a
 * pixel size, a slicing border and a function giving the colour at a point measured in pixels from
 * the centre, with y up. Registering a recipe stores the sprite's description at once, while the
 * pixels are computed by a texture loader registered under the same name. The shapes are built by
 * painting coverage masks over one another, so the order of the steps decides what hides what.
 */
#include "platform/render/generated_sprites.h"

#include "platform/render/procedural_textures.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"

#include <cmath>
#include <functional>

namespace rl {

namespace {
using paint::Disc;
using paint::Over;
using paint::RoundedRect;

using Recipe = SpriteRecipe;

// A side view of a car: body, cabin and two wheels, in a 128 × 64 box.
Color CarSide(float x, float y, Color paintColor) {
  Color c = Color::Clear();
  // Adding to a coordinate moves the shape the other way: y + 4 centres the body at y = -4, where
  // half-sizes of 60 and 12 make it span -16 to 8. The cabin is centred at (-6, 12) and overlaps
  // the body's top.
  c = Over(c, paintColor, RoundedRect(x, y + 4, 60, 12, 8));
  c = Over(c, paintColor, RoundedRect(x + 6, y - 12, 30, 12, 10));
  c = Over(c, {0.55f, 0.75f, 0.95f, 1.0f}, RoundedRect(x + 6, y - 12, 24, 7, 6));
  for (float wx : {-36.0f, 36.0f}) {
    // Painted last so the wheels cover the body's lower edge. Centred at y = -16 with radius 12,
    // they reach down to -28, inside the box's limit of -32.
    c = Over(c, {0.08f, 0.08f, 0.08f, 1.0f}, Disc(x - wx, y + 16, 12));
    c = Over(c, {0.7f, 0.7f, 0.72f, 1.0f}, Disc(x - wx, y + 16, 5));
  }
  return c;
}

// Builds the list afresh on each call. The functions outlive this call inside the recipes, so they
// must capture by value, as the ones using `white` do. White shapes leave the colour to the
// image's tint; the panel's corner radius of 18 fits inside its border of 20, so slicing does not
// stretch the curve.
std::vector<Recipe> Recipes() {
  const Color white = Color::White();
  std::vector<Recipe> r = {
      {"Sprites/Panel",
       64,
       64,
       {20, 20, 20, 20},
       [=](float x, float y) { return white.WithAlpha(RoundedRect(x, y, 32, 32, 18)); }},
      {"Sprites/Knob", 64, 64, {}, [=](float x, float y) { return white.WithAlpha(Disc(x, y, 31)); }},
      {"Sprites/GearKnob",
       96,
       96,
       {},
       [](float x, float y) {
         Color c = Over(Color::Clear(), {0.15f, 0.15f, 0.17f, 1.0f}, Disc(x, y, 47));
         // A disc of radius 40 times the inverse of one of radius 34 leaves a ring 6 pixels wide.
         // The faint highlight after it sits up and to the left, at (-12, 14).
         c = Over(c, {0.55f, 0.56f, 0.6f, 1.0f}, Disc(x, y, 40) * (1.0f - Disc(x, y, 34)));
         return Over(c, {1, 1, 1, 0.35f}, Disc(x + 12, y - 14, 10));
       }},
      {"Sprites/Hand",
       64,
       80,
       {},
       [](float x, float y) {
         Color skin{1.0f, 0.86f, 0.72f, 1.0f};
         // Taking the largest coverage joins the parts into one mask, so no seam shows where they
         // overlap.
         float a = std::max({RoundedRect(x, y + 14, 20, 18, 10), RoundedRect(x - 6, y - 14, 7, 24, 7),
                             RoundedRect(x + 12, y + 2, 6, 12, 6)});
         // The same fist and finger grown by 2 pixels on each side, painted under the skin so that
         // a dark outline remains.
         Color c = Over(Color::Clear(), {0.2f, 0.15f, 0.1f, 1.0f},
                        std::max({RoundedRect(x, y + 14, 22, 20, 11), RoundedRect(x - 6, y - 14, 9, 26, 9)}));
         return Over(c, skin, a);
       }},
      {"Sprites/Coin",
       64,
       64,
       {},
       [](float x, float y) {
         Color c = Over(Color::Clear(), {0.85f, 0.6f, 0.1f, 1.0f}, Disc(x, y, 31));
         c = Over(c, {1.0f, 0.82f, 0.2f, 1.0f}, Disc(x, y, 25));
         return Over(c, {0.85f, 0.6f, 0.1f, 1.0f}, RoundedRect(x, y, 5, 14, 3));
       }},
      {"Sprites/NitroFlame",
       48,
       96,
       {},
       [](float x, float y) {
         // A teardrop: wide and white-hot at the bottom, thin and blue at the top.
         float t = Mathf::Clamp01((y + 48.0f) / 96.0f);
         // The half-width in pixels at height t, from 0 at the bottom to 1 at the top: the root
         // narrows it upwards and the ramp closes the lowest 15%. At t = 0.5 it is 22 * 0.707,
         // about 15.6.
         float half = 22.0f * std::sqrt(1.0f - t) * (t < 0.15f ? t / 0.15f : 1.0f);
         // The added half centres a one-pixel soft edge on the outline: coverage falls from 1 to 0
         // between half - 0.5 and half + 0.5.
         float a = Mathf::Clamp01(half - std::fabs(x) + 0.5f);
         Color hot{0.85f, 0.95f, 1.0f, 1.0f}, cool{0.1f, 0.4f, 1.0f, 1.0f};
         return Color{hot.r + (cool.r - hot.r) * t, hot.g + (cool.g - hot.g) * t, 1.0f, a};
       }},
      {"Sprites/ToggleOn",
       96,
       48,
       {},
       [](float x, float y) {
         Color c = Over(Color::Clear(), {0.2f, 0.75f, 0.3f, 1.0f}, RoundedRect(x, y, 47, 23, 23));
         // The knob sits at x = 24, on the right; the off sprite mirrors it to -24. Its radius of
         // 19 in a track of half-height 23 leaves a margin of 4 pixels.
         return Over(c, Color::White(), Disc(x - 24, y, 19));
       }},
      {"Sprites/ToggleOff",
       96,
       48,
       {},
       [](float x, float y) {
         Color c = Over(Color::Clear(), {0.5f, 0.5f, 0.52f, 1.0f}, RoundedRect(x, y, 47, 23, 23));
         return Over(c, Color::White(), Disc(x + 24, y, 19));
       }},
      {"Sprites/Lock",
       64,
       64,
       {},
       [](float x, float y) {
         // The shackle's upper half above the body, the keyhole in the body.
         float ring = Disc(x, y - 6, 16) * (1.0f - Disc(x, y - 6, 10)) * (y > -6 ? 1.0f : 0.0f);
         Color c = Over(Color::Clear(), {0.75f, 0.75f, 0.78f, 1.0f}, ring);
         // Painted after the ring, so the body, whose top is at y = 5, hides the ring's lower
         // ends.
         c = Over(c, {0.95f, 0.75f, 0.2f, 1.0f}, RoundedRect(x, y + 12, 22, 17, 5));
         return Over(c, {0.3f, 0.2f, 0.05f, 1.0f}, Disc(x, y + 12, 4));
       }},
      {"Sprites/CarSilhouette",
       128,
       64,
       {},
       [](float x, float y) {
         return CarSide(x, y, {0.1f, 0.1f, 0.12f, 1.0f});
       }},
      {"Sprites/LevelKnob",
       48,
       48,
       {},
       [](float x, float y) {
         // The level knobs share one size and the radii 23 and 17 and differ only in colour, so
         // swapping one for another does not shift the picture.
         return Over(Over(Color::Clear(), {0.3f, 0.3f, 0.35f, 1.0f}, Disc(x, y, 23)), Color::White(), Disc(x, y, 17));
       }},
      {"Sprites/LevelKnobDone",
       48,
       48,
       {},
       [](float x, float y) {
         return Over(Over(Color::Clear(), {0.2f, 0.6f, 0.25f, 1.0f}, Disc(x, y, 23)), {0.4f, 0.9f, 0.45f, 1.0f},
                     Disc(x, y, 17));
       }},
      {"Sprites/LevelKnobBoss",
       48,
       48,
       {},
       [](float x, float y) {
         return Over(Over(Color::Clear(), {0.5f, 0.05f, 0.05f, 1.0f}, Disc(x, y, 23)), {0.95f, 0.2f, 0.15f, 1.0f},
                     Disc(x, y, 17));
       }},
      {"CashSprite",
       96,
       64,
       {},
       [](float x, float y) {
         Color c = Color::Clear();
         // Counts down so the rear notes are painted first. Note 2 is centred at (8, -8), note 1
         // at (4, -4) and the front note at the origin.
         for (int i = 2; i >= 0; --i) {
           float o = static_cast<float>(i) * 4.0f;
           c = Over(c, {0.15f, 0.45f, 0.2f, 1.0f}, RoundedRect(x - o, y + o, 44, 24, 4));
           c = Over(c, {0.45f, 0.8f, 0.45f, 1.0f}, RoundedRect(x - o, y + o, 40, 20, 3));
           c = Over(c, {0.15f, 0.45f, 0.2f, 1.0f}, Disc(x - o, y + o, 9) * (1.0f - Disc(x - o, y + o, 6)));
         }
         // Outside the loop, so only the front note gets the band.
         return Over(c, {0.9f, 0.8f, 0.3f, 1.0f}, RoundedRect(x, y, 6, 24, 1));
       }},
  };
  return r;
}
}  // namespace

void RegisterDrawnSprite(const SpriteRecipe& recipe) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = recipe.name;
  sprite->sizePx = {static_cast<float>(recipe.width), static_cast<float>(recipe.height)};
  sprite->border = recipe.border;
  Resources::Register<Sprite>(recipe.name, sprite);
  // The recipe is captured by copy because the loader can run long after the caller's list has
  // been destroyed.
  Resources::RegisterLoader<Texture2D>(recipe.name, [recipe] {
    auto t = std::make_shared<Texture2D>(recipe.width, recipe.height, recipe.name);
    // Pixel centres relative to the sprite's centre, y up (texture rows run up).
    t->Fill([&](float u, float v) {
      // Maps 0..1 to pixels from the centre: in a sprite 64 wide the first pixel centre, u = 0.5 /
      // 64, becomes -31.5.
      return recipe.shade((u - 0.5f) * static_cast<float>(recipe.width),
                          (v - 0.5f) * static_cast<float>(recipe.height));
    });
    return t;
  });
}

void RegisterGeneratedSprites() {
  for (const Recipe& recipe : Recipes()) RegisterDrawnSprite(recipe);
}

// Reads the same list that registration uses, so the names agree with it whether or not the
// sprites have been registered yet.
std::vector<std::string> GeneratedSpriteNames() {
  std::vector<std::string> names;
  for (const Recipe& r : Recipes()) names.push_back(r.name);
  return names;
}

}  // namespace rl
