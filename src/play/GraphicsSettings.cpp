#include "play/GraphicsSettings.h"

#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SunShafts.h"
#include "vehicle/Tags.h"

namespace rv {

// Read at creation, so that a scene's own controller (the garage's settings tabs) may change the
// choice before it is first applied.
void GraphicsSettings::Awake() {
  graphic = keys::Read(store(), keys::kGraphic);
  shadow = keys::Read(store(), keys::kShadow);
  shaft = keys::Read(store(), keys::kShaft);
  frameCap = keys::ReadFrameCap(store());
}

void GraphicsSettings::Start() {
  FindCameras();
  SetGraphics();
}

void GraphicsSettings::FindCameras() {
  Cam.clear();
  for (GameObject* o : scene().FindGameObjectsWithTag(kMainCameraTag)) Cam.emplace_back(o);
  Sun = scene().FindWithTag(kSunTag);
}

void GraphicsSettings::SetGraphics() {
  engine().device().SetTargetFrameRate(frameCap);
  engine().quality().SetLevel(graphic);
  engine().quality().SetShadows(shadow == kOn);
  for (const Handle<GameObject>& camera : Cam) {
    if (!camera) continue;
    auto* effect = camera->GetComponent<SunShafts>();
    if (shaft != kOn) {
      if (effect) effect->SetEnabled(false);
      continue;
    }
    if (!effect) effect = camera->AddComponent<SunShafts>();
    effect->SetEnabled(true);
    if (Sun) effect->SetSun(Sun.get());
  }
}

void GraphicsSettings::Update() {
  if (shaft != kOn || !Cam.empty()) return;
  FindCameras();
  if (!Cam.empty()) SetGraphics();
}

}  // namespace rv
