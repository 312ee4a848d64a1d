// Textures drawn by our own code: road surfaces, the finish-line checker, and the painting
// helpers the UI sprites share.
#pragma once

#include "platform/render/texture.h"

#include <memory>
#include <vector>

namespace rl {

/// Road surfaces, variants 0–15: four asphalt tones × with or without lane paint × plain or
/// red-and-white kerbs. The texture spans the road's width (u) and 8 metres of its length (v) and
/// repeats along it.
inline constexpr int kRoadTextureVariants = 16;
std::shared_ptr<Texture2D> MakeRoadTexture(int variant);
/// Black and white squares, `columns` across and `rows` along.
std::shared_ptr<Texture2D> MakeCheckerTexture(int columns, int rows);
/// Registers the road surfaces as "Textures/Road0" to "Textures/Road15" and a 12 × 2 finish
/// checker as "Textures/FinishChecker" in Resources, each drawn on first load.
void RegisterGeneratedTextures();

namespace paint {
/// Coverage 0..1 of a rounded rectangle (half sizes hw, hh, corner radius r) at point (x, y)
/// relative to its centre, with a one-pixel soft edge.
float RoundedRect(float x, float y, float hw, float hh, float r);
/// Coverage of a disc of radius r at (x, y) relative to its centre.
float Disc(float x, float y, float r);
/// Coverage of a ring between radii `inner` and `outer`.
float Ring(float x, float y, float inner, float outer);
/// Signed distance from (x, y) to the outline of the polygon `points` (either way round, convex or
/// not): negative inside.
float PolygonDistance(float x, float y, const std::vector<Vector2>& points);
/// Coverage of that polygon.
float Polygon(float x, float y, const std::vector<Vector2>& points);
/// `top` over `bottom` by coverage `a` (straight alpha).
Color Over(Color bottom, Color top, float a);
}  // namespace paint

}  // namespace rl
