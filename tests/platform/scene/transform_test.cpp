// Transforms: world and local pose through parents, LookAt, reparenting, children, Euler angles.
#include "support/engine_fixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace rl::testing {
namespace {

// Pins down how Transform computes poses and keeps its hierarchy, mostly by setting local fields,
// asking for world values and comparing them with results worked out by hand. The early tests
// cover Euler angles, parent and child poses, LookAt, reparenting, child order and movement, with
// small tolerances for rounding. The later ones ask for world poses first, then change something
// in the hierarchy and compare exactly with poses composed afresh by the two Fresh functions. The
// world stamp is checked beside them, as it has to move when a pose may have changed and stay put
// otherwise.
constexpr float kTol = 1e-4f;

// Copies both arguments into locals first, so an expression with a side effect or a costly query
// runs once and not once per axis. The do/while wrapper makes the whole macro a single statement,
// usable after an unbraced if. The tolerance is absolute and applies to each axis separately.
#define EXPECT_VEC3_NEAR(actual, expected)                      \
  do {                                                          \
    Vector3 a_ = (actual), e_ = (expected);                     \
    EXPECT_NEAR(a_.x, e_.x, kTol) << #actual;                   \
    EXPECT_NEAR(a_.y, e_.y, kTol) << #actual;                   \
    EXPECT_NEAR(a_.z, e_.z, kTol) << #actual;                   \
  } while (0)

/// Angle between two rotations, in degrees.
float Between(Quaternion a, Quaternion b) { return Angle(a, b); }

class TransformTest : public EngineTest {};

TEST_F(TransformTest, EulerAnglesTurnTheWayTheEngineDoes) {
  // Left-handed, y up: +90 about y turns forward to the right, +90 about x pitches it down.
  EXPECT_VEC3_NEAR(Euler(0, 90, 0) * Vectors::forward, Vectors::right);
  EXPECT_VEC3_NEAR(Euler(90, 0, 0) * Vectors::forward, Vectors::down);
  // The third axis: +90 about z lifts right to up. Together the three checks fix the sign of
  // rotation on each axis.
  EXPECT_VEC3_NEAR(Euler(0, 0, 90) * Vectors::right, Vectors::up);
}

TEST_F(TransformTest, EulerAppliesZThenXThenY) {
  // Three different non-zero angles, so that swapping two factors below gives a visibly different
  // rotation.
  const Vector3 angles{30, 50, 70};
  // In a quaternion product the rightmost factor acts on the vector first, so this reads as z,
  // then x, then y.
  Quaternion composed = AngleAxis(angles.y, Vectors::up) * AngleAxis(angles.x, Vectors::right) *
                        AngleAxis(angles.z, Vectors::forward);
  EXPECT_LT(Between(Euler(angles), composed), 1e-3f);
}

// One input triple and the triple it should read back as. The two differ where several triples
// describe the same rotation and the reading settles on one of them.
struct EulerCase {
  Vector3 angles;  // degrees
  Vector3 expect;  // what EulerAngles reads back (each 0..360)
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter in failure
// messages instead of raw bytes.
void PrintTo(const EulerCase& c, std::ostream* os) {
  *os << "(" << c.angles.x << ", " << c.angles.y << ", " << c.angles.z << ")";
}

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackTheSameRotation) {
  const EulerCase& c = GetParam();
  Quaternion q = Euler(c.angles);
  Vector3 back = EulerAngles(q);
  // The rotation is compared before the single angles: whatever triple comes back, feeding it to
  // Euler again has to rebuild q.
  EXPECT_LT(Between(Euler(back), q), 0.01f) << "read back " << back.x << ", " << back.y << ", " << back.z;
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(back[i], 0.0f);
    EXPECT_LT(back[i], 360.0f);
    // Compared through DeltaAngle and not by subtraction, because a reading of 359.995 for an
    // expected 0 is almost the same angle although the numbers lie 359.995 apart.
    EXPECT_NEAR(Mathf::DeltaAngle(back[i], c.expect[i]), 0.0f, 0.01f) << "axis " << i;
  }
}

// Pitch reads back within 90 degrees of level. A pitch of 120 therefore becomes 180 - 120 = 60
// with yaw and roll both turned by 180, which is the same rotation. At exactly 90 up or down, yaw
// and roll turn about the same line, so the reading expected here has roll 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}},             // identity
                      EulerCase{{10, 20, 30}, {10, 20, 30}},       // all three axes
                      EulerCase{{-10, -20, -30}, {350, 340, 330}},  // negatives read back in 0..360
                      EulerCase{{0, 450, 0}, {0, 90, 0}},          // beyond a full turn
                      EulerCase{{89, 45, 10}, {89, 45, 10}},       // close to looking straight down
                      EulerCase{{89.9f, 45, 10}, {89.9f, 45, 10}}, // closer still
                      EulerCase{{90, 30, 0}, {90, 30, 0}},         // straight down: roll folds into yaw
                      EulerCase{{-90, 30, 0}, {270, 30, 0}},       // straight up
                      EulerCase{{120, 0, 0}, {60, 180, 180}},      // pitch past vertical reads as turned round
                      EulerCase{{0, 180, 180}, {0, 180, 180}}));

// The wheel's position goes through the car's scale, then its rotation, then its position: (0, 0,
// 1) doubles to (0, 0, 2), the 90 degree yaw turns that to (2, 0, 0), and adding (10, 0, 5) gives
// (12, 0, 5).
TEST_F(TransformTest, ChildWorldPoseComesThroughItsParents) {
  GameObject* car = GameObject::Create("car");
  car->transform().localPosition = {10, 0, 5};
  car->transform().localRotation = Euler(0, 90, 0);
  car->transform().localScale = {2, 2, 2};
  GameObject* wheel = GameObject::Create("wheel", &car->transform());
  wheel->transform().localPosition = {0, 0, 1};  // one unit ahead of the car, in car units
  wheel->transform().localRotation = Euler(0, 0, 90);

  EXPECT_VEC3_NEAR(wheel->transform().position(), Vector3(12, 0, 5));
  // The parent's rotation stands on the left, so the wheel's own roll is applied first and the
  // car's yaw after it.
  EXPECT_LT(Between(wheel->transform().rotation(), Euler(0, 90, 0) * Euler(0, 0, 90)), 1e-3f);
  EXPECT_VEC3_NEAR(wheel->transform().lossyScale(), Vector3(2, 2, 2));
  EXPECT_VEC3_NEAR(car->transform().forward(), Vectors::right);
  EXPECT_VEC3_NEAR(car->transform().right(), Vectors::back);
  EXPECT_VEC3_NEAR(car->transform().up(), Vectors::up);
  EXPECT_VEC3_NEAR(car->transform().TransformPoint({0, 1, 0}), Vector3(10, 2, 5));
  // The exact way back from the wheel's world position: subtract (10, 0, 5), undo the yaw, then
  // halve.
  EXPECT_VEC3_NEAR(car->transform().InverseTransformPoint({12, 0, 5}), Vector3(0, 0, 1));
  // A direction is turned but neither scaled nor moved, so the result has length 1 in spite of the
  // car's scale of 2.
  EXPECT_VEC3_NEAR(car->transform().TransformDirection({0, 0, 1}), Vectors::right);
}

// The setters take world values but store local ones. From the road at (0, 1, 100) the sign is (3,
// 0, -10) away, and undoing the 180 degree yaw gives (-3, 0, 10). The yaw becomes 90 - 180 = -90,
// which is 270.
TEST_F(TransformTest, SettingTheWorldPoseOfAChildWritesTheMatchingLocalPose) {
  GameObject* road = GameObject::Create("road");
  road->transform().localPosition = {0, 1, 100};
  road->transform().localRotation = Euler(0, 180, 0);
  GameObject* sign = GameObject::Create("sign", &road->transform());

  sign->transform().SetPosition({3, 1, 90});
  sign->transform().SetRotation(Euler(0, 90, 0));
  EXPECT_VEC3_NEAR(sign->transform().localPosition, Vector3(-3, 0, 10));
  EXPECT_LT(Between(sign->transform().localRotation, Euler(0, 270, 0)), 1e-3f);
  EXPECT_VEC3_NEAR(sign->transform().position(), Vector3(3, 1, 90));
  EXPECT_LT(Between(sign->transform().rotation(), Euler(0, 90, 0)), 1e-3f);
}

struct LookAtCase {
  const char* name;
  Vector3 from, target;
};

void PrintTo(const LookAtCase& c, std::ostream* os) { *os << c.name; }

class LookAtTest : public EngineTest, public ::testing::WithParamInterface<LookAtCase> {};

TEST_P(LookAtTest, PointsForwardAtTheTargetWithUpKeptUpward) {
  const LookAtCase& c = GetParam();
  GameObject* camera = GameObject::Create("camera");
  camera->transform().SetPosition(c.from);
  camera->transform().LookAt(c.target);
  Transform& t = camera->transform();
  EXPECT_VEC3_NEAR(t.forward(), Normalized(c.target - c.from));
  // The slack is needed when looking straight up or down: the up vector is then horizontal and its
  // y may round to slightly below zero.
  EXPECT_GE(t.up().y, -kTol) << "never upside down";
  // A right vector that stays horizontal means the view is not tilted sideways, whatever its
  // pitch.
  EXPECT_NEAR(glm::dot(t.right(), Vectors::up), 0.0f, kTol) << "no roll";
  // In the two vertical cases the view direction lies along the up axis. Their cross product is
  // zero there, and normalising a zero vector would fill the rotation with NaN.
  EXPECT_FALSE(std::isnan(t.rotation().w));
}

// The last argument turns each case's name into part of the test's name, so names have to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LookAtTest,
                         ::testing::Values(LookAtCase{"DownTheTrack", {0, 2, -6}, {0, 0, 50}},
                                           LookAtCase{"Sideways", {0, 0, 0}, {-5, 0, 0}},
                                           LookAtCase{"Behind", {0, 0, 0}, {0, 0, -1}},
                                           LookAtCase{"StraightDown", {0, 10, 0}, {0, 0, 0}},
                                           LookAtCase{"StraightUp", {0, 0, 0}, {0, 10, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rotation LookAt finds is a world rotation, while the camera stores one relative to the rig.
// Stored without undoing the rig's 45 degree yaw, it would leave the camera 45 degrees off target.
TEST_F(TransformTest, LookAtFromInsideARotatedParentStillPointsAtTheWorldTarget) {
  GameObject* rig = GameObject::Create("rig");
  rig->transform().localRotation = Euler(0, 45, 0);
  rig->transform().localPosition = {5, 0, 0};
  GameObject* camera = GameObject::Create("camera", &rig->transform());
  camera->transform().localPosition = {0, 3, -4};
  Vector3 target{0, 0, 30};
  camera->transform().LookAt(target);
  // The direction starts at the camera's world position, about (2.17, 3, -2.83), and not at its
  // local (0, 3, -4).
  EXPECT_VEC3_NEAR(camera->transform().forward(), Normalized(target - camera->transform().position()));
}

// The direction to its own position has zero length and so gives no heading. The call has to leave
// the old rotation and not produce a default or NaN one.
TEST_F(TransformTest, LookAtItsOwnPositionLeavesTheRotationAlone) {
  GameObject* go = GameObject::Create("go");
  go->transform().localRotation = Euler(0, 30, 0);
  go->transform().LookAt(go->transform().position());
  EXPECT_LT(Between(go->transform().rotation(), Euler(0, 30, 0)), 1e-3f);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOnlyWhenAsked) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().localPosition = {0, 0, 10};
  parent->transform().localRotation = Euler(0, 90, 0);
  parent->transform().localScale = {2, 2, 2};

  GameObject* kept = GameObject::Create("kept");
  kept->transform().localPosition = {1, 2, 3};
  kept->transform().localRotation = Euler(0, 30, 0);
  // Keeping the world pose means rewriting the local one. The offset (1, 2, -7) from the parent,
  // turned back by 90 degrees and halved, is a local position of (3.5, 1, 0.5), and the local
  // scale has to become 0.5 for the world scale to stay 1.
  kept->transform().SetParent(&parent->transform(), true);
  EXPECT_VEC3_NEAR(kept->transform().position(), Vector3(1, 2, 3));
  EXPECT_LT(Between(kept->transform().rotation(), Euler(0, 30, 0)), 1e-3f);
  EXPECT_VEC3_NEAR(kept->transform().lossyScale(), Vector3(1, 1, 1));

  GameObject* local = GameObject::Create("local");
  local->transform().localPosition = {1, 2, 3};
  // With false the local numbers stay and the object jumps in the world: (1, 2, 3) doubles to (2,
  // 4, 6), turns to (6, 4, -2) and lands at (6, 4, 8).
  local->transform().SetParent(&parent->transform(), false);
  EXPECT_VEC3_NEAR(local->transform().localPosition, Vector3(1, 2, 3));
  EXPECT_VEC3_NEAR(local->transform().position(), parent->transform().TransformPoint({1, 2, 3}));

  // And back out to the root, keeping the world pose.
  Vector3 world = local->transform().position();
  // The second argument is left out, so this also fixes its default. With no parent, local and
  // world position are the same thing.
  local->transform().SetParent(nullptr);
  EXPECT_EQ(local->transform().parent(), nullptr);
  EXPECT_VEC3_NEAR(local->transform().localPosition, world);
}

// Both calls would close a loop, one through b and c and one directly on a, and any walk up the
// parents would then go round forever. The refusal is quiet: nothing is thrown and the hierarchy
// stays as it was.
TEST_F(TransformTest, SetParentRefusesToMakeACycle) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", &a->transform());
  GameObject* c = GameObject::Create("c", &b->transform());
  a->transform().SetParent(&c->transform());
  a->transform().SetParent(&a->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(c->transform().root(), &a->transform());
  EXPECT_TRUE(c->transform().IsChildOf(a->transform()));
  EXPECT_FALSE(a->transform().IsChildOf(c->transform()));
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCanBeFoundByIndexNameOrPath) {
  GameObject* hud = GameObject::Create("hud");
  GameObject* top = GameObject::Create("top", &hud->transform());
  GameObject* middle = GameObject::Create("middle", &hud->transform());
  GameObject* bottom = GameObject::Create("bottom", &hud->transform());
  GameObject* label = GameObject::Create("label", &middle->transform());
  Transform& t = hud->transform();

  ASSERT_EQ(t.childCount(), 3);
  EXPECT_EQ(t.GetChild(0), &top->transform());
  EXPECT_EQ(t.GetChild(2), &bottom->transform());
  // An index outside 0..childCount-1, on either side, gives null and not a fault.
  EXPECT_EQ(t.GetChild(3), nullptr);
  EXPECT_EQ(t.GetChild(-1), nullptr);
  EXPECT_EQ(t.Find("middle/label"), &label->transform());
  EXPECT_EQ(t.Find("middle/nothing"), nullptr);
  // An empty path finds nothing. It does not stand for the transform itself.
  EXPECT_EQ(t.Find(""), nullptr);

  // From top, middle, bottom the first call gives bottom, top, middle, and the second gives
  // bottom, middle, top. Indices are positions in this order, so they shift for siblings that were
  // not themselves moved.
  bottom->transform().SetAsFirstSibling();
  top->transform().SetAsLastSibling();
  EXPECT_EQ(t.GetChild(0), &bottom->transform());
  EXPECT_EQ(t.GetChild(1), &middle->transform());
  EXPECT_EQ(t.GetChild(2), &top->transform());
  EXPECT_EQ(top->transform().GetSiblingIndex(), 2);
}

// With a yaw of 90 the car's own forward is world +x, so the first move adds 2 to x, while the
// same vector in world space adds 2 to z. The further 90 degrees about y bring the yaw to 180,
// facing back.
TEST_F(TransformTest, TranslateAndRotateWorkInTheObjectsOwnSpaceByDefault) {
  GameObject* car = GameObject::Create("car");
  car->transform().localRotation = Euler(0, 90, 0);
  car->transform().Translate({0, 0, 2});
  EXPECT_VEC3_NEAR(car->transform().position(), Vector3(2, 0, 0));
  car->transform().Translate({0, 0, 2}, Space::World);
  EXPECT_VEC3_NEAR(car->transform().position(), Vector3(2, 0, 2));
  car->transform().Rotate({0, 90, 0});
  EXPECT_VEC3_NEAR(car->transform().forward(), Vectors::back);
}

// --- Kept world poses ---
// A warmed hierarchy is changed somewhere and every world query of the child must follow, to the
// bit: the oracle composes the local poses afresh, in the order the world pose is defined in.

Matrix4x4 FreshWorldMatrix(const Transform& t) {
  // Scale acts first, then rotation, then translation, as the rightmost matrix reaches the vector
  // first.
  auto local = [](const Transform& x) {
    return glm::scale(glm::translate(Matrix4x4(1.0f), x.localPosition) * glm::mat4_cast(x.localRotation),
                      x.localScale);
  };
  Matrix4x4 m = local(t);
  // Walks from the child upwards and multiplies each parent in on the left, giving grand * (parent
  // * child). Floating-point products round differently when grouped another way, so this order
  // has to stay for the exact comparisons to hold.
  for (const Transform* p = t.parent(); p; p = p->parent()) m = local(*p) * m;
  return m;
}

// Groups the rotations from the child upwards as the matrix version does, but from the local
// rotations alone, so a scale on the way has no part in it.
Quaternion FreshWorldRotation(const Transform& t) {
  Quaternion q = t.localRotation;
  for (const Transform* p = t.parent(); p; p = p->parent()) q = p->localRotation * q;
  return q;
}

// A chain of grand, parent and child, plus other as a separate root to move the child to.
struct Rig {
  GameObject *grand, *parent, *child, *other;
};

struct StaleCase {
  const char* name;
  // Gets the World as well, because a case that destroys an object has to flush the destroys
  // itself.
  std::function<void(Rig&, World&)> change;
};

void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }

class KeptPoseTest : public EngineTest, public ::testing::WithParamInterface<StaleCase> {
 protected:
  Rig BuildRig() {
    Rig r{};
    r.grand = GameObject::Create("grand");
    r.grand->transform().localPosition = {1, 2, 3};
    r.grand->transform().localRotation = Euler(10, 20, 30);
    r.parent = GameObject::Create("parent", &r.grand->transform());
    r.parent->transform().localPosition = {0, 1, 4};
    r.parent->transform().localScale = {2, 2, 2};
    r.child = GameObject::Create("child", &r.parent->transform());
    r.child->transform().localPosition = {0.5f, 0, -1};
    r.child->transform().localRotation = Euler(0, 45, 0);
    r.other = GameObject::Create("other");
    r.other->transform().localPosition = {-7, 0, 2};
    r.other->transform().localRotation = Euler(0, -60, 0);
    return r;
  }
  // The answers are thrown away. The calls are there so that this transform and all its ancestors
  // have been asked before the change, which is when an outdated kept value could show up
  // afterwards.
  static void AskEverything(const Transform& t) {
    (void)t.position();
    (void)t.rotation();
    (void)t.TransformPoint({1, 1, 1});
    (void)t.InverseTransformPoint({1, 1, 1});
    (void)t.localToWorldMatrix();
    if (t.parent()) AskEverything(*t.parent());
  }
};

TEST_P(KeptPoseTest, EveryWorldQueryFollowsTheChange) {
  Rig rig = BuildRig();
  Transform& child = rig.child->transform();
  AskEverything(child);
  const uint64_t before = child.worldStamp();

  GetParam().change(rig, world());

  // The stamp has to move even for ReparentedKeepingItsWorldPose: the world pose is meant to stay,
  // but it is now computed from new local values under another parent and may differ in its last
  // bits.
  EXPECT_NE(child.worldStamp(), before);
  const Matrix4x4 fresh = FreshWorldMatrix(child);
  const Vector4 point{0.25f, -3, 7, 1};
  EXPECT_EQ(child.localToWorldMatrix(), fresh);
  EXPECT_EQ(child.TransformPoint(Vector3(point)), Vector3(fresh * point));
  EXPECT_EQ(child.InverseTransformPoint(Vector3(point)), Vector3(glm::inverse(fresh) * point));
  EXPECT_EQ(child.rotation(), FreshWorldRotation(child));
  // Built from the parent's matrix and the local position, not read out of the child's own matrix.
  // The two ways group the products differently and may differ in the last bit, and the comparison
  // below is exact. A root's position is its local position with no arithmetic.
  const Vector3 expectPosition = child.parent()
                                     ? Vector3(FreshWorldMatrix(*child.parent()) * Vector4(child.localPosition, 1))
                                     : child.localPosition;
  EXPECT_EQ(child.position(), expectPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPoseTest,
    ::testing::Values(
        StaleCase{"GrandparentMoved", [](Rig& r, World&) { r.grand->transform().localPosition.x += 5; }},
        StaleCase{"GrandparentTurned",
                  [](Rig& r, World&) { r.grand->transform().Rotate({0, 15, 0}, Space::World); }},
        StaleCase{"ParentScaledOnOneAxis", [](Rig& r, World&) { r.parent->transform().localScale.y = 3; }},
        StaleCase{"ChildPlacedInTheWorld",
                  [](Rig& r, World&) { r.child->transform().SetPositionAndRotation({4, 4, 4}, Euler(0, 90, 0)); }},
        StaleCase{"ReparentedKeepingItsLocalPose",
                  [](Rig& r, World&) { r.child->transform().SetParent(&r.other->transform(), false); }},
        StaleCase{"ReparentedKeepingItsWorldPose",
                  [](Rig& r, World&) { r.child->transform().SetParent(&r.other->transform(), true); }},
        StaleCase{"MovedToTheRoot", [](Rig& r, World&) { r.child->transform().SetParent(nullptr, false); }},
        StaleCase{"OldParentDestroyedAndANewOneInItsPlace",
                  [](Rig& r, World& w) {
                    // The child leaves first, so that destroying its parent does not take it
                    // along.
                    r.child->transform().SetParent(&r.other->transform(), false);
                    Object::Destroy(r.parent);
                    // A destroy is only a request until it is flushed, so the old parent has to be
                    // gone before its replacement is created.
                    w.FlushDestroys();
                    // The replacement has the old name and local position and may even get the old
                    // address, so comparing parent pointers alone could miss the swap.
                    GameObject* again = GameObject::Create("parent", &r.grand->transform());
                    again->transform().localPosition = {0, 1, 4};
                    r.child->transform().SetParent(&again->transform(), false);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, WorldStampMovesOnlyWhenThePoseMayHaveChanged) {
  GameObject* car = GameObject::Create("car");
  GameObject* wheel = GameObject::Create("wheel", &car->transform());
  GameObject* body = GameObject::Create("body", &car->transform());
  Transform& w = wheel->transform();
  const uint64_t stamp = w.worldStamp();
  EXPECT_EQ(w.worldStamp(), stamp) << "asking again";
  // Writing a value equal to the old one must not count as a change: the stamp follows the pose,
  // not the act of writing.
  w.localPosition = w.localPosition;
  car->transform().localRotation = kIdentity;
  EXPECT_EQ(w.worldStamp(), stamp) << "the same pose written again";
  body->transform().localPosition = {0, 1, 0};
  EXPECT_EQ(w.worldStamp(), stamp) << "a sibling moved";

  // Changes pass down the hierarchy and not up, so moving the wheel gives it a new stamp and
  // leaves the car's as it was.
  const uint64_t carStamp = car->transform().worldStamp();
  w.localPosition.z = 1;
  EXPECT_NE(w.worldStamp(), stamp);
  EXPECT_EQ(car->transform().worldStamp(), carStamp) << "a child moved";
  EXPECT_NE(w.worldStamp(), body->transform().worldStamp()) << "stamps are never shared";
}

}  // namespace
}  // namespace rl::testing
