#include "game/race_view/race_view.h"

#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/race/level_manager.h"
#include "game/vehicle/enemy.h"
#include "game/vehicle/player.h"
#include "platform/render/edge_blur.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

#include <algorithm>
#include <cmath>

namespace rl::game {

namespace {

/// The picture's own size in canvas units, from the rectangle of the view's root.
Vector2 ScreenSize(Transform& root) {
  const RectTransform* rect = RectTransform::Of(root);
  if (!rect) return Vector2(1.0f);
  const Rect r = rect->rect();
  return {r.width, r.height};
}

/// Canvas units the arrow takes at the marker's outer end.
constexpr float kArrowRoom = 30.0f;

/// The place as the language writes it ("2ND"); the figure alone past the lines there are.
std::string PlaceCaption(int place) {
  constexpr int kPlaceLines = LocalLine::FourthPlace - LocalLine::FirstPlace + 1;
  if (place < 1 || place > kPlaceLines) return std::to_string(place);
  std::string caption = LocalizedLine(LocalLine::FirstPlace + place - 1);
  return caption.empty() ? std::to_string(place) : caption;
}


}  // namespace

void RaceView::Awake() {
  instance = this;
}

void RaceView::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (Camera* camera = Camera::main()) camera->lensShift = Vector2(0.0f);
}

void RaceView::Update() {
  Player* player = Player::instance;
  const bool racing = player && LevelManager::gameState == GameState::Normal;
  Show(racing);
  if (!racing) {
    speedFeel_ = 0.0f;
    rivalViews_.clear();
    EdgeBlurFor(0.0f);
    ShiftNudge(0);
    return;
  }
  if (metres_.empty()) {
    metres_ = WrittenLine(LocalLine::Metres);
    if (metres_.empty()) metres_ = "m";
  }
  speedFeel_ = SpeedFeel(player->KMh);
  SpeedLines(speedFeel_);
  EdgeBlurFor(speedFeel_);
  ShiftNudge(player->currentGear);
  Standings();
}

void RaceView::Show(bool racing) {
  if (display && display->activeSelf() != racing) display->SetActive(racing);
}

void RaceView::SpeedLines(float feel) {
  // The streaks run outwards faster as the speed builds: a lap of their ray in half a second flat out.
  streakTravel_ = std::fmod(streakTravel_ + Time::deltaTime * (0.4f + 1.6f * feel), 1.0f);
  const Vector2 half = ScreenSize(transform()) * 0.5f;
  const size_t count = speedLines.size();
  if (streakRays_.size() != count) {
    streakRays_.clear();
    for (size_t i = 0; i < count; ++i) {
      // Rays spread round the rim.
      const float angle = 2.0f * Mathf::PI * (static_cast<float>(i) + 0.37f) / static_cast<float>(count);
      streakRays_.push_back({Vector2(std::cos(angle), std::sin(angle)),
                             Euler(Vector3(0.0f, 0.0f, angle * Mathf::Rad2Deg - 90.0f))});
    }
  }
  for (size_t i = 0; i < count; ++i) {
    Image* line = speedLines[i].get();
    if (!line) continue;
    RectTransform* rect = line->rectTransform();
    // Each streak a share of a lap behind the one before.
    const float along = std::fmod(streakTravel_ + 0.618f * static_cast<float>(i), 1.0f);
    const Vector2 ray = streakRays_[i].direction;
    // From 60% of the way to the rim out past it; the streaks keep clear of the car in the middle.
    const float reach = 0.6f + 0.5f * along;
    rect->anchoredPosition = Vector2(ray.x * half.x * reach, ray.y * half.y * reach);
    rect->localRotation = streakRays_[i].turn;
    rect->sizeDelta.y = 120.0f + 380.0f * feel;
    // Fading in along the ray, so a streak never pops into view.
    line->color.a = speedLinesAlpha * feel * std::min(1.0f, along * 3.0f);
  }
}

void RaceView::EdgeBlurFor(float feel) {
  Camera* camera = Camera::main();
  if (!camera) return;
  EdgeBlur* blur = camera->GetComponent<EdgeBlur>();
  if (!blur && feel > 0.0f) blur = camera->gameObject().AddComponent<EdgeBlur>();
  if (blur) blur->strength = edgeBlurStrength * feel;
}

void RaceView::ShiftNudge(int gear) {
  if (gear != 0 && gear != lastGear_) sinceShift_ = 0.0f;
  lastGear_ = gear;
  sinceShift_ += Time::deltaTime;
  const float t = sinceShift_ / std::max(nudgeSeconds, 1e-3f);
  // Down with the gear going in, and back: half a sine, with a touch of sideways kick.
  nudge_ = t < 1.0f ? Vector2(0.25f, -1.0f) * (nudgeDepth * std::sin(Mathf::PI * t)) : Vector2(0.0f);
  if (Camera* camera = Camera::main()) camera->lensShift = nudge_;
}

std::vector<Enemy*> RaceView::Rivals() {
  // The field is in place before the race starts: looked up once, on its first frame.
  if (!rivalsFound_) {
    for (Enemy* e : Object::FindObjectsOfType<Enemy>()) rivals_.emplace_back(e);
    rivalsFound_ = true;
  }
  std::vector<Enemy*> alive;
  for (const Ref<Enemy>& e : rivals_)
    if (e) alive.push_back(e.get());
  return alive;
}

void RaceView::Standings() {
  const float playerZ = Player::instance->transform().position().z;
  const std::vector<Enemy*> rivals = Rivals();
  std::vector<RivalPosition> positions;
  for (const Enemy* e : rivals) positions.push_back({e->transform().position().z, e->isCompleteLevel});
  standing_ = StandingOf(playerZ, positions);
  if (Text* place = placeText.get(); place && shownPlace_ != standing_.place) {
    place->text = PlaceCaption(standing_.place);
    shownPlace_ = standing_.place;
  }
  if (Text* gap = leaderGapText.get()) {
    const bool alone = standing_.of == 1;
    // Written only when the whole metres shown change (kNoGap: blank).
    const long shown = alone ? kNoGap : GapMetres(-standing_.gapToLeaderM);
    if (shown != leaderGapShown_) {
      gap->text = alone ? "" : ForDisplay(GapText(-standing_.gapToLeaderM, metres_));
      leaderGapShown_ = shown;
    }
    gap->color = standing_.place == 1 ? aheadColor : behindColor;
  }

  rivalViews_.clear();
  std::vector<EdgeMarker> edges;
  const Camera* camera = Camera::main();
  for (const Enemy* e : rivals) {
    const Vector3 at = e->transform().position();
    const EdgeMarker edge = camera ? EdgeMarkerFor(camera->WorldToViewportPoint(at)) : EdgeMarker{};
    rivalViews_.push_back({e->myName, playerZ - at.z, camera && !edge.shown});
    edges.push_back(edge);
  }
  Markers(rivals, edges);
}

void RaceView::Markers(const std::vector<Enemy*>& rivals, const std::vector<EdgeMarker>& edges) {
  const Vector2 screen = ScreenSize(transform());
  const float lowest = (markerLowest - 0.5f) * screen.y, highest = (markerHighest - 0.5f) * screen.y;
  // Each side's markers stack in road order, the car furthest ahead on top, so they read as a
  // ranking and never overlap; each as near the rival's own height on the screen as that allows.
  std::vector<float> heights(rivalMarkers.size(), 0.0f);
  for (const bool side : {true, false}) {
    std::vector<size_t> slots;
    for (size_t i = 0; i < rivalMarkers.size() && i < edges.size(); ++i)
      if (edges[i].shown && edges[i].left == side) slots.push_back(i);
    std::stable_sort(slots.begin(), slots.end(),
                     [&](size_t a, size_t b) { return rivalViews_[a].playerAheadM < rivalViews_[b].playerAheadM; });
    std::vector<float> ys;
    for (size_t i : slots) ys.push_back((edges[i].y - 0.5f) * screen.y);
    StackMarkers(ys, lowest, highest, markerSpacing);
    for (size_t k = 0; k < slots.size(); ++k) heights[slots[k]] = ys[k];
  }

  for (size_t i = 0; i < rivalMarkers.size(); ++i) {
    const RivalMarker& marker = rivalMarkers[i];
    const bool shown = i < edges.size() && edges[i].shown;
    if (!marker.rect) continue;
    GameObject& object = marker.rect->gameObject();
    if (object.activeSelf() != shown) object.SetActive(shown);
    if (!shown) continue;
    const bool onLeft = edges[i].left;
    // The whole marker inside the screen, its arrow at the edge the rival is off.
    const float x = screen.x * 0.5f - markerSideGap - marker.rect->sizeDelta.x * 0.5f;
    marker.rect->anchoredPosition = Vector2(onLeft ? -x : x, heights[i]);
    const float playerAheadM = rivalViews_[i].playerAheadM;
    if (marker.label) {
      const MarkerText shownText{rivals[i], GapMetres(playerAheadM)};
      if (i >= markerTexts_.size()) markerTexts_.resize(i + 1);
      if (markerTexts_[i] != shownText) {
        marker.label->text = ForDisplay(rivals[i]->myName + "  " + GapText(playerAheadM, metres_));
        markerTexts_[i] = shownText;
      }
      marker.label->rectTransform()->anchoredPosition.x = onLeft ? kArrowRoom : -kArrowRoom;
      marker.label->color = playerAheadM >= 0.0f ? aheadColor : behindColor;
    }
    if (marker.arrow) {
      const float arrowX = marker.rect->sizeDelta.x * 0.5f - kArrowRoom;
      marker.arrow->anchoredPosition = Vector2(onLeft ? -arrowX : arrowX, 0.0f);
      marker.arrow->SetLocalEulerAngles(Vector3(0.0f, 0.0f, onLeft ? 0.0f : 180.0f));
    }
  }
}

}  // namespace rl::game
