// LevelHolder: the track builder every track template carries. When the track starts it settles
// the opponent count, lays a road strip per car, places the finish line for that many lanes, sets
// the sky, fog and road surface of the level's theme, registers the finish with the race
// controller and has it fill the grid. Its per-slot opponent tuning arrays tune the opponents.
#pragma once

#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace rl::game {

class LevelHolder : public Component {
 public:
  /// Colour themes, one per sky material; the theme moves on every boss-level span.
  enum class SkyBoxColor {
    Yesil = 0,
    Mavi = 1,
    TanRengi = 2,
    Sarımtrak = 3,
    Mor = 4,
    YesilMor = 5,
    YesilPembe = 6,
    KanKirmizi = 7,
  };

  /// Final opponent count of this race (0 to 3).
  int enemyCount = 0;
  SkyBoxColor skyboxRenk = SkyBoxColor::Yesil;
  // Editor data.
  /// Fog colour of each theme.
  std::vector<Color> fogColorForLevel;
  int roadTextureIndex = 0;
  /// The road strips' shared material; its main texture follows the theme.
  std::shared_ptr<Material> textureMaterial;
  /// Two surfaces per theme (see RoadTextureChoices).
  std::vector<std::shared_ptr<Texture2D>> roadTextures = std::vector<std::shared_ptr<Texture2D>>(22);
  /// Sky of each theme.
  std::vector<std::shared_ptr<Material>> skyMat = std::vector<std::shared_ptr<Material>>(8);
  /// Per opponent slot: base engine torque, gear count, base gear speed, extra delay (s) before
  /// automatic shifts.
  std::vector<float> engineTorque;
  std::vector<int> numberOfGear;
  std::vector<float> speedOfGear;
  std::vector<float> delayTime;
  bool isRandom = false;
  /// One road strip.
  Template roadPrefab;
  /// Gives the y and z of the finish line, in metres along the track.
  Ref<Transform> finishPos;
  /// Theme index of this race.
  int skyBoxIndex = 0;

  /// Where the player's strip goes; opponents' strips sit this far below and behind their start.
  static constexpr Vector3 kPlayerRoadPos{0.0f, 0.0f, 0.6400001f};
  static constexpr Vector3 kOpponentRoadOffset{0.0f, -0.92f, -2.5f};

  void Start() override;

  void RoadSpawner();
  void FİnishLineSpawner();
  void ChangeSkyBoxColor();
  void MaterialStarter();

  /// Theme index of `level`: one theme per `bossLevelDensity` levels, wrapping after `themeCount`.
  static int ThemeOfLevel(int level, int bossLevelDensity, int themeCount);
  /// Opponents of a level from the level table's count: 1 on boss levels, else at most 3.
  static int EnemyCountOfLevel(int levelEnemyCount, bool bossLevel);
  /// The two entries of roadTextures a theme draws from; none for themes past the eighth.
  static std::optional<std::array<int, 2>> RoadTextureChoices(int theme);
  /// Finish-line template and its x for an opponent count; none for counts outside 0 to 3.
  struct FinishLinePlace {
    std::string_view path;
    float x;
  };
  static std::optional<FinishLinePlace> FinishLineFor(int enemyCount);
  /// Places the finish line `place` names under `track`, at its x and the y and z of `finishPos`,
  /// without rotation; nothing when the template is missing.
  static void PlaceFinishLine(Transform& track, const FinishLinePlace& place, const Transform& finishPos);
};

}  // namespace rl::game
