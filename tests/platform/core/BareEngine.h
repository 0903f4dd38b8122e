#pragma once
// Core on its own, for core's tests: an engine with only core's services and a scene without
// worlds, built and woken as a scene load does. Asking it for a service of a room above core is a
// fault of the test.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "support/TestScene.h"

namespace rv::test {

class BareEngine : public Engine {
 public:
  BareEngine() : Engine(1) {}

  Store& store() override { throw Missing("store"); }
  AudioDevice& audio() override { throw Missing("sound output"); }
  GuiContext& gui() override { throw Missing("GUI"); }
  AdProvider& ads() override { throw Missing("ads"); }
  Scene* scene() override { return scene_.get(); }

  Scene& Load(const SceneBuilder& build) {
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, "test", kTestSceneIndex, nullptr, nullptr);
    build(*scene_);
    scene_->WakeAll();
    return *scene_;
  }

 private:
  static std::logic_error Missing(const char* service) {
    return std::logic_error(std::string("core alone has no ") + service);
  }

  std::unique_ptr<Scene> scene_;
};

}  // namespace rv::test
