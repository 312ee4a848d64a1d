/*
 * Polls the gantry's lamps every frame and copies their state to the screen lamps and caption,
 * keeping one piece of state of its own: when "GO!" first appeared.
 */
#include "game/track/start_light_board.h"

#include "game/track/start_light_animation.h"
#include "platform/time/time.h"

#include <string>

namespace rl::game {

void StartLightBoard::Update() {
  const StartLightAnimation* gantry = light.get();
  if (!board || !gantry) return;
  const bool counting = gantry->gameObject().activeInHierarchy();
  const bool green = gantry->greenLamp && gantry->greenLamp->activeSelf();
  size_t lit = 0;
  for (const Ref<GameObject>& lamp : gantry->redLamps)
    if (lamp && lamp->activeSelf()) ++lit;

  bool shown = counting && lit > 0;
  // Steps left, counting the green one: with three red lamps, 1 lit gives "3" and 3 lit give "1".
  std::string caption = shown ? std::to_string(gantry->redLamps.size() + 1 - lit) : "";
  if (!counting && green) {
    const double now = static_cast<double>(Time::unscaledTime);
    // Latched on the first frame that finds the light hidden and green lit; -1 means not yet.
    if (goSince_ < 0.0) goSince_ = now;
    shown = now - goSince_ < goSeconds;
    caption = kGo;
  }
  if (board->activeSelf() != shown) board->SetActive(shown);
  if (!shown) return;
  const size_t reds = lamps.empty() ? 0 : lamps.size() - 1;
  for (size_t i = 0; i < lamps.size(); ++i) {
    if (!lamps[i]) continue;
    const bool on = i < reds ? (!green && i < lit) : green;
    lamps[i]->color = on ? (i < reds ? redOn : greenOn) : off;
  }
  if (countdown) countdown->text = caption;
  if (countdownShadow) countdownShadow->text = caption;
}

}  // namespace rl::game
