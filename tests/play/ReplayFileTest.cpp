// A replay comes back from its file as it was written, and a file that is not a whole replay of
// this version is refused with a reason, never half read.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "play/ReplayFile.h"
#include "play/ReplayShelf.h"
#include "support/HeadlessGame.h"

namespace rv {
namespace {

Replay SmallReplay(float money = 12.5f) {
  Replay r;
  r.scene = 2;
  r.level = "summer1";
  r.seed = 0xDEADBEEF;
  r.car = 3;
  r.day = 20270103;
  r.timeScale = 0.0f;
  r.result = {2, money, 7};
  r.settings = {{"traff", 3}, {"kRule", 1.25f}, {"KrohaTuning", std::string("{\"stage\":2}")}};
  ReplayFrame first;
  first.delta = 1.0f / 60.0f;
  first.realtime = 4.25f;
  first.screenWidth = 2200;
  first.screenHeight = 720;
  // Keys from both ends of the table, and a pad's trigger and a plain joystick's button.
  Input held;
  const Key lastKey = static_cast<Key>(static_cast<int>(Key::Count) - 1);
  held.BeginFrame();
  held.SetKey(Key::Left, true);
  held.SetKey(lastKey, true);
  held.BeginFrame();
  held.SetKey(Key::Up, true);
  held.SetPad(PadControl::Kind::Axis, 5, 0.75f);
  held.SetPad(PadControl::Kind::JoystickButton, 31, 1.0f);
  first.input = held.Capture();
  first.input.back = true;
  first.input.pointer = {100.0f, 200.5f};
  first.input.pointerHeld = true;
  first.input.touches = {{7, {10.0f, 20.0f}, Touch::Phase::Moved}};
  first.input.events = {{7, {10.0f, 20.0f}, true}, {Input::kMouseId, {1.0f, 2.0f}, false}};
  first.input.acceleration = {0.25f, -0.9f, 0.1f};
  ReplayFrame second;
  second.delta = 0.0f;
  second.screenWidth = 2200;
  second.screenHeight = 720;
  r.frames = {first, second};
  CarState s;
  s.position = {1.0f, 2.0f, 3.0f};
  s.rotation = Euler(0.0f, 30.0f, 0.0f);
  s.velocity = {0.0f, 0.0f, 20.0f};
  s.rpm = 4500.0f;
  s.gear = 3;
  s.money = 1.5f;
  s.km = 0.25f;
  r.hashes = {{1, 60, HashOf(s)}};
  r.keyframes = {{0, s}};
  r.poses = {{0.0f, {1.0f, 2.0f, 403.0f}, s.rotation, 0.25f}};
  return r;
}

bool SameInput(const InputFrame& a, const InputFrame& b) {
  auto sameTouches = std::equal(a.touches.begin(), a.touches.end(), b.touches.begin(), b.touches.end(),
                                [](const Touch& x, const Touch& y) {
                                  return x.id == y.id && x.position == y.position && x.phase == y.phase;
                                });
  auto sameEvents = std::equal(a.events.begin(), a.events.end(), b.events.begin(), b.events.end(),
                               [](const PointerEvent& x, const PointerEvent& y) {
                                 return x.id == y.id && x.position == y.position && x.down == y.down;
                               });
  auto samePad = std::equal(
      a.pad.begin(), a.pad.end(), b.pad.begin(), b.pad.end(),
      [](const PadReading& x, const PadReading& y) { return x.slot == y.slot && x.value == y.value; });
  return a.held == b.held && a.pressed == b.pressed && samePad && a.released == b.released &&
         a.back == b.back && a.pointer == b.pointer && a.pointerHeld == b.pointerHeld &&
         a.pointerPressed == b.pointerPressed && a.pointerReleased == b.pointerReleased && sameTouches &&
         sameEvents && a.acceleration == b.acceleration;
}

TEST(ReplayFile, ComesBackAsItWasWritten) {
  const Replay r = SmallReplay();
  std::string error;
  const std::optional<Replay> back = DecodeReplay(EncodeReplay(r), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->scene, r.scene);
  EXPECT_EQ(back->level, r.level);
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->car, r.car);
  EXPECT_EQ(back->day, r.day);
  EXPECT_EQ(back->timeScale, r.timeScale);
  EXPECT_EQ(back->result, r.result);
  EXPECT_EQ(back->settings, r.settings);
  ASSERT_EQ(back->frames.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back->frames[i].delta, r.frames[i].delta);
    EXPECT_EQ(back->frames[i].realtime, r.frames[i].realtime);
    EXPECT_EQ(back->frames[i].screenWidth, r.frames[i].screenWidth);
    EXPECT_TRUE(SameInput(back->frames[i].input, r.frames[i].input)) << "frame " << i;
  }
  Input played;
  played.Restore(back->frames[0].input);
  EXPECT_TRUE(played.GetKey(static_cast<Key>(static_cast<int>(Key::Count) - 1)));
  EXPECT_TRUE(played.GetKey(Key::Left) && !played.GetKeyDown(Key::Left));
  EXPECT_TRUE(played.GetKeyDown(Key::Up));
  EXPECT_EQ(played.PadValue(PadControl::Kind::Axis, 5), 0.75f);
  EXPECT_EQ(played.PadValue(PadControl::Kind::JoystickButton, 31), 1.0f);
  ASSERT_EQ(back->hashes.size(), 1u);
  EXPECT_EQ(back->hashes[0].hash, r.hashes[0].hash);
  ASSERT_EQ(back->keyframes.size(), 1u);
  EXPECT_EQ(back->keyframes[0].state, r.keyframes[0].state);
  ASSERT_EQ(back->poses.size(), 1u);
  EXPECT_EQ(back->poses[0].roadPosition, r.poses[0].roadPosition);
}

TEST(ReplayFile, TheHashFollowsEveryPartOfTheState) {
  const CarState s = SmallReplay().keyframes[0].state;
  std::vector<CarState> changed(5, s);
  changed[0].position.x = std::nextafter(s.position.x, 2.0f);
  changed[1].rotation.w = -s.rotation.w;
  changed[2].gear = s.gear + 1;
  changed[3].money = s.money + 1.0f;
  changed[4].km = s.km * 2.0f;
  for (size_t i = 0; i < changed.size(); ++i) EXPECT_NE(HashOf(changed[i]), HashOf(s)) << "change " << i;
}

TEST(ReplayFile, KeyframesWithoutGhostPosesComeBack) {
  // Each keyframe's size is what the reader counts on: one counted too large refused a sound file
  // whose poses did not happen to leave room.
  Replay r = SmallReplay();
  r.keyframes = {r.keyframes[0], r.keyframes[0]};
  r.poses.clear();
  std::string error;
  const std::optional<Replay> back = DecodeReplay(EncodeReplay(r), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->keyframes.size(), 2u);
}

// A payload packed as a real file packs it, with its own CRC: what a file whose compressed data
// checks but whose contents do not fit looks like.
std::vector<uint8_t> Repacked(std::vector<uint8_t> good, size_t keepPayloadBytes) {
  const size_t header = 20;
  uint32_t size;
  std::memcpy(&size, good.data() + 12, 4);
  std::vector<uint8_t> payload(size);
  uLongf unpacked = size;
  uncompress(payload.data(), &unpacked, good.data() + header, good.size() - header);
  payload.resize(keepPayloadBytes);
  uLongf packed = compressBound(payload.size());
  std::vector<uint8_t> out(good.begin(), good.begin() + header);
  const uint32_t newSize = static_cast<uint32_t>(payload.size());
  const uint32_t crc = static_cast<uint32_t>(crc32(0L, payload.data(), static_cast<uInt>(payload.size())));
  std::memcpy(out.data() + 12, &newSize, 4);
  std::memcpy(out.data() + 16, &crc, 4);
  out.resize(header + packed);
  compress2(out.data() + header, &packed, payload.data(), payload.size(), Z_DEFAULT_COMPRESSION);
  out.resize(header + packed);
  return out;
}

TEST(ReplayFile, ADamagedTruncatedOrForeignFileIsRefusedWithItsReason) {
  const std::vector<uint8_t> good = EncodeReplay(SmallReplay());
  auto with = [&good](size_t at, uint8_t value) {
    std::vector<uint8_t> b = good;
    b[at] = value;
    return b;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;  // a part of the one line
  };
  const Case cases[] = {
      {"empty", {}, "not a replay"},
      {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 10), "not a replay"},
      {"a picture",
       {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1},
       "not a replay"},
      {"another version", with(8, 2), "version 2"},
      {"a header claiming 4 GB", with(15, 0xFF), "more than any replay"},
      {"cut in the compressed data", std::vector<uint8_t>(good.begin(), good.end() - 9), "damaged"},
      {"a byte flipped in the compressed data", with(good.size() / 2, good[good.size() / 2] ^ 0x5A),
       "damaged"},
      {"a CRC that does not check", with(16, good[16] ^ 1), "damaged"},
      {"contents cut short, packed again", Repacked(good, 40), "cut short"},
      {"a count larger than the contents", Repacked(good, 23), "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(DecodeReplay(c.bytes, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(ReplayFile, EveryCutOfAGoodFileIsRefused) {
  const std::vector<uint8_t> good = EncodeReplay(SmallReplay());
  for (size_t keep = 0; keep < good.size(); ++keep) {
    std::string error;
    EXPECT_FALSE(DecodeReplay({good.begin(), good.begin() + static_cast<long>(keep)}, error)) << keep;
  }
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ReplayShelf, TheBestRunByMoneyStaysAndADamagedFileIsSkipped) {
  test::TempDir dir;
  const std::string folder = dir.path();
  std::string error;
  const float monies[] = {5.0f, 40.0f, 12.0f, 3.0f, 8.0f};
  for (float money : monies)
    ASSERT_TRUE(SaveReplay(SmallReplay(money), replay_shelf::NextPath(folder, "summer1"), error));
  WriteBytes(std::filesystem::path(folder) / "summer1-000006.rvreplay", "not a replay at all");
  // Another level's better run, under this level's name: not this level's ghost.
  Replay other = SmallReplay(500.0f);
  other.level = "winter2";
  ASSERT_TRUE(SaveReplay(other, (std::filesystem::path(folder) / "summer1-000007.rvreplay").string(), error));
  ASSERT_TRUE(SaveReplay(SmallReplay(99.0f), replay_shelf::NextPath(folder, "winter1"), error));

  const std::optional<Replay> best = replay_shelf::Best(folder, "summer1");
  ASSERT_TRUE(best);
  EXPECT_EQ(best->result.money, 40.0f) << "the winter road's run is another level's";
  EXPECT_EQ(replay_shelf::NextPath(folder, "summer1"),
            (std::filesystem::path(folder) / "summer1-000008.rvreplay").string());

  replay_shelf::Rotate(folder, "summer1", 4);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  // The three oldest went, the best (the second run) among the kept ones.
  const std::vector<std::string> kept = {"summer1-000002.rvreplay", "summer1-000005.rvreplay",
                                         "summer1-000006.rvreplay", "summer1-000007.rvreplay",
                                         "winter1-000001.rvreplay"};
  EXPECT_EQ(left, kept);
}

}  // namespace
}  // namespace rv
