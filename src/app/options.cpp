/*
 * Turns the command line into a ParsedOptions, and holds the usage and version texts that main
 * prints. ParseOptions walks the arguments once, left to right, and stops at the first bad one
 * with a message in error. A caller has to look at error before the other fields, which may be
 * half filled by then. AutoplayPlanOf later turns the stored autoplay settings and seed into the
 * driver's plan.
 */
#include "app/options.h"

#include "game/autoplay/autoplay.h"
#include "platform/device/local_clock.h"

#include <charconv>
#include <cmath>

namespace rl::app {

game::AutoplayPlan AutoplayPlanOf(const LaunchOptions& options) {
  game::AutoplayPlan plan;
  // ParseOptions has already refused an unknown name from the command line; other text that names
  // no strategy falls back to Never instead of failing.
  plan.strategy = game::ParseAutoplayStrategy(options.autoplayStrategy).value_or(game::AutoplayStrategy::Never);
  plan.adProbability = options.autoplayAds;
  // A run without --seed gets the same plan seed as --seed 0.
  plan.seed = options.seed.value_or(0);
  return plan;
}

// The parser does not use this text: an option added to ParseOptions shows in --help only once it
// is written here too.
std::string UsageText() {
  return R"(usage: redline [options]

Redline, a one-finger drag race: shift at the right engine speed.

  --headless            run without a window (fixed frame time, silent audio)
  --script FILE         drive a headless run from an automation script
  --autoplay            a driver that taps to play and shifts well
  --autoplay-strategy NAME
                        the driver also buys between races: engine-first, cheapest-first,
                        save-for-transmission or never (the default)
  --autoplay-ads P      the driver watches an offered rewarded video with chance P (0 to 1)
  --frames N            run N frames, then exit (with --screenshot: take it then)
  --screenshot FILE     write a PNG of the window after --frames N frames
  --demo                show the renderer's demo scene instead of the game (windowed)
  --profile DIR         data directory (default $XDG_DATA_HOME/redline or ~/.local/share/redline)
  --remote-config FILE  remote tuning values as a JSON object of key -> value
  --lang CODE           language (default: the system locale)
  --seed N              seed of the random numbers
  --ads RESULT          outcome of rewarded videos: finished, skipped, failed or unavailable
  --frame-dt S          frame time of headless runs in seconds (default 1/60)
  --window WxH          open the window at W x H (default: the largest portrait window that
                        fits the display, or where it was last time)
  --version             the game's version
  --now "YYYY-MM-DD HH:MM:SS"
                        start the game's local clock at this date and time (it runs on from
                        there); without it the game reads the device clock
  --help                this text

  redline balance ...   the balance lab: many headless races and careers on every core, as CSV,
                        JSON and charts (redline balance --help)

Keys: Space or Return taps the screen's main button (never one that plays an advertisement),
Up/W and Down/S shift one gear, Escape opens and closes the settings; F11 or Alt+Return
switches fullscreen.

Script commands (one a line, # starts a comment):
  frames N | wait S | print PATH | expect PATH OP VALUE | dump | load N
  and those the game's subsystems add (tap, down, up, enter, drag, type, key, ads, remote, pref,
  screenshot).
  key NAME              the key NAME is pressed: space, return, escape, up, down, w or s
  ads RESULT            rewarded videos from now on end finished, skipped, failed, or there
                        are none (unavailable); ads next RESULT: the next video only
  ads interstitial ready|unavailable | ads latency S | ads duration S
                        interstitial fill, seconds to load and to play an advertisement
  ads skip | ads click [banner]
                        the viewer skips or taps the advertisement on screen (or the banner)
  clock set "YYYY-MM-DD HH:MM:SS" | clock advance SECONDS
                        put the game's local clock on a date, or move it (back when negative);
                        the state's clock.now shows it
Numbers in the state print in the shortest text that reads back to their single-precision value
(1.2, not 1.2000000476837158). In expect, == and != compare whole numbers exactly and any other
number within one single-precision step.
Exit status: 0 the script ran to its end, 1 an expect failed, 2 a bad script or option.
)";
}

std::string VersionText() {
  return std::string("redline ") + REDLINE_VERSION + "\n";
}

namespace {
// True only when the whole text is one integer that fits: from_chars skips no spaces and takes no
// plus sign, an overflow sets ec, and the end check refuses "12x".
bool ParseInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
// stod throws on text without a number and on overflow; both become false here. It stops quietly
// at the first character it cannot use, so "0.5s" gives used 3 against size 4 and is refused.
bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    // stod also reads "nan", which would pass the callers' range checks, since d < 0 and d > 1 are
    // both false for it.
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}
}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions p;
  LaunchOptions& o = p.launch;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves i onto it, so that the loop's own step passes
    // it. The value is not inspected: in `--script --headless` the script path becomes
    // "--headless" and the flag is not set.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        p.error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      p.help = true;
    } else if (a == "--version") {
      p.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay-strategy") {
      if (!value(o.autoplayStrategy)) return p;
      // Parsed here only to refuse a bad name early; the text is kept, and AutoplayPlanOf parses
      // it again.
      if (!game::ParseAutoplayStrategy(o.autoplayStrategy)) {
        p.error = "--autoplay-strategy takes " + game::AutoplayStrategyNames() + ", not '" + o.autoplayStrategy + "'";
        return p;
      }
    } else if (a == "--autoplay-ads") {
      double d = 0;
      if (!value(v)) return p;
      if (!ParseDouble(v, d) || d < 0.0 || d > 1.0) {
        p.error = "--autoplay-ads takes a chance from 0 to 1, not '" + v + "'";
        return p;
      }
      o.autoplayAds = d;
    } else if (a == "--script") {
      if (!value(o.scriptPath)) return p;
    } else if (a == "--profile") {
      if (!value(o.profileDir)) return p;
    } else if (a == "--remote-config") {
      if (!value(o.remoteConfigPath)) return p;
    } else if (a == "--lang") {
      if (!value(o.language)) return p;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return p;
    } else if (a == "--now") {
      if (!value(o.now)) return p;
      // Only a check: o.now keeps the text, not the parsed moment.
      if (!ParseSortable(o.now)) {
        p.error = "--now takes a date and time of the form \"2026-06-01 10:00:00\", not '" + o.now + "'";
        return p;
      }
    } else if (a == "--ads") {
      if (!value(o.adsResult)) return p;
      if (o.adsResult != "finished" && o.adsResult != "skipped" && o.adsResult != "failed" &&
          o.adsResult != "unavailable") {
        p.error = "--ads takes finished, skipped, failed or unavailable, not '" + o.adsResult + "'";
        return p;
      }
    } else if (a == "--seed") {
      long long n = 0;
      if (!value(v)) return p;
      if (!ParseInt(v, n) || n < 0) {
        p.error = "--seed takes a non-negative integer, not '" + v + "'";
        return p;
      }
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--frames") {
      long long n = 0;
      if (!value(v)) return p;
      // Zero is a valid count, but the runs read a negative one as no count given, so it is
      // refused. The range is tested before the cast to int.
      if (!ParseInt(v, n) || n < 0 || n > LaunchOptions::kMaxFrames) {
        p.error =
            "--frames takes a frame count from 0 to " + std::to_string(LaunchOptions::kMaxFrames) + ", not '" + v + "'";
        return p;
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--window") {
      if (!value(v)) return p;
      const size_t x = v.find('x');
      long long w = 0, h = 0;
      // For 720x1280, x is 3, w 720 and h 1280. The npos test comes first because npos + 1 wraps
      // to 0, which would make the second half the whole text. A second x, as in 720x1280x2, stays
      // in the height and fails ParseInt.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 120 ||
          h < 120 || w > 16384 || h > 16384) {
        p.error = "--window takes a size WxH between 120 and 16384, not '" + v + "'";
        return p;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else if (a == "--frame-dt") {
      double d = 0;
      if (!value(v)) return p;
      // RunHeadless divides its time limits by this value, so it must stay above zero. The message
      // below spells out the bounds, so a change of the constants needs one there too.
      if (!ParseDouble(v, d) || d < LaunchOptions::kMinFrameDt || d > LaunchOptions::kMaxFrameDt) {
        p.error = "--frame-dt takes seconds from 0.0001 to 1, not '" + v + "'";
        return p;
      }
      o.frameDt = d;
    } else {
      p.error = "unknown option '" + a + "' (see --help)";
      return p;
    }
  }
  // Tested after the loop because the two options can come in either order.
  if (o.headless && !o.screenshotPath.empty())
    p.error = "--screenshot needs a window: run without --headless (under xvfb-run where there is no display)";
  return p;
}

}  // namespace rl::app
