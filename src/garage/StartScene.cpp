#include "garage/StartScene.h"

#include "persistence/GameLanguage.h"
#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"

namespace rv {

namespace {
using keys::kEnglish;
using keys::kRussian;
constexpr int kGarageScene = 1;
}  // namespace

const char* StartScene::Caption(int lang) {
  if (lang == kRussian) return "Загрузка...";
  if (lang == kEnglish) return "Loading...";
  return nullptr;
}

void StartScene::Start() {
  languageCode = language::Read(store());
  if (const char* caption = Caption(languageCode); caption && LoadText) LoadText->text = caption;
  // Written on every start, so that every later reader finds the language set.
  keys::Write(store(), keys::kLanguage, languageCode);
  Layout();
}

void StartScene::Layout() {
  const float w = static_cast<float>(engine().device().screenWidth());
  const float h = static_cast<float>(engine().device().screenHeight());
  const float background = kBackgroundAspect * h;
  if (LoadingBackground) LoadingBackground->sizeDelta.x = background;
  if (Loading) Loading->sizeDelta.x = background > w ? w : background;
  if (LoadText) LoadText->fontSize = static_cast<int>(h / kCaptionFontDivisor);
}

void StartScene::Update() {
  if (Spinner) Spinner->rotation += kSpinStep;
  if (timerLoad < kLoadDone)
    timerLoad += kLoadStep;
  else
    engine().scenes().LoadScene(kGarageScene);
}

}  // namespace rv
