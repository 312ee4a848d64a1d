// The showroom's baked car models: corners the parts' triangles share are stored once.
#include "game/content/baked_car_models.h"
#include "game/core/game_manager.h"
#include "support/game_scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace rl::testing {
namespace {

using BakedModelTest = GameSceneTest;

// Walks through the baked mesh of each car and checks that its index buffer is sound: whole
// triangles, indices in range, no duplicate or unused vertex, and submeshes that tile the buffer
// without gaps.
TEST_F(BakedModelTest, EveryCarStoresEachDistinctCornerOnceAndEveryTriangleReachesOne) {
  for (int car = 0; car < game::kCarCount; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    const std::shared_ptr<Mesh> mesh = game::BakedCarModel(car);
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->indices.empty());
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    EXPECT_LT(mesh->vertices.size(), mesh->indices.size()) << "corners are shared";

    std::set<std::string> distinct;
    for (const Vertex& v : mesh->vertices) {
      // Vertices are compared byte for byte, so two corners count as the same only if every
      // attribute matches exactly.
      std::string bytes(sizeof(Vertex), '\0');
      std::memcpy(bytes.data(), &v, sizeof(Vertex));
      EXPECT_TRUE(distinct.insert(bytes).second) << "a corner stored twice";
    }
    std::vector<bool> used(mesh->vertices.size(), false);
    for (uint32_t i : mesh->indices) {
      // Has to stop the test, since the index is used on the vector in the next line.
      ASSERT_LT(i, mesh->vertices.size());
      used[i] = true;
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "a corner no triangle uses";

    // Each submesh must start where the previous one ended: after one of 300 indices from 0, the
    // next starts at 300.
    uint32_t covered = 0;
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
      EXPECT_EQ(mesh->subMesh(sub).firstIndex, covered);
      covered += mesh->subMesh(sub).indexCount;
    }
    EXPECT_EQ(covered, mesh->indices.size());
  }
}

}  // namespace
}  // namespace rl::testing
