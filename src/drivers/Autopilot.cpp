#include "drivers/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "content/road/RoadPieces.h"
#include "persistence/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CarController.h"
#include "vehicle/Wheel.h"
#include "world/RoadGenerator.h"
#include "world/TrafficDriver.h"
#include "world/TrafficSpawner.h"

namespace rv::drivers {

namespace {

constexpr float kJoinTolerance = 0.01f;  // m: seams farther apart than this are a break in the road
constexpr float kRayHeight = 0.6f;       // m above the car's origin, within the borders' height
constexpr float kLookBase = 8.0f;        // m of look-ahead at rest
constexpr float kLookPerSpeed = 0.6f;    // s: look-ahead grows with speed
constexpr float kLookMin = 8.0f;         // m
constexpr float kLookMax = 25.0f;        // m
// Releasing the steering keys brings the steering back to the middle at once, so holding a key
// until the steering reaches twice the wanted value averages out at the wanted value.
constexpr float kHoldFactor = 2.0f;
constexpr float kMinGap = 8.0f;             // m kept to a car ahead at rest
constexpr float kHeadway = 1.5f;            // s of gap per m/s of speed
constexpr float kBrakeShare = 0.6f;         // of the wanted gap, below which the car brakes
constexpr float kCreepSpeed = 1.0f;         // m/s: slower, the brake key would select reverse
constexpr float kSameWay = 0.7f;            // cosine between headings of a car going our way
constexpr float kSameLane = 2.0f;           // m of border-distance difference for the same lane
constexpr float kTrafficHalfLength = 2.6f;  // m, about half the longest traffic car
constexpr float kKmPerCounterUnit = 0.1f;   // the road's counter counts hundreds of metres
constexpr float kStallDistance = 20.0f;     // m the car must move on to count as making headway
// Behind a car this slow for this long, it passes: a traffic car steering for a lane it is far from
// can scrub itself down to walking pace and hold up its lane for good.
constexpr float kCrawlSpeed = 4.0f;        // m/s
constexpr float kPassAfterSeconds = 5.0f;  // s
constexpr float kPassRoomBehind = 60.0f;   // m of the other lane kept free behind: its traffic is fast
constexpr float kPassRoomAhead = 15.0f;    // m kept to the car it is about to pass

float MaxAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// The seam of a piece on the side toward `dir` (+1 forward, -1 backward), at both verges, in world
// space.
std::pair<Vec3, Vec3> Seam(const GameObject& piece, int dir, int lanes) {
  const auto kind = content::RoadPieceKindOf(piece.tag);
  const Transform& t = piece.transform();
  if (!kind) return {t.position(), t.position()};
  const float half = content::RoadBorderOffset(lanes);
  const float s = static_cast<float>(dir);
  return {t.TransformPoint(content::PointOnPiece(*kind, s, -half).position),
          t.TransformPoint(content::PointOnPiece(*kind, s, half).position)};
}

// A memory figure of this process ("VmHWM:" the peak, "VmRSS:" now), in MB.
float StatusMb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  constexpr float kKbPerMb = 1024.0f;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) {
      std::istringstream fields(line.substr(field.size()));
      float kb = 0.0f;
      fields >> kb;
      return kb / kKbPerMb;
    }
  return 0.0f;
}

}  // namespace

long Autopilot::Seen::Prune() {
  const size_t before = live.size();
  std::erase_if(live, [](const Handle<GameObject>& h) { return !h; });
  set.clear();
  for (const auto& h : live) set.insert(h.get());
  return static_cast<long>(before - live.size());
}

bool Autopilot::Seen::Add(GameObject* o) {
  if (!o || !set.insert(o).second) return false;
  live.emplace_back(o);
  return true;
}

void Autopilot::Seen::Clear() {
  live.clear();
  set.clear();
}

void Autopilot::Frame(Engine& engine) {
  Scene* scene = engine.scene();
  if (!scene) return;
  if ((!roadGenerator_ || !spawner_ || !car_) && !Attach(*scene)) return;
  if (run_->runState == RunState::kGameOver) {
    ++crashes_;
    Restart(engine, *scene);
    return;
  }
  if (Stalled(engine)) {
    ++stalls_;
    Restart(engine, *scene);
    return;
  }
  WatchRoad();
  WatchTraffic();
  WatchWorld(*scene);
  TakeSample(engine, *scene);
  Drive(engine);
}

void Autopilot::TakeSample(Engine& engine, const Scene& scene) {
  const float now = engine.time().realtimeSinceStartup;
  if (now < nextSampleAt_) return;
  liveObjectsPerMinute_.push_back(static_cast<long>(scene.liveObjectCount()));
  rssMbPerMinute_.push_back(StatusMb("VmRSS:"));
  nextSampleAt_ += kSampleSeconds;
}

void Autopilot::Restart(Engine& engine, Scene& scene) {
  ++restarts_;
  distanceKm_ += roadGenerator_->Km * kKmPerCounterUnit;
  Release(engine.input());
  engine.scenes().LoadScene(scene.name());
  roadGenerator_ = nullptr;
  spawner_ = nullptr;
  car_ = nullptr;
  run_ = nullptr;
  controller_ = nullptr;
}

bool Autopilot::Stalled(Engine& engine) {
  const float now = engine.time().timeSinceLevelLoad;
  const Vec3 p = car_->transform().position();
  // A world shift moves the car back by the shift; measure headway in the shifted frame.
  if (roadGenerator_->transposition != lastTransposition_)
    headwayFrom_ -= Vec3(roadGenerator_->transposition.x, 0.0f, roadGenerator_->transposition.z);
  if (Magnitude(p - headwayFrom_) > kStallDistance) {
    headwayFrom_ = p;
    headwaySince_ = now;
  }
  return now - headwaySince_ > kStallSeconds;
}

bool Autopilot::Attach(Scene& scene) {
  RoadGenerator* roadGenerator = scene.FindObjectOfType<RoadGenerator>();
  if (!roadGenerator || !roadGenerator->Player) return false;
  TrafficSpawner* spawner = roadGenerator->gameObject().GetComponent<TrafficSpawner>();
  if (!spawner) return false;
  GameObject* car = roadGenerator->Player.get();
  run_ = car->GetComponent<RunState>();
  controller_ = car->GetComponent<CarController>();
  if (!run_ || !controller_) return false;
  roadGenerator_ = roadGenerator;
  spawner_ = spawner;
  car_ = car;
  float front = 0.0f, rear = 0.0f, steer = 0.0f;
  for (const Wheel* w : car->GetComponentsInChildren<Wheel>()) {
    const float z = w->transform().localPosition().z;
    front = std::max(front, z);
    rear = std::min(rear, z);
    steer = std::max(steer, w->maxSteeringAngle);
  }
  if (front > rear) wheelbase_ = front - rear;
  if (steer > 0.0f) maxSteerDegrees_ = steer;
  if (const auto* body = car->GetComponent<BoxCollider>()) noseAhead_ = body->center().z + body->size().z / 2;
  // What the last level had is gone with it and was not removed by the road.
  pieces_.Clear();
  oncoming_.Clear();
  sameway_.Clear();
  lastTransposition_ = roadGenerator->transposition;
  lastOrientation_ = 1;
  headwayFrom_ = car->transform().position();
  headwaySince_ = scene.engine().time().timeSinceLevelLoad;
  crawlingSince_ = headwaySince_;
  passing_ = false;
  lanesOurWay_ = std::max(1, roadGenerator->laneCount / 2);
  return true;
}

void Autopilot::WatchRoad() {
  piecesRemoved_ += pieces_.Prune();
  const int lanes = roadGenerator_->laneCount;
  // A new piece at the end of a list must meet the piece before it, seam on seam.
  auto watch = [&](const std::vector<RoadGenerated>& list, int dir) {
    for (size_t i = 0; i < list.size(); ++i) {
      GameObject* piece = list[i].Instantiated.get();
      if (!pieces_.Add(piece)) continue;
      ++piecesLaid_;
      if (i == 0) continue;
      const GameObject* before = list[i - 1].Instantiated.get();
      if (!before) continue;
      const auto [a0, a1] = Seam(*before, dir, lanes);
      const auto [b0, b1] = Seam(*piece, -dir, lanes);
      if (Magnitude(a0 - b0) > kJoinTolerance || Magnitude(a1 - b1) > kJoinTolerance) ++roadBreaks_;
    }
  };
  watch(roadGenerator_->forwardPieces, 1);
  watch(roadGenerator_->backwardPieces, -1);
  maxLivePieces_ = std::max(maxLivePieces_, static_cast<long>(pieces_.live.size()));
}

void Autopilot::WatchTraffic() {
  trafficRemoved_ += oncoming_.Prune() + sameway_.Prune();
  for (const SpawnedTraffic& r : spawner_->oncomingTraffic)
    spawnedOncoming_ += oncoming_.Add(r.Instantiated.get());
  for (const SpawnedTraffic& r : spawner_->sameWayTraffic)
    spawnedSameway_ += sameway_.Add(r.Instantiated.get());
  maxLiveTraffic_ =
      std::max(maxLiveTraffic_, static_cast<long>(oncoming_.live.size() + sameway_.live.size()));
}

void Autopilot::WatchWorld(Scene& scene) {
  if (roadGenerator_->transposition != lastTransposition_) {
    ++worldShifts_;
    lastTransposition_ = roadGenerator_->transposition;
  }
  if (roadGenerator_->orientation == -1 && lastOrientation_ == 1) ++facingFlips_;
  lastOrientation_ = roadGenerator_->orientation;

  const Vec3 p = car_->transform().position();
  const Rigidbody* body = car_->GetComponent<Rigidbody>();
  nanCount_ += !IsFinite(p) + !IsFinite(body->velocity()) + !IsFinite(car_->transform().rotation());
  maxCarDistance_ = std::max(maxCarDistance_, Magnitude(p));
  maxAbsCoord_ = std::max(maxAbsCoord_, MaxAbs(p));
  for (const Seen* seen : {&oncoming_, &sameway_, &pieces_})
    for (const auto& h : seen->live) {
      const Vec3 q = h->transform().position();
      nanCount_ += !IsFinite(q);
      // A car flagged for removal has left the road; near the origin the road removes it at once.
      const TrafficDriver* driver = h->GetComponent<TrafficDriver>();
      if (!driver || !driver->Delete) maxAbsCoordRoad_ = std::max(maxAbsCoordRoad_, MaxAbs(q));
    }
  maxLiveObjects_ = std::max(maxLiveObjects_, static_cast<long>(scene.liveObjectCount()));
}

void Autopilot::Drive(Engine& engine) {
  const float speed = Magnitude(car_->GetComponent<Rigidbody>()->velocity());
  ChooseLane(engine.time().timeSinceLevelLoad, speed);
  Steer(engine.input(), speed);
  Pedals(engine.input(), speed, engine.time().timeSinceLevelLoad);
}

void Autopilot::Steer(Input& in, float speed) {
  // Pure pursuit of the lane's middle at a point ahead, found from the border beside that point.
  const Transform& t = car_->transform();
  const float ahead = Clamp(kLookBase + kLookPerSpeed * speed, kLookMin, kLookMax);
  const Vec3 origin = t.position() + kRayHeight * t.up() + ahead * t.forward();
  RaycastHit hit;
  if (!car_->scene().physics().Raycast(origin, t.right(), hit, TrafficDriver::kSideRayLength,
                                       LayerBit(kRoadBorderLayer))) {
    in.SetKey(Key::Left, false);
    in.SetKey(Key::Right, false);
    return;
  }
  const float x = hit.distance - KeptLane();  // m to the right of the look-ahead point
  const float curvature = 2.0f * x / (x * x + ahead * ahead);
  const float wanted = Atan(wheelbase_ * curvature) * kRadToDeg / maxSteerDegrees_;
  const float now = controller_->Steering();
  in.SetKey(Key::Right, wanted > 0.0f && now < kHoldFactor * wanted);
  in.SetKey(Key::Left, wanted < 0.0f && now > kHoldFactor * wanted);
}

float Autopilot::GapToTrafficAhead() const {
  const Transform& t = car_->transform();
  RaycastHit hit;
  const bool seesBorder =
      car_->scene().physics().Raycast(t.position() + kRayHeight * t.up(), t.right(), hit,
                                      TrafficDriver::kSideRayLength, LayerBit(kRoadBorderLayer));
  // Passing, it heeds the lane it is moving into, or it would stay behind what it is passing.
  const float toBorder = seesBorder && !passing_ ? hit.distance : KeptLane();
  float gap = std::numeric_limits<float>::infinity();
  for (const Vec3& rel : InLane(toBorder))
    if (Dot(rel, t.forward()) > 0.0f) gap = std::min(gap, Magnitude(rel) - noseAhead_ - kTrafficHalfLength);
  return gap;
}

std::vector<Vec3> Autopilot::InLane(float toBorder) const {
  const Transform& t = car_->transform();
  std::vector<Vec3> found;
  for (const Seen* traffic : {&oncoming_, &sameway_})
    for (const auto& h : traffic->live) {
      const Transform& other = h->transform();
      if (Dot(other.forward(), t.forward()) < kSameWay) continue;
      const TrafficDriver* driver = h->GetComponent<TrafficDriver>();
      if (driver && std::fabs(driver->rightBorderDistance - toBorder) <= kSameLane)
        found.push_back(other.position() - t.position());
    }
  return found;
}

bool Autopilot::LaneFree(float toBorder, float behind, float ahead) const {
  const Vec3 forward = car_->transform().forward();
  const std::vector<Vec3> cars = InLane(toBorder);
  return std::none_of(cars.begin(), cars.end(), [&](const Vec3& rel) {
    const float along = Dot(rel, forward);
    return along > -behind && along < ahead;
  });
}

void Autopilot::ChooseLane(float now, float speed) {
  // The gap a cruising car keeps to the car before it, and the room that needs from the car's origin.
  const float cruiseGap = kMinGap + kHeadway * cruiseKmh / kMsToKmh;
  const float roomAhead = noseAhead_ + kTrafficHalfLength + cruiseGap;
  if (speed > kCrawlSpeed || GapToTrafficAhead() > cruiseGap) crawlingSince_ = now;
  if (passing_) {
    // Back in its own lane once what held it up is behind and the lane ahead is clear.
    passing_ = !LaneFree(laneToBorder, kPassRoomBehind, roomAhead);
    return;
  }
  const float left = laneToBorder + content::road::kLaneWidth;
  const bool laneOnLeft =
      left < content::road::kShoulder + static_cast<float>(lanesOurWay_) * content::road::kLaneWidth;
  if (now - crawlingSince_ > kPassAfterSeconds && laneOnLeft && LaneFree(left, kPassRoomBehind, roomAhead)) {
    passing_ = true;
    crawlingSince_ = now;
  }
}

float Autopilot::KeptLane() const { return laneToBorder + (passing_ ? content::road::kLaneWidth : 0.0f); }

void Autopilot::Pedals(Input& in, float speed, float now) {
  const float gap = GapToTrafficAhead();
  // Held up, or coming to a crawl behind a car, it hangs back so that it has room to pull out round
  // the car ahead: stopped close behind it, it would clip its corner pulling out.
  const bool heldUp = speed < kCrawlSpeed || now - crawlingSince_ > kPassAfterSeconds;
  const float wantedGap = std::max(kMinGap + kHeadway * speed, heldUp ? kPassRoomAhead : 0.0f);
  const bool brake = brakesForTraffic && gap < kBrakeShare * wantedGap && speed > kCreepSpeed;
  const bool accelerate = !brake && (gap > wantedGap || !brakesForTraffic) && speed * kMsToKmh < cruiseKmh;
  in.SetKey(Key::Up, accelerate);
  in.SetKey(Key::Down, brake);
}

void Autopilot::Release(Input& in) {
  for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right}) in.SetKey(k, false);
}

void Autopilot::Report(nlohmann::json& out) const {
  out["pieces_laid"] = piecesLaid_;
  out["pieces_removed"] = piecesRemoved_;
  out["max_live_pieces"] = maxLivePieces_;
  out["road_breaks"] = roadBreaks_;
  out["spawned_oncoming"] = spawnedOncoming_;
  out["spawned_sameway"] = spawnedSameway_;
  out["traffic_removed"] = trafficRemoved_;
  out["max_live_traffic"] = maxLiveTraffic_;
  out["world_shifts"] = worldShifts_;
  out["max_car_distance"] = maxCarDistance_;
  out["max_abs_coord"] = maxAbsCoord_;
  out["max_abs_coord_road"] = maxAbsCoordRoad_;
  out["crashes"] = crashes_;
  out["stalls"] = stalls_;
  out["restarts"] = restarts_;
  out["facing_flips"] = facingFlips_;
  out["distance_km"] = distanceKm_ + (roadGenerator_ ? roadGenerator_->Km * kKmPerCounterUnit : 0.0f);
  out["nan_count"] = nanCount_;
  out["max_live_objects"] = maxLiveObjects_;
  out["peak_rss_mb"] = StatusMb("VmHWM:");
  out["live_objects_per_minute"] = liveObjectsPerMinute_;
  out["rss_mb_per_minute"] = rssMbPerMinute_;
}

}  // namespace rv::drivers
