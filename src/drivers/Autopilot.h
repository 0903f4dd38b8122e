#pragma once
// The lane-keeping autopilot (--drive autopilot): it drives the player's car along its lane with the
// arrow keys, as a player would, keeps a cruising speed, brakes for traffic ahead in its lane, passes
// a car that holds it to a crawl when the lane on its left is free, and restarts the level after a
// crash. It watches the road and the traffic as it goes and reports what
// it saw: pieces laid and removed and whether each new piece met its neighbour, traffic spawned and
// removed, world shifts, how far from the origin things got, crashes, NaNs, objects and memory.
#include <unordered_set>
#include <vector>

#include "content/road/RoadPieces.h"
#include "drivers/Driver.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace rv {
class CarController;
class GameObject;
class RoadGenerator;
class Input;
class Scene;
struct RunState;
struct SpawnedTraffic;
class TrafficSpawner;
}  // namespace rv

namespace rv::drivers {

class Autopilot : public Driver {
 public:
  static constexpr float kCruiseKmh = 80.0f;  // below the traffic's limit, so it seldom catches up
  // The car starts in the outer right lane; its middle is half a lane and the shoulder from the border.
  static constexpr float kOuterLane =
      content::road::kShoulder + content::road::kLaneWidth / 2;  // m from the right border
  // A car that has made no headway for this long is stuck behind a wreck: the level starts again.
  static constexpr float kStallSeconds = 30.0f;
  // Long runs are sampled once a minute, to tell a leak from a level that is merely busy.
  static constexpr float kSampleSeconds = 60.0f;

  void Frame(Engine& engine) override;
  void Report(nlohmann::json& out) const override;
  bool endless() const override { return true; }
  // Lets go of every key the autopilot holds.
  void Release(Input& in);

  float cruiseKmh = kCruiseKmh;
  float laneToBorder = kOuterLane;  // m from the right border to the middle of the lane it keeps
  // Off, the car keeps its speed whatever is ahead in its lane (the crash drive runs into traffic).
  bool brakesForTraffic = true;

 private:
  // Objects seen in one of the generator's lists, to tell new ones and removed ones.
  struct Seen {
    std::vector<Handle<GameObject>> live;
    std::unordered_set<const GameObject*> set;
    // Drops what has been destroyed and returns how many; the rest stays.
    long Prune();
    bool Add(GameObject* o);  // true when it is new
    void Clear();
  };

  bool Attach(Scene& scene);
  void WatchRoad();
  void WatchTraffic();
  void WatchWorld(Scene& scene);
  void Drive(Engine& engine);
  void Steer(Input& in, float speed);
  void Pedals(Input& in, float speed, float now);
  float GapToTrafficAhead() const;
  // Where the cars going our way in the lane `toBorder` m from the right border are, from the car.
  std::vector<Vec3> InLane(float toBorder) const;
  // Whether no car going our way is in the lane `toBorder` m from the right border, from `behind` m
  // behind the car's origin to `ahead` m before it.
  bool LaneFree(float toBorder, float behind, float ahead) const;
  // Moves to the lane on the left behind a car that holds it to a crawl, and back once past it.
  void ChooseLane(float now, float speed);
  // m from the right border to the lane it steers for now.
  float KeptLane() const;
  // Drives the level again from the start.
  void Restart(Engine& engine, Scene& scene);
  bool Stalled(Engine& engine);
  void TakeSample(Engine& engine, const Scene& scene);

  // The level being driven; cleared when it is reloaded.
  Handle<RoadGenerator> roadGenerator_;
  Handle<TrafficSpawner> spawner_;  // beside the road generator
  Handle<GameObject> car_;
  const RunState* run_ = nullptr;
  const CarController* controller_ = nullptr;  // on the car, as the run state is
  float wheelbase_ = 2.8f;                     // m, measured from the car's wheels
  float maxSteerDegrees_ = 28.0f;              // degrees of the front wheels at full steering
  float noseAhead_ = 2.3f;                     // m from the car's origin to its front
  Seen pieces_, oncoming_, sameway_;
  Vec3 lastTransposition_{0.0f};
  float headwaySince_ = 0.0f;   // s of scaled time when the car last moved on
  Vec3 headwayFrom_{0.0f};      // m, where it was then
  bool passing_ = false;        // in the lane left of its own, passing a car that held it up
  float crawlingSince_ = 0.0f;  // s of scaled time since which it has been held to a crawl
  int lanesOurWay_ = 1;

  // What the run saw, over every restart.
  long piecesLaid_ = 0;
  long piecesRemoved_ = 0;
  long maxLivePieces_ = 0;
  long roadBreaks_ = 0;
  long spawnedOncoming_ = 0;
  long spawnedSameway_ = 0;
  long trafficRemoved_ = 0;
  long maxLiveTraffic_ = 0;
  long worldShifts_ = 0;
  float maxCarDistance_ = 0.0f;   // m from the origin, the car
  float maxAbsCoord_ = 0.0f;      // m, largest |x|, |y| or |z| of the car
  float maxAbsCoordRoad_ = 0.0f;  // m, the same over the road pieces and the traffic on them
  long crashes_ = 0;
  long stalls_ = 0;
  long restarts_ = 0;
  long facingFlips_ = 0;  // steps into "facing backward" while driving forward
  int lastOrientation_ = 1;
  long nanCount_ = 0;
  long maxLiveObjects_ = 0;
  // Sampled at the start of each minute of real (or simulated) time since start-up.
  std::vector<long> liveObjectsPerMinute_;  // objects in the scene
  std::vector<float> rssMbPerMinute_;       // resident memory of the process, MB
  float nextSampleAt_ = 0.0f;               // s of real time
  float distanceKm_ = 0.0f;                 // km driven, over every restart
};

}  // namespace rv::drivers
