// Headless scripts that work the lever of each drive mode as a player would, through the script
// commands and the `lever` state.
#include "game/controls/lever_automation.h"
#include "lever_fixture.h"
#include "platform/app/automation.h"
#include "platform/app/script_runner.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace rl::testing {
namespace {

// Feeds a text script to the script runner against one activated gear area and requires the run to
// end with result 0. The commands work the pointer and let frames pass, while the `expect` lines
// read the `lever` state from the lever automation and the `car` state registered here. SetUp has
// to register both before a script starts.
struct ScriptCase {
  const char* name;
  const char* area;
  int driveMode;
  const char* script;
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << c.name;
}

class LeverScripts : public LeverTest, public ::testing::WithParamInterface<ScriptCase> {
 public:
  void SetUp() override {
    // The base fixture comes first because it creates the car that the state below reads.
    LeverTest::SetUp();
    RegisterCoreAutomation(engine());
    game::InstallLeverAutomation(engine());
    // The keys are the names that scripts write after `car.`, so renaming one breaks the `expect`
    // lines. The values are read from the car when the state is asked for, not at registration.
    engine().automation().AddState("car", [this] {
      return nlohmann::json{
          {"currentGear", car_->gear}, {"changinGearsAuto", car_->changing}, {"theEngineIsRunning", car_->running}};
    });
  }
};

TEST_P(LeverScripts, DriveTheCarsGear) {
  const ScriptCase& c = GetParam();
  Activate(c.area, c.driveMode);
  std::istringstream script(c.script);
  std::ostringstream out, err;
  // Scripts step at the fixture's frame length, so `frames 8` lasts 8/60, about 0.13 s.
  ScriptRunner runner(engine(), kFrame, out, err);
  EXPECT_EQ(runner.Run(script, c.name), 0) << out.str() << err.str();
}

// In the drag script 190 pixels right of neutral is waypoint 10, and 190 up from there is first
// gear; third takes the same strokes one column further, and letting go in the lane returns the
// knob to neutral. The easy tap from second to fifth passes through gear 0, hence the check before
// the 12 frames. The swipe script makes three strokes in one touch, down, up and down to the
// right, taking the lever from first to fourth.
INSTANTIATE_TEST_SUITE_P(DriveModes, LeverScripts,
                         ::testing::Values(ScriptCase{"DragDrive", "gearArea", game::kDragDrive, R"(
expect lever.area == "gearArea"
down gearArea/Knob
expect lever.isOnClick == true
expect car.changinGearsAuto == true
drag 190 0
frames 8
expect lever.slot == 10
drag 0 190
frames 8
expect car.currentGear == 1
expect lever.gearText == "1"
drag 0 -190
frames 8
drag 190 0
frames 8
drag 0 190
frames 8
expect car.currentGear == 3
expect lever.lastGear == 1
drag 0 -190
frames 8
up
frames 10
expect lever.slot == 0
expect lever.seated == true
expect lever.gearText == "N"
expect car.theEngineIsRunning == false
)"},
                                           ScriptCase{"EasyTapDrive", "gearArea", game::kEasyTapDrive, R"(
tap gearArea/Slot2
frames 10
expect car.currentGear == 2
expect lever.seated == true
tap gearArea/Slot5
expect car.currentGear == 0
expect car.changinGearsAuto == true
frames 12
expect car.currentGear == 5
expect lever.gearText == "5"
expect lever.seated == true
)"},
                                           ScriptCase{"SwipeDrive", "gearAreaM", game::kSwipeDrive, R"(
expect car.currentGear == 1
down inputPanelM
drag 100 -100
drag 100 100
drag 100 -100
up
frames 10
expect car.currentGear == 4
expect lever.slot == 4
expect lever.seated == true
)"},
                                           ScriptCase{"ManualTapDrive", "gearAreaM", game::kManualTapDrive, R"(
tap gearAreaM/Slot4
frames 30
expect car.currentGear == 4
expect lever.gearText == "4"
expect lever.tempGear == 3
tap gearAreaM/Slot3
frames 10
expect car.currentGear == 3
expect lever.seated == true
)"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::testing
