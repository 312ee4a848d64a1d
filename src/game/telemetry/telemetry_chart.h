// TelemetryChart: the result panel's chart of the race just run: the player's speed and engine
// speed over the race time, each shift as a dot coloured by its grade, and a mark where the winner
// crossed the line. It draws the recorder's trace whenever its panel opens, unless the player has
// switched it off in the settings.
#pragma once

#include "game/telemetry/telemetry_trace.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/line_strip.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <vector>

namespace rl::game {

class HUD;

class TelemetryChart : public Component {
 public:
  static inline TelemetryChart* instance = nullptr;

  // --- Widgets (editor data) ---
  /// Everything drawn; hidden while there is nothing to show or the setting is off.
  Ref<GameObject> content;
  Ref<LineStrip> speedLine, engineLine;
  /// The winner's finish: a vertical line across the plot with the time beside it.
  Ref<RectTransform> winnerMark;
  Ref<Text> winnerTimeText;
  /// The speed axis at its top and halfway, and the race time at the plot's right end.
  Ref<Text> speedTopText, speedMidText, timeEndText;
  /// The plot the lines and dots are drawn across.
  Ref<RectTransform> plotArea;
  /// One dot per shift drawn so far, in order, made as a race needs them; the unused ones hide.
  std::vector<Ref<RectTransform>> shiftMarks;

  void Awake() override;
  void OnDestroy() override;
  /// The panel opened: draws the race just run.
  void OnEnable() override;

  /// Draws `trace`; hides the chart when there is no finished race in it or the setting is off.
  void Show(const TelemetryTrace* trace);
  /// The chart is drawn and on screen.
  bool showing() const;
};

/// Builds the chart, `size` canvas units, centred at `position` on `parent`.
TelemetryChart& PlaceTelemetryChart(Transform& parent, Vector2 position, Vector2 size);

/// The telemetry of the main race scene: the recorder, and the chart on the result panel below its
/// ranking rows, clear of the buttons.
void PlaceRaceTelemetry(HUD& hud);

}  // namespace rl::game
