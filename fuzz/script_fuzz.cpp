// An automation script of any bytes: every line split by the parser, and the commands that read
// their arguments as values (print, expect, dump, pref, short frames and waits) run against the
// core state and an in-memory profile. A bad line is a script error, never a crash or a hang.
#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/app/script_runner.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_install.h"
#include "platform/scene/log.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct Run {
  rl::Engine engine;
  std::ostringstream out;
  rl::ScriptRunner runner{engine, 1.0 / 60.0, out, out};
  Run() {
    rl::SetLogEcho(false);
    engine.world().SetBuildList({rl::SceneDef{"Empty", [] {}}});
    engine.world().LoadSceneNow(0);
    rl::RegisterCoreAutomation(engine);
    rl::RegisterPreferenceAutomation(engine);
    rl::PlayerPrefs::Install(rl::PreferenceStore::OpenInMemory());
  }
};

// Frames cost real time: a fuzzer's "frames 99999999" is a valid script that only takes long.
bool Quick(const rl::ScriptLine& line) {
  if (line.command != "frames" && line.command != "wait") return true;
  return line.args.size() != 1 || line.args[0].size() <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Run* run = new Run();
  std::string_view script(reinterpret_cast<const char*>(data), size);
  int number = 0;
  while (!script.empty()) {
    const size_t end = script.find('\n');
    const std::string text(script.substr(0, end));
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    const rl::ScriptLine line = rl::ScriptRunner::Parse(text, ++number);
    if (line.command.empty() || !Quick(line) || line.command == "load") continue;
    try {
      run->runner.RunLine(text, number);
    } catch (const rl::ScriptError& e) {
      if (e.exitCode() != 1 && e.exitCode() != 2) std::abort();
    } catch (const std::exception&) {
      // The runner reports these with exit 2 and the line.
    }
    run->out.str({});
  }
  // Whatever the script stored, the state document still prints.
  (void)rl::StateText(run->engine.automation().State(), 2);
  rl::PlayerPrefs::store().DeleteAll();
  return 0;
}
