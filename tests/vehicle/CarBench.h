#pragma once
// The player car floating without gravity and without ground, its wheels and drivetrain held still,
// so that a test can set their slip, revs and gear, the body's speed and the keys, and see what the
// car controller makes of them in one frame.
#include <functional>

#include "content/cars/PlayerCar.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "play/RunController.h"
#include "support/HeadlessGame.h"
#include "vehicle/CarController.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/Wheel.h"

namespace rv::test {

class CarBench {
 public:
  // `settings` writes the store before the car is made; `loopbackAudio` lets the test listen.
  explicit CarBench(const std::function<void(Store&)>& settings = nullptr, bool loopbackAudio = false)
      : game(1, loopbackAudio) {
    if (settings) settings(game.engine().store());
    game.Load([this](Scene& s) {
      s.physics().SetGravity(Vec3(0.0f));
      car = s.Instantiate(content::PlayerCar());
    });
    body = car->GetComponent<Rigidbody>();
    controller = car->GetComponent<CarController>();
    drivetrain = car->GetComponent<Drivetrain>();
    run = car->GetComponent<RunController>();
    drivetrain->SetEnabled(false);
    for (Wheel* w : controller->wheels) {
      w->SetEnabled(false);
      w->onGround = true;
    }
  }

  Wheel& wheel(int i) { return *controller->wheels[i]; }
  // Holds or lets go of the keys from the next frame on.
  void Hold(Key key, bool down = true) { game.engine().input().SetKey(key, down); }
  // m/s along the car.
  void Speed(float forward) { body->SetVelocity(body->transform().forward() * forward); }
  void Frame() { game.Run(1); }
  void Frames(int n) { game.Run(n); }

  HeadlessGame game;
  GameObject* car = nullptr;
  Rigidbody* body = nullptr;
  CarController* controller = nullptr;
  Drivetrain* drivetrain = nullptr;
  RunController* run = nullptr;
};

inline bool AllOn(const std::vector<GameObject*>& lamps) {
  for (const GameObject* l : lamps)
    if (!l->activeSelf()) return false;
  return !lamps.empty();
}
inline bool AllOff(const std::vector<GameObject*>& lamps) {
  for (const GameObject* l : lamps)
    if (l->activeSelf()) return false;
  return true;
}

}  // namespace rv::test
