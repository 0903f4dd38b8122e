#pragma once
// The road generator of a driving level. It lays the first road pieces and places the player's
// car; then, every physics step, it grows the road ahead of the car and trims it behind, keeps the
// distance counter and shifts the whole world back toward the origin when the car is far from it.
// The traffic on the road is the TrafficSpawner's, beside it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"

namespace rv {

class GameObject;
class Rigidbody;
struct RunState;

// One placed road piece.
struct RoadGenerated {
  Handle<GameObject> Instantiated;
};

class RoadGenerator : public Component {
 public:
  static constexpr float kKmPerMetre = 0.01f;  // the road counter (Km) counts hundreds of metres
  // Geometry the road pieces are expected to have, as the generator lays them.
  static constexpr float kPieceSpacing = 80.18f;  // m between the first two pieces
  static constexpr float kTurnHalfAngle = 15.0f;  // degrees a bend turns before its origin
  static constexpr float kSlopeRise = 1.19f;      // m from a slope's attach point to its origin
  static constexpr int kFirstSpawnPoint = 3;      // child of a piece: the first lane spawn point

  // Scene data.
  bool bonus = false;                 // a bonus level: pieces in a fixed cycle, passengers
  std::vector<Template> Cars;         // the cars of this level, by car number
  int laneCount = 4;                  // lanes of the road pieces: 2, 4 or 6
  std::vector<Template> ElementRoad;  // road pieces; element 0 is the straight

  // Road.
  int car = 0;                                // car number of this run
  std::vector<RoadGenerated> forwardPieces;   // toward the forward end, in road order, frontier last
  std::vector<RoadGenerated> backwardPieces;  // toward the backward end, in reverse order, frontier last
  int nextElement = 0;                        // element of the next piece
  float RotY = 0.0f;                          // degrees, yaw of the next piece
  float UpY = 0.0f;                           // m, height of the next piece's origin
  int travelDirection = 0;                    // +1 moving forward along the car's facing, -1 reversing
  int orientation = 0;                        // +1 facing the road's forward end, -1 its backward end
  float frontierDistance = 0.0f;              // m from the car to the frontier in the direction of travel
  float trimDistance = 0.0f;                  // m from the car to the first piece of the list being trimmed
  Handle<GameObject> Player;
  Rigidbody* physicsBody = nullptr;
  const RunState* run = nullptr;  // the run controller on the car
  float dist = 0.0f;              // m from the car to the world origin

  // Distance counter and world shift.
  float Km = 0.0f;             // distance of the run in units of 100 m
  float KmPlus = 0.0f;         // Km at the last shift
  bool shiftUnderway = false;  // a shift is under way in this step
  Vec3 transposition{0.0f};    // m, the car's position when the last shift began
  Vec3 shiftedBy{0.0f};        // m, every shift of the run added up: world + shiftedBy is where on the road

  void Start() override;
  void FixedUpdate() override;

  // Pieces and traffic are laid and removed only near the origin and never in a shift step.
  bool MayChangeWorld() const;
  // Child `index` of the frontier piece toward the road's forward end (`end` +1) or backward end (-1).
  GameObject* FrontierChild(int end, int index) const;
  // The spawn point the car starts on: the outermost lane toward the forward end.
  int StartSpawnPoint() const { return kFirstSpawnPoint - 1 + laneCount; }

 private:
  void CountDistance();
  void FindDirection();
  void FindFacing();
  void ShiftWorld();
  void ChoosePiece();
  void KeepRoad();

  void ForwardGeneration();
  void BackGeneration();
  void ForwardDestroy();
  void BackDestroy();
  // Lays the next piece at the frontier of `grown` (`dir` +1 forward, -1 backward).
  void Grow(std::vector<RoadGenerated>& grown, std::vector<RoadGenerated>& other, int dir);
  // Removes the first piece of `trimmed`; the other list takes over the new rear of the road.
  void Trim(std::vector<RoadGenerated>& trimmed, std::vector<RoadGenerated>& other);
  // Lays element `nextElement` from `attach` (a child of the frontier piece); `dir` +1 forward, -1 back.
  GameObject* LayPiece(const GameObject& attach, int dir);
  void AdvanceBonusCycle(int dir);
  void DestroyPassengersAt(const RoadGenerated& piece);
  float DistanceTo(const RoadGenerated& piece) const;  // m from the car to the piece's origin

  // The pieces draw from a stream of their own, one draw a piece: the run's seed alone lays the
  // road, however the car drives and whatever the traffic draws, so a ghost of the run drives it
  // again.
  Random pieces_;
};

}  // namespace rv
