// The `screenshot FILE` script command: a PNG of the last drawn frame.
#pragma once

namespace rl {

class Engine;
class GlRenderer;

/// Adds `screenshot FILE` to `engine`'s scripts. Without a renderer (headless runs) the command is
/// a bad script line that says a window is needed, never a silent success.
void RegisterScreenshotCommand(Engine& engine, const GlRenderer* renderer);

}  // namespace rl
