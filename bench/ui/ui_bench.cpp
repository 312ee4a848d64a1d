// The UI's cost per frame on a race-screen-sized tree: laying out and listing what to draw, and
// a frame with a finger dragging across the lever.
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace rl {
namespace {

// Builds a widget tree under one canvas, then times two uses of it: asking the canvas for its draw
// list while nothing changes, and running whole engine frames while an injected pointer moves.
// Both benchmarks create their engine first, build the tree into it and run one untimed frame, so
// first-frame work stays out of the figures.
constexpr double kFrameDt = 1.0 / 60.0;

// The object is created with a RectTransform as its transform, which is why the result of Of is
// used without a null check.
RectTransform& Widget(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create<RectTransform>(name, &parent);
  auto* rt = RectTransform::Of(go->transform());
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return *rt;
}

// Eight lever layouts of ten slots (one shown), a top bar of labelled buttons and six panels of
// twenty widgets each (one shown): about 400 widgets, a quarter of them active.
void BuildRaceScreen() {
  // As wide as the scaler's reference but taller, 2340 against 1920, so the width and height
  // ratios differ (1 and about 1.22) and the match value matters.
  Screen::Set(1080, 2340);
  GameObject* root = GameObject::Create<RectTransform>("Canvas");
  root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  Transform& canvas = root->transform();
  for (int area = 0; area < 8; ++area) {
    RectTransform& layout = Widget("gearArea" + std::to_string(area), canvas, {0, -500}, {600, 700});
    for (int slot = 0; slot < 10; ++slot) {
      // Two rows of five: slot 7 has column 7 % 5 = 2, so x = -240 + 120 * 2 = 0, and y = -150 in
      // the lower row.
      RectTransform& s = Widget("Slot" + std::to_string(slot), layout,
                                {-240.0f + 120.0f * float(slot % 5), slot < 5 ? 150.0f : -150.0f}, {100, 100});
      s.gameObject().AddComponent<Image>();
    }
    Widget("knob", layout, {0, 0}, {120, 120}).gameObject().AddComponent<Image>();
    layout.gameObject().SetActive(area == 3);
  }
  for (int b = 0; b < 6; ++b) {
    RectTransform& button = Widget("button" + std::to_string(b), canvas, {-400.0f + 160.0f * float(b), 800}, {140, 80});
    button.gameObject().AddComponent<Image>();
    button.gameObject().AddComponent<Button>();
    Widget("label", button, {0, 0}, {120, 60}).gameObject().AddComponent<Text>()->text = "<b>+25</b>";
  }
  for (int p = 0; p < 6; ++p) {
    RectTransform& panel = Widget("panel" + std::to_string(p), canvas, {0, 0}, {900, 1200});
    panel.gameObject().AddComponent<Image>();
    for (int i = 0; i < 20; ++i)
      Widget("item" + std::to_string(i), panel, {0, -500.0f + 50.0f * float(i)}, {800, 40})
          .gameObject()
          .AddComponent<Text>();
    panel.gameObject().SetActive(p == 0);
  }
}

void BM_LayOutAndListTheDraw(benchmark::State& state) {
  Engine engine;
  BuildRaceScreen();
  engine.Frame(kFrameDt);
  size_t items = 0;
  for (auto _ : state) {
    auto list = Canvas::ScreenDrawList();
    // Kept outside the loop so that the size of the last list can be reported as the counter.
    items = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["drawn"] = static_cast<double>(items);
}
BENCHMARK(BM_LayOutAndListTheDraw)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAFingerDragging(benchmark::State& state) {
  Engine engine;
  EventSystem events(engine);
  BuildRaceScreen();
  engine.Frame(kFrameDt);
  // The press gets a frame of its own before timing starts, so the loop measures a pointer already
  // held down and moving.
  events.InjectPointer({540, 600}, true);
  engine.Frame(kFrameDt);
  float x = 300.0f;
  for (auto _ : state) {
    // The position changes in every iteration: 307, 314 and so on up to 804, the first value above
    // 800, after which it jumps back to 300.
    x = x > 800.0f ? 300.0f : x + 7.0f;
    events.InjectPointer({x, 600}, true);
    engine.Frame(kFrameDt);
  }
}
BENCHMARK(BM_FrameWithAFingerDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rl
