#include "world/RoadGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "persistence/Keys.h"
#include "persistence/RunState.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Tags.h"

namespace rv {

namespace {

constexpr int kForwardAttach = 1;               // child: the next piece's origin toward the forward end
constexpr int kBackwardAttach = 2;              // child: the same toward the backward end
constexpr float kReversingKmh = -0.5f;          // km/h along the car's facing below which it reverses
constexpr int kFacingBackFrom = 91;             // degrees of yaw difference, inclusive
constexpr int kFacingBackTo = 269;              // degrees, inclusive
constexpr float kShiftDistance = 390.0f;        // m from the origin at which the world shifts back
constexpr float kShiftMinimum = 1.0f;           // m: a car this near the origin is not shifted
constexpr float kGateDistance = 355.0f;         // m from the origin beyond which the road and traffic wait
constexpr float kPassengerAtOrigin = 0.00001f;  // m: a passenger this near a piece's origin stands on it
constexpr int kTurnsOn = 0;
constexpr int kTurnsOff = 1;
constexpr int kBonusStraightCycle = 5;  // pieces cycled in a bonus level while turns are off
constexpr int kMinTrimmable = 3;        // a list keeps at least two pieces after a trim

// Which way the road grows and where it is trimmed, by the car's facing and direction of motion.
struct UpkeepRow {
  int orientation;
  int travelDirection;
  bool growForward;    // ForwardGeneration, else BackGeneration
  float growWithin;    // m: grow when the frontier is at most this far
  bool trimForward;    // ForwardDestroy, else BackDestroy
  float trimBeyond;    // m: trim when the first piece is farther than this
  size_t trimAtLeast;  // entries the trimmed list must hold
};
constexpr float kNear = 124.0f;  // m
constexpr float kFar = 310.0f;   // m
constexpr size_t kLongRoad = 7;
constexpr UpkeepRow kUpkeep[] = {
    {+1, +1, true, kFar, true, kNear, kLongRoad},
    {+1, -1, false, kNear, false, kFar, 0},
    {-1, +1, false, kFar, false, kNear, kLongRoad},
    {-1, -1, true, kNear, true, kFar, 0},
};

GameObject* ChildOf(const Handle<GameObject>& piece, int index) {
  if (!piece) return nullptr;
  Transform* child = piece->transform().GetChild(index);
  return child ? &child->gameObject() : nullptr;
}

int WholeDegrees(float yaw) { return static_cast<int>(yaw); }

}  // namespace

void RoadGenerator::Start() {
  travelDirection = 1;
  orientation = 1;
  pieces_.Seed(random().Next());
  car = keys::Read(store(), bonus ? keys::kBonusCar : keys::kSelect);

  RV_ASSERT(!ElementRoad.empty(), "the road generator needs its road pieces, the straight first");
  GameObject* a = scene().Instantiate(ElementRoad[0], Vec3(0.0f, 0.0f, -kPieceSpacing), kIdentity);
  GameObject* b = scene().Instantiate(ElementRoad[0], Vec3(0.0f), kIdentity);
  forwardPieces = {{a}, {b}};
  backwardPieces = {{b}, {a}};

  const GameObject* startPoint = FrontierChild(1, StartSpawnPoint());

  if (car < 0 || car >= static_cast<int>(Cars.size())) {
    log::Warning("the stored car number " + std::to_string(car) + " is not one of this level's " +
                 std::to_string(Cars.size()) + " cars; car 0 is placed instead");
    car = 0;
  }
  if (Cars.empty() || !startPoint) {
    log::Error("this level has no car to place or no starting point on its road");
    return;
  }
  const Transform& start = startPoint->transform();
  scene().Instantiate(Cars[car], Vec3(start.position().x, b->transform().position().y, start.position().z),
                      start.rotation());

  Player = scene().FindWithTag(kPlayerTag);
  if (!Player) return;
  physicsBody = Player->GetComponent<Rigidbody>();
  run = Player->GetComponent<RunState>();
}

void RoadGenerator::FixedUpdate() {
  if (!Player || !physicsBody || !run) return;
  CountDistance();
  FindDirection();
  FindFacing();
  ShiftWorld();
  KeepRoad();
}

void RoadGenerator::CountDistance() {
  dist = Magnitude(Player->transform().position());
  Km = dist * kKmPerMetre + KmPlus;
}

void RoadGenerator::FindDirection() {
  const float kmh = Dot(physicsBody->velocity(), Player->transform().forward()) * kMsToKmh;
  travelDirection = kmh < kReversingKmh ? -1 : 1;
}

void RoadGenerator::FindFacing() {
  const GameObject* first = forwardPieces.front().Instantiated.get();
  if (!first) return;
  const int a = WholeDegrees(Player->transform().eulerAngles().y);
  const int b = WholeDegrees(first->transform().eulerAngles().y);
  const int d = std::abs(a - b);
  orientation = d >= kFacingBackFrom && d <= kFacingBackTo ? -1 : 1;
}

void RoadGenerator::ShiftWorld() {
  if (dist > kShiftDistance) {
    shiftUnderway = true;
    transposition = Player->transform().position();
    KmPlus = Km;
  }
  if (shiftUnderway && dist > kShiftMinimum) {
    // Everything moves by the same offset, so nothing shifts against anything else; heights stay.
    const Vec3 offset(-transposition.x, 0.0f, -transposition.z);
    shiftedBy = shiftedBy - offset;
    for (const auto& object : scene().objects())
      if (!object->transform().parent()) object->transform().Translate(offset);
    shiftUnderway = false;
  }
}

bool RoadGenerator::MayChangeWorld() const { return dist < kGateDistance && !shiftUnderway; }

GameObject* RoadGenerator::FrontierChild(int end, int index) const {
  return ChildOf((end == 1 ? forwardPieces : backwardPieces).back().Instantiated, index);
}

void RoadGenerator::ChoosePiece() {
  if (bonus) return;
  const int turns = run->levelSettings.roadTurns;
  if (turns == kTurnsOn)
    nextElement = pieces_.Range(0, static_cast<int>(ElementRoad.size()));
  else if (turns == kTurnsOff)
    nextElement = 0;
}

float RoadGenerator::DistanceTo(const RoadGenerated& piece) const {
  const GameObject* o = piece.Instantiated.get();
  return o ? Magnitude(o->transform().position() - Player->transform().position()) : 0.0f;
}

void RoadGenerator::KeepRoad() {
  for (const UpkeepRow& row : kUpkeep) {
    if (row.orientation != orientation || row.travelDirection != travelDirection) continue;
    frontierDistance = DistanceTo((row.growForward ? forwardPieces : backwardPieces).back());
    if (MayChangeWorld() && frontierDistance <= row.growWithin) {
      if (row.growForward)
        ForwardGeneration();
      else
        BackGeneration();
    }
    const std::vector<RoadGenerated>& trimmed = row.trimForward ? forwardPieces : backwardPieces;
    trimDistance = DistanceTo(trimmed.front());
    if (MayChangeWorld() && trimDistance > row.trimBeyond &&
        trimmed.size() >= std::max(row.trimAtLeast, static_cast<size_t>(kMinTrimmable))) {
      if (row.trimForward)
        ForwardDestroy();
      else
        BackDestroy();
    }
    return;
  }
}

GameObject* RoadGenerator::LayPiece(const GameObject& attach, int dir) {
  RV_ASSERT(nextElement >= 0 && nextElement < static_cast<int>(ElementRoad.size()),
            "the chosen road piece is one of the list");
  const Template& element = ElementRoad[nextElement];
  const float yaw = attach.transform().eulerAngles().y;
  const float height = attach.transform().position().y;
  const float turn = static_cast<float>(dir) * kTurnHalfAngle;
  const float rise = static_cast<float>(dir) * kSlopeRise;
  if (element.tag == kRoadStraightTag)
    RotY = yaw, UpY = height;
  else if (element.tag == kRoadTurnRightTag)
    RotY = yaw + turn, UpY = height;
  else if (element.tag == kRoadTurnLeftTag)
    RotY = yaw - turn, UpY = height;
  else if (element.tag == kRoadUpTag)
    RotY = yaw, UpY = height + rise;
  else if (element.tag == kRoadDownTag)
    RotY = yaw, UpY = height - rise;
  const Vec3 at = attach.transform().position();
  return scene().Instantiate(element, Vec3(at.x, UpY, at.z), Euler(0.0f, RotY, 0.0f));
}

void RoadGenerator::ForwardGeneration() { Grow(forwardPieces, backwardPieces, 1); }
void RoadGenerator::BackGeneration() { Grow(backwardPieces, forwardPieces, -1); }

void RoadGenerator::Grow(std::vector<RoadGenerated>& grown, std::vector<RoadGenerated>& other, int dir) {
  const GameObject* attach = ChildOf(grown.back().Instantiated, dir > 0 ? kForwardAttach : kBackwardAttach);
  if (!attach) return;
  ChoosePiece();
  grown.push_back({LayPiece(*attach, dir)});
  // Once the car has turned round, the road it turned away from shrinks back to its rear two pieces.
  if (other.size() > 2) {
    scene().Destroy(other.back().Instantiated.get());
    other.pop_back();
  }
  if (bonus) AdvanceBonusCycle(dir);
}

void RoadGenerator::AdvanceBonusCycle(int dir) {
  const int turns = run->levelSettings.roadTurns;
  int last;
  if (turns == kTurnsOff)
    last = kBonusStraightCycle - 1;
  else if (turns == kTurnsOn)
    last = static_cast<int>(ElementRoad.size()) - 1;
  else
    return;
  if (dir > 0)
    nextElement = nextElement >= last || nextElement < 0 ? 0 : nextElement + 1;
  else
    nextElement = nextElement <= 0 || nextElement > last ? last : nextElement - 1;
}

void RoadGenerator::DestroyPassengersAt(const RoadGenerated& piece) {
  const GameObject* o = piece.Instantiated.get();
  if (!o) return;
  const Vec3 origin = o->transform().position();
  for (GameObject* passenger : scene().FindGameObjectsWithTag(kPassengerTag))
    if (Magnitude(passenger->transform().position() - origin) < kPassengerAtOrigin)
      scene().Destroy(passenger);
}

void RoadGenerator::ForwardDestroy() { Trim(forwardPieces, backwardPieces); }
void RoadGenerator::BackDestroy() { Trim(backwardPieces, forwardPieces); }

void RoadGenerator::Trim(std::vector<RoadGenerated>& trimmed, std::vector<RoadGenerated>& other) {
  if (bonus) DestroyPassengersAt(trimmed.front());
  // The other list restarts from the two pieces that are now the rear of the road.
  other[1] = trimmed[1];
  other[0] = trimmed[2];
  scene().Destroy(trimmed.front().Instantiated.get());
  trimmed.erase(trimmed.begin());
}

}  // namespace rv
