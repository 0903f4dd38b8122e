#pragma once
// A level run kept to be played again: the seed and the store it started from, the input and the
// length of every frame, and what the run looked like along the way (a state hash every second of
// level time, the car's whole state every few seconds, and its pose for a ghost to follow). The
// file is compressed with zlib, checked by a CRC and read back only whole: a damaged, truncated or
// foreign file is refused with one line, never half used.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/store/Store.h"

namespace rv {

// The player car as a keyframe holds it, and as the state hash covers it.
struct CarState {
  Vec3 position{0.0f};         // m, world
  Quat rotation{kIdentity};    // world
  Vec3 velocity{0.0f};         // m/s, world
  Vec3 angularVelocity{0.0f};  // rad/s, world
  float rpm = 0.0f;
  int gear = 0;
  float money = 0.0f;  // the run's earnings so far
  float km = 0.0f;     // the road counter, hundreds of metres

  bool operator==(const CarState&) const = default;
};

// FNV-1a over the state's bytes: equal states, equal hashes, on any machine with IEEE floats.
uint64_t HashOf(const CarState& state);

struct ReplayFrame {
  float delta = 0.0f;  // s, the frame's game time before time scale
  // s, real time since start-up where it did not simply grow by `delta` (time spent under an ad or
  // away from the game); none for the usual frame.
  std::optional<float> realtime;
  int screenWidth = 0;  // px: the layout that the frame's taps landed on
  int screenHeight = 0;
  InputFrame input;
};

struct StateHash {
  int second = 0;      // of level time
  uint32_t frame = 0;  // the run's frame the second was reached in
  uint64_t hash = 0;
};

struct Keyframe {
  uint32_t frame = 0;
  CarState state;
};

// Where the car was on the road at a moment of level time, for the ghost of the run.
struct GhostPose {
  float levelTime = 0.0f;   // s
  Vec3 roadPosition{0.0f};  // m, world position plus every world shift of the run so far
  Quat rotation{kIdentity};
  float km = 0.0f;  // the road counter, hundreds of metres
};

// How the run stood at its last frame: what its drive reports ("paus", "plus_mony", "metr").
struct RunResult {
  int runState = 0;
  float money = 0.0f;
  int distance = 0;

  bool operator==(const RunResult&) const = default;
};

struct Replay {
  static constexpr uint32_t kVersion = 1;

  int scene = 0;      // scene index of the level
  std::string level;  // its name
  uint32_t seed = 0;  // the run seed the generator was given as the level started
  int car = 0;        // "select" (or "BonusCar") as the run read it
  int day = 0;        // yyyymmdd of the local date when the run was today's road; 0 otherwise
  // The time scale the level found: a level loaded straight from a stopped one (a drive's restart)
  // starts its first frame with time standing, as the stopped level left it.
  float timeScale = 1.0f;
  RunResult result;
  // The store as the level found it, every key in its kind: the car, its tuning, the traffic density
  // and every other setting the run read.
  std::vector<std::pair<std::string, StoredValue>> settings;
  std::vector<ReplayFrame> frames;
  std::vector<StateHash> hashes;
  std::vector<Keyframe> keyframes;
  std::vector<GhostPose> poses;
};

std::vector<uint8_t> EncodeReplay(const Replay& replay);
// Null, with one line saying why in `error`, for bytes that are not a whole replay of this version.
std::optional<Replay> DecodeReplay(const std::vector<uint8_t>& bytes, std::string& error);

bool SaveReplay(const Replay& replay, const std::string& path, std::string& error);
std::optional<Replay> LoadReplay(const std::string& path, std::string& error);

}  // namespace rv
