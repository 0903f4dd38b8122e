// The lifecycle order of a scene, lookups, transforms, Euler angles, the random generator and the
// scene list: core on its own, without the loop or any room above it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "BareEngine.h"
#include "platform/core/Random.h"
#include "support/CaseName.h"
#include "support/HookRecorder.h"

namespace rv {
namespace {

using test::BareEngine;
using test::HookRecorder;

TEST(Lifecycle, AwakeOfAllBeforeAnyEnableOrStart) {
  std::vector<std::string> journal;  // outlives the engine, which journals its teardown
  BareEngine game;
  game.Load([&](Scene& s) {
    s.CreateObject("a")->AddComponent<HookRecorder>(journal, "a");
    s.CreateObject("b")->AddComponent<HookRecorder>(journal, "b");
  });
  const std::vector<std::string> expected = {"a.Awake",    "b.Awake", "a.OnEnable",
                                             "b.OnEnable", "a.Start", "b.Start"};
  EXPECT_EQ(journal, expected);
}

TEST(SceneLoad, UnknownScenesAreRefusedAndNamesOrIndicesBothWork) {
  // The manager works without an engine here, because registering and looking up scenes runs none
  // of them.
  SceneManager scenes;
  scenes.Register(3, "winter", [](Scene&) {});
  EXPECT_FALSE(scenes.LoadScene(9));
  EXPECT_FALSE(scenes.LoadScene("summer"));
  // A refused request leaves nothing pending, so a bad name can't cause a switch on a later frame.
  EXPECT_FALSE(scenes.loadPending());
  ASSERT_NE(scenes.LookupText("3"), nullptr);
  EXPECT_EQ(scenes.LookupText("winter"), scenes.LookupText("3"));
  // The whole text has to be the number: reading only the leading 3 would wrongly find "winter".
  EXPECT_EQ(scenes.LookupText("3x"), nullptr);
}

TEST(Lookups, ByTagByClassAndUpTheHierarchy) {
  struct Body : Component {};
  struct Part : Component {};
  BareEngine game;
  GameObject *car = nullptr, *wheel = nullptr, *t2 = nullptr;
  game.Load([&](Scene& s) {
    car = s.CreateObject("car");
    car->tag = "Player";
    car->AddComponent<Body>();
    wheel = s.CreateObject("wheel", s.CreateObject("axle", car));
    wheel->AddComponent<Part>();
    s.CreateObject("t1")->tag = "traffic";
    t2 = s.CreateObject("t2");
    t2->tag = "traffic";
  });
  Scene& s = *game.scene();
  EXPECT_EQ(s.FindWithTag("Player"), car);
  EXPECT_EQ(s.FindGameObjectsWithTag("traffic").size(), 2u);
  EXPECT_EQ(s.FindObjectOfType<Part>(), wheel->GetComponent<Part>());
  EXPECT_EQ(wheel->GetComponentInParent<Body>(), car->GetComponent<Body>());
  EXPECT_EQ(car->GetComponentInChildren<Part>(), wheel->GetComponent<Part>());
  EXPECT_EQ(wheel->GetComponent<Body>(), nullptr);
  t2->SetActive(false);
  EXPECT_EQ(s.FindGameObjectsWithTag("traffic").size(), 1u);
}

// Turning `in` by Euler(angles) must give `out`.
struct EulerCase {
  const char* what;
  Vec3 angles;
  Vec3 in;
  Vec3 out;
};
// GoogleTest finds this by argument-dependent lookup and prints a failing case by its description
// instead of its raw bytes.
void PrintTo(const EulerCase& c, std::ostream* os) { *os << c.what; }

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

// Rows with two angles pin down the order. For {90, 0, 90}, z first takes right to up and x then
// takes up to forward; x first would leave right alone and z would end at up.
TEST_P(EulerConvention, TurnsAxesAsTheLeftHandedFrameSays) {
  const auto& c = GetParam();
  const Vec3 got = Euler(c.angles) * c.in;
  EXPECT_NEAR(got.x, c.out.x, 1e-5f);
  EXPECT_NEAR(got.y, c.out.y, 1e-5f);
  EXPECT_NEAR(got.z, c.out.z, 1e-5f);
}

// z first, then x, then y about fixed axes.
const EulerCase kEulerCases[] = {
    {"yaw right turns forward to right", {0, 90, 0}, kForward, kRight},
    {"yaw right turns right to back", {0, 90, 0}, kRight, -kForward},
    {"pitch down", {90, 0, 0}, kForward, -kUp},
    {"roll", {0, 0, 90}, kRight, kUp},
    {"pitch then yaw", {90, 90, 0}, kForward, -kUp},
    {"roll then yaw", {0, 90, 90}, kRight, kUp},
    {"roll then pitch", {90, 0, 90}, kRight, kForward},
};
INSTANTIATE_TEST_SUITE_P(Cases, EulerConvention, ::testing::ValuesIn(kEulerCases), test::CaseName());

// The angles read back are not compared with those put in, because different triples can describe
// the same rotation: -10 and 350 are one angle.
TEST(EulerConvention, AnglesReadBackInZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {80, 190, 350}, {0, 359.5f, 0}};
  for (const Vec3& e : cases) {
    const Vec3 back = EulerAngles(Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    const Quat a = Euler(e), b = Euler(back);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
    // only its size counts.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
  }
}

TEST(TransformHierarchy, WorldAndLocalPosesAndDirectionsBothWays) {
  BareEngine game;
  GameObject *parent = nullptr, *child = nullptr;
  game.Load([&](Scene& s) {
    parent = s.CreateObject("p");
    child = s.CreateObject("c", parent);
  });
  Transform& p = parent->transform();
  Transform& c = child->transform();
  p.SetPositionAndRotation(Vec3(10, 0, 0), Euler(0, 90, 0));
  c.SetLocalPosition(Vec3(0, 0, 2));  // two metres ahead of a parent facing +x
  EXPECT_NEAR(glm::distance(c.position(), Vec3(12, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(c.TransformDirection(kForward), kRight), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(c.InverseTransformDirection(kRight), kForward), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(p.InverseTransformPoint(Vec3(12, 0, 0)), Vec3(0, 0, 2)), 0.0f, 1e-5f);

  c.SetParent(nullptr);  // keeps its world pose
  EXPECT_NEAR(glm::distance(c.position(), Vec3(12, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(c.eulerAngles().y, 90.0f, 1e-3f);
}

// World poses are kept between reads: each change above a transform must still reach it.
TEST(TransformHierarchy, KeptWorldPosesFollowEveryChangeAbove) {
  struct Change {
    const char* what;
    void (*apply)(Transform& top, Transform& middle, Transform& other);
  };
  const Change changes[] = {
      {"top moves", [](Transform& top, Transform&, Transform&) { top.Translate(Vec3(-390, 0, -250)); }},
      {"top turns", [](Transform& top, Transform&, Transform&) { top.SetRotation(Euler(0, 30, 0)); }},
      {"middle turns", [](Transform&, Transform& m, Transform&) { m.SetLocalEulerAngles(Vec3(10, 40, 5)); }},
      {"middle scales", [](Transform&, Transform& m, Transform&) { m.SetLocalScale(Vec3(2, 1, 0.5f)); }},
      {"middle changes parent", [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
      {"middle leaves its parent", [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    BareEngine game;
    GameObject *top = nullptr, *middle = nullptr, *leaf = nullptr, *other = nullptr;
    game.Load([&](Scene& s) {
      top = s.CreateObject("top");
      middle = s.CreateObject("middle", top);
      leaf = s.CreateObject("leaf", middle);
      other = s.CreateObject("other");
    });
    top->transform().SetPositionAndRotation(Vec3(5, 1, 0), Euler(0, 90, 0));
    middle->transform().SetLocalPosition(Vec3(0, 0, 2));
    leaf->transform().SetLocalPosition(Vec3(1, 0, 0));
    other->transform().SetPositionAndRotation(Vec3(0, 7, 0), Euler(0, -45, 0));
    const Vec3 before = leaf->transform().position();  // read, so it is kept
    change.apply(top->transform(), middle->transform(), other->transform());
    // The pose from scratch: the product of the local matrices up the chain.
    Mat4 expected(1.0f);
    for (const Transform* t = &leaf->transform(); t; t = t->parent())
      expected = glm::translate(Mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                 glm::scale(Mat4(1.0f), t->localScale()) * expected;
    const Vec3 position = leaf->transform().position();
    EXPECT_NEAR(glm::distance(position, Vec3(expected[3])), 0.0f, 1e-4f);
    EXPECT_GT(glm::distance(position, before), 0.1f) << "the change moved the leaf";
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(glm::distance(leaf->transform().localToWorldMatrix()[column], expected[column]), 0.0f,
                  1e-4f);
    EXPECT_NEAR(glm::distance(leaf->transform().forward(), glm::normalize(Vec3(expected[2]))), 0.0f, 1e-4f);
  }
}

TEST(TransformHierarchy, RotateAroundAndLookAt) {
  BareEngine game;
  GameObject* o = nullptr;
  game.Load([&](Scene& s) { o = s.CreateObject("o"); });
  Transform& t = o->transform();
  t.SetPosition(Vec3(0, 0, 5));
  t.RotateAround(Vec3(0), kUp, 90.0f);  // +z swings to +x about the origin
  EXPECT_NEAR(glm::distance(t.position(), Vec3(5, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(t.forward(), kRight), 0.0f, 1e-5f);
  t.LookAt(Vec3(5, 0, -10));
  EXPECT_NEAR(glm::distance(t.forward(), -kForward), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(t.up(), kUp), 0.0f, 1e-5f);
}

// The integer range leaves out its upper end, so Range(0, 3) gives 0, 1 or 2, while the float
// range may return it. Both generators must be asked for the same ranges in the same order to stay
// in step.
TEST(RandomGenerator, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    const int n = a.Range(0, 3);
    EXPECT_EQ(n, b.Range(0, 3));
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
    const float f = a.Range(-1.5f, 2.5f);
    EXPECT_EQ(f, b.Range(-1.5f, 2.5f));
    EXPECT_GE(f, -1.5f);
    EXPECT_LE(f, 2.5f);
  }
  // An empty integer range returns its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace rv
