// The finish line templates: the "Finish" trigger with its confetti and their sound, and the
// prize zones after it, in the order and with the multipliers a winning car rolls over.
#include "game/content/finish_lines.h"

#include "game/race/level_holder.h"
#include "game/track/finish_xlines.h"
#include "game/track/track_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl::game {
namespace {

using FinishLines = testing::MainRace;

// Searches depth first and puts a parent ahead of its descendants, with siblings in child order.
// The prize zone test relies on that order when it pairs the k-th zone with the k-th multiplier.
// The root itself counts as a match if it carries the tag.
std::vector<GameObject*> Tagged(Transform& root, const std::string& tag) {
  std::vector<GameObject*> out;
  if (root.gameObject().CompareTag(tag)) out.push_back(&root.gameObject());
  for (Transform* child : root.children())
    for (GameObject* go : Tagged(*child, tag)) out.push_back(go);
  return out;
}

TEST_F(FinishLines, EachCountHasItsTemplateAtItsX) {
  struct Case {
    int opponents;
    const char* path;
    float x;
  };
  // The lanes' middle moves as opponents are added, so each template has its own x: 7.1 with the
  // player alone, down to -3.25 with three opponents.
  const Case cases[] = {{0, "FinishPrefabs/FinishLine0", 7.1f},
                        {1, "FinishPrefabs/FinishLine1", 3.95f},
                        {2, "FinishPrefabs/FinishLine2", 0.1f},
                        {3, "FinishPrefabs/FinishLine3", -3.25f}};
  for (const Case& c : cases) {
    auto place = LevelHolder::FinishLineFor(c.opponents);
    // The lookup returns an optional, which must hold a place before the lines below dereference
    // it.
    ASSERT_TRUE(place) << c.opponents;
    EXPECT_EQ(place->path, c.path);
    EXPECT_FLOAT_EQ(place->x, c.x);
    EXPECT_TRUE(Resources::LoadTemplate(c.path)) << c.path;
  }
  // The template for four opponents can be loaded by path, though FinishLineFor gives no place for
  // that count.
  EXPECT_TRUE(Resources::LoadTemplate("FinishPrefabs/FinishLine4"));
}

TEST_F(FinishLines, TheLineCarriesOneFinishTriggerWithSilentConfettiReadyToPop) {
  for (int n = 0; n <= 4; ++n) {
    const std::string path = "FinishPrefabs/FinishLine" + std::to_string(n);
    GameObject* line = Instantiate(*Resources::LoadTemplate(path), Vector3(0.0f), kIdentity);
    const std::vector<GameObject*> finish = Tagged(line->transform(), "Finish");
    ASSERT_EQ(finish.size(), 1u) << path;
    auto* trigger = finish[0]->GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr) << path;
    EXPECT_TRUE(trigger->isTrigger) << path;
    // The search starts at the trigger, not at the line's root, so confetti hung elsewhere under
    // the line would not be counted.
    const std::vector<GameObject*> confetti = Tagged(finish[0]->transform(), "Confetti");
    ASSERT_EQ(confetti.size(), 2u) << path;
    for (GameObject* cannon : confetti) {
      auto* system = cannon->GetComponent<ParticleSystem>();
      ASSERT_NE(system, nullptr) << path;
      EXPECT_FALSE(system->isPlaying()) << "waits for the winner " << path;
      auto* pop = cannon->GetComponent<AudioSource>();
      ASSERT_NE(pop, nullptr) << path;
      ASSERT_TRUE(pop->clip) << path;
      EXPECT_EQ(pop->clip->name, "Sounds/confetti");
      EXPECT_FALSE(pop->isPlaying()) << path;
    }
    Object::Destroy(line);
    Frames(1);
  }
}

TEST_F(FinishLines, PrizeZonesFollowTheLineWithRisingMultipliers) {
  GameObject* line = Instantiate(*Resources::LoadTemplate("FinishPrefabs/FinishLine2"), Vector3(0.0f), kIdentity);
  const float finishZ = Tagged(line->transform(), "Finish")[0]->transform().position().z;
  const std::vector<GameObject*> zones = Tagged(line->transform(), "FinishConfetti");
  // Equal sizes keep kPrizeMultipliers[k] in range in the loop below.
  ASSERT_EQ(zones.size(), kPrizeMultipliers.size());
  float lastEnd = finishZ;
  for (size_t k = 0; k < zones.size(); ++k) {
    auto* zone = zones[k]->GetComponent<FinishXlines>();
    ASSERT_NE(zone, nullptr) << k;
    EXPECT_EQ(zone->carpanMiktari, kPrizeMultipliers[k]);
    EXPECT_FALSE(zone->isTriggered);
    ASSERT_TRUE(zone->confetti1 && zone->confetti2) << k;
    EXPECT_FALSE(zone->confetti1->isPlaying());
    auto* trigger = zones[k]->GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    // Near edge of the box along the track: object position plus collider centre, less half the
    // depth. A zone at z 10 with centre 0 and depth 4 would begin at 8 and end at 12.
    const float begin = zones[k]->transform().position().z + trigger->center.z - trigger->size.z * 0.5f;
    EXPECT_GE(begin, lastEnd - 1e-3f) << "zone " << k << " starts after the one before";
    // The two-sided check fails on an overlap as well as on a gap of more than a millimetre. Zone
    // 0 is measured from the trigger's position, the later ones from the end carried over in
    // lastEnd.
    EXPECT_NEAR(begin, k == 0 ? finishZ + kFirstPrizeZoneM : lastEnd, 1e-3f) << "zones touch, no gap " << k;
    lastEnd = begin + trigger->size.z;
  }
  // The loop compares the zones with the same table, so a changed table could still pass there;
  // this pins its first value.
  EXPECT_EQ(kPrizeMultipliers.front(), 2);
}

}  // namespace
}  // namespace rl::game
