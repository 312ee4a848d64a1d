// Pointer events: what the finger hits, in which order widgets hear of it, and when a click counts.
#include "ui_fixture.h"

#include <gmock/gmock.h>

namespace rl::testing {
namespace {

using ::testing::ElementsAre;

class EventSystemTest : public UiTest {};

TEST_F(EventSystemTest, TopmostTargetTakesThePress) {
  Canvas& canvas = MakeCanvas();
  std::vector<std::string> log;
  for (const char* name : {"below", "above"}) {
    Image& image = ImageWidget(name, canvas.transform(), {.sizeDelta = {200, 200}});
    image.gameObject().AddComponent<EventRecorder>()->log = &log;
  }
  Tap({500, 1000});
  EXPECT_THAT(log, ElementsAre("above enter", "above down", "above up", "above click"));
}

}  // namespace
}  // namespace rl::testing
