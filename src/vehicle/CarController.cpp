#include "vehicle/CarController.h"

#include <cmath>
#include <string>

#include "persistence/Keys.h"
#include "persistence/RunState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/TiltCalibration.h"
#include "vehicle/Wheel.h"

namespace rv {

namespace {

constexpr size_t kWheelsNeeded = 4;         // the stability braking compares diagonal pairs
constexpr float kIdleHandbrakeRPM = 80.0f;  // rpm above idle below which the idle car holds itself
constexpr int kHandbrakeOn = 1;

// Button steering: back towards centre faster than away from it.
constexpr float kSteerAwayRate = 1.0f;
constexpr float kSteerBackRate = 1.95f;
constexpr float kSteerLeft = -1.0f;
constexpr float kSteerRight = 1.0f;

// Tilt steering: the mean of the last samples, cut to thousandths.
constexpr float kTiltSampleInterval = 0.0357f;  // s of real time
constexpr float kTiltResolution = 1000.0f;
constexpr float kTiltRange = 1.0f;  // beyond it the steering keeps its last value

// Traction control and stability braking.
constexpr float kTractionSlip = 0.08f;
// The step before must already slip this much the same way: at speed the powered wheels' spin
// flutters from one step to the next, and a lone peak past kTractionSlip is no wheel spin to cut
// the throttle for.
constexpr float kTractionSpinUnderway = 0.04f;
constexpr float kStabilityBrake = 0.77f;
constexpr float kStabilityMinSpeed = 11.12f;  // m/s, 40 km/h
constexpr float kStabilitySteering = 0.1f;
constexpr float kStabilitySlipMargin = 0.018f;
constexpr float kFullBrake = 1.0f;
constexpr float kStabilityLampTime = 0.12f;  // s of real time after the last intervention

// End of the run.
constexpr float kAirBudget = 1.0f;
constexpr float kAirBudgetPerFrame = 0.01f;

// One stability test: in a turn to `turn`, brake `braked` when `partner` slips more.
struct StabilityPair {
  int braked;
  int partner;
  float turn;
};
// Diagonal pairs, in the order the tests run: the last test's outcome lights the lamp.
constexpr StabilityPair kStabilityTests[] = {
    {1, 2, kSteerLeft}, {0, 3, kSteerRight}, {2, 1, kSteerLeft}, {3, 0, kSteerRight}};

void Switch(const std::vector<GameObject*>& lamps, bool on) {
  for (GameObject* lamp : lamps) lamp->SetActive(on);
}

}  // namespace

static_assert(keys::kAidLevels.first == CarController::kNoAids &&
              keys::kAidLevels.last == CarController::kAllAids);

float CarController::slipVelo() const {
  float sum = 0.0f;
  const float count = static_cast<float>(wheels.size());
  for (const Wheel* w : wheels) sum += w->slipVelo / count;
  return sum;
}

bool CarController::CheckConfiguration() {
  std::string missing;
  auto need = [&missing](bool present, const char* what) {
    if (!present) missing += missing.empty() ? what : std::string(", ") + what;
  };
  need(physicsBody, "rigid body");
  need(drivetrain, "Drivetrain");
  need(run, "run controller");
  need(steeringWheel, "steering-wheel model");
  need(centerOfMass, "centerOfMass");
  need(wheels.size() >= kWheelsNeeded, "four wheels");
  if (missing.empty()) return true;
  log::Error("CarController \"" + gameObject().name + "\": missing " + missing +
             "; the car controller is switched off");
  return false;
}

void CarController::Start() {
  physicsBody = gameObject().GetComponent<Rigidbody>();
  drivetrain = gameObject().GetComponent<Drivetrain>();
  run = gameObject().GetComponent<RunState>();
  if (!CheckConfiguration()) {
    SetEnabled(false);
    return;
  }
  physicsBody->SetCenterOfMass(centerOfMass->transform().localPosition());
  steeringWheelTilt = steeringWheel->transform().eulerAngles().x;
  // Any other aid setting would leave the wheels without brakes; a pedal outside its range leaves the
  // car unable to move or drives its forces past the float range.
  ESP = keys::ReadChoice(store(), keys::kESP, keys::kAidLevels);
  heldThrottle = keys::ReadFactor(store(), keys::kAccel, keys::kPedalSensitivities);
  heldBrake = keys::ReadFactor(store(), keys::kBrake, keys::kPedalSensitivities);
}

void CarController::ApplyStageCoefficient() {
  if (!(stageGripFactor > 0.0f) || gripFactorApplied) return;
  for (Wheel* w : wheels) w->grip *= stageGripFactor;
  gripFactorApplied = true;
  heldBrake *= stageGripFactor;
}

void CarController::SteerByButtons(float v, float dt) {
  const Input& in = input();
  if (in.Held(Action::SteerLeft) || steerInputL)
    steerInput = kSteerLeft;
  else if (in.Held(Action::SteerRight) || steerInputR)
    steerInput = kSteerRight;
  else
    steerInput = 0.0f;
  const float sensitivity = run->levelSettings.steerSensitivity;
  steerTime = steerTimeBase * sensitivity;
  steerReleaseTime = sensitivity * steerReturnTimeBase;
  // While time stands still the steering does too: with a release time of 0 the step would be 0/0.
  if (dt == 0.0f) return;
  if (steering > steerInput) {
    const bool back = steering > 0.0f;
    const float T = back ? steerReleaseTime : steerTime;
    const float Tv = back ? veloSteerReleaseTime : veloSteerTime;
    const float k = back ? kSteerBackRate : kSteerAwayRate;
    steering -= dt * k / (T + v * Tv);
    if (steering < steerInput) steering = steerInput;
  }
  if (steering < steerInput) {
    const bool back = steering < 0.0f;
    const float T = back ? steerReleaseTime : steerTime;
    const float Tv = back ? veloSteerReleaseTime : veloSteerTime;
    const float k = back ? kSteerBackRate : kSteerAwayRate;
    steering += dt * k / (T + v * Tv);
    if (steering > steerInput) steering = steerInput;
  }
}

void CarController::SteerByTilt(float now) {
  if (nextTiltSample <= now) {
    tiltSlot = tiltSlot + 1 == static_cast<int>(tiltSamples.size()) ? 0 : tiltSlot + 1;
    const LevelSettings& settings = run->levelSettings;
    tiltSamples[tiltSlot] =
        TiltCalibration(settings.tiltPose, settings.tiltDeadZone).Tilt(input().acceleration());
    nextTiltSample = now + kTiltSampleInterval;
  }
  float sum = 0.0f;
  for (float s : tiltSamples) sum += s;
  steer = std::trunc(sum * kTiltResolution) / (kTiltResolution * static_cast<float>(tiltSamples.size()));
  steerInput = tiltGain * steer / run->levelSettings.steerSensitivity;
  if (std::fabs(steerInput) <= kTiltRange) steering = steerInput;
}

void CarController::Pedals(float v) {
  const bool accelerator = accelKey || accelUI;
  const bool brakePedal = brakeKey || brakeUI;
  bool backing = false;
  // In reverse driving the pedals swap roles: the brake pedal drives backwards and the accelerator
  // brakes until the car is almost at rest, when it selects first gear again.
  if (accelerator) {
    if (reverseEngaged && v < kRestSpeed) {
      drivetrain->gear = Drivetrain::kFirstGear;
      reverseEngaged = false;
    }
    if (reverseEngaged) {
      brake = heldBrake;
      backing = true;
    } else {
      throttle = heldThrottle;
    }
  } else if (reverseEngaged) {
    brake = 0.0f;
    backing = true;
  } else {
    throttle = 0.0f;
  }
  if (brakePedal) {
    // In the automatic modes holding the brake at rest selects reverse.
    if (drivetrain->gearboxMode <= Drivetrain::kShiftLate && v < kRestSpeed && !accelerator) {
      drivetrain->gear = Drivetrain::kReverseGear;
      reverseEngaged = true;
    }
    if (reverseEngaged)
      throttle = heldThrottle;
    else
      brake = heldBrake;
  } else if (backing) {
    throttle = 0.0f;
  } else {
    brake = 0.0f;
  }
}

bool CarController::StabilityTest(int braked, int partner, float turn, float v) {
  const bool turning = turn < 0.0f ? steering < -kStabilitySteering : steering > kStabilitySteering;
  const float srBraked = std::fabs(wheels[braked]->slipRatio);
  const float srPartner = std::fabs(wheels[partner]->slipRatio);
  const bool intervene =
      brake < kFullBrake && v > kStabilityMinSpeed && turning && srPartner > srBraked + kStabilitySlipMargin;
  wheels[braked]->brake = intervene ? kStabilityBrake : brake;
  return intervene;
}

bool CarController::WheelsSpin() {
  const float slip = drivetrain->slipRatio;
  // A frame without a physics step shows the last step's slip again: it is no new reading.
  if (time().fixedStepCount != slipStep) {
    slipStep = time().fixedStepCount;
    previousStepSlip = lastStepSlip;
    lastStepSlip = slip;
  }
  return std::fabs(slip) >= kTractionSlip && previousStepSlip * sign(slip) >= kTractionSpinUnderway;
}

void CarController::Aids(float v) {
  tractionActing = stabilityBraking = false;
  if (ESP != kAllAids) {
    drivetrain->throttle = throttle;
    return;
  }
  tractionActing = throttle > 0.0f && WheelsSpin();
  drivetrain->throttle = tractionActing ? kTractionThrottle : throttle;
  for (const StabilityPair& t : kStabilityTests) {
    stabilityActing = StabilityTest(t.braked, t.partner, t.turn, v);
    stabilityBraking = stabilityBraking || stabilityActing;
  }
}

void CarController::PassToWheels(float now) {
  for (Wheel* w : wheels) {
    w->steering = steering;
    w->handbrake = static_cast<float>(handbrake);
    if (ESP <= kAntiLock) w->brake = brake;
    if (stabilityActing && run->runState == RunState::kRunning) stabilityLampUntil = now + kStabilityLampTime;
    if (now > stabilityLampUntil) stabilityLampUntil = 0.0f;
    AllWheelsSlipRatio = w->slipRatio;
  }
  AllWheelsSlipRatio *= sign(drivetrain->ratio);
}

void CarController::TrackAirFallAndTilt() {
  fallen = transform().position().y < kFallenHeight;
  const bool leaning = transform().up().y < std::cos(kOverturnedTilt * kDegToRad);
  // Level time stands still while paused or over, so a paused car spends none of it.
  tiltedFor = leaning ? tiltedFor + time().deltaTime : 0.0f;
  // Counts frames: the 101st frame in a row with the first wheel in the air spends the budget. A
  // paused car hangs where it was, so paused frames spend none of it: pausing over a crest would
  // otherwise end the run after a second and a half.
  if (run->runState == RunState::kPaused) return;
  if (wheels[0]->onGround)
    TimerStop = kAirBudget;
  else
    TimerStop -= kAirBudgetPerFrame;
}

void CarController::Update() {
  const Input& in = input();
  const float v = Magnitude(physicsBody->velocity());
  const float dt = time().deltaTime;
  const float now = time().realtimeSinceStartup;

  ApplyStageCoefficient();
  accelKey = in.Held(Action::Accelerate);
  brakeKey = in.Held(Action::Brake);
  // The car holds itself whenever the engine idles without throttle (last frame's throttle).
  const bool idling = drivetrain->rpm < drivetrain->minRPM + kIdleHandbrakeRPM && throttle == 0.0f;
  handbrake = in.Held(Action::Handbrake) || handbrakeUI || idling ? kHandbrakeOn : 0;

  const int steeringMode = run->levelSettings.tiltSteering;
  if (steeringMode == 0)
    SteerByButtons(v, dt);
  else if (steeringMode == 1)
    SteerByTilt(now);
  steeringWheel->transform().SetLocalRotation(
      Euler(steeringWheelTilt, 0.0f, -steering * maxSteeringWheelAngle));

  Pedals(v);
  Switch(stop, brake > 0.0f);
  Switch(BackLight, drivetrain->gear == Drivetrain::kReverseGear);
  // In manual mode reverse is a gear like the others and the pedals never swap.
  if (drivetrain->gearboxMode == Drivetrain::kManual) reverseEngaged = false;

  Aids(v);
  PassToWheels(now);
  TrackAirFallAndTilt();
  Switch(LeftLight, signalLeft);
  Switch(RightLight, signalRight);
}

}  // namespace rv
