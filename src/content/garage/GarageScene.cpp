#include "content/garage/GarageScene.h"

#include "content/cars/CarCatalogue.h"
#include "content/cars/PlayerCar.h"
#include "content/cars/SavedCarKeys.h"
#include "content/garage/Showroom.h"
#include "content/screens/AdSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/Canvas.h"

namespace rv::content {

std::vector<CarsInGarage> GarageCatalogue() {
  std::vector<CarsInGarage> rows;
  for (const CatalogueCar& car : Catalogue()) {
    CarsInGarage row;
    row.name = car.name;
    row.Car = ShowroomCar(car);
    row.Mass = car.stock().Mass;
    row.MaxSpeed = car.stock().MaxSpeed;
    row.ZeroTo100 = car.stock().ZeroTo100;
    row.Price = car.price;
    rows.push_back(std::move(row));
  }
  return rows;
}

void BuildGarage(Scene& scene, const std::vector<LevelCard>& levels) {
  BuildShowroom(scene);
  GameObject* controller = scene.CreateObject("Garage");
  Garage* garage = controller->AddComponent<Garage>();
  garage->Cars = GarageCatalogue();
  garage->levelCards = levels;
  garage->savedCars = SavedCarKeys();
  garage->Test = kGarageTest;
  garage->bannerUnitId = ads::kGarageBannerUnit;
  garage->interstitialUnitId = ads::kGarageInterstitialUnit;

  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  garage->BuildScreen(canvas);
}

}  // namespace rv::content
