// Passenger pick-up points: group sizes and fares per bonus variant, what counts as stopping in the
// zone, the fare paid exactly once, and the points' place on the road pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/cars/TrafficCars.h"
#include "content/road/Passengers.h"
#include "content/road/RoadPieces.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "play/RunController.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "vehicle/Tags.h"
#include "world/FareCollector.h"
#include "world/LevelFixture.h"
#include "world/PickUpPoint.h"
#include "world/TrafficDriver.h"

namespace rv::test {
namespace {

constexpr int kLanes = 4;
constexpr float kStep = Time::kDefaultFixedDeltaTime;  // one frame of one physics step
const Vec3 kCarSize{1.8f, 1.4f, 4.5f};                 // m

// What the points pay into, on an object of its own: the fares add up as the run controller's do.
struct FareBox : Component, FareCollector {
  void CollectFare(int fare) override { BonusMoney += fare; }
  int BonusMoney = 0;
};

// Pick-up points on their own, with bodies that keep whatever velocity a test gives them.
class PickUpTest : public ::testing::Test {
 protected:
  void Load(int variant) {
    keys::Write(game.engine().store(), keys::kBonusCar, variant);
    game.Load([this](Scene& s) {
      s.physics().SetGravity(Vec3(0.0f));
      run = s.CreateObject("Run")->AddComponent<FareBox>();
    });
  }
  PickUpPoint* AddPoint(const Vec3& at) {
    return game.scene()
        .Instantiate(content::PickUpPointTemplate(kLanes), at, kIdentity)
        ->GetComponent<PickUpPoint>();
  }
  static Vec3 ZoneMiddle(const PickUpPoint& point) {
    return point.transform().position() + Vec3(0.0f, 0.0f, content::kPickUpZoneAhead);
  }
  // A car-sized body whose middle is at `at`.
  Rigidbody* AddBody(const Vec3& at) {
    GameObject* o = game.scene().CreateObject("Body");
    o->transform().SetPosition(at);
    auto* body = o->AddComponent<Rigidbody>();
    body->SetMass(1000.0f);
    o->AddComponent<BoxCollider>()->Set(Vec3(0.0f, kCarSize.y / 2, 0.0f), kCarSize);
    return body;
  }
  void Step(Rigidbody* body, const Vec3& velocity) {
    body->SetVelocity(velocity);
    game.Run(1, kStep);
  }

  HeadlessGame game;
  FareBox* run = nullptr;
};

// Where a car stops to be paid, as the HUD's distance and the drivers read it.
TEST_F(PickUpTest, TheWaitingPlaceIsTheZonesMiddle) {
  Load(0);
  const PickUpPoint* point = AddPoint(Vec3(3.0f, 1.0f, 50.0f));
  const Vec3 place = point->WaitingPlace();
  const Vec3 expected = ZoneMiddle(*point) + Vec3(0.0f, content::kPickUpZoneHeight / 2, 0.0f);
  EXPECT_NEAR(place.x, expected.x, 1e-4f);
  EXPECT_NEAR(place.y, expected.y, 1e-4f);
  EXPECT_NEAR(place.z, expected.z, 1e-4f);
}

TEST_F(PickUpTest, GroupsAreOneToFivePlusTheVariantAndPayFortyEach) {
  struct Case {
    int stored;
    int fewest, most;
  };
  // A variant the level does not have counts as the first.
  const Case cases[] = {{0, 1, 5}, {1, 2, 6}, {2, 3, 7}, {3, 1, 5}, {7, 1, 5}, {-3, 1, 5}};
  constexpr int kPoints = 60;  // enough that every size turns up
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Load(c.stored);
    std::vector<PickUpPoint*> points;
    for (int i = 0; i < kPoints; ++i)
      points.push_back(AddPoint(Vec3(100.0f * static_cast<float>(i), 0.0f, 0.0f)));
    game.Run(1);
    std::set<int> sizes;
    for (const PickUpPoint* p : points) {
      sizes.insert(p->passengerCount);
      EXPECT_EQ(p->passengerFare, 40 * p->passengerCount);
      EXPECT_EQ(p->placedFigures.size(), static_cast<size_t>(p->passengerCount));
    }
    EXPECT_EQ(*sizes.begin(), c.fewest);
    EXPECT_EQ(*sizes.rbegin(), c.most);
    EXPECT_EQ(sizes.size(), static_cast<size_t>(c.most - c.fewest + 1));
  }
}

TEST_F(PickUpTest, OnlyABodySlowerThanFiveCentimetresASecondCollects) {
  struct Case {
    float speed;  // m/s along the road
    bool pays;
  };
  const Case cases[] = {{0.0f, true}, {0.049f, true}, {0.05f, false}, {0.5f, false}, {20.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Load(0);
    PickUpPoint* point = AddPoint(Vec3(0.0f));
    const Handle<PickUpPoint> alive(point);
    const int fare = (game.Run(1), point->passengerFare);
    Rigidbody* body = AddBody(ZoneMiddle(*point));
    // The zone reports a body entering in one step and staying in the next: a stop pays then.
    for (int i = 0; i < 2; ++i) Step(body, Vec3(0.0f, 0.0f, c.speed));
    EXPECT_EQ(!alive, c.pays);
    EXPECT_EQ(run->BonusMoney, c.pays ? fare : 0);
    for (int i = 0; i < 10 && alive; ++i) Step(body, Vec3(0.0f, 0.0f, c.speed));
    EXPECT_EQ(!alive, c.pays);
  }
}

TEST_F(PickUpTest, StoppingBeforeTheWholeGroupIsThereStillPaysTheWholeFare) {
  Load(2);  // three passengers or more, one placed per frame
  PickUpPoint* point = AddPoint(Vec3(0.0f));
  const Handle<PickUpPoint> alive(point);
  AddBody(ZoneMiddle(*point));
  int placed = 0, fare = 0, passengers = 0;
  for (int frame = 0; frame < 20 && alive; ++frame) {
    placed = point->placedCount;
    fare = point->passengerFare;
    passengers = point->passengerCount;
    game.Run(1);
  }
  ASSERT_FALSE(alive);
  EXPECT_LT(placed, passengers);
  EXPECT_EQ(run->BonusMoney, fare);
  EXPECT_EQ(fare, 40 * passengers);
}

TEST_F(PickUpTest, FiguresJoinOnePerFrameCyclingThroughTheListAndGoWithThePoint) {
  Load(2);
  PickUpPoint* point = AddPoint(Vec3(0.0f));
  game.Run(1);  // the first figure joins
  const int figures = static_cast<int>(point->pedestrianTemplates.size());
  ASSERT_GE(figures, 3);
  const int first = (point->pass + figures - 1) % figures;
  for (int frame = 1; frame < 10; ++frame) game.Run(1);
  ASSERT_EQ(point->placedCount, point->passengerCount);
  std::vector<std::string> people;  // by name: the objects are gone once picked up
  for (int i = 0; i < point->passengerCount; ++i) {
    GameObject* person = point->placedFigures[i].get();
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->name, point->pedestrianTemplates[(first + i) % figures].name);
    EXPECT_EQ(person->transform().parent(), &point->transform());
    people.push_back(person->name);
  }
  AddBody(ZoneMiddle(*point));
  game.Run(3, kStep);
  for (const std::string& person : people) EXPECT_EQ(game.scene().Find(person), nullptr);
  EXPECT_TRUE(game.scene().FindGameObjectsWithTag(kPassengerTag).empty());
}

TEST_F(PickUpTest, ManyCollidersStoppingAtOnceCollectOneFare) {
  Load(1);
  PickUpPoint* point = AddPoint(Vec3(0.0f));
  game.Run(1);
  const int fare = point->passengerFare;
  // Two bodies side by side, one of them with a second collider (a car's cabin).
  Rigidbody* left = AddBody(ZoneMiddle(*point) - Vec3(2.0f, 0.0f, 0.0f));
  GameObject* cabin = game.scene().CreateObject("Cabin", &left->gameObject());
  cabin->AddComponent<BoxCollider>()->Set(Vec3(0.0f, 1.6f, 0.0f), Vec3(1.5f, 0.4f, 2.0f));
  AddBody(ZoneMiddle(*point) + Vec3(2.0f, 0.0f, 0.0f));
  game.Run(5, kStep);
  EXPECT_EQ(run->BonusMoney, fare);
}

// The run credits the reward in its GUI pass; two points paid before it does so keep both fares.
TEST_F(PickUpTest, TwoPointsPaidInOneStepAddUp) {
  Load(0);
  PickUpPoint* a = AddPoint(Vec3(0.0f));
  PickUpPoint* b = AddPoint(Vec3(100.0f, 0.0f, 0.0f));
  game.Run(1);
  const int fares = a->passengerFare + b->passengerFare;
  AddBody(ZoneMiddle(*a));
  AddBody(ZoneMiddle(*b));
  game.Run(3, kStep);
  EXPECT_EQ(run->BonusMoney, fares);
}

TEST_F(PickUpTest, AColliderWithoutABodyIsIgnored) {
  Load(0);
  PickUpPoint* point = AddPoint(Vec3(0.0f));
  game.Run(1);
  GameObject* post = game.scene().CreateObject("Post");
  post->transform().SetPosition(ZoneMiddle(*point));
  auto* collider = post->AddComponent<BoxCollider>();
  point->OnTriggerStay(*collider);
  game.Run(3, kStep);
  EXPECT_FALSE(point->paid());
  EXPECT_EQ(run->BonusMoney, 0);
}

TEST_F(PickUpTest, APointWithoutFiguresSaysSoPlacesNobodyAndStillPays) {
  Load(0);
  LogCapture log;
  PickUpPoint* point = AddPoint(Vec3(0.0f));
  point->pedestrianTemplates.clear();  // before its first frame
  game.Run(5);
  EXPECT_EQ(point->placedCount, 0);
  EXPECT_EQ(log.At(log::Level::Warning).size(), 1u);
  const int fare = point->passengerFare;
  AddBody(ZoneMiddle(*point));
  game.Run(3, kStep);
  EXPECT_EQ(run->BonusMoney, fare);
}

// In the bonus level itself.
class BonusRoadTest : public LevelTest {
 protected:
  std::vector<PickUpPoint*> Points() { return game.scene().FindObjectsOfType<PickUpPoint>(); }
  bool OnALivePiece(const PickUpPoint& point) const {
    for (const auto* list : {&roadGenerator->forwardPieces, &roadGenerator->backwardPieces})
      for (const RoadGenerated& r : *list)
        if (r.Instantiated &&
            Magnitude(r.Instantiated->transform().position() - point.transform().position()) < 1e-5f)
          return true;
    return false;
  }
};

TEST_F(BonusRoadTest, PointsStandOnStraightPieceOriginsAndGoWithTheirPiece) {
  LoadLevel({.bonus = true});
  lift = 6.0f;  // above the slopes' tops and the zones: the car flies over the road, touching nothing
  std::vector<Handle<PickUpPoint>> seen;
  for (int step = 0; step < 300; ++step) {
    Advance(8.0f);
    for (PickUpPoint* p : Points()) {
      EXPECT_TRUE(OnALivePiece(*p));
      EXPECT_EQ(p->transform().parent()->gameObject().tag, kRoadStraightTag);
      if (std::none_of(seen.begin(), seen.end(), [p](const Handle<PickUpPoint>& h) { return h.get() == p; }))
        seen.emplace_back(p);
    }
  }
  const auto gone = std::count_if(seen.begin(), seen.end(), [](const Handle<PickUpPoint>& h) { return !h; });
  EXPECT_GE(seen.size(), 8u);  // 2.4 km: two stops in every five pieces
  EXPECT_GE(gone, 6);
  for (const Handle<PickUpPoint>& h : seen) {
    if (h) {
      EXPECT_FALSE(h->paid());
    }
  }
}

// A traffic car that braked for the zone would stand in it and take every fare.
TEST_F(BonusRoadTest, TheTrafficsForwardRayLooksThroughTheZone) {
  LoadLevel({.bonus = true});
  HoldAtZ(0.0f, 0.0f, 0.0f, 30);
  std::vector<PickUpPoint*> points = Points();
  ASSERT_FALSE(points.empty());
  const Transform& piece = *points.front()->transform().parent();
  const Vec3 from = piece.TransformPoint(Vec3(content::LaneOffset(0), 0.6f, -20.0f));
  const uint32_t trafficSees = ~(LayerBit(kRoadBorderLayer) | LayerBit(kLaneTriggerLayer));
  RaycastHit hit;
  const bool seen = game.scene().physics().Raycast(from, piece.forward(), hit,
                                                   TrafficDriver::kForwardRayLength, trafficSees);
  EXPECT_FALSE(seen && hit.gameObject() == &points.front()->gameObject());
}

TEST_F(BonusRoadTest, ATrafficCarThatStopsInTheZoneCollects) {
  LoadLevel({.bonus = true});
  HoldAtZ(0.0f, 0.0f, 0.0f, 30);  // the road grows to its first stop
  std::vector<PickUpPoint*> points = Points();
  ASSERT_FALSE(points.empty());
  PickUpPoint* point = points.front();
  for (int i = 0; i < 5; ++i) game.Run(1);
  const int fare = point->passengerFare;
  const Handle<PickUpPoint> alive(point);
  const Transform& piece = *point->transform().parent();
  const Vec3 lane = piece.TransformPoint(Vec3(content::LaneOffset(0), 0.6f, content::kPickUpZoneAhead));
  GameObject* other = game.scene().Instantiate(content::TrafficCar(content::kSaloon), lane, piece.rotation());
  other->GetComponent<TrafficDriver>()->SetEnabled(false);  // it stands where it was put
  for (int i = 0; i < 300 && alive; ++i) HoldAtZ(0.0f, 0.0f, 0.0f, 1);
  EXPECT_FALSE(alive);
  // The run controller credits the reward to the run's money in its next GUI pass.
  const auto* controller = car->GetComponent<RunController>();
  EXPECT_EQ(controller->BonusMoney + static_cast<int>(controller->PlusMoney), fare);
}

}  // namespace
}  // namespace rv::test
