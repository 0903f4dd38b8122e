// The graphics applier: the stored quality, shadows, sun shafts and frame-rate cap in the scene
// that carries it, cameras made after it started included.
#include <gtest/gtest.h>

#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SunShafts.h"
#include "play/GraphicsSettings.h"
#include "support/HeadlessGame.h"
#include "vehicle/Tags.h"

namespace rv {
namespace {

using test::HeadlessGame;

GameObject* MainCamera(Scene& s) {
  GameObject* o = s.CreateObject("Camera");
  o->tag = kMainCameraTag;
  o->AddComponent<Camera>();
  return o;
}

struct Stored {
  int graphic, shadow, shaft;
};

// Two main cameras, a camera that is not a main one, and (when asked) the sun.
Scene& Load(HeadlessGame& game, const Stored& stored, bool sun = true) {
  Store& store = game.engine().store();
  keys::Write(store, keys::kGraphic, stored.graphic);
  keys::Write(store, keys::kShadow, stored.shadow);
  keys::Write(store, keys::kShaft, stored.shaft);
  return game.Load([sun](Scene& s) {
    MainCamera(s);
    MainCamera(s);
    s.CreateObject("Mirror")->AddComponent<Camera>();
    if (sun) s.CreateObject("Sun")->tag = kSunTag;
    s.CreateObject("Grafony")->AddComponent<GraphicsSettings>();
  });
}

int CamerasWithShafts(const Scene& s) {
  int n = 0;
  for (const Camera* c : s.FindObjectsOfType<Camera>())
    if (const auto* e = c->gameObject().GetComponent<SunShafts>(); e && e->enabled()) ++n;
  return n;
}

TEST(GraphicsSettings, AppliesTheStoredChoiceWhenTheSceneStarts) {
  struct Case {
    Stored stored;
    int level;
    bool shadows;
    int shafts;  // main cameras with the effect on
  };
  const Case cases[] = {
      {{0, 0, 0}, 0, false, 0},
      {{4, 1, 1}, 4, true, 2},
      {{2, 2, 2}, 2, false, 0},  // only 1 switches an effect on
      {{3, 0, 1}, 3, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored.graphic << " " << c.stored.shadow << " " << c.stored.shaft);
    HeadlessGame game;
    Scene& s = Load(game, c.stored);
    EXPECT_EQ(game.engine().quality().level(), c.level);
    EXPECT_EQ(game.engine().quality().shadows(), c.shadows);
    EXPECT_EQ(CamerasWithShafts(s), c.shafts);
    EXPECT_EQ(game.engine().device().targetFrameRate(), keys::kFrameCap.defaultValue);
  }
}

TEST(GraphicsSettings, TheWindowKeepsToTheStoredFrameCapAndOnlyToOneOfTheThree) {
  struct Case {
    int stored;
    int cap;
  };
  const Case cases[] = {{30, 30}, {45, 45}, {60, 60}, {50, 60}, {0, 60}, {300, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    HeadlessGame game;
    keys::Write(game.engine().store(), keys::kFrameCap, c.stored);
    Load(game, {2, 0, 0});
    EXPECT_EQ(game.engine().device().targetFrameRate(), c.cap);
  }
}

TEST(GraphicsSettings, SunShaftsFollowTheSunAndGoOffAgain) {
  HeadlessGame game;
  Scene& s = Load(game, {2, 1, 1});
  GameObject* sun = s.FindWithTag(kSunTag);
  for (GameObject* camera : s.FindGameObjectsWithTag(kMainCameraTag))
    EXPECT_EQ(camera->GetComponent<SunShafts>()->sun(), sun);

  auto* graphicsSettings = s.FindObjectOfType<GraphicsSettings>();
  graphicsSettings->shaft = 0;
  graphicsSettings->SetGraphics();
  EXPECT_EQ(CamerasWithShafts(s), 0);
}

TEST(GraphicsSettings, WithoutASunTheEffectIsOnButHasNothingToFollow) {
  HeadlessGame game;
  Scene& s = Load(game, {2, 1, 1}, false);
  EXPECT_EQ(CamerasWithShafts(s), 2);
  for (GameObject* camera : s.FindGameObjectsWithTag(kMainCameraTag))
    EXPECT_EQ(camera->GetComponent<SunShafts>()->sun(), nullptr);
}

TEST(GraphicsSettings, ACameraMadeAfterTheStartGetsTheSunShafts) {
  HeadlessGame game;
  keys::Write(game.engine().store(), keys::kShaft, 1);
  Scene& s = game.Load([](Scene& scene) {
    scene.CreateObject("Sun")->tag = kSunTag;
    scene.CreateObject("Grafony")->AddComponent<GraphicsSettings>();
  });
  game.Run(3);
  GameObject* camera = MainCamera(s);
  game.Run(1);
  const auto* effect = camera->GetComponent<SunShafts>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->enabled());
  EXPECT_EQ(effect->sun(), s.FindWithTag(kSunTag));
}

}  // namespace
}  // namespace rv
