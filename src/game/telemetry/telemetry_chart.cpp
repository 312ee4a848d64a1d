// The chart's layout, in the race canvas's units: a key of the two lines and the winner's mark on
// top, the plot with the speed axis on its left and the race time below it, the key of the shift
// dots at the bottom. Sizes are chosen to read on a phone held upright.
#include "game/telemetry/telemetry_chart.h"

#include "game/core/game_manager.h"
#include "game/hud/hud.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_lines.h"
#include "game/telemetry/telemetry_plot.h"
#include "game/telemetry/telemetry_recorder.h"
#include "game/widgets/widget_builders.h"

#include <charconv>
#include <cmath>
#include <string>

namespace rl::game {

namespace {

using widgets::kCentre;
using widgets::Label;
using widgets::LocalLabel;
using widgets::Picture;
using widgets::Rect;
using widgets::Stretch;

constexpr Color kSpeedColour{0.36f, 0.84f, 1.0f, 1.0f};
constexpr Color kEngineColour{0.88f, 0.55f, 1.0f, 1.0f};
constexpr Color kWinnerColour{1.0f, 1.0f, 1.0f, 0.92f};
constexpr Color kAxisText{0.78f, 0.82f, 0.9f, 1.0f};
constexpr Color kGrid{1.0f, 1.0f, 1.0f, 0.12f};

Color GradeColour(ShiftGrade grade) {
  switch (grade) {
    case ShiftGrade::Good:
      return {0.22f, 0.88f, 0.36f, 1.0f};
    case ShiftGrade::Early:
      return {1.0f, 0.64f, 0.10f, 1.0f};
    case ShiftGrade::OverRev:
      return {1.0f, 0.24f, 0.22f, 1.0f};
  }
  return Color::White();
}

// The plot's place in the chart, relative to the chart's centre.
constexpr Vector2 kPlotCentre{35.0f, 13.0f};
constexpr Vector2 kPlotSize{810.0f, 226.0f};
constexpr int kKeyFont = 32;
constexpr int kAxisFont = 30;

/// "12.3 s" in reading order, to be shown through ForDisplay.
std::string Seconds(float s) {
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, s, std::chars_format::fixed, 1);
  const std::string number = error == std::errc() ? std::string(digits, end) : "?";
  return number + " " + WrittenLine(LocalLine::ChartSeconds);
}

std::string Whole(float value) {
  return std::to_string(static_cast<long long>(std::lround(value)));
}

/// A key of the chart: a mark and its caption to the right of it, line `line` of the language
/// file, or a caption the chart writes itself when `line` is negative.
Text& Key(const std::string& name, Transform& chart, Vector2 at, Vector2 markSize, const char* sprite, Color colour,
          int line, float captionWidth) {
  Picture(name + "Mark", chart, kCentre, at, markSize, sprite, colour);
  const Vector2 position{at.x + 26.0f + captionWidth * 0.5f, at.y}, size{captionWidth, 48.0f};
  Text& caption = line >= 0 ? LocalLabel(name, chart, kCentre, position, size, kKeyFont, line, kAxisText)
                            : widgets::FitToBox(Label(name, chart, position, size, kKeyFont, kAxisText));
  caption.alignment = TextAnchor::MiddleLeft;
  return caption;
}

/// A rectangle across the plot between two heights (fractions of it).
RectTransform& Band(const std::string& name, Transform& plot, float bottom, float top, Color colour) {
  RectTransform& band = Stretch(name, plot);
  band.anchorMin = {0.0f, bottom};
  band.anchorMax = {1.0f, top};
  widgets::AddImage(band, nullptr, colour);
  return band;
}

LineStrip& Line(const std::string& name, Transform& plot, Color colour, float thickness) {
  auto* line = Stretch(name, plot).gameObject().AddComponent<LineStrip>();
  line->color = colour;
  line->thickness = thickness;
  return *line;
}

/// A shift's dot: its grade's colour on a dark ring, so it reads over either line.
RectTransform& ShiftMark(Transform& plot, size_t index) {
  Image& ring = Picture("telemetryShift" + std::to_string(index), plot, kCentre, {0.0f, 0.0f}, {38.0f, 38.0f},
                        "Sprites/Knob", {0.05f, 0.06f, 0.09f, 0.9f});
  Picture("telemetryShiftDot", ring.transform(), kCentre, {0.0f, 0.0f}, {26.0f, 26.0f}, "Sprites/Knob");
  return *ring.rectTransform();
}

/// Places `rt` at a point of its parent given as fractions of it.
void PlaceAt(RectTransform& rt, Vector2 fraction) {
  rt.anchorMin = rt.anchorMax = fraction;
  rt.anchoredPosition = {0.0f, 0.0f};
}

}  // namespace

void TelemetryChart::Awake() {
  instance = this;
}

void TelemetryChart::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TelemetryChart::OnEnable() {
  Show(TelemetryRecorder::instance ? &TelemetryRecorder::instance->trace() : nullptr);
}

bool TelemetryChart::showing() const {
  return content && content->activeInHierarchy();
}

void TelemetryChart::Show(const TelemetryTrace* trace) {
  // Only exactly 0 hides it: a value the toggle does not know leaves the chart as it comes.
  const bool wanted = GameManager::TelemetryChart != 0;
  const bool drawable = trace && trace->finished() && trace->samples().size() >= 2;
  if (content) content->SetActive(wanted && drawable);
  if (!wanted || !drawable) return;

  const TelemetryPlot plot = PlotTrace(*trace);
  if (speedLine) speedLine->points = plot.speed;
  if (engineLine) engineLine->points = plot.engine;
  if (plotArea)
    while (shiftMarks.size() < plot.shifts.size()) shiftMarks.emplace_back(&ShiftMark(*plotArea, shiftMarks.size()));
  for (size_t i = 0; i < shiftMarks.size(); ++i) {
    RectTransform* mark = shiftMarks[i].get();
    if (!mark) continue;
    const bool used = i < plot.shifts.size();
    mark->gameObject().SetActive(used);
    if (!used) continue;
    PlaceAt(*mark, plot.shifts[i].at);
    if (mark->childCount() > 0)
      if (auto* dot = mark->GetChild(0)->gameObject().GetComponent<Image>())
        dot->color = GradeColour(plot.shifts[i].grade);
  }
  if (winnerTimeText) winnerTimeText->text = LocalizedLine(LocalLine::ChartWinner);
  if (winnerMark) {
    winnerMark->gameObject().SetActive(plot.winnerX.has_value());
    if (plot.winnerX) {
      winnerMark->anchorMin = {*plot.winnerX, 0.0f};
      winnerMark->anchorMax = {*plot.winnerX, 1.0f};
      winnerMark->anchoredPosition = {0.0f, 0.0f};
      // In the key, where no line or dot of the plot can cover it.
      if (winnerTimeText) winnerTimeText->text = ForDisplay(WrittenLine(LocalLine::ChartWinner) + " " +
                                                            Seconds(trace->winnerTimeS()));
    }
  }
  if (speedTopText) speedTopText->text = Whole(plot.speedTopKmh);
  if (speedMidText) speedMidText->text = Whole(plot.speedTopKmh * 0.5f);
  if (timeEndText) timeEndText->text = ForDisplay(Seconds(plot.timeSpanS));
}

TelemetryChart& PlaceTelemetryChart(Transform& parent, Vector2 position, Vector2 size) {
  RectTransform& root = Rect("telemetryChart", parent, position, size);
  auto* chart = root.gameObject().AddComponent<TelemetryChart>();
  RectTransform& content = Stretch("telemetryChartContent", root);
  widgets::AddImage(content, "Sprites/Panel", {0.0f, 0.0f, 0.0f, 0.30f});
  chart->content = &content.gameObject();
  content.gameObject().SetActive(false);

  const float top = size.y * 0.5f, bottom = -size.y * 0.5f, left = -size.x * 0.5f;
  // Three columns of keys, the lines' above the plot and the dots' below it.
  const float columns[3] = {left + 36.0f, left + 322.0f, left + 614.0f};
  const float widths[3] = {250.0f, 250.0f, 280.0f};
  const float keysTop = top - 34.0f, keysBottom = bottom + 30.0f;
  Key("telemetrySpeedKey", content, {columns[0], keysTop}, {40.0f, 8.0f}, nullptr, kSpeedColour, LocalLine::ChartSpeed,
      widths[0]);
  Key("telemetryEngineKey", content, {columns[1], keysTop}, {40.0f, 8.0f}, nullptr, kEngineColour,
      LocalLine::ChartEngine, widths[1]);
  // The winner's caption carries the winner's time, written when a race is drawn.
  chart->winnerTimeText =
      &Key("telemetryWinnerKey", content, {columns[2], keysTop}, {6.0f, 40.0f}, nullptr, kWinnerColour, -1, widths[2]);
  const char* dot = "Sprites/Knob";
  Key("telemetryGoodKey", content, {columns[0], keysBottom}, {26.0f, 26.0f}, dot, GradeColour(ShiftGrade::Good),
      LocalLine::ChartGoodShift, widths[0]);
  Key("telemetryEarlyKey", content, {columns[1], keysBottom}, {26.0f, 26.0f}, dot, GradeColour(ShiftGrade::Early),
      LocalLine::ChartEarlyShift, widths[1]);
  Key("telemetryOverRevKey", content, {columns[2], keysBottom}, {26.0f, 26.0f}, dot, GradeColour(ShiftGrade::OverRev),
      LocalLine::ChartOverRev, widths[2]);

  RectTransform& plot = Rect("telemetryPlot", content, kPlotCentre, kPlotSize);
  // The over-rev zone of the engine-speed line, so a red dot shows where it came from.
  Band("telemetryOverRevZone", plot, kOverRevRatio / TelemetryPlot::kEngineTop, 1.0f, {1.0f, 0.24f, 0.22f, 0.14f});
  for (float at : {0.0f, 0.5f, 1.0f}) {
    RectTransform& grid = Band("telemetryGrid", plot, at, at, kGrid);
    grid.sizeDelta = {0.0f, 2.0f};
  }
  chart->engineLine = &Line("telemetryEngineLine", plot, kEngineColour, 5.0f);
  chart->speedLine = &Line("telemetrySpeedLine", plot, kSpeedColour, 7.0f);

  RectTransform& winner = Rect("telemetryWinnerMark", plot, kCentre, {0.0f, 0.0f}, {6.0f, 0.0f});
  widgets::AddImage(winner, nullptr, kWinnerColour);
  chart->winnerMark = &winner;

  chart->plotArea = &plot;

  // The speed axis to the plot's left, the time under it.
  const float plotLeft = kPlotCentre.x - kPlotSize.x * 0.5f, plotRight = kPlotCentre.x + kPlotSize.x * 0.5f;
  const float plotTop = kPlotCentre.y + kPlotSize.y * 0.5f, plotBottom = kPlotCentre.y - kPlotSize.y * 0.5f;
  auto axisLabel = [&](const std::string& name, Vector2 at, Vector2 box, TextAnchor alignment) -> Text& {
    Text& label = Label(name, content, at, box, kAxisFont, kAxisText);
    label.alignment = alignment;
    return label;
  };
  chart->speedTopText = &axisLabel("telemetrySpeedTop", {plotLeft - 50.0f, plotTop - 12.0f}, {90.0f, 40.0f},
                                   TextAnchor::MiddleRight);
  chart->speedMidText = &axisLabel("telemetrySpeedMid", {plotLeft - 50.0f, (plotTop + plotBottom) * 0.5f},
                                   {90.0f, 40.0f}, TextAnchor::MiddleRight);
  axisLabel("telemetrySpeedZero", {plotLeft - 50.0f, plotBottom + 12.0f}, {90.0f, 40.0f}, TextAnchor::MiddleRight)
      .text = "0";
  axisLabel("telemetryTimeZero", {plotLeft + 40.0f, plotBottom - 24.0f}, {80.0f, 40.0f}, TextAnchor::MiddleLeft).text =
      "0";
  chart->timeEndText = &axisLabel("telemetryTimeEnd", {plotRight - 100.0f, plotBottom - 24.0f}, {200.0f, 40.0f},
                                  TextAnchor::MiddleRight);
  return *chart;
}

void PlaceRaceTelemetry(HUD& hud) {
  GameObject::Create("TelemetryRecorder")->AddComponent<TelemetryRecorder>();
  GameObject* panel = hud.victoryPanel.get();
  if (!panel) return;
  Transform* box = panel->transform().Find("victoryPanelBox");
  if (!box) return;
  // Under the fourth ranking row and above the box's bottom edge; the buttons sit below the box.
  PlaceTelemetryChart(*box, {0.0f, -406.0f}, {920.0f, 372.0f});
}

}  // namespace rl::game
