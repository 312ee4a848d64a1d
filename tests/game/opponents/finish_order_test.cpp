// The finishing order: opponents recorded as they cross before the player, the rest ranked by
// distance when the player crosses (ties in placing order), and the result rows: each types out
// its name, the player's turns white on green for a win and on red otherwise.
#include "game/opponents/finish_order.h"

#include "game/vehicle/enemy.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl::game {
namespace {

// Runs the finishing order on four hidden rows and a few bare Enemy objects. Opponents who cross
// early go through FailPanelRankSort, then RecordPlayerFinish adds the player and fixes the
// distances, and RankingArrange appends the remaining field and fills the rows. That order of
// calls matters, because a place depends on what was recorded before it. Frames are run only where
// typing or destruction needs time to take effect.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

class Ranking : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (int k = 0; k < 4; ++k) {
      GameObject* row = GameObject::Create<RectTransform>("Rank" + std::to_string(k));
      // Grey and black differ from the colours given to the player's row, so a row that was left
      // alone can be told from one that was repainted.
      row->AddComponent<Image>()->color = kGrey;
      GameObject::Create<RectTransform>("Name", &row->transform())->AddComponent<Text>()->color = kBlack;
      // Rows start hidden, so an active row later proves that the ranking opened it.
      row->SetActive(false);
      rows.push_back(row);
    }
  }
  /// An opponent named `name` at z = `z` (m), still racing.
  Enemy& Racing(const std::string& name, float z) {
    // The order of calls is the placing order, which decides ties in distance.
    GameObject* car = GameObject::Create(name);
    car->transform().SetPosition(Vector3(0.0f, 0.0f, z));
    Enemy* enemy = car->AddComponent<Enemy>();
    enemy->myName = name;
    order.enemiesInLevel.push_back(enemy);
    return *enemy;
  }
  Text& Label(size_t k) { return *rows[k]->transform().GetChild(0)->gameObject().GetComponent<Text>(); }
  Image& Background(size_t k) { return *rows[k]->GetComponent<Image>(); }

  FinishOrder order;
  // Refs to the row objects, in the form RankingArrange takes them; index 0 is first place.
  std::vector<Ref<GameObject>> rows;
};

// 100 frames is about 1.67 s at 60 Hz, past the 1.5 s of typing, so the full name can be compared.
// The other three rows must stay hidden.
TEST_F(Ranking, RacingAloneShowsOnlyThePlayerOnAGreenRow) {
  order.RecordPlayerFinish("Racer");
  order.RankingArrange(rows);
  Frames(100);
  EXPECT_EQ(order.finishSıralaması, std::vector<std::string>{"Racer"});
  EXPECT_EQ(order.playerFinishIndex, 0);
  EXPECT_TRUE(rows[0]->activeSelf());
  EXPECT_EQ(Label(0).text, "Racer");
  EXPECT_EQ(Label(0).color, Color::White());
  EXPECT_EQ(Background(0).color, FinishOrder::kWinnerRowColor);
  for (size_t k = 1; k < 4; ++k) EXPECT_FALSE(rows[k]->activeSelf()) << "row " << k;
}

// Crossing beats distance: in the third case C stands at z = 0, behind everyone, yet comes first
// because it crossed before the player. Cars that have not crossed follow the player, farthest
// first.
TEST_F(Ranking, TheFieldRanksByWhoCrossedFirstThenByDistance) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, float>> field;  // placing order, z at the player's finish
    std::vector<std::string> crossedBefore;
    std::vector<std::string> expected;
    int playerIndex;
  } cases[] = {
      {"the player wins", {{"A", 50.0f}, {"B", 80.0f}, {"C", 65.0f}}, {}, {"Racer", "B", "C", "A"}, 0},
      {"a tie goes to the car placed first",
       {{"A", 50.0f}, {"B", 80.0f}, {"C", 80.0f}},
       {},
       {"Racer", "B", "C", "A"},
       0},
      {"one crossed before the player", {{"A", 50.0f}, {"B", 80.0f}, {"C", 0.0f}}, {"C"}, {"C", "Racer", "B", "A"}, 1},
      {"all crossed before", {{"A", 0.0f}, {"B", 0.0f}}, {"B", "A"}, {"B", "A", "Racer"}, 2},
  };
  for (const Case& c : cases) {
    order = FinishOrder{};
    // Kept separately because RankingArrange empties enemiesInLevel, and the cars still have to be
    // destroyed afterwards.
    std::vector<Enemy*> cars;
    for (const auto& [name, z] : c.field) cars.push_back(&Racing(name, z));
    // The outer loop runs over the crossings, so cars are reported in crossing order and not in
    // placing order; the last case needs B before A.
    for (const std::string& name : c.crossedBefore)
      for (Enemy* e : cars)
        if (e->myName == name) order.FailPanelRankSort(*e);
    order.RecordPlayerFinish("Racer");
    order.isPlayerFinishLine = true;
    order.RankingArrange(rows);
    EXPECT_EQ(order.finishSıralaması, c.expected) << c.what;
    EXPECT_EQ(order.playerFinishIndex, c.playerIndex) << c.what;
    EXPECT_TRUE(order.enemiesInLevel.empty()) << c.what;
    EXPECT_TRUE(order.tempListFloat.empty()) << c.what;
    for (Enemy* e : cars) Object::Destroy(&e->gameObject());
    // One frame lets the destruction take effect before the next case places its own cars.
    Frames(1);
  }
}

// Distances count as they stood when the player crossed, 95 for B and 90 for A. A's later jump to
// 400 and its own crossing must not move it ahead of B.
TEST_F(Ranking, AnOpponentCrossingAfterThePlayerKeepsThePlaceItsDistanceGave) {
  Enemy& a = Racing("A", 90.0f);
  Racing("B", 95.0f);
  order.RecordPlayerFinish("Racer");
  order.isPlayerFinishLine = true;
  a.transform().SetPosition(Vector3(0.0f, 0.0f, 400.0f));
  order.FailPanelRankSort(a);
  // With isPlayerFinishLine set, the late crossing adds no name; A enters the list only when the
  // ranking is arranged.
  EXPECT_EQ(order.finishSıralaması, std::vector<std::string>{"Racer"});
  order.RankingArrange(rows);
  EXPECT_EQ(order.finishSıralaması, (std::vector<std::string>{"Racer", "B", "A"}));
}

// Ayla crossed first, so the player is second and gets the losing colour, while Bora fills the
// third row by distance.
TEST_F(Ranking, RowsTypeTheirNamesAndOnlyThePlayersRowChangesColour) {
  Enemy& a = Racing("Ayla", 10.0f);
  Racing("Bora", 20.0f);
  order.FailPanelRankSort(a);
  order.RecordPlayerFinish("Racer");
  order.RankingArrange(rows);
  Frames(45);  // 0.75 s of the 1.5 s typing
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_TRUE(rows[k]->activeSelf());
    EXPECT_LT(Label(k).text.size(), order.finishSıralaması[k].size()) << "row " << k;
  }
  EXPECT_FALSE(rows[3]->activeSelf());
  // 95 frames in all, about 1.58 s, is just past the end of the typing.
  Frames(50);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(Label(k).text, order.finishSıralaması[k]);
  EXPECT_EQ(Label(1).color, Color::White());
  EXPECT_EQ(Background(1).color, FinishOrder::kLoserRowColor);
  for (size_t k : {0u, 2u}) {
    EXPECT_EQ(Label(k).color, kBlack) << "row " << k;
    EXPECT_EQ(Background(k).color, kGrey) << "row " << k;
  }
}

// Place 0 is the winner's green; places 1 to 3 share one red, with no shading between them.
TEST_F(Ranking, RowColoursByPlace) {
  EXPECT_EQ(FinishOrder::RowColor(0), (Color{0.51f, 0.88f, 0.18f, 1.0f}));
  for (int place : {1, 2, 3}) EXPECT_EQ(FinishOrder::RowColor(place), (Color{1.0f, 0.26f, 0.31f, 1.0f}));
}

// Five racers meet four rows. The equal distances keep placing order, giving Racer, A, B, C, D, so
// the last row shows C and D stays in the list without a row.
TEST_F(Ranking, MoreRacersThanRowsFillTheRowsThereAre) {
  for (const char* name : {"A", "B", "C", "D"}) Racing(name, 1.0f);
  order.RecordPlayerFinish("Racer");
  order.RankingArrange(rows);
  Frames(100);
  EXPECT_EQ(order.finishSıralaması.size(), 5u);
  EXPECT_EQ(Label(3).text, "C");
}

// The destroyed car was far ahead at z = 300, but it no longer has a position or a name to read.
// Its entry still takes a place, the last one, with an empty name.
TEST_F(Ranking, ACarGoneBeforeThePlayerFinishedRanksLast) {
  Enemy& gone = Racing("Gone", 300.0f);
  Racing("B", 20.0f);
  Object::Destroy(&gone.gameObject());
  Frames(1);
  order.RecordPlayerFinish("Racer");
  order.RankingArrange(rows);
  EXPECT_EQ(order.finishSıralaması, (std::vector<std::string>{"Racer", "B", ""}));
}

}  // namespace
}  // namespace rl::game
