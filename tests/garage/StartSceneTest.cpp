// The start scene settles the language once and hands over to the garage; the garage's camera
// turns around the car.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Scenes.h"
#include "garage/StartScene.h"
#include "garage/TurntableCamera.h"
#include "persistence/GameLanguage.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Text.h"
#include "platform/gui/Widget.h"
#include "support/CaseName.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "support/SystemLocale.h"

namespace rv {
namespace {

// The expected number is 1 for Russian and 2 for the rest; what labels the row in test output.
struct LocaleCase {
  const char* what;
  const char* locale;
  int lang;
};
// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter; without it a failure would show the raw bytes of the struct.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.what; }

class Locales : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(Locales, RussianAndUkrainianSystemsStartInRussian) {
  EXPECT_EQ(language::ForSystem(Device::LanguageFromLocale(GetParam().locale)), GetParam().lang);
}

INSTANTIATE_TEST_SUITE_P(Table, Locales,
                         ::testing::Values(LocaleCase{"ru_RU", "ru_RU.UTF-8", 1},
                                           LocaleCase{"uk_UA", "uk_UA", 1}, LocaleCase{"ru list", "ru:en", 1},
                                           LocaleCase{"en_GB", "en_GB", 2}, LocaleCase{"C", "C", 2},
                                           LocaleCase{"de_DE", "de_DE.UTF-8", 2}, LocaleCase{"empty", "", 2}),
                         test::CaseName());

struct StoredCase {
  const char* what;
  const char* system;  // the system's locale
  int stored;          // 0: absent
  int lang;
  const char* caption;
  size_t warnings;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.what; }

class StoredLanguage : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredLanguage, AStoredChoiceStaysAndAnyOtherCodeGivesTheSystemsAndIsWrittenBack) {
  const StoredCase& c = GetParam();
  const test::SystemLocale system(c.system);
  test::LogCapture log;
  test::HeadlessGame game;
  if (c.stored) keys::Write(game.engine().store(), keys::kLanguage, c.stored);
  content::RegisterScenes(game.engine().scenes());
  game.engine().scenes().LoadScene(content::kStartScene);
  game.engine().ApplyPendingLoad();
  game.Run(1);
  const StartScene* start = game.scene().FindObjectOfType<StartScene>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->languageCode, c.lang);
  EXPECT_EQ(keys::Read(game.engine().store(), keys::kLanguage), c.lang);
  EXPECT_EQ(start->LoadText->text, c.caption);
  const auto warnings = log.At(log::Level::Warning);
  ASSERT_EQ(warnings.size(), c.warnings);
  if (c.warnings) {
    EXPECT_NE(warnings[0].find(std::to_string(c.stored)), std::string::npos) << warnings[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredLanguage,
    ::testing::Values(StoredCase{"Russian on an English system", "en_GB", 1, 1, "Загрузка...", 0},
                      StoredCase{"English on a Russian system", "ru_RU", 2, 2, "Loading...", 0},
                      StoredCase{"nothing yet on a Ukrainian system", "uk_UA", 0, 1, "Загрузка...", 0},
                      StoredCase{"an unknown code on an English system", "en_GB", 7, 2, "Loading...", 1},
                      StoredCase{"an unknown code on a Russian system", "ru_RU", 99, 1, "Загрузка...", 1},
                      StoredCase{"a negative code", "de_DE", -1, 2, "Loading...", 1}),
    test::CaseName());

TEST(StartSceneFlow, AsksForTheGarageOnTheTwelfthFrameWithTheLayoutOfItsScreen) {
  test::HeadlessGame game;
  game.engine().device().SetScreenSize(1920, 1080);
  content::RegisterScenes(game.engine().scenes());
  game.engine().scenes().LoadScene(content::kStartScene);
  game.engine().ApplyPendingLoad();
  const StartScene* start = game.scene().FindObjectOfType<StartScene>();
  game.Run(1);
  EXPECT_NEAR(start->LoadingBackground->sizeDelta.x, 2.9f * 1080.0f, 0.01f);
  EXPECT_FLOAT_EQ(start->Loading->sizeDelta.x, 1920.0f);
  EXPECT_EQ(start->LoadText->fontSize, 61);
  int frames = 1;
  while (game.scene().buildIndex() == content::kStartScene && frames < 50) {
    game.Run(1);
    ++frames;
  }
  EXPECT_EQ(game.scene().buildIndex(), content::kGarageScene);
  EXPECT_EQ(frames, 13);  // asked for on the twelfth, there on the thirteenth
}

TEST(RotateCarTurn, AFullTurnTakes1800FramesAndTheCameraKeepsLookingAtThePoint) {
  test::HeadlessGame game;
  TurntableCamera* rotate = nullptr;
  GameObject* zoom = nullptr;
  game.Load([&](Scene& s) {
    zoom = s.CreateObject("Zoom");
    zoom->transform().SetPosition(Vec3(0.0f, 0.7f, 0.0f));
    GameObject* camera = s.CreateObject("Camera");
    camera->transform().SetPosition(Vec3(0.0f, 1.7f, -6.0f));
    rotate = camera->AddComponent<TurntableCamera>();
    rotate->Zoom = &zoom->transform();
  });
  const Vec3 start = rotate->transform().position();
  game.Run(900);
  EXPECT_NEAR(rotate->transform().position().z, 6.0f, 0.01f);  // half way round
  game.Run(900);
  EXPECT_NEAR(Magnitude(rotate->transform().position() - start), 0.0f, 0.02f);
  const Vec3 toPoint = normalise(zoom->transform().position() - rotate->transform().position());
  EXPECT_GT(Dot(rotate->transform().forward(), toPoint), 0.9999f);
}

}  // namespace
}  // namespace rv
