/*
 * Runs the start countdown each time the object is enabled: the lamps go dark, then a coroutine
 * plays lamp, sound and start keys in order of time. The start key swaps red for green, signals
 * the light and ends the sequence, so keys sorted after it never play.
 */
#include "game/track/start_light_animation.h"

#include "game/track/t_light.h"

#include <algorithm>

namespace rl::game {

namespace {

struct Key {
  float time;
  enum class Kind { Lamp, Sound, Start } kind;
  size_t lamp = 0;
};

}  // namespace

void StartLightAnimation::OnEnable() {
  for (Ref<GameObject>& lamp : redLamps)
    if (lamp) lamp->SetActive(false);
  if (greenLamp) greenLamp->SetActive(false);
  StartSequence(Play());
}

Sequence StartLightAnimation::Play() {
  std::vector<Key> keys;
  for (size_t i = 0; i < redLampTimes.size(); ++i) keys.push_back({redLampTimes[i], Key::Kind::Lamp, i});
  keys.push_back({countdownSoundTime, Key::Kind::Sound});
  keys.push_back({startSignalTime, Key::Kind::Start});
  // Stable, so keys with equal times keep the order they were pushed in: lamps, sound, then start.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });

  float now = 0.0f;
  for (const Key& key : keys) {
    // Key times count from the beginning, so only the gap is waited: 1, 2, 2 waits 1 s, 1 s, then
    // nothing.
    if (key.time > now) {
      co_await WaitForSeconds(key.time - now);
      now = key.time;
    }
    TLight* light = GetComponent<TLight>();
    switch (key.kind) {
      case Key::Kind::Lamp:
        if (key.lamp < redLamps.size() && redLamps[key.lamp]) redLamps[key.lamp]->SetActive(true);
        break;
      case Key::Kind::Sound:
        if (light) light->TrafficSoundPlay();
        break;
      case Key::Kind::Start:
        for (Ref<GameObject>& lamp : redLamps)
          if (lamp) lamp->SetActive(false);
        if (greenLamp) greenLamp->SetActive(true);
        // The start signal hides this object, which ends the countdown.
        if (light) eventScene ? light->CallHUDevent() : light->CallHUD();
        co_return;
    }
  }
}

}  // namespace rl::game
