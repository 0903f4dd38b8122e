#pragma once
// The car's four sound loops and its crash, synthesised by the game's own code (44.1 kHz mono),
// and the car's sound component that plays them. Every partial of a loop completes a whole number
// of cycles in the loop and its noise is filtered round the loop, so each one joins its end to its
// start without a click.
#include <vector>

namespace rv {
class GameObject;
class SoundController;
}  // namespace rv

namespace rv::content {

struct CarSoundLoops {
  static constexpr float kEngineHz = 30.0f;  // fundamental of the engine loop at pitch 1
  std::vector<float> engine;                 // idle to the limiter as its pitch rises from about 1.2 to 6
  std::vector<float> skid;                   // a tyre screech
  std::vector<float> abs;                    // the ABS pump's chatter
  std::vector<float> tick;                   // the turn-signal relay, tick and tock in one blink period
  std::vector<float> impact;                 // played once: the crash, a thump, crunch and ringing panels
};

// Made on first use, then shared.
const CarSoundLoops& CarSounds();

// The sound component on `car`, with its loops loaded onto the game's sound output.
SoundController* AddCarSound(GameObject& car);

}  // namespace rv::content
