#include "content/cars/BonusCars.h"

#include <memory>
#include <string>

#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTuning.h"
#include "content/cars/PlayerCar.h"
#include "persistence/Keys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"

namespace rv::content {

namespace {

struct Taxi {
  size_t catalogueRow;
  const char* name;  // also its memory key
  Color paint;
};

constexpr Taxi kTaxis[keys::kBonusVariants] = {
    {0, "TaxiKroha", {0.98f, 0.76f, 0.05f, 1.0f}},         // yellow
    {1, "TaxiSedan", {0.93f, 0.9f, 0.82f, 1.0f}},          // ivory
    {2, "TaxiVnedorozhnik", {0.06f, 0.06f, 0.07f, 1.0f}},  // black
};

constexpr Vec3 kSignSize{0.62f, 0.16f, 0.24f};  // m
constexpr float kSignBack = 0.25f;              // m behind the car's middle, over the cabin
const Color kSignLit{1.0f, 0.86f, 0.25f, 1.0f};
const Color kChecker{0.05f, 0.05f, 0.05f, 1.0f};
constexpr int kCheckers = 6;  // squares along the band either side

// A taxi's catalogue row and tuning: the catalogue car's, with the taxi's name, key and paint.
struct TaxiRow {
  CarTuningData tuning;
  CatalogueCar entry;
};

const std::vector<std::unique_ptr<TaxiRow>>& TaxiRows() {
  static const auto rows = [] {
    std::vector<std::unique_ptr<TaxiRow>> out;
    for (const Taxi& taxi : kTaxis) {
      const CatalogueCar& base = Catalogue()[taxi.catalogueRow];
      auto row = std::make_unique<TaxiRow>(TaxiRow{*base.tuning, base});
      row->tuning.memoryKey = taxi.name;
      row->entry.name = taxi.name;
      row->entry.price = 0;
      row->entry.look.paint = taxi.paint;
      row->entry.tuning = &row->tuning;
      out.push_back(std::move(row));
    }
    return out;
  }();
  return rows;
}

// The lit roof sign with a chequered band on both sides.
std::shared_ptr<Mesh> SignMesh() {
  shapes::MeshBuilder out;
  out.Add(*shapes::Box(kSignSize, Vec3(0.0f, kSignSize.y / 2, 0.0f)), Mat4(1.0f), kSignLit);
  const float square = kSignSize.x / (2 * kCheckers);
  for (float side : {-1.0f, 1.0f})
    for (int k = 0; k < 2 * kCheckers; k += 2) {
      const Vec3 at(-kSignSize.x / 2 + (static_cast<float>(k) + 0.5f) * square, 0.035f,
                    side * kSignSize.z / 2);
      out.Add(*shapes::Box(Vec3(square, 0.05f, 0.01f), at), Mat4(1.0f), kChecker);
    }
  return out.Build();
}

Template WithRoofSign(Template car, float roof) {
  static const auto mesh = SignMesh();
  static const auto material = std::make_shared<Material>(Shader::Unlit, kWhite);
  car.build = [build = car.build, roof](Scene& s) {
    GameObject* root = build(s);
    GameObject* sign = s.CreateObject("TaxiSign", root);
    sign->transform().SetLocalPosition(Vec3(0.0f, roof, -kSignBack));
    sign->AddComponent<MeshRenderer>(mesh, material);
    return root;
  };
  return car;
}

}  // namespace

std::vector<const CarTuningData*> BonusTunings() {
  std::vector<const CarTuningData*> out;
  for (const auto& row : TaxiRows()) out.push_back(&row->tuning);
  return out;
}

std::vector<Template> BonusCars() {
  std::vector<Template> cars;
  for (const auto& row : TaxiRows())
    cars.push_back(WithRoofSign(PlayerCar(row->entry), row->entry.look.height));
  return cars;
}

}  // namespace rv::content
