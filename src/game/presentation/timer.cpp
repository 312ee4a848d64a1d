#include "game/presentation/timer.h"

#include "platform/time/time.h"

namespace rl::game {

void Timer::Duration(float seconds) {
  if (running) return;
  totalSeconds = seconds;
  totalSecondsPublic = seconds;
}

void Timer::Run() {
  if (totalSeconds <= 0.0f) return;
  running = true;
  started = true;
  elapsedSeconds = 0.0f;
}

void Timer::Stop() {
  running = false;
  started = false;
}

void Timer::AddTime(float seconds) { totalSeconds += seconds; }

void Timer::Update() {
  if (!running) return;
  elapsedSeconds += Time::deltaTime;
  if (elapsedSeconds >= totalSeconds) running = false;
}

}  // namespace rl::game
