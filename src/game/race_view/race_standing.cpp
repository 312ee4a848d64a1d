#include "game/race_view/race_standing.h"

#include <algorithm>
#include <cmath>

namespace rl::game {

namespace {
/// Speeds below this feel like rolling; from here the effects build up to full at the top.
constexpr float kFeelFromKmh = 30.0f;
constexpr float kFeelFullKmh = 210.0f;
}  // namespace

Standing StandingOf(float playerZ, const std::vector<RivalPosition>& rivals) {
  Standing s;
  s.of = static_cast<int>(rivals.size()) + 1;
  float leaderZ = playerZ;
  float nextZ = -INFINITY;
  for (const RivalPosition& r : rivals) {
    const bool ahead = r.finished || r.z > playerZ;
    if (ahead) ++s.place;
    // A finished car has stopped racing; its place counts, its distance does not.
    if (r.finished) continue;
    leaderZ = std::max(leaderZ, r.z);
    if (!ahead) nextZ = std::max(nextZ, r.z);
  }
  if (s.place > 1)
    s.gapToLeaderM = leaderZ - playerZ;
  else if (std::isfinite(nextZ))
    s.gapToLeaderM = nextZ - playerZ;
  return s;
}

long GapMetres(float playerAheadM) {
  // Far beyond any road: a broken position must not turn into a nonsense number.
  const float clamped = std::isfinite(playerAheadM) ? std::clamp(playerAheadM, -99999.0f, 99999.0f) : 0.0f;
  return std::lround(clamped);
}

std::string GapText(float playerAheadM, std::string_view unit) {
  const long metres = GapMetres(playerAheadM);
  const std::string sign = metres > 0 ? "+" : metres < 0 ? "-" : "";
  return sign + std::to_string(std::labs(metres)) + " " + std::string(unit);
}

EdgeMarker EdgeMarkerFor(Vector3 viewport) {
  EdgeMarker m;
  float x = viewport.x, y = viewport.y;
  // Behind the camera the projection turns over: mirror it back so the side stays true.
  if (viewport.z <= 0.0f) {
    x = 1.0f - x;
    y = 0.0f;
  }
  const bool inView = viewport.z > 0.0f && x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f;
  if (inView || !std::isfinite(x) || !std::isfinite(y)) return m;
  m.shown = true;
  m.left = x < 0.5f;
  m.y = y;
  return m;
}

void StackMarkers(std::vector<float>& ys, float lowest, float highest, float spacing) {
  if (ys.empty()) return;
  // Top down: each keeps below the one above; then bottom up: pushed back over the floor.
  float ceiling = highest;
  for (float& y : ys) {
    y = std::min(std::max(y, lowest), ceiling);
    ceiling = y - spacing;
  }
  float floor = lowest;
  for (auto it = ys.rbegin(); it != ys.rend() && *it < floor; ++it) {
    *it = floor;
    floor += spacing;
  }
  // Too many for the band: the top one stays at the ceiling and the rest hang below it.
  if (ys.front() > highest)
    for (size_t k = 0; k < ys.size(); ++k) ys[k] = highest - spacing * static_cast<float>(k);
}

float SpeedFeel(float kmh) {
  if (!std::isfinite(kmh)) return 0.0f;
  return std::clamp((kmh - kFeelFromKmh) / (kFeelFullKmh - kFeelFromKmh), 0.0f, 1.0f);
}

}  // namespace rl::game
