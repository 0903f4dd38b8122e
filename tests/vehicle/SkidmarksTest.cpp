// The skid-mark builder: intensities, the ring, streak links, the quads it builds, the reset when
// the car is far from the newest mark, and the "skid" setting.
#include <gtest/gtest.h>

#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessGame.h"
#include "vehicle/Skidmarks.h"
#include "vehicle/Tags.h"

namespace rv {
namespace {

constexpr int kStart = -1;                   // no previous section
constexpr float kHalfWidth = 0.275f * 0.5f;  // m
constexpr float kLift = 0.02f;               // m

class Marks : public ::testing::Test {
 protected:
  // A level with the builder at the origin and, unless `withCar` is false, the player car.
  void Build(int skid = 1, bool withCar = true) {
    keys::Write(game.engine().store(), keys::kSkid, skid);
    game.Load([this, withCar](Scene& s) {
      GameObject* o = s.CreateObject("Skidmarks");
      renderer = o->AddComponent<MeshRenderer>();
      marks = o->AddComponent<Skidmarks>();
      if (!withCar) return;
      car = s.CreateObject("car");
      car->tag = kPlayerTag;
    });
  }
  // A straight streak along +z, one section per metre from z0; returns the last index.
  int Streak(int sections, float z0 = 0.0f, float intensity = 0.5f) {
    int last = kStart;
    for (int i = 0; i < sections; ++i)
      last = marks->AddSkidMark(Vec3(0.0f, 0.0f, z0 + static_cast<float>(i)), kUp, intensity, last);
    return last;
  }
  const Mesh& mesh() const { return *renderer->mesh; }
  void Frame() { game.Run(1); }

  test::HeadlessGame game;
  MeshRenderer* renderer = nullptr;
  Skidmarks* marks = nullptr;
  GameObject* car = nullptr;
};

TEST_F(Marks, IntensityIsCutToOneAndANegativeOneAddsNothing) {
  Build();
  EXPECT_EQ(marks->AddSkidMark(Vec3(0.0f), kUp, 1.7f, kStart), 0);
  EXPECT_EQ(marks->section(0).intensity, 1.0f);
  EXPECT_EQ(marks->AddSkidMark(Vec3(0.0f, 0.0f, 1.0f), kUp, -0.1f, 0), -1);
  EXPECT_EQ(marks->numMarks(), 1);
  EXPECT_EQ(marks->AddSkidMark(Vec3(0.0f, 0.0f, 1.0f), kUp, 0.3f, 0), 1) << "the slot was not used";
}

TEST_F(Marks, ASectionLiesLiftedOffTheGroundWithItsEdgesToTheSides) {
  Build();
  Streak(2);
  const MarkSection& s = marks->section(1);
  EXPECT_EQ(s.pos, Vec3(0.0f, kLift, 1.0f));
  EXPECT_EQ(s.lastIndex, 0);
  // Along +z with y up, the left is -x.
  EXPECT_NEAR(glm::distance(s.leftEdge, Vec3(-kHalfWidth, kLift, 1.0f)), 0.0f, 1e-6f);
  EXPECT_NEAR(glm::distance(s.rightEdge, Vec3(kHalfWidth, kLift, 1.0f)), 0.0f, 1e-6f);
  EXPECT_EQ(s.tangent, Vec4(-1.0f, 0.0f, 0.0f, 1.0f));
  // The first section takes its edges around the second's position.
  const MarkSection& first = marks->section(0);
  EXPECT_EQ(first.lastIndex, kStart);
  EXPECT_EQ(first.leftEdge, s.leftEdge);
  EXPECT_EQ(first.rightEdge, s.rightEdge);
  EXPECT_EQ(first.tangent, s.tangent);
}

TEST_F(Marks, TwoSectionsMakeOneQuadOfNoLengthAndThreeMakeAVisibleOne) {
  Build();
  Streak(2);
  Frame();
  ASSERT_EQ(marks->segmentCount(), 1);
  ASSERT_EQ(mesh().vertexCount(), 4);
  EXPECT_EQ(mesh().vertices()[0], mesh().vertices()[2]) << "far edge equals near edge";
  EXPECT_EQ(mesh().vertices()[1], mesh().vertices()[3]);

  marks->AddSkidMark(Vec3(0.0f, 0.0f, 2.0f), kUp, 0.8f, 1);
  Frame();
  ASSERT_EQ(marks->segmentCount(), 2);
  const auto& v = mesh().vertices();
  // The second quad joins section 1 (z 1, intensity 0.5) to section 2 (z 2, intensity 0.8).
  EXPECT_NEAR(v[4].z, 1.0f, 1e-6f);
  EXPECT_NEAR(v[6].z, 2.0f, 1e-6f);
  EXPECT_LT(v[4].x, 0.0f) << "left edge first";
  EXPECT_GT(v[5].x, 0.0f);
  EXPECT_EQ(mesh().colors()[4], Color(0.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_EQ(mesh().colors()[5], Color(0.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_EQ(mesh().colors()[6], Color(0.0f, 0.0f, 0.0f, 0.8f));
  EXPECT_EQ(mesh().colors()[7], Color(0.0f, 0.0f, 0.0f, 0.8f));
  const std::vector<Vec2> uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh().uv()[4 + i], uv[i]);
  const std::vector<uint32_t> quad = {4, 6, 5, 6, 7, 5};
  EXPECT_EQ(std::vector<uint32_t>(mesh().triangles().begin() + 6, mesh().triangles().end()), quad);
  EXPECT_EQ(mesh().normals()[6], kUp);
  EXPECT_EQ(mesh().tangents()[6], Vec4(-1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(mesh().Validate().empty()) << mesh().Validate();
}

TEST_F(Marks, EachStreakLinksOnlyItsOwnSections) {
  Build();
  // Two wheels side by side, sections interleaved as the physics step adds them.
  int left = kStart, right = kStart;
  for (int i = 0; i < 3; ++i) {
    left = marks->AddSkidMark(Vec3(-0.8f, 0.0f, static_cast<float>(i)), kUp, 0.5f, left);
    right = marks->AddSkidMark(Vec3(0.8f, 0.0f, static_cast<float>(i)), kUp, 0.5f, right);
  }
  Frame();
  ASSERT_EQ(marks->segmentCount(), 4);
  for (int q = 0; q < 4; ++q) {
    const auto& v = mesh().vertices();
    const float side = v[4 * q].x < 0.0f ? -1.0f : 1.0f;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(v[4 * q + k].x < 0.0f ? -1.0f : 1.0f, side) << "quad " << q;
  }
}

TEST_F(Marks, TheRingReusesItsOldestSlotAndDropsTheQuadThatLinkedToIt) {
  Build();
  car->transform().SetPosition(Vec3(0.0f, 0.0f, 1024.0f));  // near the newest marks
  const int last = Streak(1024);
  Frame();
  // A quad is drawn while its predecessor's index is above numMarks - maxMarks: the link to the
  // oldest slot, next in line to be overwritten, is already left out.
  EXPECT_EQ(marks->segmentCount(), 1022);
  EXPECT_EQ(marks->AddSkidMark(Vec3(0.0f, 0.0f, 1024.0f), kUp, 0.5f, last), 1024);
  EXPECT_EQ(marks->section(0).pos.z, 1024.0f) << "slot 0 holds the new section";
  Frame();
  // Slot 0 now draws 1023 -> 1024; slot 1 linked to the overwritten 0 and is gone, and slot 2's
  // link to slot 1 is now the one next in line.
  EXPECT_EQ(marks->segmentCount(), 1022);
  const auto& v = mesh().vertices();
  EXPECT_NEAR(v[0].z, 1023.0f, 1e-3f);
  EXPECT_NEAR(v[2].z, 1024.0f, 1e-3f);
  for (size_t i = 4; i < v.size(); ++i) EXPECT_GE(v[i].z, 1.5f) << "nothing of the quad 0 -> 1";
}

struct DistanceCase {
  const char* what;
  float carZ;  // m; the newest mark is at z 2
  bool erased;
};
const DistanceCase kDistanceCases[] = {
    {"34.5 m away erases", 36.5f, true},
    {"33.5 m away keeps", 35.5f, false},
    {"behind by 34.5 m erases", -32.5f, true},
};

TEST_F(Marks, AllVanishWhenTheCarIsFarFromTheNewestAndTheRingStartsOver) {
  for (const DistanceCase& c : kDistanceCases) {
    Build();
    Streak(3);
    car->transform().SetPosition(Vec3(0.0f, 0.0f, c.carZ));
    Frame();
    EXPECT_EQ(marks->segmentCount() == 0, c.erased) << c.what;
    EXPECT_EQ(mesh().vertexCount() == 0, c.erased) << c.what;
    EXPECT_EQ(marks->AddSkidMark(Vec3(0.0f, 0.0f, c.carZ), kUp, 0.5f, kStart), c.erased ? 0 : 3) << c.what;
  }
}

TEST_F(Marks, WithoutAPlayerCarNothingIsErased) {
  Build(1, false);
  Streak(3, 500.0f);
  Frame();
  EXPECT_EQ(marks->segmentCount(), 2);
}

TEST_F(Marks, WithTheSettingOffSectionsAreCountedButNothingIsBuilt) {
  Build(0);
  EXPECT_EQ(Streak(5), 4);
  Frame();
  EXPECT_EQ(marks->AddSkidMark(Vec3(0.0f, 0.0f, 5.0f), kUp, 0.5f, 4), 5);
  Frame();
  EXPECT_EQ(mesh().vertexCount(), 0);
  EXPECT_EQ(marks->segmentCount(), 0);
}

TEST_F(Marks, TheMeshIsMadeForTheRendererAndMarkedDynamic) {
  Build();
  ASSERT_TRUE(renderer->mesh);
  EXPECT_EQ(renderer->mesh, marks->mesh());
  EXPECT_TRUE(renderer->mesh->dynamic());
}

}  // namespace
}  // namespace rv
