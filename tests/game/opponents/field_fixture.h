// Small opponent and progress-bar templates, lane start points and a race screen's top bar.
#pragma once

#include "game/opponents/opponent_field.h"
#include "game/vehicle/enemy.h"
#include "platform/device/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace rl::game::testing {

/// An opponent car as the templates build it: the root, its body "look" carrying the Enemy, and the
/// name label two levels under the body's name canvas.
inline Template OpponentTemplate(std::string look) {
  // The name is captured by value because the template runs later, after the parameter is gone.
  return [look] {
    GameObject* root = GameObject::Create("Car");
    GameObject* body = GameObject::Create(look, &root->transform());
    GameObject* canvas = GameObject::Create<RectTransform>("NameCanvas", &body->transform());
    GameObject* holder = GameObject::Create<RectTransform>("Holder", &canvas->transform());
    GameObject::Create<RectTransform>("Label", &holder->transform())->AddComponent<Text>();
    // The Enemy sits on the body, not the root, so Placed looks for it on the car's first child.
    body->AddComponent<Enemy>()->nameCanvas = canvas;
    return root;
  };
}

/// The body's look (which template the car came from).
inline std::string LookOf(const Enemy& enemy) {
  // Each template names its body differently, so the object's name is enough to tell which one was
  // picked.
  return enemy.gameObject().name;
}
// Follows canvas, holder, label by first child, so it depends on the nesting built in
// OpponentTemplate.
inline std::string LabelOf(const Enemy& enemy) {
  return enemy.nameCanvas->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<Text>()->text;
}

// Gives a test a field with three lanes, four ordinary looks, three bosses and five names, ready
// for placing opponents.
class FieldTest : public rl::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed makes the random choices the same on each run.
    Random::InitState(1234);
    // The marker image must stay the first child of the bar's first child, since MarkerColor
    // reaches it by that path. It starts white, so a colour given to it later can be seen.
    Resources::RegisterTemplate(OpponentField::kProgressBarPath, [] {
      GameObject* bar = GameObject::Create<RectTransform>("SliderArea");
      bar->AddComponent<Slider>();
      GameObject* area = GameObject::Create<RectTransform>("Handle Slide Area", &bar->transform());
      GameObject::Create<RectTransform>("Marker", &area->transform())->AddComponent<Image>()->color = Color::White();
      return bar;
    });
    upperPanel = &GameObject::Create<RectTransform>("upperPanel")->transform();
    for (int i = 0; i < 3; ++i) {
      GameObject* start = GameObject::Create("EnemyPos" + std::to_string(i));
      // The lanes start at x = -4, -8 and -12, all at the same height and at z = 0.
      start->transform().SetPosition(Vector3(-4.0f * static_cast<float>(i + 1), 0.92f, 0.0f));
      field.enemiesPos.push_back(&start->transform());
    }
    field.enemyPrefabs = {OpponentTemplate("Ordinary0"), OpponentTemplate("Ordinary1"), OpponentTemplate("Ordinary2"),
                          OpponentTemplate("Ordinary3")};
    field.bossPrefabs = {OpponentTemplate("Boss0"), OpponentTemplate("Boss1"), OpponentTemplate("Boss2")};
    field.namesList = {"Ayla", "Bora", "Cem", "Deniz", "Ece"};
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Templates are registered through static calls, so they are cleared here to keep them out of
    // the next test.
    Resources::Clear();
  }

  /// The placed opponents' Enemy components, by lane.
  std::vector<Enemy*> Placed() const {
    // Lanes whose car is empty or destroyed are skipped, so after a gap an index in the result no
    // longer equals the lane number.
    std::vector<Enemy*> out;
    for (const Ref<GameObject>& car : field.enemyInScene)
      if (car) out.push_back(car->transform().GetChild(0)->gameObject().GetComponent<Enemy>());
    return out;
  }
  static Color MarkerColor(const GameObject& bar) {
    return bar.transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<Image>()->color;
  }

  OpponentField field;
  // Points into the scene and is not owned by the fixture; it is valid after SetUp, as long as the
  // panel object lives.
  Transform* upperPanel = nullptr;
  ScopedPreferenceStore prefs_;
};

}  // namespace rl::game::testing
