#pragma once
// What a traffic car looks like: a body of its template's size (hatchback, saloon or van) in one of
// a few paints, windows, bumpers and lamp lenses, tyres with rims on its wheel models, and stop lamps
// and turn signals that glow while the driver switches them on. One look per template: its meshes
// and materials are shared by every copy, so equal cars in equal paint are drawn together.
#include <memory>
#include <vector>

#include "content/cars/TrafficCars.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace rv {
class Scene;
class TrafficDriver;
}  // namespace rv

namespace rv::content {

class TrafficCarLook {
 public:
  explicit TrafficCarLook(const TrafficCarModel& model);

  // Dresses a freshly built car of this template; the paint is drawn at random, by this look's own
  // generator, so the traffic's visuals never change what the game's generator deals.
  void Dress(Scene& scene, TrafficDriver& driver);

  const std::vector<std::shared_ptr<Material>>& paints() const { return paints_; }
  const Mesh& body() const { return *body_; }

 private:
  // The glass, bumpers and lamp lenses, laid out by the lamp points of the template's first car.
  void BuildTrim(const TrafficDriver& driver);

  TrafficCarModel model_;
  std::shared_ptr<Mesh> body_, trim_, wheel_, stopLamp_;
  std::shared_ptr<Mesh> signalLamps_[2][2];  // [front][left]
  std::vector<std::shared_ptr<Material>> paints_;
  std::shared_ptr<Material> trimMaterial_, stopMaterial_, signalMaterial_;
  float halfLength_;  // m, front and rear faces from the car's origin
  Random random_;
};

}  // namespace rv::content
