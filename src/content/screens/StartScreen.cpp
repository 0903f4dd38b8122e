#include "content/screens/StartScreen.h"

#include "garage/StartScene.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "platform/render/Camera.h"
#include "ui/ScreenKit.h"
#include "ui/Sprites.h"

namespace rv::content {

namespace {
constexpr float kSpinnerShare = 0.125f;  // of the screen height
constexpr float kSpinnerRaise = 0.04f;   // of the screen height, above the middle
}  // namespace

void BuildStart(Scene& scene) {
  // Nothing 3D here: the camera only clears the screen behind the widgets.
  auto* camera = scene.CreateObject("StartCamera")->AddComponent<Camera>();
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = kBlack;

  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto* start = scene.CreateObject("StartScene")->AddComponent<StartScene>();
  start->LoadingBackground =
      Picture(scene, canvas, "LoadingFon", Column(0.0f, 1.0f), kWhite, BackdropSprite(Backdrop::Summer));
  start->Loading = Picture(scene, canvas, "Loading", Column(0.25f, 0.45f), Color(0.0f, 0.0f, 0.0f, 0.5f));
  const float h = static_cast<float>(scene.engine().device().screenHeight());
  start->Spinner = Picture(scene, canvas, "Indi", Place{Vec2(0.5f), Vec2(0.5f), Vec2(kSpinnerShare * h)},
                           kWhite, SpinnerSprite());
  start->Spinner->anchoredPosition = Vec2(0.0f, kSpinnerRaise * h);
  start->LoadText =
      Label(scene, &start->Loading->gameObject(), "LoadText", Span(0.0f, 0.0f, 1.0f, 0.6f), kWhite);
}

}  // namespace rv::content
