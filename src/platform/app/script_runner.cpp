/*
 * Reads a script line by line, splits each line into a command word, arguments and raw rest, and
 * runs the handler the engine's automation holds under that word. Handlers get the runner back:
 * `frames` and `wait` step the engine through RunFrames, `print` and `dump` write to its output.
 * Errors travel as exceptions up to Run, which reports script name and line number and turns them
 * into the exit status. RegisterCoreAutomation has to run before a script can use the core
 * commands.
 */
#include "platform/app/script_runner.h"

#include "platform/app/engine.h"
#include "platform/time/time.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

namespace rl {

ScriptRunner::ScriptRunner(Engine& engine, double frameDt, std::ostream& out, std::ostream& err)
    : engine_(engine), frameDt_(frameDt), out_(out), err_(err) {}

ScriptLine ScriptRunner::Parse(const std::string& text, int lineNumber) {
  ScriptLine line;
  line.number = lineNumber;
  std::string body = text;
  // A '#' outside quotes starts a comment.
  bool quoted = false;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '"') quoted = !quoted;
    if (body[i] == '#' && !quoted) {
      body.resize(i);
      break;
    }
  }
  size_t start = body.find_first_not_of(" \t\r");
  // Blank and comment-only lines leave the command empty, which RunLine takes as nothing to do.
  if (start == std::string::npos) return line;
  size_t end = body.find_last_not_of(" \t\r");
  body = body.substr(start, end - start + 1);
  size_t space = body.find_first_of(" \t");
  // With no blank in the line, `space` is npos and the whole body becomes the command.
  line.command = body.substr(0, space);
  if (space != std::string::npos) {
    size_t restStart = body.find_first_not_of(" \t", space);
    line.rest = restStart == std::string::npos ? "" : body.substr(restStart);
  }
  std::string current;
  bool inQuotes = false, has = false;
  for (char ch : line.rest) {
    if (ch == '"') {
      inQuotes = !inQuotes;
      // A quote alone makes an argument exist, so `""` gives an empty one. The quotes are dropped
      // here but stay in `rest`: `a "b c" ""` gives the three arguments a, b c and an empty
      // string.
      has = true;
    } else if ((ch == ' ' || ch == '\t') && !inQuotes) {
      if (has) line.args.push_back(current);
      current.clear();
      has = false;
    } else {
      current += ch;
      has = true;
    }
  }
  if (has) line.args.push_back(current);
  return line;
}

void ScriptRunner::RunFrames(int count) {
  // Quit is tested before each frame, so a game that has already quit runs no further frame.
  for (int i = 0; i < count && !engine_.quitRequested(); ++i) {
    engine_.Frame(frameDt_);
  }
}

void ScriptRunner::RunLine(const std::string& text, int lineNumber) {
  ScriptLine line = Parse(text, lineNumber);
  if (line.command.empty()) return;
  const Automation::Command* command = engine_.automation().FindCommand(line.command);
  if (!command) throw ScriptError(2, "unknown command '" + line.command + "'");
  command->run(line, *this);
}

// Lines are counted before they run, blank ones too, so the reported number matches the script.
// The first error ends the run: a ScriptError brings its own exit code, other exceptions give 2.
int ScriptRunner::Run(std::istream& script, const std::string& scriptName) {
  std::string text;
  int number = 0;
  while (std::getline(script, text)) {
    ++number;
    try {
      RunLine(text, number);
    } catch (const ScriptError& e) {
      err_ << scriptName << ":" << number << ": " << e.what() << "\n";
      return e.exitCode();
    } catch (const std::exception& e) {
      err_ << scriptName << ":" << number << ": " << e.what() << "\n";
      return 2;
    }
    // A quit ends the script as a success; the lines after it, `expect` included, do not run.
    if (engine_.quitRequested()) break;
  }
  return 0;
}

namespace {

// Takes exactly one whole, non-negative number. std::stol stops at the first character it can't
// use, so `used` is compared with the full length: "12x" uses 2 of 3 characters and is refused.
// The throw inside the try lands in the catch below, which gives every bad form the same usage
// message.
int ParseCount(const ScriptLine& line, const char* usage) {
  if (line.args.size() != 1) throw ScriptError(2, std::string("usage: ") + usage);
  try {
    size_t used = 0;
    long n = std::stol(line.args[0], &used);
    // Past the frame counter's range the count would wrap into a different number.
    if (used != line.args[0].size() || n < 0 || n > std::numeric_limits<int>::max()) throw std::invalid_argument("bad");
    return static_cast<int>(n);
  } catch (const std::exception&) {
    throw ScriptError(2, std::string("usage: ") + usage);
  }
}

double ParseSeconds(const ScriptLine& line, const char* usage) {
  if (line.args.size() != 1) throw ScriptError(2, std::string("usage: ") + usage);
  try {
    size_t used = 0;
    double s = std::stod(line.args[0], &used);
    // std::stod also reads "nan" and "inf". The negated comparison refuses NaN along with
    // negatives, and isfinite refuses infinity.
    if (used != line.args[0].size() || !(s >= 0.0) || !std::isfinite(s)) throw std::invalid_argument("bad");
    return s;
  } catch (const std::exception&) {
    throw ScriptError(2, std::string("usage: ") + usage);
  }
}

bool IsOperator(const std::string& op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

/// Whole numbers (coins, levels, gears) compare exactly; anything else within one
/// single-precision step, since most of the game's values are floats and a script writes decimals.
bool SameNumber(double a, double b) {
  if (a == b) return true;
  // Without this, large counts would blur together: 16777216 and 16777217 differ by 1, while the
  // single-precision step there is 2.
  if (std::trunc(a) == a && std::trunc(b) == b) return false;
  const float larger = static_cast<float>(std::max(std::fabs(a), std::fabs(b)));
  // The step is the gap to the next float above the larger magnitude. A float 0.1 widened to
  // double is about 1.5e-9 away from a script's 0.1, inside the step of about 7.5e-9, so the two
  // match.
  const double step = static_cast<double>(std::nextafter(larger, std::numeric_limits<float>::infinity())) - larger;
  return std::fabs(a - b) <= step;
}

}  // namespace

bool CompareJson(const nlohmann::json& found, const std::string& op, const nlohmann::json& expected) {
  if (!IsOperator(op)) throw ScriptError(2, "unknown operator '" + op + "'");
  // Both sides become doubles, so 1 and 1.0 are equal. Only == and != use SameNumber's tolerance;
  // the ordering operators compare the exact doubles.
  if (found.is_number() && expected.is_number()) {
    double a = found.get<double>(), b = expected.get<double>();
    if (op == "==") return SameNumber(a, b);
    if (op == "!=") return !SameNumber(a, b);
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
  }
  if (op == "==") return found == expected;
  if (op == "!=") return found != expected;
  // Strings are ordered character by character, not by numeric value: "10" comes before "9".
  if (found.is_string() && expected.is_string()) {
    const auto& a = found.get_ref<const std::string&>();
    const auto& b = expected.get_ref<const std::string&>();
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
  }
  return false;  // ordering between other kinds never holds
}

// The handlers that capture `engine` keep a reference to it, so it must outlive their
// registration.
void RegisterCoreAutomation(Engine& engine) {
  Automation& a = engine.automation();

  a.AddCommand("frames", "frames N",
               [](const ScriptLine& line, ScriptRunner& r) { r.RunFrames(ParseCount(line, "frames N")); });
  a.AddCommand("wait", "wait SECONDS", [](const ScriptLine& line, ScriptRunner& r) {
    // Rounds up to whole frames: 0.02 s at 1/60 s a frame is 1.2, so 2 frames run. The small
    // subtraction absorbs division error; a quotient of 60.0000000000001 would otherwise cost a
    // 61st frame.
    const double frames = std::ceil(ParseSeconds(line, "wait SECONDS") / r.frameDt() - 1e-9);
    // Tested while still a double, because converting a value outside int's range is undefined.
    if (frames > std::numeric_limits<int>::max()) throw ScriptError(2, "usage: wait SECONDS");
    r.RunFrames(static_cast<int>(frames));
  });
  a.AddCommand("print", "print PATH", [&engine](const ScriptLine& line, ScriptRunner& r) {
    if (line.args.size() != 1) throw ScriptError(2, "usage: print PATH");
    r.out() << line.args[0] << " = " << engine.automation().Lookup(line.args[0]).dump() << std::endl;
  });
  a.AddCommand("dump", "dump", [&engine](const ScriptLine&, ScriptRunner& r) {
    r.out() << engine.automation().State().dump(2) << std::endl;
  });
  a.AddCommand("expect", "expect PATH OP VALUE", [&engine](const ScriptLine& line, ScriptRunner&) {
    // VALUE is everything after the operator, as a JSON literal (it may hold spaces).
    std::istringstream words(line.rest);
    // Read from the raw rest because `args` has lost its quotes: "a b" must reach the JSON parser
    // with them on to be a string.
    std::string path, op;
    words >> path >> op;
    std::string value;
    std::getline(words, value);
    size_t s = value.find_first_not_of(" \t");
    value = s == std::string::npos ? "" : value.substr(s);
    if (path.empty() || !IsOperator(op) || value.empty())
      throw ScriptError(2, "usage: expect PATH OP VALUE (OP one of == != < <= > >=)");
    // With exceptions off, bad text comes back as a discarded value, so the error can quote it.
    nlohmann::json expected = nlohmann::json::parse(value, nullptr, false);
    if (expected.is_discarded()) throw ScriptError(2, "expect: VALUE is not a JSON literal: " + value);
    nlohmann::json found = engine.automation().Lookup(path);
    if (!CompareJson(found, op, expected))
      throw ScriptError(1, "expect " + path + " " + op + " " + expected.dump() + " failed: found " + found.dump());
  });
  a.AddCommand("load", "load BUILD_INDEX", [&engine](const ScriptLine& line, ScriptRunner&) {
    int index = ParseCount(line, "load BUILD_INDEX");
    // ParseCount has already refused negatives, so only the upper bound is left to check.
    if (index >= static_cast<int>(engine.world().buildList().size()))
      throw ScriptError(2, "load: no scene with build index " + std::to_string(index));
    engine.world().RequestLoadScene(index);
  });

  a.AddState("scene", [&engine] {
    const Scene& s = engine.world().activeScene();
    return nlohmann::json{{"index", s.buildIndex}, {"name", s.name}};
  });
  a.AddState("time", [] {
    return nlohmann::json{{"frame", Time::frameCount},
                          {"time", Time::timeAsDouble},
                          {"unscaled", Time::unscaledTime},
                          {"scale", Time::timeScale},
                          {"realtime", Time::realtimeSinceStartup}};
  });
}

}  // namespace rl
