/*
 * Spawns the coins at the prize and gives each two chained tweens: a burst to a random point, then
 * a flight to the counter that ends by destroying the coin.
 */
#include "game/results/coin_flight.h"

#include "platform/device/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace rl::game {

namespace {

Vector3 WorldPoint(RectTransform& rect) {
  rect.SyncPose();
  return rect.position();
}

// The setter holds a bare pointer, so the transform is also passed as the tween's target, tying
// the tween to the object it moves.
Tween& Move(Transform& transform, Vector3 to, float seconds) {
  Transform* moved = &transform;
  return Tweens::To<Vector3>(
      TweenTarget(moved), [moved] { return moved->position(); }, [moved](Vector3 p) { moved->SetPosition(p); }, to,
      seconds);
}

}  // namespace

void FlyCoins(const Template& coin, RectTransform* start, Ref<RectTransform> target, const AnimationCurve& burst,
              Transform& parent, int count) {
  if (!coin || !start) return;
  const Vector3 from = WorldPoint(*start);
  for (int i = 0; i < count; ++i) {
    GameObject* flyingCoin = Instantiate(coin, from, kIdentity, &parent);
    const Vector2 p = Random::insideUnitCircle();
    const float s = Random::Range(20.0f, 110.0f);
    // The point lies in the unit circle and s is at most 110, so a coin bursts at most 330 units
    // away: p (0.5, 0) with s 100 lands 150 to the left.
    const Vector3 out(from.x - p.x * s * 3.0f, from.y - p.y * s * 3.0f, 0.0f);
    Transform* flying = &flyingCoin->transform();
    Move(*flying, out, 1.0f).SetEase(burst).OnComplete([flying, target] {
      // The coin still lives here (a destroyed one's tween never completes); the counter may not.
      if (!target) {
        Object::Destroy(&flying->gameObject());
        return;
      }
      // The counter's position is read when the burst ends, not at launch, and the random time
      // staggers the arrivals.
      Move(*flying, WorldPoint(*target), Random::Range(0.2f, 0.5f)).OnComplete([flying] {
        Object::Destroy(&flying->gameObject());
      });
    });
  }
}

}  // namespace rl::game
