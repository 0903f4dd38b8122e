#include "content/cars/CarCatalogue.h"

namespace rv::content {

namespace {

// Reverse, neutral, then the forward gears.
const std::vector<float> kFiveSpeed = {-3.3f, 0.0f, 3.6f, 2.1f, 1.4f, 1.05f, 0.84f};
const std::vector<float> kSixSpeed = {-3.5f, 0.0f, 3.8f, 2.4f, 1.7f, 1.3f, 1.05f, 0.85f};
const std::vector<float> kCloseSixSpeed = {-3.2f, 0.0f, 3.2f, 2.2f, 1.65f, 1.3f, 1.07f, 0.9f};
const std::vector<float> kSevenSpeed = {-3.0f, 0.0f, 3.1f, 2.2f, 1.7f, 1.36f, 1.12f, 0.95f, 0.8f};

// Stage rows: maxTorque, torqueRPM, maxPower, powerRPM, UpRPM, finalRatio, then the sheet's Mass,
// MaxSpeed and ZeroTo100 as the stage drive measures them (--drive stages with "select" set to the
// car: late automatic gearbox, every driver aid), then GripFactor, XpStage, priceStage.
const CarTuningData kSmallCar{
    "KrohaTuning",
    {
        {210.0f, 3000.0f, 95000.0f, 5500.0f, 2000.0f, 4.1f, 1050, 202, 9.15f, 1.0f, 0, 0},
        {250.0f, 3000.0f, 115000.0f, 5500.0f, 2000.0f, 3.9f, 1050, 221, 7.58f, 1.1f, 1, 1200},
        {300.0f, 3100.0f, 140000.0f, 5600.0f, 2000.0f, 3.7f, 1050, 237, 6.28f, 1.2f, 3, 3000},
    },
    {{kStockWheels, 0, 0}, {kSportWheels, 1, 600}, {kRacingWheels, 2, 1500}},
};

const CarTuningData kOffRoader{
    "VnedorozhnikTuning",
    {
        {700.0f, 3600.0f, 290000.0f, 5200.0f, 2000.0f, 3.4f, 2100, 226, 5.33f, 1.0f, 0, 0},
        {800.0f, 3600.0f, 340000.0f, 5200.0f, 2000.0f, 3.3f, 2100, 257, 4.96f, 1.1f, 2, 5000},
        {900.0f, 3700.0f, 390000.0f, 5300.0f, 2000.0f, 3.2f, 2100, 275, 4.63f, 1.2f, 4, 12000},
    },
    {{kStockWheels, 0, 0}, {kSportWheels, 2, 2500}, {kRacingWheels, 4, 6000}},
};

const CarTuningData kCoupe{
    "KupeTuning",
    {
        {560.0f, 5000.0f, 360000.0f, 6800.0f, 2000.0f, 3.5f, 1350, 290, 4.93f, 1.0f, 0, 0},
        {590.0f, 4900.0f, 390000.0f, 6800.0f, 2000.0f, 3.4f, 1350, 305, 4.84f, 1.0f, 3, 12000},
        {640.0f, 4900.0f, 450000.0f, 6900.0f, 2000.0f, 3.3f, 1350, 337, 4.76f, 1.25f, 5, 25000},
    },
    {{kStockWheels, 0, 0}, {kSportWheels, 3, 6000}, {kRacingWheels, 5, 15000}},
};

const CarTuningData kArrowCar{
    "StrelaTuning",
    {
        {800.0f, 5500.0f, 520000.0f, 7500.0f, 2000.0f, 3.3f, 1250, 346, 4.22f, 1.0f, 0, 0},
        {860.0f, 5500.0f, 570000.0f, 7500.0f, 2000.0f, 3.2f, 1250, 360, 4.16f, 1.1f, 4, 30000},
        {940.0f, 5600.0f, 620000.0f, 7600.0f, 2000.0f, 3.1f, 1250, 378, 4.07f, 1.2f, 7, 60000},
    },
    {{kStockWheels, 0, 0}, {kSportWheels, 4, 15000}, {kRacingWheels, 7, 40000}},
};

}  // namespace

const std::vector<CatalogueCar>& Catalogue() {
  // The saloon keeps the tuning it was measured with; its top speed is the rev limit in top gear.
  static const std::vector<CatalogueCar> cars = {
      {"Kroha",
       0,
       {1050.0f, 6500.0f, kFiveSpeed, 0.95f, 0.024f},
       {BodyStyle::Hatch, 3.85f, 1.68f, 1.46f, 0.72f, 1.22f, 0.30f, {0.95f, 0.72f, 0.08f, 1.0f}},
       &kSmallCar},
      {"Sedan",
       2500,
       {1500.0f, 6400.0f, kSixSpeed, 1.0f, 0.0f},
       {BodyStyle::Saloon, 4.64f, 1.76f, 1.43f, 0.78f, 1.4f, 0.34f, {0.55f, 0.04f, 0.04f, 1.0f}},
       &SaloonTuning()},
      {"Vnedorozhnik",
       6000,
       {2100.0f, 6400.0f, kSixSpeed, 1.05f, 0.031f},
       {BodyStyle::Suv, 4.75f, 1.9f, 1.78f, 0.82f, 1.42f, 0.39f, {0.2f, 0.3f, 0.24f, 1.0f}},
       &kOffRoader},
      {"Kupe",
       15000,
       {1350.0f, 7800.0f, kCloseSixSpeed, 1.1f, 0.04f},
       {BodyStyle::Coupe, 4.45f, 1.8f, 1.3f, 0.79f, 1.33f, 0.34f, {0.08f, 0.22f, 0.62f, 1.0f}},
       &kCoupe},
      {"Strela",
       40000,
       {1250.0f, 8500.0f, kSevenSpeed, 1.35f, 0.045f},
       {BodyStyle::Sport, 4.5f, 1.95f, 1.16f, 0.84f, 1.36f, 0.35f, {0.92f, 0.92f, 0.9f, 1.0f}},
       &kArrowCar},
  };
  return cars;
}

}  // namespace rv::content
