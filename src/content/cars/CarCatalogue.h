#pragma once
// The cars of the game, in the garage's display order: what each costs, how it drives, how it looks
// and what it can be tuned with. The garage's catalogue and every level's car list are built from
// this one table, so the index stored as "select" means the same car everywhere.
#include <vector>

#include "content/cars/CarTuning.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace rv::content {

// The body's silhouette family; the body builder shapes each one its own way.
enum class BodyStyle { Hatch, Saloon, Suv, Coupe, Sport };

// Dimensions in the car's frame: origin on the ground below the middle of the car at rest, z forward.
struct CarLook {
  BodyStyle style;
  float length;         // m, bumper to bumper
  float width;          // m, body sides
  float height;         // m, ground to roof
  float halfTrack;      // m, middle to a wheel's centre
  float halfWheelbase;  // m, middle to an axle
  float wheelRadius;    // m
  Color paint;
};

// What no engine stage changes. Every car drives its rear wheels: on the straight, front-wheel
// drive wanders off its line and four-wheel drive tops out early with this tyre model.
struct CarDrive {
  float mass;                // kg
  float maxRPM;              // rpm, rev limit
  std::vector<float> gears;  // reverse, neutral, then the forward gears
  float grip;                // factor on the tyre force
  float drag;                // 1/s, the body's linear damping standing in for air resistance
};

struct CatalogueCar {
  const char* name;  // catalogue name, also the key of its bought flag
  int price;         // money; 0 is free
  CarDrive drive;
  CarLook look;
  // The engine stages (stage 0 the stock engine, whose measured figures the sheet shows first),
  // the wheel sets and the memory key.
  const CarTuningData* tuning;

  const EngineStage& stock() const { return tuning->stages.front(); }
};

// The saloon the vehicle tests were tuned on.
inline constexpr int kReferenceCar = 1;

const std::vector<CatalogueCar>& Catalogue();

}  // namespace rv::content
