#include "play/ReplayFile.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <type_traits>

namespace rv {

namespace {

// "RVREPLAY", the version, the payload's size and CRC-32, then the payload compressed by zlib.
constexpr char kMagic[8] = {'R', 'V', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr size_t kHeaderBytes = sizeof kMagic + 3 * sizeof(uint32_t);
// Hours of driving stay far below these; a file claiming more is not one of ours.
constexpr uint32_t kMaxPayloadBytes = 256u << 20;
constexpr uint32_t kMaxCount = 50'000'000;
constexpr uint32_t kMaxFingers = 64;
constexpr uintmax_t kMaxFileBytes = 64u << 20;

enum class Kind : uint8_t { Int, Float, Text };

class Writer {
 public:
  std::vector<uint8_t> bytes;

  template <typename T>
  void Put(T value) {
    static_assert(std::is_arithmetic_v<T>);
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
  }
  void Put(const std::string& s) {
    Put(static_cast<uint32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void Put(const Vec2& v) { Put(v.x), Put(v.y); }
  void Put(const Vec3& v) { Put(v.x), Put(v.y), Put(v.z); }
  void Put(const Quat& q) { Put(q.x), Put(q.y), Put(q.z), Put(q.w); }
};

// Every read is checked against the end: a short payload fails, never reads past it.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool failed() const { return failed_; }
  bool atEnd() const { return at_ == bytes_.size(); }

  template <typename T>
  T Get() {
    static_assert(std::is_arithmetic_v<T>);
    T value{};
    if (bytes_.size() - at_ < sizeof(T)) {
      failed_ = true;
      return value;
    }
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }
  std::string Text() {
    const uint32_t size = Get<uint32_t>();
    if (failed_ || bytes_.size() - at_ < size) {
      failed_ = true;
      return {};
    }
    std::string s(bytes_.begin() + static_cast<long>(at_), bytes_.begin() + static_cast<long>(at_ + size));
    at_ += size;
    return s;
  }
  // A count of items that follow, each at least `itemBytes` long: one larger than the rest of the
  // payload could hold fails at once instead of asking for the memory.
  uint32_t Count(size_t itemBytes, uint32_t most = kMaxCount) {
    const uint32_t n = Get<uint32_t>();
    if (n > most || n > (bytes_.size() - at_) / itemBytes) failed_ = true;
    return failed_ ? 0 : n;
  }
  Vec2 GetVec2() { return {Get<float>(), Get<float>()}; }
  Vec3 GetVec3() {
    const float x = Get<float>(), y = Get<float>(), z = Get<float>();
    return {x, y, z};
  }
  Quat GetQuat() {
    const float x = Get<float>(), y = Get<float>(), z = Get<float>(), w = Get<float>();
    return Quat(w, x, y, z);
  }
  void Fail() { failed_ = true; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};

void PutState(Writer& w, const CarState& s) {
  w.Put(s.position), w.Put(s.rotation), w.Put(s.velocity), w.Put(s.angularVelocity);
  w.Put(s.rpm), w.Put(s.gear), w.Put(s.money), w.Put(s.km);
}

CarState GetState(Reader& r) {
  CarState s;
  s.position = r.GetVec3();
  s.rotation = r.GetQuat();
  s.velocity = r.GetVec3();
  s.angularVelocity = r.GetVec3();
  s.rpm = r.Get<float>();
  s.gear = r.Get<int32_t>();
  s.money = r.Get<float>();
  s.km = r.Get<float>();
  return s;
}
constexpr size_t kStateBytes = 16 * sizeof(float) + sizeof(int32_t);  // as PutState writes them

void PutValue(Writer& w, const StoredValue& v) {
  if (const int* i = std::get_if<int>(&v)) {
    w.Put(static_cast<uint8_t>(Kind::Int)), w.Put(static_cast<int32_t>(*i));
  } else if (const float* f = std::get_if<float>(&v)) {
    w.Put(static_cast<uint8_t>(Kind::Float)), w.Put(*f);
  } else {
    w.Put(static_cast<uint8_t>(Kind::Text)), w.Put(std::get<std::string>(v));
  }
}

StoredValue GetValue(Reader& r) {
  switch (static_cast<Kind>(r.Get<uint8_t>())) {
    case Kind::Int:
      return static_cast<int>(r.Get<int32_t>());
    case Kind::Float:
      return r.Get<float>();
    case Kind::Text:
      return r.Text();
  }
  r.Fail();
  return 0;
}

// Flags of a frame, one bit each.
constexpr uint8_t kBack = 1, kPointerHeld = 2, kPointerPressed = 4, kPointerReleased = 8, kRealtime = 16;

void PutFrame(Writer& w, const ReplayFrame& f) {
  const InputFrame& in = f.input;
  w.Put(f.delta);
  const uint8_t flags = (in.back ? kBack : 0) | (in.pointerHeld ? kPointerHeld : 0) |
                        (in.pointerPressed ? kPointerPressed : 0) |
                        (in.pointerReleased ? kPointerReleased : 0) | (f.realtime ? kRealtime : 0);
  w.Put(flags);
  if (f.realtime) w.Put(*f.realtime);
  w.Put(static_cast<int32_t>(f.screenWidth)), w.Put(static_cast<int32_t>(f.screenHeight));
  for (const KeyBits* bits : {&in.held, &in.pressed, &in.released})
    for (uint64_t word : *bits) w.Put(word);
  w.Put(static_cast<uint32_t>(in.pad.size()));
  for (const PadReading& p : in.pad) w.Put(p.slot), w.Put(p.value);
  w.Put(in.pointer);
  w.Put(static_cast<uint32_t>(in.touches.size()));
  for (const Touch& t : in.touches)
    w.Put(static_cast<int32_t>(t.id)), w.Put(t.position), w.Put(static_cast<uint8_t>(t.phase));
  w.Put(static_cast<uint32_t>(in.events.size()));
  for (const PointerEvent& e : in.events)
    w.Put(static_cast<int32_t>(e.id)), w.Put(e.position), w.Put(static_cast<uint8_t>(e.down));
  w.Put(in.acceleration);
}
constexpr size_t kFrameBytes = 4 + 1 + 8 + 3 * 8 * kKeyWords + 4 + 8 + 8 + 12;

ReplayFrame GetFrame(Reader& r) {
  ReplayFrame f;
  InputFrame& in = f.input;
  f.delta = r.Get<float>();
  const uint8_t flags = r.Get<uint8_t>();
  if (flags & kRealtime) f.realtime = r.Get<float>();
  in.back = flags & kBack;
  in.pointerHeld = flags & kPointerHeld;
  in.pointerPressed = flags & kPointerPressed;
  in.pointerReleased = flags & kPointerReleased;
  f.screenWidth = r.Get<int32_t>();
  f.screenHeight = r.Get<int32_t>();
  for (KeyBits* bits : {&in.held, &in.pressed, &in.released})
    for (uint64_t& word : *bits) word = r.Get<uint64_t>();
  in.pad.resize(r.Count(5, Input::kPadSlots));
  for (PadReading& p : in.pad) {
    p.slot = r.Get<uint8_t>();
    p.value = r.Get<float>();
    if (p.slot >= Input::kPadSlots || !std::isfinite(p.value)) r.Fail();
  }
  in.pointer = r.GetVec2();
  in.touches.resize(r.Count(13, kMaxFingers));
  for (Touch& t : in.touches) {
    t.id = r.Get<int32_t>();
    t.position = r.GetVec2();
    const uint8_t phase = r.Get<uint8_t>();
    if (phase > static_cast<uint8_t>(Touch::Phase::Ended)) r.Fail();
    t.phase = static_cast<Touch::Phase>(phase);
  }
  in.events.resize(r.Count(13, kMaxFingers * 2));
  for (PointerEvent& e : in.events) {
    e.id = r.Get<int32_t>();
    e.position = r.GetVec2();
    e.down = r.Get<uint8_t>() != 0;
  }
  in.acceleration = r.GetVec3();
  if (!std::isfinite(f.delta) || f.delta < 0.0f) r.Fail();
  return f;
}

std::vector<uint8_t> Payload(const Replay& p) {
  Writer w;
  w.Put(p.level);
  w.Put(static_cast<int32_t>(p.scene)), w.Put(p.seed), w.Put(static_cast<int32_t>(p.car));
  w.Put(static_cast<int32_t>(p.day)), w.Put(p.timeScale);
  w.Put(static_cast<int32_t>(p.result.runState)), w.Put(p.result.money),
      w.Put(static_cast<int32_t>(p.result.distance));
  w.Put(static_cast<uint32_t>(p.settings.size()));
  for (const auto& [key, value] : p.settings) w.Put(key), PutValue(w, value);
  w.Put(static_cast<uint32_t>(p.frames.size()));
  for (const ReplayFrame& f : p.frames) PutFrame(w, f);
  w.Put(static_cast<uint32_t>(p.hashes.size()));
  for (const StateHash& h : p.hashes) w.Put(static_cast<int32_t>(h.second)), w.Put(h.frame), w.Put(h.hash);
  w.Put(static_cast<uint32_t>(p.keyframes.size()));
  for (const Keyframe& k : p.keyframes) w.Put(k.frame), PutState(w, k.state);
  w.Put(static_cast<uint32_t>(p.poses.size()));
  for (const GhostPose& g : p.poses)
    w.Put(g.levelTime), w.Put(g.roadPosition), w.Put(g.rotation), w.Put(g.km);
  return std::move(w.bytes);
}

std::optional<Replay> ReadPayload(const std::vector<uint8_t>& bytes, std::string& error) {
  Reader r(bytes);
  Replay p;
  p.level = r.Text();
  p.scene = r.Get<int32_t>();
  p.seed = r.Get<uint32_t>();
  p.car = r.Get<int32_t>();
  p.day = r.Get<int32_t>();
  p.timeScale = r.Get<float>();
  p.result.runState = r.Get<int32_t>();
  p.result.money = r.Get<float>();
  p.result.distance = r.Get<int32_t>();
  p.settings.resize(r.Count(9));
  for (auto& [key, value] : p.settings) {
    key = r.Text();
    value = GetValue(r);
  }
  p.frames.resize(r.Count(kFrameBytes));
  for (ReplayFrame& f : p.frames) {
    f = GetFrame(r);
    if (r.failed()) break;
  }
  p.hashes.resize(r.Count(16));
  for (StateHash& h : p.hashes)
    h.second = r.Get<int32_t>(), h.frame = r.Get<uint32_t>(), h.hash = r.Get<uint64_t>();
  p.keyframes.resize(r.Count(4 + kStateBytes));
  for (Keyframe& k : p.keyframes) k.frame = r.Get<uint32_t>(), k.state = GetState(r);
  p.poses.resize(r.Count(4 * 9));
  for (GhostPose& g : p.poses) {
    g.levelTime = r.Get<float>();
    g.roadPosition = r.GetVec3();
    g.rotation = r.GetQuat();
    g.km = r.Get<float>();
  }
  if (r.failed() || !r.atEnd()) {
    error = "its contents are cut short or do not fit together";
    return std::nullopt;
  }
  return p;
}

}  // namespace

uint64_t HashOf(const CarState& s) {
  Writer w;
  PutState(w, s);
  uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a over the state as a replay writes it
  for (uint8_t byte : w.bytes) {
    hash ^= byte;
    hash *= 0x100000001B3ull;
  }
  return hash;
}

std::vector<uint8_t> EncodeReplay(const Replay& replay) {
  const std::vector<uint8_t> payload = Payload(replay);
  uLongf packedSize = compressBound(payload.size());
  Writer header;
  header.bytes.assign(kMagic, kMagic + sizeof kMagic);
  header.Put(Replay::kVersion);
  header.Put(static_cast<uint32_t>(payload.size()));
  header.Put(static_cast<uint32_t>(crc32(0L, payload.data(), static_cast<uInt>(payload.size()))));
  std::vector<uint8_t> out = std::move(header.bytes);
  out.resize(kHeaderBytes + packedSize);
  compress2(out.data() + kHeaderBytes, &packedSize, payload.data(), payload.size(), Z_BEST_COMPRESSION);
  out.resize(kHeaderBytes + packedSize);
  return out;
}

std::optional<Replay> DecodeReplay(const std::vector<uint8_t>& bytes, std::string& error) {
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "it is not a replay of this game";
    return std::nullopt;
  }
  Reader header(bytes);
  for (size_t i = 0; i < sizeof kMagic; ++i) header.Get<uint8_t>();
  const uint32_t version = header.Get<uint32_t>();
  if (version != Replay::kVersion) {
    error = "it is a replay of version " + std::to_string(version) + "; this game plays version " +
            std::to_string(Replay::kVersion);
    return std::nullopt;
  }
  const uint32_t size = header.Get<uint32_t>();
  const uint32_t crc = header.Get<uint32_t>();
  if (size > kMaxPayloadBytes) {
    error = "its header claims " + std::to_string(size) + " bytes, more than any replay holds";
    return std::nullopt;
  }
  std::vector<uint8_t> payload(size);
  uLongf unpacked = size;
  const int z =
      uncompress(payload.data(), &unpacked, bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes);
  if (z != Z_OK || unpacked != size || crc32(0L, payload.data(), static_cast<uInt>(payload.size())) != crc) {
    error = "it is damaged or cut short (its compressed data does not check)";
    return std::nullopt;
  }
  return ReadPayload(payload, error);
}

bool SaveReplay(const Replay& replay, const std::string& path, std::string& error) {
  // Written beside and renamed over: a run cut off while saving leaves no half file.
  const std::string partial = path + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + partial;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, path, ec);
  if (ec) error = "cannot rename " + partial + ": " + ec.message();
  return !ec;
}

std::optional<Replay> LoadReplay(const std::string& path, std::string& error) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) {
    error = ec ? "cannot read it (" + ec.message() + ")" : "it is larger than any replay";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in) {
    error = "cannot read it";
    return std::nullopt;
  }
  return DecodeReplay(bytes, error);
}

}  // namespace rv
