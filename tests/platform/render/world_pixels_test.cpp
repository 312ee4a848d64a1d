// The 3D world on screen: what the camera sees, lit, fogged, blended, and left out.
#include "gl_fixture.h"
#include "platform/render/edge_blur.h"
#include "platform/render/motion_blur.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"

namespace rl {
namespace {

using testing::GlTest;
using testing::Near;
using testing::Rgb;

// Draws small 3D scenes with the real renderer and checks single pixels of the picture that comes
// back. A test typically sets up a camera, places boxes or components, calls Draw and compares
// chosen points through Near, whose last argument widens the tolerance; some also read the
// renderer's draw call and triangle counts. The pixel offsets follow from object positions,
// picture size and field of view, so changing the fixture's defaults moves them. Loops that reuse
// one spot destroy their object and run a frame before the next round, because destruction waits
// for the frame's end.
class WorldPixelsTest : public GlTest {};

TEST_F(WorldPixelsTest, BoxInFrontOfTheCameraFillsTheMiddleOverTheBackground) {
  MakeCamera({0, 0, 1, 1});
  Box({0, 0, 5}, Color::Red());
  PixelBuffer p = Draw();
  EXPECT_TRUE(Near(Centre(p), {255, 0, 0}));
  // Two opposite corners must stay background, which shows that the box covers the middle only.
  EXPECT_TRUE(Near(At(p, 2, 2), {0, 0, 255}));
  EXPECT_TRUE(Near(At(p, kWidth - 3, kHeight - 3), {0, 0, 255}));
}

TEST_F(WorldPixelsTest, LeftOfTheWorldIsLeftOnScreen) {
  MakeCamera();
  Box({-2, 0, 6}, Color::Red(), ShaderKind::Unlit, Vector3(1.0f));
  Box({2, 0, 6}, Color::Green(), ShaderKind::Unlit, Vector3(1.0f));
  PixelBuffer p = Draw();
  // The offset of 75 pixels has to land inside a box one unit wide, 2 units off the axis at depth
  // 6. It holds only for the fixture's picture size and default field of view.
  EXPECT_TRUE(Near(At(p, kWidth / 2 - 75, kHeight / 2), {255, 0, 0}));
  EXPECT_TRUE(Near(At(p, kWidth / 2 + 75, kHeight / 2), {0, 255, 0}));
}

TEST_F(WorldPixelsTest, MirroredObjectsStillShowTheirOuterSide) {
  MakeCamera({0, 0, 1, 1});
  // A one-sided quad turned to face the camera: mirrored across x or z it still faces it.
  for (Vector3 scale : {Vector3(1, 1, 1), Vector3(-1, 1, 1), Vector3(1, 1, -1), Vector3(-1, 1, -1)}) {
    GameObject* go = GameObject::Create("Sign");
    go->transform().localPosition = {0, 0, 5};
    // The quarter turn about x stands the quad upright with its visible side towards the camera at
    // the origin.
    go->transform().localRotation = Euler(-90.0f, 0.0f, 0.0f);
    MeshRenderer& r = *AddMesh(*go, Mesh::Quad(2, 2), std::make_shared<Material>(ShaderKind::Unlit, Color::Red()));
    // One negative axis reverses the winding of the triangles, so culling by winding alone would
    // drop the quad. Two negative axes, as in (-1, 1, -1), multiply to a positive sign and keep
    // the winding, so the renderer must go by the sign of the whole scale and not by any single
    // axis.
    r.transform().localScale = scale;
    EXPECT_TRUE(Near(Centre(Draw()), {255, 0, 0})) << scale.x << " " << scale.y << " " << scale.z;
    Object::Destroy(&r.gameObject());
    // Without this frame the old quad could still be there when the next scale is tried at the
    // same spot.
    Frames(1);
  }
}

TEST_F(WorldPixelsTest, NearerBoxHidesFartherOne) {
  MakeCamera();
  Box({0, 0, 10}, Color::Green());
  Box({0, 0, 5}, Color::Red(), ShaderKind::Unlit, Vector3(1.0f));
  EXPECT_TRUE(Near(Centre(Draw()), {255, 0, 0}));
}

TEST_F(WorldPixelsTest, HiddenThingsAreNotDrawn) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; a row that needs
    // outside data would need another type here.
    void (*hide)(MeshRenderer&);
  };
  // Each row takes a different way out of drawing: through the object, the component, a flag, an
  // empty material list, and a material meant for the background instead of a mesh. The blue
  // background in the middle proves that the red box is gone.
  const Case cases[] = {
      {"inactive object", [](MeshRenderer& r) { r.gameObject().SetActive(false); }},
      {"disabled renderer", [](MeshRenderer& r) { r.SetEnabled(false); }},
      {"rendering forced off", [](MeshRenderer& r) { r.forceRenderingOff = true; }},
      {"no material", [](MeshRenderer& r) { r.sharedMaterials.clear(); }},
      {"sky material", [](MeshRenderer& r) { r.sharedMaterials = {RenderSettings::MakeSky({}, {}, {})}; }},
  };
  MakeCamera({0, 0, 1, 1});
  for (const Case& c : cases) {
    MeshRenderer& r = Box({0, 0, 5}, Color::Red());
    c.hide(r);
    EXPECT_TRUE(Near(Centre(Draw()), {0, 0, 255})) << c.name;
    Object::Destroy(&r.gameObject());
    Frames(1);
  }
}

TEST_F(WorldPixelsTest, SkyRunsFromHorizonToTop) {
  Camera& cam = MakeCamera();
  // The wide view lets the top and bottom rows look well above and below the horizon, though not
  // straight up or down. The sky there is still a mix, so the checks ask for a clear lead of one
  // channel and not for a pure colour.
  cam.fieldOfView = 90.0f;
  RenderSettings::skybox = RenderSettings::MakeSky({0, 0, 1, 1}, {1, 1, 1, 1}, {0, 1, 0, 1});
  PixelBuffer p = Draw();
  EXPECT_TRUE(Near(Centre(p), {255, 255, 255}, 20)) << "looking at the horizon";
  Rgb top = At(p, kWidth / 2, kHeight - 1), bottom = At(p, kWidth / 2, 0);
  // Blue is full in both the white horizon and the blue top, while red falls from 255 to 0 on the
  // way up. The difference therefore measures how far the blend has gone; 100 is about two fifths
  // of the way.
  EXPECT_GT(top.b - top.r, 100) << "towards the top colour: " << top;
  EXPECT_GT(bottom.g - bottom.r, 100) << "towards the bottom colour: " << bottom;
}

TEST_F(WorldPixelsTest, FogFadesFarThingsToTheFogColourButNotGlowingOnes) {
  MakeCamera({0, 0, 0, 1});
  RenderSettings::fog = true;
  RenderSettings::fogColor = {1, 1, 1, 1};
  RenderSettings::fogStartDistance = 10.0f;
  RenderSettings::fogEndDistance = 100.0f;
  struct Case {
    float z;
    ShaderKind kind;
    Rgb want;
  };
  // Fog grows evenly between 10 and 100. At 55 it is (55 - 10) / 90 = 0.5, which lifts green and
  // blue from 0 to 128; 5 lies before the start and 150 beyond the end, where the share stays at 0
  // and 1. The emissive row keeps its red at the same distance that turns the unlit one white.
  const Case cases[] = {
      {5.0f, ShaderKind::Unlit, {255, 0, 0}},
      {55.0f, ShaderKind::Unlit, {255, 128, 128}},
      {150.0f, ShaderKind::Unlit, {255, 255, 255}},
      {150.0f, ShaderKind::Emissive, {255, 0, 0}},
  };
  for (const Case& c : cases) {
    // Width and height grow with the distance, 16.5 at 55 for instance, so the box always covers
    // the same part of the picture. It stays 0.1 thin, so its front face lies almost exactly at
    // the depth the fog is worked out for.
    MeshRenderer& r = Box({0, 0, c.z}, Color::Red(), c.kind, Vector3(c.z * 0.3f, c.z * 0.3f, 0.1f));
    EXPECT_TRUE(Near(Centre(Draw()), c.want, 16)) << "at " << c.z << " m";
    Object::Destroy(&r.gameObject());
    Frames(1);
  }
}

TEST_F(WorldPixelsTest, FacesTowardTheSunAreBrighterThanFacesAway) {
  MakeCamera();
  GameObject* sun = GameObject::Create("Sun");
  Light* light = sun->AddComponent<Light>();
  light->color = Color::White();
  // White reflects every channel alike, so the pixel shows the arriving light without a tint.
  MeshRenderer& box = Box({0, 0, 5}, Color::White(), ShaderKind::Lit);
  (void)box;
  sun->transform().SetRotation(Euler(0.0f, 0.0f, 0.0f));  // shining along +z, onto the faces we see
  Rgb lit = Centre(Draw());
  // After the half turn the sun shines along -z and reaches only the faces turned away from the
  // camera.
  sun->transform().SetRotation(Euler(0.0f, 180.0f, 0.0f));
  Rgb shaded = Centre(Draw());
  EXPECT_GT(lit.r, shaded.r + 60) << lit << " vs " << shaded;
  const Color& a = RenderSettings::ambientLight;
  EXPECT_TRUE(Near(shaded, testing::ToRgb(a), 10)) << "only the ambient light reaches the far side";
}

TEST_F(WorldPixelsTest, SeeThroughMaterialsBlendOverWhatIsBehind) {
  MakeCamera({0, 0, 1, 1});
  // Half red over blue gives (128, 0, 128). If the box's back faces were blended in as well, a
  // second layer would push this to about (191, 0, 64), far outside the tolerance.
  Box({0, 0, 5}, Color(1, 0, 0, 0.5f));
  EXPECT_TRUE(Near(Centre(Draw()), {128, 0, 128}, 14));
}

TEST_F(WorldPixelsTest, EachSubMeshTakesItsOwnMaterial) {
  MakeCamera();
  auto mesh = Mesh::Box({1, 1, 1});
  // The emptied mesh serves as a container for two copies of the same box. Each is 1 wide, so they
  // cover x from -1.3 to -0.3 and from 0.3 to 1.3, with a gap between them.
  mesh->vertices.clear();
  mesh->indices.clear();
  auto left = Mesh::Box({1, 1, 1});
  mesh->AppendSubMesh(*left, {-0.8f, 0, 0});
  mesh->AppendSubMesh(*left, {0.8f, 0, 0});
  GameObject* go = GameObject::Create("Boss Car");
  go->transform().localPosition = {0, 0, 5};
  MeshRenderer* r = AddMesh(*go, mesh, nullptr);
  // Materials pair with sub-meshes by position: the first one appended, on the left, takes red.
  r->sharedMaterials = {std::make_shared<Material>(ShaderKind::Unlit, Color::Red()),
                        std::make_shared<Material>(ShaderKind::Unlit, Color::Green())};
  PixelBuffer p = Draw();
  EXPECT_TRUE(Near(At(p, kWidth / 2 - 25, kHeight / 2), {255, 0, 0}));
  EXPECT_TRUE(Near(At(p, kWidth / 2 + 25, kHeight / 2), {0, 255, 0}));
}

TEST_F(WorldPixelsTest, MotionBlurKeepsAShareOfTheLastFrameOnlyWhileSwitchedOn) {
  Camera& cam = MakeCamera({0, 0, 0, 1});
  auto* blur = cam.gameObject().AddComponent<MotionBlur>();
  blur->amount = 0.5f;
  MeshRenderer& box = Box({0, 0, 5}, Color::Red());
  // This frame puts red into the blur's memory; the next one has only black of its own in the
  // middle.
  Draw();
  box.transform().localPosition.x = 50.0f;  // out of view
  // With an amount of 0.5 the old red counts half and the new black half: 0.5 * 255 is about 128.
  Rgb ghost = Centre(Draw());
  EXPECT_TRUE(Near(ghost, {128, 0, 0}, 14)) << "half of the last frame stays";

  // The box returns for one blurred frame, so the memory holds red again when the blur is switched
  // off. Black afterwards then shows that nothing of it leaks through.
  box.transform().localPosition.x = 0.0f;
  Draw();
  blur->SetEnabled(false);
  box.transform().localPosition.x = 50.0f;
  EXPECT_TRUE(Near(Centre(Draw()), {0, 0, 0}));
}

TEST_F(WorldPixelsTest, ALensShiftMovesThePictureButNotTheCamera) {
  Camera& cam = MakeCamera({0, 0, 0, 1});
  Box({0, 0, 6}, Color::Red(), ShaderKind::Unlit, Vector3(0.5f));
  ASSERT_TRUE(Near(Centre(Draw()), {255, 0, 0}));
  // A quarter of the width to the right and a tenth of the height down.
  cam.lensShift = {0.25f, -0.1f};
  PixelBuffer p = Draw();
  EXPECT_TRUE(Near(Centre(p), {0, 0, 0})) << "the box left the middle";
  // Rows count up from the bottom, so a shift downwards makes y smaller.
  EXPECT_TRUE(Near(At(p, kWidth / 2 + kWidth / 4, kHeight / 2 - kHeight / 10), {255, 0, 0}));
  EXPECT_EQ(cam.transform().position(), Vector3(0.0f));
  // The viewport mapping ignores the shift, so code that asks where something lies ahead of the
  // camera gets the same 0.5 as before.
  EXPECT_EQ(cam.WorldToViewportPoint({0, 0, 6}).x, 0.5f) << "the camera still sees the box ahead";
}

TEST_F(WorldPixelsTest, EdgeBlurSmearsTheRimAndLeavesTheMiddleSharp) {
  Camera& cam = MakeCamera({0, 0, 0, 1});
  cam.fieldOfView = 90.0f;
  // Hard-edged white bars near the rim and in the middle, on black.
  for (float x : {-3.0f, -0.3f, 3.0f}) Box({x, 0, 5}, Color::White(), ShaderKind::Unlit, Vector3(0.4f, 12.0f, 0.1f));
  // The scene holds only black and white, so a value strictly between 40 and 215 can only come
  // from an edge that was mixed.
  auto grey = [](Rgb c) { return c.r > 40 && c.r < 215; };
  // Counts mixed pixels between two columns, over the middle half of the height only; x1 itself is
  // not included.
  auto count = [&](const PixelBuffer& p, int x0, int x1) {
    int n = 0;
    for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y)
      for (int x = x0; x < x1; ++x) n += grey(At(p, x, y)) ? 1 : 0;
    return n;
  };
  const PixelBuffer sharp = Draw();
  auto* blur = cam.gameObject().AddComponent<EdgeBlur>();
  blur->strength = 0.0f;
  const PixelBuffer off = Draw();
  // The raw bytes are compared, so at zero strength the effect may not even cause a rounding
  // difference.
  EXPECT_EQ(off.rgba, sharp.rgba) << "no strength, no change";
  blur->strength = 1.0f;
  // The block compared pixel by pixel at the end reaches a fifth of the way from the centre to
  // each side, so it stays within this clear part.
  blur->clearShare = 0.3f;
  blur->reach = 0.3f;
  const PixelBuffer smeared = Draw();
  Save(smeared, "edge_blur");
  const int rim = kWidth / 5;
  // The added 20 keeps the check meaningful when the sharp picture has no mixed pixels at all:
  // four times zero alone would let a single grey pixel pass.
  EXPECT_GT(count(smeared, 0, rim), 4 * count(sharp, 0, rim) + 20) << "the left bar's edges blur";
  EXPECT_GT(count(smeared, kWidth - rim, kWidth), 4 * count(sharp, kWidth - rim, kWidth) + 20);
  // The middle bar keeps its edges pixel for pixel.
  for (int y = kHeight * 2 / 5; y < kHeight * 3 / 5; y += 4)
    for (int x = kWidth * 2 / 5; x < kWidth * 3 / 5; ++x)
      ASSERT_TRUE(Near(At(smeared, x, y), At(sharp, x, y), 0)) << x << "," << y;
}

TEST_F(WorldPixelsTest, ParticlesShowWhereTheyAre) {
  MakeCamera({0, 0, 0, 1});
  GameObject* go = GameObject::Create("Puff");
  go->transform().localPosition = {0, 0, 5};
  auto* ps = go->AddComponent<ParticleSystem>();
  // No speed, spread or randomness keeps the particle exactly at the object, 5 units ahead. With
  // emission off, Emit(1) makes the only particle, and equal start and end colours mean its age
  // cannot change the result.
  ps->main.startSpeed = 0.0f;
  ps->main.startSize = 2.0f;
  ps->main.randomness = 0.0f;
  ps->main.startLifetime = 5.0f;
  ps->main.startColor = Color::White();
  ps->main.endColor = Color::White();
  ps->shape.radius = 0.0f;
  ps->emission.enabled = false;
  ps->Emit(1);
  Rgb centre = Centre(Draw());
  EXPECT_GT(centre.r, 200) << centre;
  ps->Clear();
  EXPECT_TRUE(Near(Centre(Draw()), {0, 0, 0}));
}

TEST_F(WorldPixelsTest, TrailRibbonLiesOnTheGroundUpToTheCarAndFades) {
  Camera& cam = MakeCamera({0, 0, 0, 1});
  cam.transform().localPosition = {0, 6, 0};
  cam.transform().localRotation = Euler(90.0f, 0.0f, 0.0f);  // looking straight down
  GameObject* car = GameObject::Create("Wheel");
  // The wheel travels from z = -3 to z = 3, and the camera looks straight down at the origin, so
  // the middle pixel shows the halfway point of the ribbon.
  car->transform().localPosition = {0, 0, -3};
  auto* trail = car->AddComponent<TrailRenderer>();
  trail->startWidth = trail->endWidth = 1.0f;
  trail->startColor = trail->endColor = Color::White();
  trail->time = 0.5f;
  trail->minVertexDistance = 100.0f;  // one point laid: the rest of the ribbon is the live head
  // This frame lays the first point at z = -3; moving the wheel before it would leave no ribbon
  // across the origin.
  Frames(1);
  car->transform().localPosition = {0, 0, 3};
  EXPECT_TRUE(Near(Centre(Draw()), {255, 255, 255})) << "the ribbon runs from the laid point to the car";
  trail->emitting = false;
  // Forty frames must last longer than the trail's 0.5 seconds, which needs a frame time above
  // 0.0125 s.
  Frames(40);
  EXPECT_TRUE(Near(Centre(Draw()), {0, 0, 0})) << "faded out";
}

TEST_F(WorldPixelsTest, ObjectsSharingMeshAndMaterialDrawInOneCallEachInItsPlace) {
  MakeCamera({0, 0, 1, 1});
  auto crate = Mesh::Box(Vector3(1.0f));
  auto red = std::make_shared<Material>(ShaderKind::Unlit, Color::Red());
  const float xs[] = {-2.0f, 0.0f, 2.0f};
  for (float x : xs) {
    GameObject* go = GameObject::Create("Crate");
    go->transform().localPosition = {x, 0, 6};
    AddMesh(*go, crate, red);
  }
  PixelBuffer p = Draw();
  EXPECT_EQ(renderer().stats().drawCalls, 1);
  // Sharing a call does not lower the triangle count: three boxes of 12 triangles still count as
  // 36.
  EXPECT_EQ(renderer().stats().triangles, 3 * 12);
  for (int dx : {-75, 0, 75}) EXPECT_TRUE(Near(At(p, kWidth / 2 + dx, kHeight / 2), {255, 0, 0})) << dx;
  // Halfway between the offsets 0 and 75 lies the gap between two crates, so the copies are not
  // merely smeared into one red band.
  EXPECT_TRUE(Near(At(p, kWidth / 2 + 38, kHeight / 2), {0, 0, 255})) << "between the crates";
}

TEST_F(WorldPixelsTest, CopiesInOneCallKeepTheirOwnColourPlaceAndVisibility) {
  // One mesh, materials of one kind in three colours: one call, each crate in its colour; moving
  // or hiding one between frames shows at once.
  MakeCamera({0, 0, 1, 1});
  auto crate = Mesh::Box(Vector3(1.0f));
  const std::pair<float, Color> crates[] = {{-2.0f, Color::Red()}, {0.0f, Color::Green()}, {2.0f, Color::White()}};
  std::vector<GameObject*> made;
  for (const auto& [x, colour] : crates) {
    GameObject* go = GameObject::Create("Crate");
    go->transform().localPosition = {x, 0, 6};
    // Every crate gets a material object of its own. One call can then serve all three only if the
    // colour travels with each copy and not with the call.
    AddMesh(*go, crate, std::make_shared<Material>(ShaderKind::Unlit, colour));
    made.push_back(go);
  }
  PixelBuffer p = Draw();
  EXPECT_EQ(renderer().stats().drawCalls, 1);
  EXPECT_TRUE(Near(At(p, kWidth / 2 - 75, kHeight / 2), {255, 0, 0}));
  EXPECT_TRUE(Near(At(p, kWidth / 2, kHeight / 2), {0, 255, 0}));
  EXPECT_TRUE(Near(At(p, kWidth / 2 + 75, kHeight / 2), {255, 255, 255}));

  // The left crate disappears and the other two trade places, so copy data left over from the
  // previous frame would show a wrong colour in all three spots.
  made[0]->SetActive(false);
  made[1]->transform().localPosition = {2.0f, 0, 6};
  made[2]->transform().localPosition = {0.0f, 0, 6};
  p = Draw();
  EXPECT_EQ(renderer().stats().drawCalls, 1);
  EXPECT_TRUE(Near(At(p, kWidth / 2 - 75, kHeight / 2), {0, 0, 255})) << "the hidden crate";
  EXPECT_TRUE(Near(At(p, kWidth / 2, kHeight / 2), {255, 255, 255}));
  EXPECT_TRUE(Near(At(p, kWidth / 2 + 75, kHeight / 2), {0, 255, 0}));
}

TEST_F(WorldPixelsTest, CopiesWithDifferentTexturesEachShowTheirOwn) {
  MakeCamera({0, 0, 1, 1});
  auto crate = Mesh::Box(Vector3(1.0f));
  // Makes a new texture of a single colour on each call, so equal colours still give separate
  // texture objects.
  auto plain = [](Color c) {
    auto t = std::make_shared<Texture2D>(4, 4);
    t->Fill([c](float, float) { return c; });
    return t;
  };
  const std::pair<float, Color> crates[] = {{-2.0f, Color::Red()}, {0.0f, Color::Green()}, {2.0f, Color::Red()}};
  for (const auto& [x, colour] : crates) {
    GameObject* go = GameObject::Create("Crate");
    go->transform().localPosition = {x, 0, 6};
    auto m = std::make_shared<Material>(ShaderKind::Unlit, Color::White());
    m->SetMainTexture(plain(colour));
    AddMesh(*go, crate, m);
  }
  PixelBuffer p = Draw();
  // Mesh, shader kind and material colour agree, yet each texture needs its own call. The two red
  // ones are not joined either, since they are different objects with equal content.
  EXPECT_EQ(renderer().stats().drawCalls, 3);
  EXPECT_TRUE(Near(At(p, kWidth / 2 - 75, kHeight / 2), {255, 0, 0}));
  EXPECT_TRUE(Near(At(p, kWidth / 2, kHeight / 2), {0, 255, 0}));
  EXPECT_TRUE(Near(At(p, kWidth / 2 + 75, kHeight / 2), {255, 0, 0}));
}

TEST_F(WorldPixelsTest, DrawCallsCountEveryMeshDrawn) {
  MakeCamera();
  for (int i = 0; i < 5; ++i) Box({static_cast<float>(i), 0, 10}, Color::Red());
  Draw();
  // Five boxes from the fixture's helper cost five calls, unlike the crates that share one mesh,
  // and 5 * 12 = 60 triangles.
  EXPECT_EQ(renderer().stats().drawCalls, 5);
  EXPECT_EQ(renderer().stats().triangles, 5 * 12);
}

}  // namespace
}  // namespace rl
