// redline: the windowed game, the headless runner and the automation CLI.
#include "app/options.h"
#include "app/runs.h"
#include "tools/balance/balance_lab.h"

#include <iostream>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Only the first argument can choose the balance lab, which gets the rest; in `--headless
  // balance` the word is an unknown option.
  if (!args.empty() && args[0] == "balance") return rl::tools::RunBalance({args.begin() + 1, args.end()});
  rl::app::ParsedOptions parsed = rl::app::ParseOptions(args);
  // Errors come before help and version, so --help followed by a bad option still exits with 2.
  if (!parsed.error.empty()) {
    std::cerr << "redline: " << parsed.error << "\n";
    return 2;
  }
  if (parsed.help) {
    std::cout << rl::app::UsageText();
    return 0;
  }
  if (parsed.version) {
    std::cout << rl::app::VersionText();
    return 0;
  }
  if (parsed.launch.headless) return rl::app::RunHeadless(parsed.launch);
  return rl::app::RunWindowed(parsed.launch);
}
