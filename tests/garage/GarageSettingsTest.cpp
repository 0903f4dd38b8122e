// The garage's settings tabs on the real garage scene, pressed and dragged through the pointer:
// tab switching, the graphics lock, the drive-mode presets, the language and the agreement.
#include <gtest/gtest.h>

#include <string>

#include "garage/GarageFixture.h"
#include "persistence/Keys.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "play/GraphicsSettings.h"
#include "tabs/GarageTabs.h"

namespace rv {
namespace {

using namespace garage;
using test::GarageFixture;

class SettingsTabs {
 public:
  explicit SettingsTabs(const std::function<void(Store&)>& setup = nullptr)
      : f([setup](Store& s) {
          keys::Write(s, keys::kUserAgreement, 1);
          if (setup) setup(s);
        }) {}
  Garage& g() { return *f.garage; }
  void PressAt(const Vec2& at) {
    Input& in = f.game.engine().input();
    in.SetPointer(at, true);
    f.game.Run(1);
    in.SetPointer(at, false);
    f.game.Run(1);
  }
  void Press(const Widget* w) {
    ASSERT_TRUE(w && w->shown());
    PressAt(w->rect().center());
  }
  void Tab(int tab) {
    const settingsTabBar& b = g().tabBar().ui();
    const Image* tabs[] = {b.graph, b.sound, b.lang, b.info, b.mode, b.color, b.wheel, b.tuning, b.controls};
    Press(tabs[tab - 1]);
  }
  bool Open(GameObject* root) { return GarageFixture::Shown(root); }
  // Lands on `slider` where it shows `value`.
  void Slide(const Slider* slider, float value) {
    const Rect r = slider->rect();
    const float t = (value - slider->minValue) / (slider->maxValue - slider->minValue);
    PressAt(Vec2(r.min.x + t * r.size().x, r.center().y));
  }

  GarageFixture f;
};

const Widget* Owner(const Text* caption) {
  // The caption sits directly under its button, so one step up the hierarchy finds the widget to
  // press.
  return caption->transform().parent()->gameObject().GetComponent<Button>();
}

TEST(GarageSettings, ATabButtonOpensItsTabClosesTheOthersAndClosesItselfAgain) {
  SettingsTabs t;
  GameObject* info = t.g().tabs().info.root();
  GameObject* graphics = t.g().tabs().graphics.root();
  t.Tab(Garage::kInfoTab);
  EXPECT_TRUE(t.Open(info));
  t.Tab(Garage::kInfoTab);
  EXPECT_FALSE(t.Open(info));
  t.Tab(Garage::kInfoTab);
  t.Tab(Garage::kGraphicsTab);
  EXPECT_FALSE(t.Open(info));
  EXPECT_TRUE(t.Open(graphics));
  // The car tabs open only for a car the player owns.
  t.g().shownCarOwned = 0;
  t.Tab(Garage::kColorTab);
  EXPECT_FALSE(t.Open(t.g().tabs().paint.root()));
  EXPECT_FALSE(t.Open(graphics));
}

TEST(GarageSettings, QualityBelowTwoLocksAndZeroesTheEffectsAtOnce) {
  SettingsTabs t([](Store& s) {
    keys::Write(s, keys::kGraphic, 3);
    keys::Write(s, keys::kShadow, 1);
    keys::Write(s, keys::kShaft, 1);
  });
  t.Tab(Garage::kGraphicsTab);
  menuGraphic& m = t.g().tabs().graphics.ui;
  EXPECT_FALSE(m.Lock->shown());
  EXPECT_EQ(m.ShadowSlider->value(), 1.0f);
  EXPECT_TRUE(t.f.game.engine().quality().shadows());
  struct Step {
    float quality;
    bool locked;
  };
  for (const Step& step : {Step{1.0f, true}, Step{0.0f, true}, Step{2.0f, false}}) {
    SCOPED_TRACE(step.quality);
    t.Slide(m.QualitySlider, step.quality);
    EXPECT_EQ(m.QualitySlider->value(), step.quality);
    EXPECT_EQ(m.Lock->shown(), step.locked);
    // Raised again the effects stay off until the player turns them on.
    for (const Slider* effect : {m.ShadowSlider, m.ShaftsSlider, m.SkidsSlider, m.SmokeSlider})
      EXPECT_EQ(effect->value(), 0.0f);
    EXPECT_EQ(t.g().settings.shadow, 0.0f);
    EXPECT_EQ(t.f.game.engine().quality().level(), static_cast<int>(step.quality));
    EXPECT_FALSE(t.f.game.engine().quality().shadows());
    EXPECT_EQ(m.graphicsSettings->shaft, 0);
  }
}

TEST(GarageSettings, TheFrameCapSliderStopsAt30_45And60AndStaysFreeBelowQualityTwo) {
  SettingsTabs t([](Store& s) {
    keys::Write(s, keys::kGraphic, 1);
    keys::Write(s, keys::kFrameCap, 50);  // no cap the game offers: read as 60
  });
  t.Tab(Garage::kGraphicsTab);
  menuGraphic& m = t.g().tabs().graphics.ui;
  ASSERT_TRUE(m.Lock->shown());
  EXPECT_EQ(m.FrameCapSlider->value(), 2.0f);
  EXPECT_EQ(m.FrameCapText->text, "Frame cap: 60");
  struct Stop {
    float value;
    int cap;
  };
  for (const Stop& stop : {Stop{0.0f, 30}, Stop{1.0f, 45}, Stop{2.0f, 60}, Stop{0.0f, 30}}) {
    SCOPED_TRACE(stop.cap);
    t.Slide(m.FrameCapSlider, stop.value);
    EXPECT_EQ(m.FrameCapSlider->value(), stop.value);
    EXPECT_EQ(m.FrameCapText->text, "Frame cap: " + std::to_string(stop.cap));
    EXPECT_EQ(t.f.game.engine().device().targetFrameRate(), stop.cap) << "the showroom keeps to it at once";
  }
  t.g().Save();
  EXPECT_EQ(keys::Read(t.f.store(), keys::kFrameCap), 30);
}

// The HUD's look lives on the sound tab: the stored look on its sliders (a damaged size as the usual
// one), each slid with the pointer and saved as it reads, the size and margin saying their values.
TEST(GarageSettings, TheHudsSizeMarksAndMarginAreSlidOnTheSoundTabAndSaved) {
  SettingsTabs t([](Store& s) {
    keys::Write(s, keys::kLanguage, keys::kEnglish);
    keys::Write(s, keys::kHudScale, 400);
    keys::Write(s, keys::kSafeArea, 3);
  });
  t.Tab(Garage::kSoundTab);
  menuSound& m = t.g().tabs().sound.ui;
  EXPECT_EQ(m.HudScaleSlider->value(), 100.0f);
  EXPECT_EQ(m.HudScaleText->text, "Size 100%");
  EXPECT_EQ(m.SafeAreaText->text, "Edge margin 3%");
  t.Slide(m.HudScaleSlider, 150.0f);
  t.Slide(m.ColourVisionSlider, 1.0f);
  t.Slide(m.SafeAreaSlider, 10.0f);
  EXPECT_EQ(m.HudScaleText->text, "Size 150%");
  EXPECT_EQ(m.SafeAreaText->text, "Edge margin 10%");
  t.g().Save();
  EXPECT_EQ(keys::Read(t.f.store(), keys::kHudScale), 150);
  EXPECT_EQ(keys::Read(t.f.store(), keys::kColourVision), 1);
  EXPECT_EQ(keys::Read(t.f.store(), keys::kSafeArea), 10);
  t.Slide(m.HudScaleSlider, 75.0f);
  t.g().Save();
  EXPECT_EQ(keys::Read(t.f.store(), keys::kHudScale), 75);
}

TEST(GarageSettings, OpeningTheGraphicsTabWithLowQualityShowsTheLock) {
  SettingsTabs t([](Store& s) { keys::Write(s, keys::kGraphic, 1); });
  t.Tab(Garage::kGraphicsTab);
  EXPECT_TRUE(t.g().tabs().graphics.ui.Lock->shown());
}

TEST(GarageSettings, DriveModePresetsSetTheSlidersAndManualFreesThem) {
  SettingsTabs t([](Store& s) {
    keys::Write(s, keys::kMode, 0);
    keys::Write(s, keys::kGearbox, 2);
    keys::Write(s, keys::kAccel, 0.5f);
    keys::Write(s, keys::kESP, 0);
  });
  const menuMode& m = t.g().tabs().mode.ui;
  const Color highlight = ColorFromBytes(255, 158, 59);
  struct Case {
    const char* what;
    const Image* button;  // null: the tab's opening re-applies the stored preset
    float gearbox, accel, brake, stability;
    bool locked;
    Color fill;
  };
  const Case cases[] = {
      {"opening the tab with comfort stored", nullptr, 0.0f, 0.82f, 0.46f, 2.0f, true, kWhite},
      {"manual keeps the values", m.Manual, 0.0f, 0.82f, 0.46f, 2.0f, false, ColorFromBytes(109, 180, 255)},
      {"sport", m.Sport, 1.0f, 1.0f, 1.0f, 2.0f, true, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.button)
      t.Press(c.button);
    else
      t.Tab(Garage::kModeTab);
    EXPECT_EQ(m.SliderGearBox->value(), c.gearbox);
    EXPECT_FLOAT_EQ(m.SliderSensAccel->value(), c.accel);
    EXPECT_FLOAT_EQ(m.SliderSensBrake->value(), c.brake);
    EXPECT_EQ(m.SliderSystemControl->value(), c.stability);
    EXPECT_EQ(t.g().settings.gearbox, c.gearbox);
    EXPECT_EQ(m.LockSliders->shown(), c.locked);
    EXPECT_EQ(m.FillAccel->color, c.fill);
    const Image* chosen = c.button ? c.button : m.Comfort;
    EXPECT_EQ(chosen->color, highlight);
  }
}

TEST(GarageSettings, ChoosingALanguageRelabelsEveryTextAtOnce) {
  SettingsTabs t([](Store& s) { keys::Write(s, keys::kLanguage, keys::kEnglish); });
  const Garage& g = t.g();
  EXPECT_EQ(g.tabBar().ui().graphText->text, "graphics");
  t.Tab(Garage::kLanguageTab);
  t.Press(Owner(g.tabs().language.ui.RussianText));
  EXPECT_EQ(g.languageCode, keys::kRussian);
  EXPECT_EQ(g.tabBar().ui().graphText->text, "графика");
  EXPECT_EQ(g.tabs().sound.ui.MusicText->text, "M\u0443\u0437\u044b\u043a\u0430");  // the M is Latin
  EXPECT_EQ(g.tabs().mode.ui.stab3->text, "\u0430\u0431\u0441/e\u0441\u043f");      // and so is the e
  EXPECT_EQ(g.tabs().paint.ui.TextBuyColor->text, "Купить цвет $25");
  EXPECT_EQ(g.Pay, "купить");
  EXPECT_EQ(g.tabs().language.ui.RussianText->color, ColorFromBytes(32, 128, 218));
  EXPECT_EQ(g.tabs().language.ui.EnglishButton->color.a, 0.82f);
  EXPECT_EQ(g.tabs().info.ui.version->text.rfind("версия : ", 0), 0u);
}

TEST(GarageSettings, WithdrawingTheAgreementStoresItAtOnce) {
  SettingsTabs t;
  t.Tab(Garage::kInfoTab);
  t.Press(Owner(t.g().tabs().info.ui.TextAgree));
  EXPECT_EQ(t.g().userAgreement, 0);
  EXPECT_EQ(keys::Read(t.f.store(), keys::kUserAgreement), 0);
}

}  // namespace
}  // namespace rv
