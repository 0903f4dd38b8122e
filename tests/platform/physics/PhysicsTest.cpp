// Bodies, ray casts and contacts in real headless scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/core/Log.h"
#include "support/LogCapture.h"

namespace rv::test {
namespace {

// Builds small scenes, runs them for a set time and compares what bodies, rays and contact
// callbacks report with values worked out by hand. A test hands a builder lambda to
// PhysicsTestScene, fetches objects by name once the scene stands, sets speeds or forces, and
// calls Run, which rounds the time to whole 0.02 s steps. Table-driven tests build a new scene for
// each case, so no state passes between cases. Contact tests read the "kind:other" lines of
// ContactLog, where order and count both matter. The vector helper compares axis by axis, so its
// tolerance bounds each component and not the distance.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Called from the builder, so even the first step runs without gravity. One step of gravity would
// add 9.81 × 0.02 = 0.196 m/s, far beyond the 1e-4 tolerances of the tests that use this.
void NoGravity(Scene& s) { s.physics().SetGravity(Vec3(0.0f)); }

// ---- bodies

TEST(PhysicsBodies, BoxFallsUnderGravityAndRestsOnMeshGround) {
  PhysicsTestScene t([](Scene& s) {
    MakeGround(s, "ground");
    MakeBox(s, "box", {0, 5, 0}, Vec3(1.0f), 10.0f);
  });
  Rigidbody* body = t.Get<Rigidbody>("box");
  Transform& tr = t.Find("box")->transform();
  t.Run(0.5f);
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.5f, 0.05f);
  // The closed formula gives 5 - 1.226 = 3.774 m. The stepper moves a body with its already
  // updated velocity, so 25 steps fall 9.81 × 0.02² × 325 = 1.275 m, about 0.05 m further. The
  // tolerance has to leave room for that.
  EXPECT_NEAR(tr.position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  t.Run(3.0f);
  // A 1 m box on ground at y = 0 has its centre at 0.5. The 4.5 m fall takes just under 1 s, which
  // leaves about 2.5 s of the run for settling.
  EXPECT_NEAR(tr.position().y, 0.5f, 0.03f);
  EXPECT_LT(Magnitude(body->velocity()), 0.05f);
  EXPECT_LT(AngleBetween(tr.up(), kUp), 1.0f);
}

TEST(PhysicsBodies, ForceModesChangeVelocityByTheirRule) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // m/s after one step of a 2 kg body pushed with 4 (N, N·s, m/s², m/s)
  };
  // Force and Impulse are divided by the 2 kg mass; Force and Acceleration are multiplied by the
  // 0.02 s step. The four speeds are 0.04, 0.08, 2 and 4 m/s.
  const Case cases[] = {
      {ForceMode::Force, 4.0f / 2.0f * kStep},
      {ForceMode::Acceleration, 4.0f * kStep},
      {ForceMode::Impulse, 4.0f / 2.0f},
      {ForceMode::VelocityChange, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    PhysicsTestScene t([](Scene& s) {
      NoGravity(s);
      MakeBox(s, "box", Vec3(0.0f), Vec3(1.0f), 2.0f);
    });
    Rigidbody* body = t.Get<Rigidbody>("box");
    body->AddForce({4, 0, 0}, c.mode);
    t.Run(kStep);
    ExpectNear(body->velocity(), {c.expectedSpeed, 0, 0}, 1e-4f);
    t.Run(kStep);  // forces last one step; impulses act once
    // The same value again also requires that a new body has next to no linear damping: at 4 m/s,
    // a loss of 1 % per second would take 0.0008 m/s in this step and break the tolerance.
    ExpectNear(body->velocity(), {c.expectedSpeed, 0, 0}, 1e-4f);
  }
}

TEST(PhysicsBodies, ForceAtPositionProducesTorque) {
  // A 12 kg box of 2 × 1 × 1 m: about y its inertia is 12 × (2² + 1²) / 12 = 5 kg·m².
  struct Case {
    const char* name;
    std::function<void(Rigidbody&, const Vec3& com)> push;
    float expectedVz;  // m/s
    float expectedWy;  // rad/s
  };
  // 10 N on 12 kg for 0.02 s gives 0.0167 m/s wherever the force acts; 10 N·m on 5 kg·m² for the
  // same time gives 0.04 rad/s. The pure torque therefore has to match the off-centre spin while
  // leaving the velocity at zero.
  const float vz = 10.0f / 12.0f * kStep;
  const float wy = -10.0f / 5.0f * kStep;  // (1, 0, 0) × (0, 0, 10) = (0, -10, 0) N·m
  const Case cases[] = {
      {"off centre",
       [](Rigidbody& b, const Vec3& com) {
         b.AddForceAtPosition({0, 0, 10}, com + Vec3(1, 0, 0));
       },
       vz, wy},
      {"at the centre",
       [](Rigidbody& b, const Vec3& com) {
         b.AddForceAtPosition({0, 0, 10}, com);
       },
       vz, 0.0f},
      {"as a torque",
       [](Rigidbody& b, const Vec3&) {
         b.AddTorque({0, -10, 0});
       },
       0.0f, wy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsTestScene t([](Scene& s) {
      NoGravity(s);
      // The box stands away from the world origin, so a force position taken as local instead of
      // world would give a different torque. Angular drag is zero so that it takes nothing from
      // the small spin being measured.
      MakeBox(s, "box", {3, 1, -2}, {2, 1, 1}, 12.0f)->GetComponent<Rigidbody>()->angularDrag = 0.0f;
    });
    Rigidbody* body = t.Get<Rigidbody>("box");
    c.push(*body, body->worldCenterOfMass());
    t.Run(kStep);
    ExpectNear(body->velocity(), {0, 0, c.expectedVz}, 1e-4f);
    ExpectNear(body->angularVelocity(), {0, c.expectedWy, 0}, 1e-4f);
  }
}

TEST(PhysicsBodies, CentreOfMassDefaultsToTheCollidersAndCanBeMoved) {
  PhysicsTestScene t([](Scene& s) {
    NoGravity(s);
    GameObject* o = s.CreateObject("body");
    o->transform().SetPositionAndRotation({1, 2, 3}, Euler(0, 90, 0));
    // The collider sits 1 m from the object's origin, which keeps the transform and the default
    // centre of mass apart. Code that mixes up the two shows in the positions checked below.
    o->AddComponent<BoxCollider>()->Set({0, 0, 1}, {1, 1, 1});
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(100.0f);
    rb->angularDrag = 0.0f;
  });
  Rigidbody* body = t.Get<Rigidbody>("body");
  Transform& tr = t.Find("body")->transform();
  ExpectNear(body->centerOfMass(), {0, 0, 1}, 1e-5f);
  ExpectNear(body->worldCenterOfMass(), {2, 2, 3}, 1e-5f);  // the local +z points along world +x

  body->SetCenterOfMass({0, -0.5f, 0});
  ExpectNear(body->centerOfMass(), {0, -0.5f, 0}, 1e-6f);
  // The new centre lies on the yaw axis, so the 90° turn does not affect it: (1, 2, 3) + (0, -0.5,
  // 0) = (1, 1.5, 3).
  ExpectNear(body->worldCenterOfMass(), {1, 1.5f, 3}, 1e-5f);
  t.Run(0.2f);
  ExpectNear(tr.position(), {1, 2, 3}, 1e-4f);  // the transform stays the object's origin

  // Pushing through the new centre moves without turning; through the box's middle it turns.
  body->AddForceAtPosition({0, 1000, 0}, body->worldCenterOfMass());
  t.Run(kStep);
  ExpectNear(body->angularVelocity(), Vec3(0.0f), 1e-5f);
  // The box's middle is 1 m along world x from the new centre of mass, so 1000 N upwards has a
  // lever arm of 1 m and turns the body about z. TransformPoint uses the current pose, because the
  // first push has already set the body moving.
  body->AddForceAtPosition({0, 1000, 0}, tr.TransformPoint({0, 0, 1}));
  t.Run(kStep);
  EXPECT_GT(Magnitude(body->angularVelocity()), 0.01f);
}

TEST(PhysicsBodies, PointVelocityOfASpinningBody) {
  PhysicsTestScene t([](Scene& s) {
    NoGravity(s);
    MakeBox(s, "box", {3, 4, 5}, Vec3(1.0f), 5.0f)->GetComponent<Rigidbody>()->angularDrag = 0.0f;
  });
  Rigidbody* body = t.Get<Rigidbody>("box");
  body->SetVelocity({1, 0, 0});
  body->SetAngularVelocity({0, 2, 0});
  t.Run(kStep);
  struct Case {
    Vec3 offset;    // from the centre of mass, m
    Vec3 expected;  // m/s: v + w × r
  };
  // With w = (0, 2, 0), the offset (1, 0, 0) adds (0, 0, -2) and the offset (0, 0, 1) adds (2, 0,
  // 0). An offset along the spin axis adds nothing, whatever its length.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}},
      {{1, 0, 0}, {1, 0, -2}},
      {{0, 0, 1}, {3, 0, 0}},
      {{0, 5, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases)
    ExpectNear(body->GetPointVelocity(body->worldCenterOfMass() + c.offset), c.expected, 1e-4f);
}

TEST(PhysicsBodies, IgnoredLayerPairsPassThrough) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore);
    PhysicsTestScene t([ignore](Scene& s) {
      s.physics().IgnoreLayerCollision(10, 11, ignore);
      MakeGround(s, "ground");
      // The layer is assigned after MakeBox has already added the collider, so physics must use
      // the object's layer as it stands later and not the one it had when the component was added.
      MakeBox(s, "platform", {0, 1, 0}, {4, 0.2f, 4})->layer = 11;
      MakeBox(s, "box", {0, 3, 0}, Vec3(1.0f), 1.0f)->layer = 10;
    });
    t.Run(2.0f);
    // The platform's top is at 1 + 0.1 = 1.1 m, so a box resting on it has its centre at 1.6. When
    // the pair is ignored the box drops through to the ground, whose layer is not part of the
    // pair, and rests at 0.5.
    EXPECT_NEAR(t.Find("box")->transform().position().y, ignore ? 0.5f : 1.6f, 0.05f);
  }
}

TEST(PhysicsBodies, TeleportOfBodyAndGroundTogetherKeepsVelocity) {
  // The world shift: the car and the road under it jump by hundreds of metres in one step.
  PhysicsTestScene t([](Scene& s) {
    GameObject* road = s.CreateObject("road");
    MakeGround(s, "surface", 0.0f, 4, 25.0f, road);
    MakeBox(s, "car", {0, 3, 0}, {1.8f, 1.2f, 4.0f}, 1200.0f)->GetComponent<Rigidbody>()->angularDrag = 0.0f;
  });
  Rigidbody* car = t.Get<Rigidbody>("car");
  Transform& carT = t.Find("car")->transform();
  car->SetVelocity({0, 0, 5});
  t.Run(0.3f);
  const Vec3 before = car->velocity();
  const Vec3 shift{-390, 0, -250};
  carT.Translate(shift);
  t.Find("road")->transform().Translate(shift);
  const Vec3 shifted = carT.position();

  RaycastHit hit;  // rays see the moved road before any step
  // The ray starts inside the car's own box. A collider that contains the start is not reported,
  // so the first hit is the road below.
  ASSERT_TRUE(t.physics().Raycast(shifted, -kUp, hit, 10.0f));
  EXPECT_EQ(hit.gameObject()->name, "surface");
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);

  t.Run(kStep);
  // Only one step of gravity may be added. If the jump were taken as motion, 390 m in 0.02 s would
  // show up as 19500 m/s.
  ExpectNear(car->velocity(), before + Vec3(0, -9.81f * kStep, 0), 1e-3f);
  // Uses the velocity after the step, which fixes the order of integration: velocity first, then
  // position.
  ExpectNear(carT.position(), shifted + car->velocity() * kStep, 1e-3f);
  t.Run(2.0f);
  EXPECT_NEAR(carT.position().y, 0.6f, 0.03f);  // resting on the moved road, not fallen through
  // Without losing speed the car would travel 5 × 2.32 = 11.6 m from z = -250 and end at -238.4.
  // Staying below -240 shows both that it kept to the shifted place and that the road slowed it.
  EXPECT_LT(carT.position().z, -240.0f);
}

// ---- ray casts

TEST(PhysicsRays, NearestHitsTheTriggerAndAllHitsSeeBoth) {
  PhysicsTestScene t([](Scene& s) {
    MakeGround(s, "ground");
    MakeBox(s, "zone", {0, 2, 0}, Vec3(1.0f), 0.0f, true);
  });
  PhysicsWorld& w = t.physics();
  RaycastHit hit;
  // The direction need not be unit: distances stay in metres.
  ASSERT_TRUE(w.Raycast({0, 10, 0}, {0, -7, 0}, hit, 20.0f));
  EXPECT_EQ(hit.gameObject()->name, "zone");
  EXPECT_TRUE(hit.isTrigger());
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  ExpectNear(hit.point, {0, 2.5f, 0}, 1e-3f);
  ExpectNear(hit.normal, kUp, 1e-3f);
  EXPECT_EQ(hit.rigidbody(), nullptr);

  std::vector<RaycastHit> all = w.RaycastAll({0.3f, 10, 0.2f}, -kUp, 20.0f);
  ASSERT_EQ(all.size(), 2u);
  std::sort(all.begin(), all.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  EXPECT_EQ(all[0].gameObject()->name, "zone");
  EXPECT_TRUE(all[0].isTrigger());
  EXPECT_NEAR(all[0].distance, 7.5f, 1e-3f);
  EXPECT_EQ(all[1].gameObject()->name, "ground");
  EXPECT_FALSE(all[1].isTrigger());
  EXPECT_NEAR(all[1].distance, 10.0f, 1e-3f);

  // Told to ignore triggers, the ray passes through the zone to the ground and no further.
  ASSERT_TRUE(w.Raycast({0, 10, 0}, -kUp, hit, 20.0f, kDefaultRaycastLayers, TriggerHits::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "ground");
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  EXPECT_FALSE(w.Raycast({0, 10, 0}, -kUp, hit, 9.0f, kDefaultRaycastLayers, TriggerHits::Ignore));

  ASSERT_TRUE(w.Raycast({0, 2, 0}, -kUp, hit, 20.0f));  // from inside the zone it sees only the ground
  EXPECT_EQ(hit.gameObject()->name, "ground");
  EXPECT_EQ(w.RaycastAll({0, 2, 0}, -kUp, 20.0f).size(), 1u);
  EXPECT_FALSE(w.Raycast({0, 10, 0}, -kUp, hit, 5.0f));  // too short to reach the zone
  EXPECT_FALSE(w.Raycast({0, 10, 0}, Vec3(0.0f), hit, 20.0f));
  EXPECT_TRUE(w.RaycastAll({0, 10, 0}, kUp, 20.0f).empty());
}

// Rays take over only what moved since the last query: every way a collider can move must reach
// them, however often its pose was read in between.
TEST(PhysicsRays, SeeEveryMoveSinceTheLastQuery) {
  PhysicsTestScene t([](Scene& s) {
    GameObject* road = s.CreateObject("road");
    MakeGround(s, "surface", 0.0f, 2, 10.0f, road);
    MakeBox(s, "post", {0, 1, 30}, Vec3(1.0f), 0.0f, false, road);
    s.CreateObject("elsewhere")->transform().SetPosition({0, 0, 500});
  });
  PhysicsWorld& w = t.physics();
  Transform& road = t.Find("road")->transform();
  Transform& post = t.Find("post")->transform();
  RaycastHit hit;
  // True only if the post is the first thing under the point. False can mean either another
  // collider or nothing at all, so the surface gets its own ray below. Each call overwrites the
  // shared hit.
  auto postAt = [&](const Vec3& p) {
    return w.Raycast(p + Vec3(0, 10, 0), -kUp, hit, 20.0f) && hit.gameObject()->name == "post";
  };
  ASSERT_TRUE(postAt({0, 0, 30}));

  road.Translate({100, 0, 0});                    // a shift of the parent moves the colliders below it
  EXPECT_NEAR(post.position().x, 100.0f, 1e-4f);  // read before the query: the query must still see it
  EXPECT_TRUE(postAt({100, 0, 30}));
  EXPECT_FALSE(postAt({0, 0, 30}));
  ASSERT_TRUE(w.Raycast({100, 10, 0}, -kUp, hit, 20.0f));
  EXPECT_EQ(hit.gameObject()->name, "surface");

  post.SetLocalPosition({0, 1, -30});  // the post alone
  EXPECT_TRUE(postAt({100, 0, -30}));
  // With false the local position (0, 1, -30) is kept and the world position changes: under a
  // parent at z = 500 the post lands at z = 470.
  post.SetParent(&t.Find("elsewhere")->transform(), false);  // a new parent
  EXPECT_TRUE(postAt({0, 0, 470}));
  road.Translate({-100, 0, 0});  // the old parent no longer carries it
  EXPECT_TRUE(postAt({0, 0, 470}));

  post.Translate({0, 0, 10});  // moved, then gone before any query
  // The step that follows lets the destruction take effect before the ray is cast. The post
  // reference must not be used from here on.
  t.scene().Destroy(&post.gameObject());
  t.Run(kStep);
  EXPECT_FALSE(w.Raycast({0, 10, 480}, -kUp, hit, 20.0f));
}

TEST(PhysicsRays, LayerMasks) {
  struct Case {
    const char* name;
    int boxLayer;
    uint32_t mask;
    const char* nearest;  // null: no hit
    size_t allHits;
  };
  // boxLayer is a layer index, while mask holds one bit per layer. The ground keeps its default
  // layer, so ~LayerBit(8) drops a box on layer 8 and leaves one hit, the ground.
  const Case cases[] = {
      {"the default mask sees layer 0", 0, kDefaultRaycastLayers, "box", 2},
      {"the default mask ignores layer 2", kIgnoreRaycastLayer, kDefaultRaycastLayers, "ground", 1},
      {"all layers include layer 2", kIgnoreRaycastLayer, kAllLayers, "box", 2},
      {"a mask of layer 8 sees only layer 8", 8, LayerBit(8), "box", 1},
      {"a mask without layer 8 looks past it", 8, ~LayerBit(8), "ground", 1},
      {"an empty mask sees nothing", 0, 0u, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsTestScene t([&c](Scene& s) {
      MakeGround(s, "ground");
      MakeBox(s, "box", {0, 2, 0}, Vec3(1.0f))->layer = c.boxLayer;
    });
    RaycastHit hit;
    const bool found = t.physics().Raycast({0, 10, 0}, -kUp, hit, 20.0f, c.mask);
    // This has to be an ASSERT: if a hit came back where none is expected, going on would compare
    // a string with a null nearest.
    ASSERT_EQ(found, c.nearest != nullptr);
    if (found) {
      EXPECT_EQ(hit.gameObject()->name, c.nearest);
    }
    EXPECT_EQ(t.physics().RaycastAll({0, 10, 0}, -kUp, 20.0f, c.mask).size(), c.allHits);
  }
}

TEST(PhysicsRays, CollidersLeaveTheWorldWhenDisabledOrInactive) {
  struct Case {
    const char* name;
    std::function<void(GameObject& box, bool on)> toggle;
  };
  // Disabling the body must take its collider out of the rays too, not leave it behind as a static
  // one. The parent case relies on the holder object created in the builder.
  const Case cases[] = {
      {"collider disabled",
       [](GameObject& box, bool on) { box.GetComponent<BoxCollider>()->SetEnabled(on); }},
      {"object inactive", [](GameObject& box, bool on) { box.SetActive(on); }},
      {"parent inactive",
       [](GameObject& box, bool on) { box.transform().parent()->gameObject().SetActive(on); }},
      {"body disabled", [](GameObject& box, bool on) { box.GetComponent<Rigidbody>()->SetEnabled(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsTestScene t([](Scene& s) {
      NoGravity(s);
      MakeBox(s, "box", {0, 2, 0}, Vec3(1.0f), 1.0f, false, s.CreateObject("holder"));
    });
    GameObject& box = *t.Find("box");
    RaycastHit hit;
    ASSERT_TRUE(t.physics().Raycast({0, 10, 0}, -kUp, hit, 20.0f));
    c.toggle(box, false);
    // No step has run since the toggle, so the change must reach ray casts at once. The step after
    // it checks that the collider can also return once the simulation has run without it.
    EXPECT_FALSE(t.physics().Raycast({0, 10, 0}, -kUp, hit, 20.0f));
    t.Run(kStep);
    c.toggle(box, true);
    ASSERT_TRUE(t.physics().Raycast({0, 10, 0}, -kUp, hit, 20.0f));
    EXPECT_EQ(hit.gameObject()->name, "box");
  }
}

// ---- contacts

TEST(PhysicsContacts, CollisionEnterOncePerContactStart) {
  PhysicsTestScene t([](Scene& s) {
    MakeGround(s, "ground")->AddComponent<ContactLog>();
    MakeBox(s, "box", {0, 2, 0}, Vec3(1.0f), 3.0f)->AddComponent<ContactLog>();
  });
  auto* boxLog = t.Get<ContactLog>("box");
  auto* groundLog = t.Get<ContactLog>("ground");
  t.Run(2.0f);
  // Comparing the whole list also proves that resting on the ground for the remaining time adds no
  // further enter.
  EXPECT_EQ(boxLog->lines, std::vector<std::string>{"enter:ground"});
  EXPECT_EQ(groundLog->lines, std::vector<std::string>{"enter:box"});

  const Collision& onBox = boxLog->collisions.at(0);
  EXPECT_EQ(onBox.collider, t.Get<MeshCollider>("ground"));
  EXPECT_EQ(onBox.gameObject, t.Find("ground"));
  EXPECT_EQ(onBox.rigidbody, nullptr);
  EXPECT_LT(onBox.relativeVelocity.y, -4.0f);  // fell 1.5 m: about 5.4 m/s
  ASSERT_FALSE(onBox.contacts.empty());
  EXPECT_GT(onBox.contacts[0].normal.y, 0.99f);  // from the ground towards the box
  EXPECT_NEAR(onBox.contacts[0].point.y, 0.0f, 0.05f);
  const Collision& onGround = groundLog->collisions.at(0);
  EXPECT_EQ(onGround.rigidbody, t.Get<Rigidbody>("box"));
  // Each side gets its own view: the receiver's velocity minus the other's, here 0 - (-5.4) =
  // +5.4, taken from before the impact. The normal likewise points towards the receiver, so both
  // signs flip between the two logs.
  EXPECT_GT(onGround.relativeVelocity.y, 4.0f);
  ASSERT_FALSE(onGround.contacts.empty());
  EXPECT_LT(onGround.contacts[0].normal.y, -0.99f);

  // At 6 m/s upwards the flight lasts 2 × 6 / 9.81 = 1.22 s. The box is still in the air after 0.3
  // s and has landed again well within the next 2 s.
  t.Get<Rigidbody>("box")->SetVelocity({0, 6, 0});
  t.Run(0.3f);
  EXPECT_EQ(boxLog->lines.size(), 1u);  // in the air
  t.Run(2.0f);
  EXPECT_EQ(boxLog->lines, (std::vector<std::string>{"enter:ground", "enter:ground"}));
  EXPECT_EQ(groundLog->Count("enter:box"), 2);
}

TEST(PhysicsContacts, ChildColliderReportsToItsObjectAndToTheBodysObject) {
  PhysicsTestScene t([](Scene& s) {
    MakeGround(s, "ground");
    GameObject* car = s.CreateObject("car");
    car->transform().SetPosition({0, 2, 0});
    car->AddComponent<Rigidbody>()->SetMass(1000.0f);
    car->AddComponent<ContactLog>();
    // The position is in world space, so the bumper's centre coincides with the car's origin and
    // the car comes to rest at 0.5. The car has no collider of its own; its body takes its shape
    // from this child.
    MakeBox(s, "bumper", {0, 2, 0}, {2, 1, 4}, 0.0f, false, car)->AddComponent<ContactLog>();
  });
  t.Run(2.0f);
  EXPECT_EQ(t.Get<ContactLog>("car")->lines, std::vector<std::string>{"enter:ground"});
  EXPECT_EQ(t.Get<ContactLog>("bumper")->lines, std::vector<std::string>{"enter:ground"});
  EXPECT_NEAR(t.Find("car")->transform().position().y, 0.5f, 0.03f);
}

TEST(PhysicsContacts, TriggerEnterStayExitOnBothSides) {
  PhysicsTestScene t([](Scene& s) {
    NoGravity(s);
    MakeBox(s, "zone", Vec3(0.0f), Vec3(2.0f), 0.0f, true)->AddComponent<ContactLog>();
    MakeBox(s, "mover", {-5, 0, 0}, Vec3(1.0f), 1.0f)->AddComponent<ContactLog>();
  });
  t.Get<Rigidbody>("mover")->SetVelocity({5, 0, 0});
  t.Run(3.0f);
  EXPECT_NEAR(t.Get<Rigidbody>("mover")->velocity().x, 5.0f, 1e-4f);  // a trigger pushes nothing
  for (const auto& [side, other] : {std::pair{"zone", "mover"}, std::pair{"mover", "zone"}}) {
    SCOPED_TRACE(side);
    const auto& lines = t.Get<ContactLog>(side)->lines;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), std::string("trigger-enter:") + other);
    EXPECT_EQ(lines.back(), std::string("trigger-exit:") + other);
    const int stays = t.Get<ContactLog>(side)->Count(std::string("trigger-stay:") + other);
    // With the first and last lines already checked, this leaves room for exactly one enter and
    // one exit.
    EXPECT_EQ(stays, static_cast<int>(lines.size()) - 2);
    // The half sizes 1 and 0.5 make the boxes overlap from x = -1.5 to 1.5: 3 m / 5 m/s / 0.02 s =
    // 30 steps. The margin covers the steps at either end.
    EXPECT_NEAR(stays, 30, 3);  // 3 m of overlap at 5 m/s, one per step
  }
}

TEST(PhysicsContacts, TriggersNeedABodyOnOneSide) {
  struct Case {
    const char* name;
    bool zoneHasKinematicBody;
    int expectedEnters;
  };
  const Case cases[] = {
      {"static trigger in static ground", false, 0},
      {"kinematic body's trigger in static ground", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsTestScene t([&c](Scene& s) {
      MakeGround(s, "ground");
      GameObject* zone = MakeBox(s, "zone", Vec3(0.0f), Vec3(2.0f), 0.0f, true);
      zone->AddComponent<ContactLog>();
      if (c.zoneHasKinematicBody) zone->AddComponent<Rigidbody>()->SetKinematic(true);
    });
    t.Run(0.5f);
    EXPECT_EQ(t.Get<ContactLog>("zone")->Count("trigger-enter:ground"), c.expectedEnters);
    // Compared exactly, with gravity on: a kinematic body must not drift at all.
    EXPECT_EQ(t.Find("zone")->transform().position(), Vec3(0.0f));
  }
}

// A wall of no thickness in the plane x = 0, from y 0 to 1 and z -5 to 5, as a road border is.
GameObject* MakeWall(Scene& s) {
  GameObject* wall = s.CreateObject("wall");
  wall->AddComponent<MeshCollider>()->SetMesh({{0, 0, -5}, {0, 1, -5}, {0, 0, 5}, {0, 1, 5}},
                                              {0, 1, 2, 2, 1, 3});
  return wall;
}

// A lane zone on a kinematic body, 2 × 1 × 4 m, centred at `at` and turned `yaw` degrees.
GameObject* MakeZone(Scene& s, const Vec3& at, float yaw = 0.0f) {
  GameObject* zone = MakeBox(s, "zone", at, {2, 1, 4}, 0.0f, true);
  zone->transform().SetRotation(Euler(0.0f, yaw, 0.0f));
  zone->AddComponent<Rigidbody>()->SetKinematic(true);
  zone->AddComponent<ContactLog>();
  return zone;
}

TEST(PhysicsContacts, ZoneMeetsAMeshWallOnlyWhereItReachesIt) {
  struct Case {
    const char* name;
    Vec3 at;
    float yaw;
    bool meets;
  };
  const Case cases[] = {
      {"across the wall", {0.5f, 0.5f, 0}, 0.0f, true},
      {"against its face", {1.0f, 0.5f, 0}, 0.0f, true},
      {"2 cm short of its face", {1.02f, 0.5f, 0}, 0.0f, false},
      {"above its top", {0, 1.6f, 0}, 0.0f, false},
      {"beyond its end, beside its line", {0.9f, 0.5f, 7.3f}, 0.0f, false},
      {"turned so that only a corner reaches through", {2.1f, 0.5f, 0}, 45.0f, true},
      {"turned, a corner short of it", {2.2f, 0.5f, 0}, 45.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsTestScene t([&c](Scene& s) {
      MakeWall(s);
      MakeZone(s, c.at, c.yaw);
    });
    t.Run(0.1f);
    EXPECT_EQ(t.Get<ContactLog>("zone")->Count("trigger-enter:wall"), c.meets ? 1 : 0);
  }
}

TEST(PhysicsContacts, ZoneSlidingPastAMeshWallEntersStaysAndLeavesOnce) {
  PhysicsTestScene t([](Scene& s) {
    MakeWall(s);
    MakeZone(s, {0.5f, 0.5f, -10});
  });
  Transform& zone = t.Find("zone")->transform();
  for (int step = 0; step < 100; ++step) {  // 0.2 m a step, from z -10 to 10
    zone.SetPosition(zone.position() + Vec3(0, 0, 0.2f));
    t.Run(Time::kDefaultFixedDeltaTime);
  }
  const auto& lines = t.Get<ContactLog>("zone")->lines;
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "trigger-enter:wall");
  EXPECT_EQ(lines.back(), "trigger-exit:wall");
  EXPECT_EQ(t.Get<ContactLog>("zone")->Count("trigger-stay:wall"), static_cast<int>(lines.size()) - 2);
  EXPECT_NEAR(static_cast<int>(lines.size()), 70, 2);  // 14 m of overlap at 0.2 m a step
}

TEST(PhysicsContacts, BodyDoesNotTriggerItsOwnSensor) {
  PhysicsTestScene t([](Scene& s) {
    NoGravity(s);
    GameObject* car = MakeBox(s, "car", Vec3(0.0f), {2, 1, 4}, 1000.0f);
    // The sensor spans z 0.5 to 3.5 and the car's box ends at z = 2, so the two do overlap. They
    // are silent because the sensor has no body of its own and belongs to the car's. The other box
    // starts at z = 2.5, clear of the car.
    MakeBox(s, "sensor", {0, 0, 2}, {3, 2, 3}, 0.0f, true, car)->AddComponent<ContactLog>();
    MakeBox(s, "other", {0, 0, 3}, Vec3(1.0f), 1.0f);
  });
  t.Run(0.2f);
  EXPECT_EQ(t.Get<ContactLog>("sensor")->lines.front(), "trigger-enter:other");
  EXPECT_EQ(t.Get<ContactLog>("sensor")->Count("trigger-enter:car"), 0);
  EXPECT_EQ(t.Get<ContactLog>("sensor")->Count("trigger-stay:car"), 0);
}

TEST(PhysicsContacts, DestroyingAnObjectInItsCallbackIsSafe) {
  PhysicsTestScene t([](Scene& s) {
    // The box is destroyed by both sides of the same contact, and the ground also disables it.
    MakeGround(s, "ground")->AddComponent<ContactLog>()->react = [](ContactLog& self, const std::string&,
                                                                    Collider& other) {
      // The upper box lands on this ground later and must survive, hence the filter by name. The
      // box's own callback may already have asked for its destruction, so the object has to stay
      // readable until the callbacks of the step are done.
      if (other.gameObject().name != "box") return;
      self.scene().Destroy(&other.gameObject());
      other.SetEnabled(false);
    };
    MakeBox(s, "box", {0, 2, 0}, Vec3(1.0f), 1.0f)->AddComponent<ContactLog>()->react =
        [](ContactLog& self, const std::string&, Collider&) { self.scene().Destroy(&self.gameObject()); };
    MakeBox(s, "lower", {3, 0.5f, 0}, Vec3(1.0f), 1.0f);
    MakeBox(s, "upper", {3, 1.5f, 0}, Vec3(1.0f), 1.0f);
  });
  t.Run(0.5f);
  // Destroyed between steps while it carries a resting box. The upper one must wake and fall 1 m,
  // from 1.5 to 0.5, instead of hanging in the air.
  t.scene().Destroy(t.Find("lower"));  // the upper box rests on it
  t.Run(1.5f);
  EXPECT_EQ(t.Find("box"), nullptr);
  EXPECT_EQ(t.Find("lower"), nullptr);
  EXPECT_NEAR(t.Find("upper")->transform().position().y, 0.5f, 0.03f);
  EXPECT_EQ(t.Get<ContactLog>("ground")->Count("enter:box"), 1);
}

TEST(PhysicsContacts, TriggerHearsAnExitWhenWhatIsInsideLeavesTheWorld) {
  struct Case {
    const char* name;
    std::function<void(PhysicsTestScene&)> remove;
  };
  const Case cases[] = {
      {"destroyed", [](PhysicsTestScene& t) { t.scene().Destroy(t.Find("box")); }},
      {"deactivated", [](PhysicsTestScene& t) { t.Find("box")->SetActive(false); }},
      {"collider disabled in the trigger's own callback",
       [](PhysicsTestScene& t) {
         // Set only after the first run, when the box is already inside. The collider is switched
         // off while contacts are being reported, and the zone must still get a single exit with
         // no stay after it.
         t.Get<ContactLog>("zone")->react = [](ContactLog&, const std::string& kind, Collider& other) {
           if (kind == "trigger-stay") other.SetEnabled(false);
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsTestScene t([](Scene& s) {
      MakeGround(s, "ground");
      MakeBox(s, "zone", {0, 1, 0}, Vec3(3.0f), 0.0f, true)->AddComponent<ContactLog>();
      MakeBox(s, "box", {0, 0.5f, 0}, Vec3(1.0f), 1.0f);
    });
    t.Run(0.5f);
    c.remove(t);
    t.Run(0.5f);
    const auto& lines = t.Get<ContactLog>("zone")->lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "trigger-enter:box");
    EXPECT_EQ(lines.back(), "trigger-exit:box");
    EXPECT_EQ(t.Get<ContactLog>("zone")->Count("trigger-exit:box"), 1);
  }
}

TEST(PhysicsContacts, NothingIsToldWhileTheSceneIsTornDown) {
  // Declared before the scene so that it outlives it: the callback holds a reference to it until
  // the scene is destroyed.
  int calls = 0;
  PhysicsTestScene t([&calls](Scene& s) {
    MakeGround(s, "ground");
    MakeBox(s, "box", {0, 0.5f, 0}, Vec3(1.0f), 1.0f);  // torn down before the zone
    MakeBox(s, "zone", {0, 1, 0}, Vec3(3.0f), 0.0f, true)->AddComponent<ContactLog>()->react =
        [&calls](ContactLog&, const std::string&, Collider&) { ++calls; };
  });
  t.Run(0.2f);
  // Without at least one call beforehand, an unchanged count would prove nothing.
  ASSERT_GT(calls, 0);
  const int before = calls;
  t.engine().scenes().Register(1, "empty", [](Scene&) {});
  t.engine().scenes().LoadScene(1);
  // Applied directly and not through Run, whose frame would step the physics and could add calls
  // of its own.
  t.engine().ApplyPendingLoad();  // the zone goes with its scene and hears nothing of the box
  EXPECT_EQ(calls, before);
}

TEST(PhysicsColliders, DamagedMeshIsReportedAndLeftOut) {
  struct Case {
    const char* name;
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
  };
  const float nan = std::nanf("");
  // Three vertices allow the indices 0 to 2, so 3 is the first one out of range. Both triangles
  // are laid out around the origin, where the ray below comes down.
  const Case cases[] = {
      {"index past the vertices", {{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}}, {0, 1, 3}},
      {"non-finite vertex", {{-5, 0, -5}, {nan, 0, -5}, {0, 0, 5}}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created before the scene, because the warning may already be logged while the builder sets
    // the mesh.
    LogCapture log;
    PhysicsTestScene t([&c](Scene& s) {
      s.CreateObject("mesh")->AddComponent<MeshCollider>()->SetMesh(c.vertices, c.indices);
    });
    RaycastHit hit;
    EXPECT_FALSE(t.physics().Raycast({0, 5, 0}, -kUp, hit, 10.0f));
    t.Run(kStep);
    const std::vector<std::string> warnings = log.At(log::Level::Warning);
    // Exactly one warning, although a ray cast and a step follow: the report must not repeat with
    // use.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"mesh\""), std::string::npos);
  }
}

}  // namespace
}  // namespace rv::test

namespace rv::test {
namespace {

// Within one frame: FixedUpdate, then the physics step, then the contact callbacks, then Update.
TEST(PhysicsLoopOrder, FixedUpdateThenStepThenContactsThenUpdate) {
  struct Watcher : Component {
    std::vector<std::string> journal;
    // Zero in yAtEnter means no contact yet. This works because the box touches down with its
    // centre near 0.5, never at 0.
    float yAtFixedUpdate = 0.0f, yAtEnter = 0.0f;
    void FixedUpdate() override {
      journal.push_back("fixed");
      yAtFixedUpdate = transform().position().y;
    }
    void OnCollisionEnter(const Collision&) override {
      journal.push_back("enter");
      yAtEnter = transform().position().y;
    }
    void Update() override { journal.push_back("update"); }
  };
  Watcher* watcher = nullptr;
  PhysicsTestScene t([&](Scene& s) {
    MakeGround(s, "ground");
    watcher = MakeBox(s, "box", {0, 0.8f, 0}, Vec3(1.0f), 5.0f)->AddComponent<Watcher>();
  });
  // Runs one frame at a time and clears the journal before each, so that it ends up holding just
  // the frame of first contact. The 0.3 m gap closes in about 0.25 s, some 13 frames; the limit of
  // 100 only stops an endless loop.
  for (int frame = 0; frame < 100 && watcher->yAtEnter == 0.0f; ++frame) {
    watcher->journal.clear();
    t.Run(kStep);
  }
  ASSERT_NE(watcher->yAtEnter, 0.0f) << "the box never touched the ground";
  EXPECT_EQ(watcher->journal, (std::vector<std::string>{"fixed", "enter", "update"}));
  EXPECT_NE(watcher->yAtEnter, watcher->yAtFixedUpdate);  // the step ran between the two
}

}  // namespace
}  // namespace rv::test
