#include "drivers/GarageTour.h"

#include <nlohmann/json.hpp>

#include "content/cars/CarCatalogue.h"
#include "drivers/PointerTap.h"
#include "drivers/ShownGarage.h"
#include "garage/Garage.h"
#include "persistence/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/gui/Button.h"
#include "platform/gui/Widget.h"
#include "platform/store/Store.h"
#include "play/GhostCar.h"
#include "play/RunRecorder.h"
#include "play/TodaysRoad.h"
#include "vehicle/Tags.h"

namespace rv::drivers {

namespace {
constexpr double kStepSeconds = 10.0;  // s of game time any one step may take, a scene's load among them
constexpr const char* kFollowing = "Following";

std::string ShownCar(Engine& engine) {
  GameObject* car = engine.scene() ? engine.scene()->FindWithTag(kGarageTag) : nullptr;
  return car ? car->name : std::string();
}
}  // namespace

std::vector<GarageTour::Step> GarageTour::TourSteps(bool bonusChoice) {
  std::vector<Step> steps = {
      {Kind::WaitForScene, "garage"}, {Kind::Accept, kAcceptButton}, {Kind::Browse, ""}};
  if (bonusChoice) steps.insert(steps.end(), {{Kind::Click, "Bonus"}, {Kind::Click, "Back"}});
  steps.insert(steps.end(), {{Kind::BuyAffordable, ""},
                             {Kind::Click, "Sell"},
                             {Kind::Click, "Next"},
                             {Kind::Click, "Level"},
                             {Kind::WaitForScene, "summer1"},
                             {Kind::Frames, "", 30}});
  return steps;
}

GarageTour::GarageTour() : GarageTour(TourSteps(false)) {}

std::unique_ptr<GarageTour> GarageTour::QuickTaps() {
  std::vector<Step> steps = {{Kind::WaitForScene, "garage"}};
  for (const char* button :
       {"Accept",    "Following", "Previous",  "TabGraphics", "TabSound", "TabLanguage", "Russ",
        "Eng",       "TabInfo",   "Agreement", "Accept",      "TabMode",  "Preset",      "TabColor",
        "TabWheels", "TabTuning", "TabTuning", "Exit",        "No",       "Bonus",       "Back",
        "Next",      "Back",      "Sell",      "Next",        "Level"})
    steps.push_back({Kind::Click, button});
  steps.push_back({Kind::WaitForScene, "summer1"});
  return std::unique_ptr<GarageTour>(new GarageTour(steps, 0, PointerTap::Pace::Quick));
}

std::unique_ptr<GarageTour> GarageTour::SaveTour(int linger) {
  const std::vector<Step> steps = {{Kind::WaitForScene, "garage"}, {Kind::Accept, kAcceptButton},
                                   {Kind::Click, "TabInfo"},       {Kind::Click, "Export"},
                                   {Kind::Click, "Import"},        {Kind::WaitForScene, "garage"}};
  return std::unique_ptr<GarageTour>(new GarageTour(steps, linger));
}

std::unique_ptr<GarageTour> GarageTour::GhostRace() {
  const std::vector<Step> steps = {{Kind::WaitForScene, "garage"}, {Kind::Accept, kAcceptButton},
                                   {Kind::Click, "Next"},          {Kind::GhostOn, "Ghost"},
                                   {Kind::Click, "Level"},         {Kind::WaitForScene, "summer1"},
                                   {Kind::Ghost, "ghost"},         {Kind::Frames, "", kGhostLeadFrames}};
  return std::unique_ptr<GarageTour>(new GarageTour(steps));
}

std::unique_ptr<GarageTour> GarageTour::TodaysRoad() {
  const std::vector<Step> steps = {{Kind::WaitForScene, "garage"},  {Kind::Accept, kAcceptButton},
                                   {Kind::Click, "Next"},           {Kind::Click, "Today"},
                                   {Kind::WaitForScene, "summer1"}, {Kind::Today, "today's seed"},
                                   {Kind::Frames, "", 30}};
  return std::unique_ptr<GarageTour>(new GarageTour(steps));
}

std::unique_ptr<GarageTour> GarageTour::SoundTab(int linger) {
  const std::vector<Step> steps = {{Kind::WaitForScene, "garage"},
                                   {Kind::Accept, kAcceptButton},
                                   {Kind::Click, "TabSound"},
                                   {Kind::Frames, "", linger}};
  return std::unique_ptr<GarageTour>(new GarageTour(steps, 0));
}

GarageTour::GarageTour(int linger) : GarageTour(TourSteps(true), linger) {}

GarageTour::GarageTour(const std::vector<Step>& steps, int linger, PointerTap::Pace pace)
    : runner_(kStepSeconds, linger), tap_(PointerTap::Done::FrameAfter, pace) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    StepRunner::Named named = step.kind == Kind::Frames
                                  ? runner_.Hold(step.count)
                                  : StepRunner::Named{"", [this, step](Engine& e) { return Do(e, step); }};
    named.what = "step " + std::to_string(i) + " (" + step.target + ")";
    runner_.Add(std::move(named));
  }
}

void GarageTour::NoteScene(Engine& engine) {
  if (!engine.scene()) return;
  const std::string& name = engine.scene()->name();
  if (scenes_.empty() || scenes_.back() != name) scenes_.push_back(name);
}

void GarageTour::Frame(Engine& engine) {
  NoteScene(engine);
  if (!runner_.Frame(engine)) return;
  Store& store = engine.store();
  stored_["money"] = keys::Read(store, keys::kMoney);
  stored_["select"] = keys::Read(store, keys::kSelect);
  stored_["USERAGREEMENT"] = keys::Read(store, keys::kUserAgreement);
  for (const content::CatalogueCar& car : content::Catalogue())
    stored_["bought"][car.name] = store.GetInt(car.name, 0);
  if (const GameObject* player = engine.scene() ? engine.scene()->FindWithTag(kPlayerTag) : nullptr)
    driving_ = player->name;
}

bool GarageTour::Do(Engine& engine, const Step& step) {
  switch (step.kind) {
    case Kind::WaitForScene:
      return InScene(engine, step.target);
    case Kind::Accept:
      return (!tap_.started() && AgreementAlreadyAccepted(engine)) || Click(engine, step.target);
    case Kind::Click:
      return Click(engine, step.target);
    case Kind::GhostOn:
      return (!tap_.started() && keys::Read(engine.store(), keys::kGhost) == 1) || Click(engine, step.target);
    case Kind::Pick:
      return Click(engine, step.target, kPalettePick);
    case Kind::Browse: {
      const Garage* garage = GarageOf(engine);
      if (!garage) {
        runner_.Fail("no garage");
        return false;
      }
      // One press round the whole catalogue, back to where it started.
      if (!tap_.started() && browsed_.empty()) browsed_.push_back(ShownCar(engine));
      if (!Click(engine, kFollowing)) return false;
      runner_.LingerAgain();  // every car is looked at
      browsed_.push_back(ShownCar(engine));
      return browsed_.size() > garage->Cars.size();
    }
    case Kind::BuyAffordable:
      return BuyAffordable(engine);
    case Kind::Ghost:
    case Kind::Today:
      return CheckRace(engine, step.kind);
    case Kind::Frames:
      break;  // the runner's own hold, in the step's place
  }
  return true;
}

bool GarageTour::BuyAffordable(Engine& engine) {
  const Garage* garage = GarageOf(engine);
  if (!garage) {
    runner_.Fail("no garage");
    return false;
  }
  const CarsInGarage& car = garage->Cars[static_cast<size_t>(garage->shownCar)];
  if (!tap_.started() && garage->shownCarOwned == 0 && garage->money >= car.Price) {
    bought_ = car.name;
    return true;
  }
  if (!Click(engine, kFollowing)) return false;
  if (garage->shownCar == 0) runner_.Fail("no car the money buys");
  return false;
}

bool GarageTour::CheckRace(Engine& engine, Kind kind) {
  const auto* recorder = engine.scene()->FindObjectOfType<RunRecorder>();
  const auto* ghost = engine.scene()->FindObjectOfType<GhostCar>();
  if (kind == Kind::Ghost && !(ghost && ghost->racing()))
    runner_.Fail("level 1 races no ghost: there is no best run of it in the data folder to race");
  if (kind == Kind::Today &&
      !(recorder && recorder->replay().seed == todays_road::SeedOf(todays_road::LocalDay())))
    runner_.Fail("today's road did not start on the day's seed");
  return runner_.error().empty();
}

bool GarageTour::Click(Engine& engine, const std::string& button, const Vec2& offset) {
  if (tap_.started()) return tap_.Continue(Pointer(engine.input())) && TapDone(button);
  const Widget* w = ShownWidget(engine, button);
  if (!w) {
    runner_.Fail("no button \"" + button + "\" on screen");
    return false;
  }
  const auto* b = dynamic_cast<const Button*>(w);
  tapped_ = b ? b->weak_from_this() : std::weak_ptr<const Component>();
  clicksBefore_ = b ? b->clicks() : 0;
  return tap_.Tap(Pointer(engine.input()), TapPoint(*w, offset)) && TapDone(button);
}

bool GarageTour::TapDone(const std::string& button) {
  const auto b = std::dynamic_pointer_cast<const Button>(tapped_.lock());
  if (!b) return true;  // not a button, or one that went with its screen
  if (b->clicks() != clicksBefore_ + 1) {
    runner_.Fail("the tap on \"" + button + "\" made " + std::to_string(b->clicks() - clicksBefore_) +
                 " clicks");
    return false;
  }
  ++clicks_;
  return true;
}

void GarageTour::Report(nlohmann::json& out) const {
  out["scenes"] = scenes_;
  out["browsed"] = browsed_;
  out["bought"] = bought_;
  out["driving"] = driving_;
  out["stored"] = stored_;
  out["tour_done"] = runner_.completed();
  out["clicks"] = clicks_;
}

}  // namespace rv::drivers
