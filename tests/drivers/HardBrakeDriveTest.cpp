// The hard stop as `--drive hardbrake` runs it, when the car it brakes is taken away under it.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/road/TestTrack.h"
#include "drivers/HardBrakeDriver.h"
#include "support/HeadlessGame.h"
#include "vehicle/Tags.h"

namespace rv {
namespace {

TEST(HardBrakeDrive, ACarThatGoesMissingFailsTheDriveSayingSo) {
  test::HeadlessGame game;
  content::RegisterScenes(game.engine().scenes());
  game.engine().scenes().LoadScene(content::kTestTrackName);
  drivers::HardBrakeDriver driver;
  game.engine().SetFrameScript([&driver](Engine& e) { driver.Frame(e); });
  game.Run(10);  // rolling, the brake held
  ASSERT_FALSE(driver.finished());
  game.scene().Destroy(game.scene().FindWithTag(kPlayerTag));
  for (int i = 0; i < 10 && !driver.finished(); ++i) game.Run(1);
  game.engine().SetFrameScript(nullptr);
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(driver.failure(), "the car went missing");
}

}  // namespace
}  // namespace rv
