#pragma once
// The traffic cars, generated in code: a hatchback, a saloon and a van. Each carries the driver
// TrafficDriver, a body box, four wheel colliders with their wheel models, the forward and side ray
// origins, lane triggers over the neighbouring lanes, and stop lamps and turn signals as child
// objects that are switched on and off.
#include <vector>

#include "platform/core/Template.h"

namespace rv::content {

// What sets one traffic car apart from another.
struct TrafficCarModel {
  const char* name;
  float length;       // m, body
  float width;        // m, body
  float height;       // m, roof above the ground
  float clearance;    // m, underside above the ground
  float mass;         // kg
  float wheelbase;    // m
  float track;        // m between the wheel centres of an axle
  float wheelRadius;  // m
  int maxTorque;      // N·m per rear wheel
  int brakeFriction;  // N·m per front wheel
  float maxSpeed;     // km/h
};

extern const TrafficCarModel kHatchback;
extern const TrafficCarModel kSaloon;
extern const TrafficCarModel kVan;

Template TrafficCar(const TrafficCarModel& model);
// Every traffic car of the levels.
std::vector<Template> TrafficCars();

}  // namespace rv::content
