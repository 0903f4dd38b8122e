#pragma once
// The run controller of a driving level, on the player car. It carries the run's shared state (run
// state, kind of level, passenger reward, in-level settings) and fills the settings from the store
// when the level starts.
#include "persistence/RunState.h"
#include "platform/Component.h"

namespace rv {

class PauseAndStolknovenie : public Component, public RunState {
 public:
  void Awake() override;
  void Start() override;
};

}  // namespace rv
