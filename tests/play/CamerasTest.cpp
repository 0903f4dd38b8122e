// The run controller's camera views, the live mirror and its picture size per quality level, and
// the camera sway, on the real player car of the test track.
#include <gtest/gtest.h>

#include "content/road/TestTrack.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "play/RunController.h"
#include "support/CaseName.h"
#include "support/HeadlessGame.h"
#include "vehicle/Tags.h"

namespace rv {
namespace {

// The test track with the settings the test writes first.
class Cameras : public ::testing::Test {
 protected:
  RunController& Start() {
    game.Load(content::BuildTestTrack);
    run = game.scene().FindWithTag(kPlayerTag)->GetComponent<RunController>();
    return *run;
  }
  // Presses "c" for one frame, as the window would, then lets it go.
  void PressC() { game.PressKey(Key::C); }
  // The view shown: one camera on, the body or the interior drawn to match.
  void ExpectView(int view) {
    ASSERT_EQ(run->cameras.view, view);
    EXPECT_EQ(run->cameras.driverCamera->enabled(), view == CarCameras::kDriverView);
    EXPECT_EQ(run->cameras.chaseCamera->enabled(), view == CarCameras::kChaseView);
    EXPECT_EQ(run->cameras.farCamera->enabled(), view == CarCameras::kFarView);
    for (MeshRenderer* r : run->cameras.bodyRenderers)
      EXPECT_EQ(r->enabled(), view != CarCameras::kDriverView) << r->gameObject().name;
    for (MeshRenderer* r : run->cameras.interiorRenderers)
      EXPECT_EQ(r->enabled(), view == CarCameras::kDriverView) << r->gameObject().name;
  }
  void ExpectMirrorOff() {
    EXPECT_FALSE(run->cameras.mirrorCamera->enabled());
    EXPECT_EQ(run->cameras.mirrorMaterial->GetTexture(kMainTexProperty), run->cameras.mirrorMetal);
  }

  test::HeadlessGame game;
  Store& store = game.engine().store();
  RunController* run = nullptr;
};

struct SavedView {
  const char* what;
  bool saved;  // false: no "camera" key yet
  int stored;
  int view;
};
void PrintTo(const SavedView& c, std::ostream* os) { *os << c.what; }
// Only 1, 2 and 3 are taken over as saved. Everything else, whether too large, 0 or negative,
// falls back to 1, so that one camera is on in any case.
const SavedView kSavedViews[] = {
    {"first run starts in the driver's view", false, 0, 1},
    {"driver's view comes back", true, 1, 1},
    {"view 2 comes back", true, 2, 2},
    {"view 3 comes back", true, 3, 3},
    {"4 starts in the driver's view", true, 4, 1},
    {"9 starts in the driver's view", true, 9, 1},
    {"a damaged 0 still shows a view", true, 0, 1},
    {"a damaged negative still shows a view", true, -5, 1},
};

class SavedViews : public Cameras, public ::testing::WithParamInterface<SavedView> {};

TEST_P(SavedViews, StartTheRun) {
  const SavedView& c = GetParam();
  // The key is left out altogether when saved is false, which tests the default for a missing key
  // and not a stored 0. The two are separate cases in the table.
  if (c.saved) keys::Write(store, keys::kCamera, c.stored);
  Start();
  ExpectView(c.view);
}
INSTANTIATE_TEST_SUITE_P(Cases, SavedViews, ::testing::ValuesIn(kSavedViews), test::CaseName());

TEST_F(Cameras, TheCKeyCyclesThroughTheThreeViewsAndThreePressesComeBack) {
  // Starting from the last view makes the first press test the wrap from 3 to 1.
  keys::Write(store, keys::kCamera, 3);
  Start();
  ExpectView(3);
  PressC();
  ExpectView(1);
  PressC();
  ExpectView(2);
  PressC();
  ExpectView(3);
  game.Run(5);
  ExpectView(3);  // no key, no change
}

struct MirrorCase {
  const char* what;
  int graphic;
  int screenHeight;                            // px
  int width, height, depthBits, antiAliasing;  // 0 × 0: no live picture
};
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.what; }
// The picture is four times as wide as it is high, and its height is a share of the screen's:
// 2/45, 4/45 and 2/15 for quality 2, 3 and 4. On 1080 px that is 48, 96 and 144. On 700 px quality
// 4 gives 93.3, which is cut to 93 before the width is taken, so the width is 4 × 93 = 372 and not
// 373.
const MirrorCase kMirrorCases[] = {
    {"quality 0 has no live mirror", 0, 1080, 0, 0, 0, 0},
    {"quality 1 has no live mirror", 1, 1080, 0, 0, 0, 0},
    {"quality 2 on 1080 px", 2, 1080, 192, 48, 16, 1},
    {"quality 3 on 1080 px", 3, 1080, 384, 96, 16, 1},
    {"quality 4 on 1080 px", 4, 1080, 576, 144, 24, 2},
    {"quality 3 on 720 px", 3, 720, 256, 64, 16, 1},
    {"quality 2 on 720 px", 2, 720, 128, 32, 16, 1},
    {"quality 4 on 700 px truncates 93.3", 4, 700, 372, 93, 24, 2},
};

class MirrorSizes : public Cameras, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorSizes, FollowTheQualityLevel) {
  const MirrorCase& c = GetParam();
  keys::Write(store, keys::kGraphic, c.graphic);
  keys::Write(store, keys::kCamera, CarCameras::kDriverView);
  game.engine().device().SetScreenSize(c.screenHeight * 16 / 9, c.screenHeight);
  Start();
  ExpectView(CarCameras::kDriverView);
  if (c.width == 0) {
    ExpectMirrorOff();
    return;
  }
  ASSERT_TRUE(run->cameras.renderTexture);
  EXPECT_EQ(run->cameras.renderTexture->width(), c.width);
  EXPECT_EQ(run->cameras.renderTexture->height(), c.height);
  EXPECT_EQ(run->cameras.renderTexture->depthBits(), c.depthBits);
  EXPECT_EQ(run->cameras.renderTexture->antiAliasing(), c.antiAliasing);
  EXPECT_TRUE(run->cameras.mirrorCamera->enabled());
  EXPECT_EQ(run->cameras.mirrorCamera->targetTexture, run->cameras.renderTexture);
  EXPECT_TRUE(run->cameras.mirrorCamera->smallPicture) << "the mirror draws the cheaper view";
  EXPECT_EQ(run->cameras.mirrorMaterial->GetTexture(kMainTexProperty), run->cameras.renderTexture);
}
INSTANTIATE_TEST_SUITE_P(Cases, MirrorSizes, ::testing::ValuesIn(kMirrorCases), test::CaseName());

TEST_F(Cameras, TheOtherViewsShowPlainMetalAndTheDriversViewMakesAFreshPicture) {
  keys::Write(store, keys::kGraphic, 3);
  keys::Write(store, keys::kCamera, CarCameras::kDriverView);
  Start();
  const auto first = run->cameras.renderTexture;
  ASSERT_TRUE(first);
  run->Cam();
  ExpectView(2);
  ExpectMirrorOff();
  run->Cam();
  ExpectMirrorOff();
  run->Cam();
  ExpectView(1);
  EXPECT_TRUE(run->cameras.mirrorCamera->enabled());
  EXPECT_NE(run->cameras.renderTexture, first);
  EXPECT_EQ(run->cameras.mirrorMaterial->GetTexture(kMainTexProperty), run->cameras.renderTexture);
}

TEST_F(Cameras, WithoutAMirrorTheViewsStillSwitch) {
  keys::Write(store, keys::kGraphic, 4);
  Start();
  auto material = run->cameras.mirrorMaterial;
  const auto picture = material->GetTexture(kMainTexProperty);
  run->cameras.mirrorCamera = nullptr;
  run->cameras.mirrorMaterial = nullptr;
  for (int view : {2, 3, 1}) {
    run->Cam();
    ExpectView(view);
  }
  EXPECT_EQ(material->GetTexture(kMainTexProperty), picture) << "the material is left alone";
}

}  // namespace
}  // namespace rv
