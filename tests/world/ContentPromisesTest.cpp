// Content that leaves out what its component needs stops the run at once, naming what is missing, in
// the builds made to find faults (Debug, Sanitize); release builds trust the content.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/GameObject.h"
#include "support/HeadlessGame.h"
#include "world/AnimateWheel.h"
#include "world/RoadGenerator.h"
#include "world/TrafficDriver.h"

namespace rv {
namespace {

struct Case {
  const char* name;
  std::function<void(Scene&)> build;
  const char* said;
};

TEST(ContentPromises, AMissingReferenceStopsTheRunNamingIt) {
#ifndef ROADVANE_ASSERTS
  GTEST_SKIP() << "release builds do not check the content's promises";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Case cases[] = {
      {"a road generator without pieces",
       [](Scene& s) { s.CreateObject("level")->AddComponent<RoadGenerator>(); }, "needs its road pieces"},
      {"a traffic car without rays", [](Scene& s) { s.CreateObject("car")->AddComponent<TrafficDriver>(); },
       "forward and side rays"},
      {"a traffic car without triggers",
       [](Scene& s) {
         TrafficDriver* t = s.CreateObject("car")->AddComponent<TrafficDriver>();
         t->forwardRayOrigin = t->sideRayOrigin = s.CreateObject("ray");
       },
       "lane-change triggers"},
      {"a wheel animator without its wheel",
       [](Scene& s) { s.CreateObject("wheel")->AddComponent<AnimateWheel>(); },
       "wheel collider and its wheel model"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(
        {
          test::HeadlessGame game;
          game.Load(c.build);
          game.Run(1);
        },
        c.said);
  }
}

}  // namespace
}  // namespace rv
