// Meshes, their validation and bounds, and the procedural shapes content builds from.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Frustum.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshShapes.h"

namespace rv {
namespace {

std::shared_ptr<Mesh> Quad() {
  // The skid-mark quad: near edge at z = 0, far edge at z = 1, left at x = -1.
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{-1, 0, 0}, {1, 0, 0}, {-1, 0, 1}, {1, 0, 1}});
  m->SetTriangles({0, 2, 1, 2, 3, 1});
  return m;
}

TEST(Mesh, ValidationNamesWhatIsWrong) {
  struct Case {
    const char* name;
    std::function<void(Mesh&)> spoil;
    const char* expected;  // empty: drawable
  };
  const Case cases[] = {
      {"whole quad", [](Mesh&) {}, ""},
      {"one normal short",
       [](Mesh& m) {
         m.SetNormals({kUp, kUp, kUp});
       },
       "normals"},
      {"uv for every vertex",
       [](Mesh& m) {
         m.SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
       },
       ""},
      {"uv too many",
       [](Mesh& m) {
         m.SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 2}});
       },
       "texture coordinates"},
      {"colours short", [](Mesh& m) { m.SetColors({kBlack}); }, "colours"},
      {"tangents short", [](Mesh& m) { m.SetTangents({Vec4(1, 0, 0, 1)}); }, "tangents"},
      {"index past the end",
       [](Mesh& m) {
         m.SetTriangles({0, 1, 4});
       },
       "out of range"},
      {"half a triangle",
       [](Mesh& m) {
         m.SetTriangles({0, 1});
       },
       "multiple of three"},
      // The skid-mark order sets vertices before triangles: fewer vertices than before must be
      // caught when triangles still name the old ones.
      {"vertices shrunk under old triangles",
       [](Mesh& m) {
         m.SetVertices({{0, 0, 0}});
       },
       "out of range"},
  };
  for (const Case& c : cases) {
    auto m = Quad();
    c.spoil(*m);
    const std::string problem = m->Validate();
    if (*c.expected == '\0')
      EXPECT_EQ(problem, "") << c.name;
    else
      EXPECT_NE(problem.find(c.expected), std::string::npos) << c.name << ": " << problem;
  }
}

TEST(Mesh, EveryChangeRaisesTheVersionAndClearEmptiesAll) {
  auto m = Quad();
  uint64_t v = m->version();
  const std::function<void()> changes[] = {
      [&] {
        m->SetNormals({kUp, kUp, kUp, kUp});
      },
      [&] {
        m->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
      },
      [&] {
        m->SetColors({kBlack, kBlack, kBlack, kBlack});
      },
      [&] {
        m->SetTriangles({0, 2, 1});
      },
      [&] { m->SetTangents({}); },
      [&] { m->Clear(); },
  };
  for (const auto& change : changes) {
    change();
    EXPECT_GT(m->version(), v);
    v = m->version();
  }
  EXPECT_EQ(m->vertexCount(), 0);
  EXPECT_EQ(m->triangleCount(), 0);
  EXPECT_TRUE(m->normals().empty() && m->uv().empty() && m->colors().empty());
  EXPECT_EQ(m->bounds().size(), Vec3(0.0f));
  EXPECT_EQ(m->Validate(), "");
}

TEST(Mesh, CopiesAreSeparateAssets) {
  auto m = Quad();
  Mesh copy = *m;
  EXPECT_NE(copy.id(), m->id());
  EXPECT_EQ(copy.vertices(), m->vertices());
}

TEST(Mesh, BoundsFollowTheVertices) {
  auto m = Quad();
  EXPECT_EQ(m->bounds().min, Vec3(-1, 0, 0));
  EXPECT_EQ(m->bounds().max, Vec3(1, 0, 1));
  m->SetVertices({{5, -2, 3}, {7, 4, 3}});
  EXPECT_EQ(m->bounds().min, Vec3(5, -2, 3));
  EXPECT_EQ(m->bounds().max, Vec3(7, 4, 3));
}

TEST(Mesh, ClockwiseFromAboveFacesUp) {
  auto m = Quad();
  m->RecalculateNormals();
  for (const Vec3& n : m->normals()) EXPECT_NEAR(n.y, 1.0f, 1e-6f);
}

// Each triangle's winding must agree with the normals it carries: clockwise seen from the side the
// normals point to. A shape wound the wrong way is culled away on screen.
void ExpectOutwardWinding(const Mesh& m, const char* name) {
  ASSERT_EQ(m.Validate(), "") << name;
  ASSERT_GT(m.triangleCount(), 0) << name;
  ASSERT_EQ(m.normals().size(), m.vertices().size()) << name;
  const auto& v = m.vertices();
  const auto& t = m.triangles();
  int wrong = 0;
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vec3 face = Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    if (Magnitude(face) < 1e-9f) continue;
    const Vec3 n = m.normals()[t[i]] + m.normals()[t[i + 1]] + m.normals()[t[i + 2]];
    if (Dot(face, n) <= 0.0f) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << name << ": triangles wound against their normals";
}

TEST(MeshShapes, EveryShapeWindsOutwardAndHasTheAskedSize) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Vec3 size;
  };
  const Case cases[] = {
      {"box", shapes::Box(Vec3(2, 3, 4), Vec3(1, 0, 0)), Vec3(2, 3, 4)},
      {"cylinder", shapes::Cylinder(0.5f, 2.0f, 16), Vec3(1, 2, 1)},
      {"wheel", shapes::Cylinder(0.3f, 0.2f, 20, shapes::Axis::X), Vec3(0.2f, 0.6f, 0.6f)},
      {"cylinder along z", shapes::Cylinder(1.0f, 3.0f, 12, shapes::Axis::Z), Vec3(2, 2, 3)},
      {"plane", shapes::Plane(10, 20, 4, 2), Vec3(10, 0, 20)},
      {"sphere", shapes::Sphere(1.5f, 16, 8), Vec3(3, 3, 3)},
      {"strip", shapes::Strip({{0, 0, 0}, {0, 0, 10}}, 4.0f), Vec3(4, 0, 10)},
      {"prism", shapes::Prism({{-2, 0}, {2, 0}, {2, 1}, {-2, 1.5f}}, 1.8f), Vec3(1.8f, 1.5f, 4)},
      // The same outline wound the other way round gives the same solid.
      {"prism reversed", shapes::Prism({{-2, 1.5f}, {2, 1}, {2, 0}, {-2, 0}}, 1.8f), Vec3(1.8f, 1.5f, 4)},
  };
  for (const Case& c : cases) {
    ExpectOutwardWinding(*c.mesh, c.name);
    const Vec3 size = c.mesh->bounds().size();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(size[i], c.size[i], 0.02f) << c.name << " axis " << i;
    EXPECT_EQ(c.mesh->uv().size(), c.mesh->vertices().size()) << c.name;
  }
  // A box centred off the origin keeps its centre.
  EXPECT_EQ(shapes::Box(Vec3(2), Vec3(1, 2, 3))->bounds().center(), Vec3(1, 2, 3));
}

TEST(MeshShapes, StripFollowsItsPathWithUAcross) {
  // A path turning right: the strip's left edge (u = 0) stays on the left of travel throughout.
  auto strip = shapes::Strip({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}}, 2.0f, 5.0f);
  const auto& v = strip->vertices();
  const auto& uv = strip->uv();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_LT(v[0].x, v[1].x);  // heading +z, left is -x
  EXPECT_EQ(uv[0].x, 0.0f);
  EXPECT_EQ(uv[1].x, 1.0f);
  EXPECT_NEAR(uv[2].y, 2.0f, 1e-5f);  // 10 m at 5 m per v
  for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(glm::distance(v[2 * k], v[2 * k + 1]), 2.0f, 1e-4f);
}

TEST(MeshShapes, BuilderMergesPlacedTintedParts) {
  shapes::MeshBuilder builder;
  EXPECT_TRUE(builder.empty());
  const auto box = shapes::Box(Vec3(1));
  builder.Add(*box, glm::translate(Mat4(1.0f), Vec3(10, 0, 0)), Color(1, 0, 0, 1));
  // A mirrored placement (scale -1 on x) must still wind outward.
  builder.Add(*box, glm::scale(Mat4(1.0f), Vec3(-2, 1, 1)), Color(0, 0, 1, 1));
  auto broken = std::make_shared<Mesh>();
  broken->SetVertices({{0, 0, 0}});
  broken->SetTriangles({0, 1, 2});
  builder.Add(*broken);  // skipped: it would poison the whole mesh
  const auto merged = builder.Build();
  ASSERT_EQ(merged->vertexCount(), 2 * box->vertexCount());
  EXPECT_EQ(merged->colors().front(), Color(1, 0, 0, 1));
  EXPECT_EQ(merged->colors().back(), Color(0, 0, 1, 1));
  EXPECT_EQ(merged->bounds().max.x, 10.5f);
  EXPECT_EQ(merged->bounds().min.x, -1.0f);
  ExpectOutwardWinding(*merged, "merged");
}

TEST(Bounds, TransformedBoxHoldsTheTurnedCorners) {
  const Bounds unit{Vec3(-1), Vec3(1)};
  const Mat4 turn = glm::mat4_cast(AngleAxis(45.0f, kUp));
  const Bounds b = unit.Transformed(glm::translate(Mat4(1.0f), Vec3(5, 0, 0)) * turn);
  EXPECT_NEAR(b.max.x, 5.0f + std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(b.min.z, -std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(b.max.y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace rv
