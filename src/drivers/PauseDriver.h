#pragma once
// The pause drive (--drive pause): pauses with the back key, opens the settings, moves the
// sensitivity slider to its right end, switches every toggle and both choices, closes the
// settings, resumes, drives on, pauses again and leaves through the pause page's garage button;
// it reports the settings the page wrote and what the store holds in the garage.
#include "drivers/RunDriver.h"

namespace rv::drivers {

class PauseDriver : public RunDriver {
 public:
  static constexpr float kDriveSeconds = 3.0f;  // s of level time before each pause
  PauseDriver();
};

}  // namespace rv::drivers
