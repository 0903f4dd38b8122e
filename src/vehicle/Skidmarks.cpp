#include "vehicle/Skidmarks.h"

#include <algorithm>

#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/Tags.h"

namespace rv {

namespace {
constexpr int kNoLink = -1;
constexpr float kFullIntensity = 1.0f;
constexpr int kSkidOn = 1;
constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;
}  // namespace

void Skidmarks::Awake() {
  // At least one slot is kept even for a zero or negative maxMarks, and the real size is written
  // back, because Slot divides by maxMarks.
  skidmarks_.assign(static_cast<size_t>(std::max(maxMarks, 1)), MarkSection{});
  maxMarks = static_cast<int>(skidmarks_.size());
  auto* renderer = gameObject().GetComponent<MeshRenderer>();
  if (renderer && !renderer->mesh) renderer->mesh = std::make_shared<Mesh>();
  mesh_ = renderer ? renderer->mesh : std::make_shared<Mesh>();
  mesh_->MarkDynamic();  // rebuilt in every frame that brings a mark
}

void Skidmarks::Start() {
  PlayCar_ = scene().FindWithTag(kPlayerTag);
  skid_ = keys::Read(store(), keys::kSkid);
}

int Skidmarks::AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex) {
  intensity = std::min(intensity, kFullIntensity);
  if (intensity < 0.0f) return kNoLink;
  MarkSection& cur = skidmarks_[Slot(numMarks_)];
  cur.pos = pos + normal * groundOffset;
  posPub_ = cur.pos;
  cur.normal = normal;
  cur.intensity = intensity;
  cur.lastIndex = lastIndex;
  // Needs cur.pos and cur.normal already set. A streak's first section has no direction yet, so
  // its edges wait until the second links to it.
  if (lastIndex != kNoLink) PlaceEdges(cur, skidmarks_[Slot(lastIndex)]);
  updated_ = true;
  return numMarks_++;
}

void Skidmarks::PlaceEdges(MarkSection& cur, MarkSection& last) const {
  const Vec3 side = normalise(Cross(cur.pos - last.pos, cur.normal));  // left of the streak
  const Vec3 half = side * markWidth * 0.5f;
  cur.leftEdge = cur.pos + half;
  cur.rightEdge = cur.pos - half;
  cur.tangent = Vec4(side, 1.0f);
  if (last.lastIndex == kNoLink) {
    // The first section takes its edges around the second one's position: the first quad of a
    // streak has no length, and the streak starts where the slide was first seen twice.
    last.tangent = cur.tangent;
    last.leftEdge = cur.pos + half;
    last.rightEdge = cur.pos - half;
  }
}

bool Skidmarks::Drawn(const MarkSection& s) const {
  // The comparison is strict, so a link to the very oldest slot no longer counts: with 1024 slots
  // and 2000 marks the ring holds 976 to 1999, and lastIndex must be at least 977.
  return s.lastIndex != kNoLink && s.lastIndex > numMarks_ - maxMarks;  // its predecessor is still there
}

void Skidmarks::LateUpdate() {
  if (skid_ < kSkidOn) return;
  if (!PlayCar_) PlayCar_ = scene().FindWithTag(kPlayerTag);
  if (GameObject* car = PlayCar_.get()) carDistance_ = Magnitude(car->transform().position() - posPub_);
  if (carDistance_ > kEraseDistance) {
    mesh_->Clear();
    segmentCount_ = 0;
    numMarks_ = 0;
  }
  if (!updated_) return;
  updated_ = false;
  Rebuild();
}

void Skidmarks::Rebuild() {
  mesh_->Clear();
  const int slots = std::min(maxMarks, numMarks_);
  int count = 0;
  for (int j = 0; j < slots; ++j)
    if (Drawn(skidmarks_[j])) ++count;

  std::vector<Vec3> vertices(static_cast<size_t>(kVerticesPerQuad * count));
  std::vector<Vec3> normals(vertices.size());
  std::vector<Vec4> tangents(vertices.size());
  std::vector<Color> colors(vertices.size());
  std::vector<Vec2> uv(vertices.size());
  std::vector<uint32_t> triangles(static_cast<size_t>(kIndicesPerQuad * count));
  uint32_t k = 0;
  for (int j = 0; j < slots; ++j) {
    const MarkSection& cur = skidmarks_[j];
    if (!Drawn(cur)) continue;
    const MarkSection& last = skidmarks_[Slot(cur.lastIndex)];
    const uint32_t v = kVerticesPerQuad * k;
    vertices[v] = last.leftEdge;
    vertices[v + 1] = last.rightEdge;
    vertices[v + 2] = cur.leftEdge;
    vertices[v + 3] = cur.rightEdge;
    normals[v] = normals[v + 1] = last.normal;
    normals[v + 2] = normals[v + 3] = cur.normal;
    tangents[v] = tangents[v + 1] = last.tangent;
    tangents[v + 2] = tangents[v + 3] = cur.tangent;
    colors[v] = colors[v + 1] = Color(0.0f, 0.0f, 0.0f, last.intensity);
    colors[v + 2] = colors[v + 3] = Color(0.0f, 0.0f, 0.0f, cur.intensity);
    uv[v] = Vec2(0.0f, 0.0f);
    uv[v + 1] = Vec2(1.0f, 0.0f);
    uv[v + 2] = Vec2(0.0f, 1.0f);
    uv[v + 3] = Vec2(1.0f, 1.0f);
    const uint32_t t = kIndicesPerQuad * k;
    const uint32_t quad[kIndicesPerQuad] = {v, v + 2, v + 1, v + 2, v + 3, v + 1};
    std::copy(std::begin(quad), std::end(quad), triangles.begin() + t);
    ++k;
  }
  mesh_->SetVertices(std::move(vertices));
  mesh_->SetNormals(std::move(normals));
  mesh_->SetTangents(std::move(tangents));
  mesh_->SetTriangles(std::move(triangles));
  mesh_->SetColors(std::move(colors));
  mesh_->SetUV(std::move(uv));
  segmentCount_ = count;
}

}  // namespace rv
