/*
 * Connects the script command to WritePng and reports each failure it detects as a ScriptError
 * with code 2. The command keeps the bare `renderer` pointer and uses it when the script line
 * runs, so the renderer must still exist then.
 */
#include "platform/render/screenshot_command.h"

#include "platform/app/automation.h"
#include "platform/app/engine.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/png.h"

namespace rl {

void RegisterScreenshotCommand(Engine& engine, const GlRenderer* renderer) {
  engine.automation().AddCommand("screenshot", "screenshot FILE", [renderer](const ScriptLine& line, ScriptRunner&) {
    if (line.args.size() != 1) throw ScriptError(2, "screenshot takes one file name");
    if (!renderer)
      throw ScriptError(2,
                        "screenshot needs a window: run without --headless (under xvfb-run where there is no display)");
    std::string error;
    if (!WritePng(line.args[0], renderer->ReadPixels(), error)) throw ScriptError(2, "screenshot: " + error);
  });
}

}  // namespace rl
