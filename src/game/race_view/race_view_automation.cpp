/*
 * Reports the race view as JSON, reading texts, opacity and blur back from the widgets and the
 * camera instead of working them out again. The registered callback runs RaceViewState on each
 * query, which pairs the view's rivals with its marker widgets by index.
 */
#include "game/race_view/race_view_automation.h"

#include "game/race_view/race_view.h"
#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/render/edge_blur.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"

#include <algorithm>

namespace rl::game {

nlohmann::json RaceViewState() {
  const RaceView* view = RaceView::instance;
  if (!view) return nullptr;
  nlohmann::json rivals = nlohmann::json::array();
  for (size_t i = 0; i < view->rivals().size(); ++i) {
    const RaceView::RivalView& rival = view->rivals()[i];
    nlohmann::json entry = {{"name", rival.name}, {"playerAheadM", rival.playerAheadM}, {"inView", rival.inView}};
    const RaceView::RivalMarker* m = i < view->rivalMarkers.size() ? &view->rivalMarkers[i] : nullptr;
    // The marker key exists only while that marker's object is active, so readers must test for it
    // first.
    if (m && m->rect && m->rect->gameObject().activeSelf())
      entry["marker"] = {{"text", m->label ? m->label->text : ""},
                         {"position", {m->rect->anchoredPosition.x, m->rect->anchoredPosition.y}}};
    rivals.push_back(entry);
  }
  // The streaks fade separately, so the strongest one is reported: alphas 0.1, 0.4 and 0.3 give
  // 0.4.
  float lines = 0.0f;
  for (const Ref<Image>& line : view->speedLines)
    if (line) lines = std::max(lines, line->color.a);
  const Camera* camera = Camera::main();
  const EdgeBlur* blur = camera ? camera->GetComponent<EdgeBlur>() : nullptr;
  // Outside racing the view empties its rival list but leaves the standing alone, so place and gap
  // can date from the last racing frame.
  const Standing& standing = view->standing();
  return {{"shown", view->display && view->display->activeSelf()},
          {"speedFeel", view->speedFeel()},
          {"speedLinesAlpha", lines},
          {"edgeBlur", blur ? blur->strength : 0.0f},
          {"nudge", {view->nudge().x, view->nudge().y}},
          {"place", standing.place},
          {"of", standing.of},
          {"gapToLeaderM", standing.gapToLeaderM},
          {"placeText", view->placeText ? view->placeText->text : ""},
          {"leaderGapText", view->leaderGapText ? view->leaderGapText->text : ""},
          {"rivals", rivals}};
}

void RegisterRaceViewAutomation(Engine& engine) {
  engine.automation().AddState("raceView", [] { return RaceViewState(); });
}

}  // namespace rl::game
