#include "drivers/HudPicture.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/gui/Image.h"
#include "platform/gui/Widget.h"
#include "play/DrivingControls.h"
#include "play/LaunchTimer.h"
#include "play/RunController.h"

namespace rv::drivers {

HudPicture::HudPicture(bool beaten) {
  AddStep({"tap the left signal", [this](Engine& e) {
             if (signalTap_.started()) return signalTap_.Continue(Pointer(e.input()));
             if (const Widget* arrow = ShownWidget(e, "ArrowL"))
               signalTap_.Tap(Pointer(e.input()), arrow->rect().center());
             return false;
           }});
  AddStep({"launch to 100 km/h", [this, beaten](Engine& e) {
             auto* timer = run() ? run()->gameObject().GetComponent<LaunchTimer>() : nullptr;
             if (!timer) return false;
             timer->upgrades = nullptr;  // the reference below, not the car's stage
             timer->referenceSeconds = beaten ? kBeatenReference : kMissedReference;
             autopilot_.Frame(e);
             e.input().SetKey(Key::Up, true);
             return timer->finishTime > 0.0f;
           }});
  AddStep({"brake hard", [this, frames = 0](Engine& e) mutable {
             autopilot_.Frame(e);
             e.input().SetKey(Key::Up, false);
             e.input().SetKey(Key::Down, true);
             pictureDue_ = ++frames >= kBrakeFrames;
             return pictureDue_;
           }});
  AddStep(Note([](RunController& run, nlohmann::json& seen) {
    if (const auto* timer = run.gameObject().GetComponent<LaunchTimer>()) seen["launch_text"] = timer->Text();
    if (const auto* ui = run.scene().FindObjectOfType<DrivingControls>()) {
      seen["abs_marked"] = ui->Lit.ABS && ui->Lit.ABS->shown();
      seen["left_signal"] = ui->signalLeft;
    }
  }));
  AddStep(Hold());
}

}  // namespace rv::drivers
