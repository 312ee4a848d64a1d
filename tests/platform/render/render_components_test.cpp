// What the renderer's components keep without drawing: headless runs read the same state.
#include "platform/render/generated_sprites.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_presets.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace rl {
namespace {

using testing::EngineTest;

// Checks the state that particle systems, trails, materials, meshes and generated art keep,
// without a window or a pixel read back. The component tests build game objects on the engine
// fixture, step time with Frames and read counts, flags and colours from the component itself.
// Frames are a sixtieth of a second long, so the expected numbers follow from rate, lifetime and
// frame count. The mesh and art tests need no engine: they call the builders directly, or register
// the generated assets and then load them by name.
class ParticleSystemTest : public EngineTest {
 protected:
  // Makes a system that plays without a call to Play. The ten-second lifetime outlasts the short
  // tests, so a count there is the number emitted, and zero randomness keeps it predictable. Tests
  // that need deaths or bursts change these values afterwards.
  ParticleSystem& System(const std::string& name = "Smoke", Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 10.0f;
    ps->main.randomness = 0.0f;
    ps->emission.rateOverTime = 30.0f;
    return *ps;
  }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlaying) {
  ParticleSystem& ps = System();
  Frames(60);
  EXPECT_TRUE(ps.isPlaying());
  // 60 frames make one second, at 30 particles a second; the margin of one allows for rounding at
  // the last frame.
  EXPECT_NEAR(ps.particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButParticlesLiveOut) {
  ParticleSystem& ps = System();
  // Half a second is 30 frames, so the 41 frames run after Stop outlast even the youngest
  // particle. Only then does isStopped turn true: it needs both the end of emission and an empty
  // system.
  ps.main.startLifetime = 0.5f;
  Frames(30);
  ps.Stop();
  int inFlight = ps.particleCount();
  EXPECT_GT(inFlight, 0);
  Frames(1);
  EXPECT_LE(ps.particleCount(), inFlight);
  EXPECT_FALSE(ps.isStopped());
  Frames(40);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleSystemTest, EmissionSwitchOffKeepsPlayingWithoutNewParticles) {
  ParticleSystem& ps = System();
  ps.emission.enabled = false;
  Frames(30);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
  ParticleSystem& parent = System("Explosion");
  ParticleSystem& child = System("Sparks", &parent.transform());
  // Stopped by itself first, so that the later isPlaying can only come from the parent's Play
  // reaching down the transform tree.
  child.Stop();
  parent.Stop();
  parent.Play();
  EXPECT_TRUE(child.isPlaying());
  parent.Stop();
  EXPECT_FALSE(child.isPlaying());
  // Passing false starts the parent alone; the child stays as the last Stop left it.
  parent.Play(false);
  EXPECT_FALSE(child.isPlaying());
}

TEST_F(ParticleSystemTest, OneCycleWithABurstEndsAfterItsDuration) {
  ParticleSystem& ps = System();
  // The helper's system is already playing, so it is stopped before the changes, and Play then
  // begins a fresh cycle with them.
  ps.Stop();
  ps.main.loop = false;
  ps.main.duration = 0.5f;
  ps.emission.rateOverTime = 0.0f;
  ps.emission.burstCount = 25;
  ps.Play();
  Frames(1);
  EXPECT_EQ(ps.particleCount(), 25);
  Frames(40);
  EXPECT_FALSE(ps.isPlaying());
  // The 41 frames run past the 0.5 second cycle, but the particles live ten seconds. A second
  // burst would therefore show as 50.
  EXPECT_EQ(ps.particleCount(), 25) << "the burst fires once per cycle";
}

TEST_F(ParticleSystemTest, ColourAndSizeBlendOverEachLife) {
  ParticleSystem& ps = System();
  ps.main.startColor = {1, 0, 0, 1};
  ps.main.endColor = {0, 0, 1, 0};
  ps.main.endSizeMultiplier = 3.0f;
  ps.Emit(1);
  // This is a copy, so setting its age and size leaves the system alone. At half its life red goes
  // from 1 to 0.5, alpha from 1 to 0.5, and the size factor is halfway from 1 to 3, giving 2.
  ParticleSystem::Particle p = ps.particles().back();
  p.age = p.lifetime * 0.5f;
  p.size = 1.0f;
  Color mid = ps.ColorAt(p);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
  EXPECT_FLOAT_EQ(ps.SizeAt(p), 2.0f);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
  ParticleSystem& ps = System();
  ps.main.maxParticles = 10;
  ps.Emit(50);
  EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(ParticleSystemTest, PresetsShowSomethingAndOneShotEffectsEnd) {
  struct Case {
    const char* name;
    void (*apply)(ParticleSystem&);
    bool oneShot;
  };
  const Case cases[] = {{"exhaust puffs", particles::ExhaustPuffs, false},
                        {"tyre smoke", particles::TyreSmoke, false},
                        {"flame", particles::Flame, false},
                        {"sparkles", particles::Sparkles, false},
                        {"confetti", particles::Confetti, true},
                        {"explosion", particles::Explosion, true}};
  for (const Case& c : cases) {
    ParticleSystem& ps = System(c.name);
    ps.Stop();
    // Removes what the helper's default settings may have emitted, so the counts below belong to
    // the preset.
    ps.Clear();
    c.apply(ps);
    ps.Play();
    Frames(30);
    EXPECT_GT(ps.particleCount(), 0) << c.name;
    // With the first 30 frames this makes 5.5 seconds, by which time the one-shot effects must
    // have ended and their last particles died.
    Frames(300);
    EXPECT_EQ(ps.isPlaying(), !c.oneShot) << c.name;
    if (c.oneShot) {
      EXPECT_EQ(ps.particleCount(), 0) << c.name << " leaves nothing behind";
    }
    Object::Destroy(&ps.gameObject());
  }
}

TEST_F(ParticleSystemTest, PaletteParticlesKeepTheirHueAndFade) {
  ParticleSystem& ps = System();
  particles::Confetti(ps);
  ps.Stop();
  ps.Play();
  Frames(1);
  ASSERT_GT(ps.particleCount(), 0);
  std::set<std::tuple<float, float, float>> hues;
  for (const auto& p : ps.particles()) {
    Color c = ps.ColorAt(p);
    hues.insert({c.r, c.g, c.b});
    // The colours are compared exactly: a palette particle must keep its entry's red, green and
    // blue, and only its alpha may change with age.
    EXPECT_NE(std::find_if(ps.main.palette.begin(), ps.main.palette.end(),
                           [&](const Color& k) { return k.r == c.r && k.g == c.g && k.b == c.b; }),
              ps.main.palette.end());
  }
  EXPECT_GT(hues.size(), 2u);
  ParticleSystem::Particle old = ps.particles().front();
  old.age = old.lifetime;
  EXPECT_FLOAT_EQ(ps.ColorAt(old).a, 0.0f);
  EXPECT_EQ(ps.ColorAt(old).r, ps.ColorAt(ps.particles().front()).r);
}

class TrailRendererTest : public EngineTest {};

TEST_F(TrailRendererTest, LaysPointsAsItMovesAndDropsOldOnes) {
  GameObject* car = GameObject::Create("Car");
  auto* trail = car->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.45f;
  for (int i = 0; i < 10; ++i) {
    car->transform().localPosition.z += 0.1f;  // half a metre every five frames
    Frames(1);
  }
  // Steps of 0.1 reach 0.4 after four frames, short of the 0.45 minimum, and 0.5 after five. Ten
  // frames therefore leave two points, both younger than the half second they are kept.
  EXPECT_EQ(trail->positionCount(), 2);
  trail->emitting = false;
  Frames(5);
  EXPECT_EQ(trail->positionCount(), 2) << "a switched-off trail still shows what it laid";
  // Points go on ageing while emission is off, and 40 frames are longer than the 0.5 seconds of
  // trail time.
  Frames(40);
  EXPECT_EQ(trail->positionCount(), 0);
}

class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, OwnMaterialIsCopiedOnceAndLeavesTheSharedOneAlone) {
  auto shared = std::make_shared<Material>(ShaderKind::Lit, Color::Red());
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  MeshRenderer* ra = AddMesh(*a, Mesh::Box(), shared);
  MeshRenderer* rb = AddMesh(*b, Mesh::Box(), shared);

  // The first call gives this renderer its own copy, and later calls return the same one. The
  // checks on the other renderer use sharedMaterial, which hands back the shared object itself.
  Material* own = ra->material();
  own->SetColor(Color::Green());
  EXPECT_EQ(ra->material(), own);
  EXPECT_EQ(shared->color(), Color::Red());
  EXPECT_EQ(rb->sharedMaterial(), shared);

  shared->SetColor(Color::Yellow());
  EXPECT_EQ(rb->sharedMaterial()->color(), Color::Yellow()) << "shared materials change together";
  EXPECT_EQ(ra->material()->color(), Color::Green());
}

TEST_F(MaterialTest, PropertiesByNameWithDefaults) {
  Material m(ShaderKind::Unlit);
  EXPECT_FALSE(m.HasProperty("_Outline"));
  EXPECT_EQ(m.GetFloat("_Outline"), 0.0f);
  EXPECT_EQ(m.GetColor("_Tint"), Color::White());
  m.SetFloat("_Outline", 0.4f);
  EXPECT_TRUE(m.HasProperty("_Outline"));
  EXPECT_FALSE(m.transparent());
  m.SetColor(Color(1, 1, 1, 0.5f));
  // Transparency follows the alpha of the main colour; nothing else was set to ask for it.
  EXPECT_TRUE(m.transparent());
}

// Every face's normal points away from the shape's centre, so the sun lights the outside.
TEST(MeshTest, BuiltShapesFaceOutwards) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
  };
  const Case cases[] = {{"box", Mesh::Box({2, 1, 4})},
                        {"wedge", Mesh::Wedge({2, 1, 4}, 0.5f)},
                        {"cylinder", Mesh::Cylinder(0.5f, 0.3f, 12)}};
  for (const Case& c : cases) {
    const Mesh& m = *c.mesh;
    // The loop reads three indices at a time, so a leftover one or two would take it past the end.
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      Vector3 centroid = (m.vertices[m.indices[i]].position + m.vertices[m.indices[i + 1]].position +
                          m.vertices[m.indices[i + 2]].position) /
                         3.0f;
      const Vector3 n = m.vertices[m.indices[i]].normal;
      // The shapes surround the origin, so a triangle's centroid is also the direction from the
      // centre out to it, and a normal that agrees with it faces outwards.
      EXPECT_GT(glm::dot(centroid, n), 0.0f) << c.name << " triangle " << i / 3;
      // Clockwise seen from outside, or the renderer would drop it as a back face.
      Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
              d = m.vertices[m.indices[i + 2]].position;
      EXPECT_LT(glm::dot(glm::cross(b - a, d - a), n), 0.0f)
          << c.name << " triangle " << i / 3 << " winds anticlockwise";
    }
  }
  auto quad = Mesh::Quad();
  EXPECT_EQ(quad->vertices[0].normal, Vector3(0, 1, 0));
  Vector3 a = quad->vertices[quad->indices[0]].position, b = quad->vertices[quad->indices[1]].position,
          d = quad->vertices[quad->indices[2]].position;
  EXPECT_LT(glm::cross(b - a, d - a).y, 0.0f) << "the quad faces up";
}

TEST(MeshTest, AppendedPartsBecomeSubMeshesInOrder) {
  auto body = Mesh::Box();
  EXPECT_EQ(body->subMeshCount(), 1);
  body->AppendSubMesh(*Mesh::Box({0.2f, 0.2f, 0.2f}), {0, 1, 0});
  ASSERT_EQ(body->subMeshCount(), 2);
  // A box has six faces of two triangles, which makes 36 indices.
  EXPECT_EQ(body->subMesh(0).indexCount, 36u);
  EXPECT_EQ(body->subMesh(1).firstIndex, 36u);
  EXPECT_EQ(body->subMesh(1).indexCount, 36u);
  // Index 36 is the first of the small box, whose corners lie at 0.9 or 1.1 after the shift by
  // one. An index not moved past the body's own vertices would pick a body corner instead.
  EXPECT_NEAR(body->vertices[body->indices[36]].position.y, 1.0f, 0.11f);
}

TEST(GeneratedArtTest, EverySpriteHasItsPixelsUnderItsName) {
  RegisterGeneratedSprites();
  for (const std::string& name : GeneratedSpriteNames()) {
    Sprite s = Sprite::Load(name);
    ASSERT_TRUE(s) << name;
    auto t = Resources::Load<Texture2D>(name);
    ASSERT_TRUE(t) << name;
    EXPECT_EQ(t->width(), static_cast<int>(s.sizePx.x)) << name;
    EXPECT_EQ(t->height(), static_cast<int>(s.sizePx.y)) << name;
    int opaque = 0;
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < t->pixels().size(); i += 4) opaque += t->pixels()[i] > 128;
    EXPECT_GT(opaque, 0) << name << " is blank";
    EXPECT_LT(opaque, t->width() * t->height()) << name << " has no transparent edge";
  }
  EXPECT_GT(Sprite::Load("Sprites/Panel").border.x, 0.0f) << "panels are sliced";
  EXPECT_TRUE(Sprite::Load("CashSprite"));
}

TEST(GeneratedArtTest, RoadVariantsAllDiffer) {
  std::set<std::vector<uint8_t>> seen;
  // The set drops equal pictures, so it reaches the full count only if no two variants match.
  for (int v = 0; v < kRoadTextureVariants; ++v) seen.insert(MakeRoadTexture(v)->pixels());
  EXPECT_EQ(static_cast<int>(seen.size()), kRoadTextureVariants);
  EXPECT_EQ(MakeRoadTexture(kRoadTextureVariants + 3)->pixels(), MakeRoadTexture(3)->pixels());
  // Variant numbers wrap in both directions. A plain C++ remainder of -1 stays negative, so the
  // builder has to bring it back into range.
  EXPECT_EQ(MakeRoadTexture(-1)->pixels(), MakeRoadTexture(kRoadTextureVariants - 1)->pixels());
}

TEST(GeneratedArtTest, TexturesAreFoundByName) {
  RegisterGeneratedTextures();
  EXPECT_EQ(Resources::Load<Texture2D>("Textures/Road5")->pixels(), MakeRoadTexture(5)->pixels());
  EXPECT_TRUE(Resources::Load<Texture2D>("Textures/Road15"));
  EXPECT_FALSE(Resources::Load<Texture2D>("Textures/Road16"));
  EXPECT_TRUE(Resources::Load<Texture2D>("Textures/FinishChecker"));
}

TEST(GeneratedArtTest, CheckerAlternatesCellByCell) {
  auto t = MakeCheckerTexture(4, 2);
  EXPECT_EQ(t->width(), 32);
  // Four cells across 32 pixels make each cell 8 wide, so x 8 is the first pixel of the next cell,
  // and (8, 8) is diagonal to the first cell and has its colour again.
  EXPECT_NE(t->GetPixel(0, 0), t->GetPixel(8, 0));
  EXPECT_NE(t->GetPixel(0, 0), t->GetPixel(0, 8));
  EXPECT_EQ(t->GetPixel(0, 0), t->GetPixel(8, 8));
}

}  // namespace
}  // namespace rl
