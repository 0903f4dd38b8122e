#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include "drivers/Driver.h"
#include "drivers/ReplayControlsDrive.h"
#include "persistence/Keys.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Window.h"

namespace rv::app {

namespace {

// The whole of `text` as a number of type T; invalid_argument when anything is left over.
template <class T>
std::errc ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  // from_chars skips no leading blanks, takes no plus sign and ignores the locale, so " 5" and
  // "+5" are refused. On failure `out` keeps its old value.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // A number too large for T is still read to its end, so `ec` comes back as result_out_of_range.
  // Empty text also ends at `end`, but with invalid_argument already in `ec`.
  return ptr == end ? ec : std::errc::invalid_argument;
}

// Digits with one decimal point and an optional minus sign: "2.5", "-.5", "3.".
bool IsDecimalLiteral(const std::string& text) {
  bool point = false;
  bool digit = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else if (!(c == '-' && i == 0)) {
      // Reached by a second point, a minus sign after the start, and letters, so "1.2.3" and
      // "1.5e3" are not decimals and --set keeps them as text.
      return false;
    }
  }
  // Both are needed: "-." has no digit, and "3" has no point and belongs to IsIntegerLiteral.
  return point && digit;
}

// Judges the form only, not the size. A lone "-" and empty text are not integers.
bool IsIntegerLiteral(const std::string& text) {
  const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  return text.size() > first && text.find_first_not_of("0123456789", first) == std::string::npos;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// KEY=VALUE: an integer literal is an int, one with a decimal point a float, anything else text; a
// fixed key's value must be of its kind or convert to it without loss.
bool ParseSetting(const std::string& text, StoreSetting& out, std::string& error) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos) {
    error = "--set: " + Quoted(text) + " is not KEY=VALUE";
    return false;
  }
  out.key = text.substr(0, eq);
  const std::string value = text.substr(eq + 1);
  if (out.key.empty()) {
    error = "--set: the key of " + Quoted(text) + " is empty";
    return false;
  }
  if (IsIntegerLiteral(value)) {
    int i = 0;
    if (ParseWhole(value, i) != std::errc()) {
      error = "--set: " + value + " does not fit an int";
      return false;
    }
    out.value = i;
  } else if (IsDecimalLiteral(value)) {
    float f = 0.0f;
    if (ParseWhole(value, f) != std::errc() || !std::isfinite(f)) {
      error = "--set: " + value + " does not fit a float";
      return false;
    }
    out.value = f;
  } else {
    out.value = value;
  }
  // A fixed key takes its own kind only: any other would read as its default and be lost.
  const std::optional<StoredValue> kind = keys::DefaultOf(out.key);
  if (!kind) return true;
  if (const auto converted = keys::AsKindOf(out.value, *kind)) {
    out.value = *converted;
    return true;
  }
  error = "--set: " + Quoted(out.key) + " is stored as " + keys::KindName(*kind) + ", and " + Quoted(value) +
          " is not one";
  return false;
}

// WIDTHxHEIGHT in pixels, both sides within the window's limits.
bool ParseWindowSize(const std::string& text, WindowSize& out, std::string& error) {
  const size_t x = text.find('x');
  // The test for npos must come first, since x + 1 would otherwise wrap to 0. Both sides must be
  // read whole, so "1280x720x2" fails on "720x2".
  const bool read = x != std::string::npos && ParseWhole(text.substr(0, x), out.width) == std::errc() &&
                    ParseWhole(text.substr(x + 1), out.height) == std::errc();
  if (read && WindowConfig::SizeFits(out.width, out.height)) return true;
  error = "--window: " + Quoted(text) + " is not WIDTHxHEIGHT with each side from " +
          std::to_string(WindowConfig::kMinSide) + " to " + std::to_string(WindowConfig::kMaxSide) +
          " pixels";
  return false;
}

// Because zero is refused here, an afterFrames of 0 can stand for "not given" in CheckCombination.
bool ParseCount(const std::string& text, long& out) {
  return ParseWhole(text, out) == std::errc() && out >= 1;
}

// The game clocks are floats: past a day their steps lose most of a 60 Hz frame, and far beyond it
// the frame count no longer fits a long. Below a millisecond a run would end before its first frame.
constexpr double kMinRunSeconds = 0.001;
constexpr double kMaxRunSeconds = 86400.0;

// from_chars also accepts "nan" and "inf". The limits turn both away, as every comparison with NaN
// is false; rewriting the test as a negated "outside the range" would let NaN in.
bool ParseSeconds(const std::string& text, double& out) {
  return ParseWhole(text, out) == std::errc() && out >= kMinRunSeconds && out <= kMaxRunSeconds;
}

// The refusal of a drive asked to start in a scene it cannot start in, naming those it can.
std::string StartRefusal(const Options& o, const SceneManager& scenes,
                         const drivers::DriverRegistry& registry) {
  const SceneManager::Entry* asked = scenes.Lookup(o.scene);
  std::string text = "--drive " + o.driver + " cannot start in the scene " +
                     Quoted(asked ? asked->name : std::to_string(o.scene)) + "; it starts in";
  const char* separator = " ";
  for (int index : registry.all().at(o.driver).startScenes) {
    const SceneManager::Entry* entry = scenes.Lookup(index);
    text += separator + (entry ? entry->name : std::to_string(index));
    separator = ", ";
  }
  return text;
}

// The combinations that cannot work, found once every option is read.
bool CheckCombination(const Options& o, std::string& error) {
  if (!o.screenshot.empty() && o.headless)
    error = "--screenshot needs a window and cannot be used with --headless";
  else if (!o.screenshot.empty() && o.afterFrames == 0)
    error = "--screenshot needs --after-frames N";
  else if (o.screenshot.empty() && o.afterFrames != 0)
    error = "--after-frames needs --screenshot FILE";
  else if ((o.window || o.fullscreen || o.gles) && o.headless)
    error = std::string(o.window       ? "--window"
                        : o.fullscreen ? "--fullscreen"
                                       : "--gles") +
            " needs a window and cannot be used with --headless";
  else if (o.fps && !o.headless)
    error = "--fps sets the frame rate of a run without a window and needs --headless";
  else if (o.benchFrames && o.headless)
    error = "--bench-frames measures drawn frames and cannot be used with --headless";
  else if (!o.screenshot.empty() && o.frames && *o.frames < o.afterFrames)
    error = "--frames " + std::to_string(*o.frames) + " ends the run before --after-frames " +
            std::to_string(o.afterFrames);
  return error.empty();
}

// A replay brings its own scene, seed, settings and input. (It plays in a data folder of its own,
// so --data-dir changes nothing for it.)
bool CheckReplay(const Options& o, const std::vector<std::string>& given, std::string& error) {
  const bool controlsDrive = o.driver == drivers::kReplayControlsDrive;
  if (o.replay.empty()) {
    if (controlsDrive)
      error = std::string("--drive ") + drivers::kReplayControlsDrive +
              " presses the controls of a run played back; it needs --replay FILE";
    return !controlsDrive;
  }
  if (controlsDrive && o.headless) {
    error = std::string("--drive ") + drivers::kReplayControlsDrive +
            " presses a window's controls; leave out --headless";
    return false;
  }
  for (const std::string& name : given)
    if (name == "--scene" || (name == "--drive" && !controlsDrive) || name == "--set" || name == "--seed") {
      error =
          "--replay plays the recorded run with its own scene, seed and settings; it does not take " + name;
      return false;
    }
  return true;
}

// Writing or reading the save is all such a run does: it takes the data folder and nothing else.
bool CheckSaveCommand(const Options& o, const std::vector<std::string>& given, std::string& error) {
  const std::string command = !o.exportSave.empty()   ? "--export-save"
                              : !o.importSave.empty() ? "--import-save"
                                                      : "";
  if (command.empty()) return true;
  for (const std::string& name : given)
    if (name != command && name != "--data-dir") {
      error = command + " writes or reads the save and plays nothing; it takes only --data-dir, not " + name;
      return false;
    }
  return true;
}

}  // namespace

// A stream's default format drops trailing zeros, so the limits read 0.001 and 86400 in the
// message where std::to_string would give 0.001000 and 86400.000000.
std::string Shortest(double x) {
  std::ostringstream text;
  text << x;
  return text.str();
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, const SceneManager& scenes,
                                    const drivers::DriverRegistry& registry, std::string& error) {
  Options o;
  auto fail = [&](std::string message) {
    error = std::move(message);
    return false;
  };
  auto count = [&](const std::string& option, const std::string& v, long& out) {
    return ParseCount(v, out) || fail(option + ": " + Quoted(v) + " is not a whole number of at least 1");
  };
  auto nonEmpty = [&](const std::string& option, const std::string& v, const char* what, std::string& out) {
    out = v;
    return !v.empty() || fail(option + " needs " + what);
  };

  const std::map<std::string, bool*> flags = {{"--headless", &o.headless},
                                              {"--fullscreen", &o.fullscreen},
                                              {"--gles", &o.gles},
                                              {"--no-ads", &o.noAds},
                                              {"--no-gui", &o.noGui},
                                              {"--help", &o.help},
                                              {"-h", &o.help},
                                              {"--version", &o.version}};
  // Each reads the option's value; false, with `error` set, when the value will not do.
  const std::map<std::string, std::function<bool(const std::string&)>> valued = {
      {"--frames", [&](const std::string& v) { return count("--frames", v, o.frames.emplace()); }},
      {"--after-frames", [&](const std::string& v) { return count("--after-frames", v, o.afterFrames); }},
      {"--bench-frames",
       [&](const std::string& v) { return count("--bench-frames", v, o.benchFrames.emplace()); }},
      {"--seconds",
       [&](const std::string& v) {
         return ParseSeconds(v, o.seconds.emplace()) ||
                fail("--seconds: " + Quoted(v) + " is not a number of seconds from " +
                     Shortest(kMinRunSeconds) + " to " + Shortest(kMaxRunSeconds));
       }},
      {"--fps",
       [&](const std::string& v) {
         const bool fits = ParseWhole(v, o.fps.emplace()) == std::errc() && *o.fps >= Options::kMinFps &&
                           *o.fps <= Options::kMaxFps;
         return fits || fail("--fps: " + Quoted(v) + " is not a whole number of frames a second from " +
                             std::to_string(Options::kMinFps) + " to " + std::to_string(Options::kMaxFps));
       }},
      {"--scene",
       [&](const std::string& v) {
         const SceneManager::Entry* entry = scenes.LookupText(v);
         if (entry) o.scene = entry->index;
         return entry || fail("--scene: there is no scene " + Quoted(v));
       }},
      {"--seed",
       [&](const std::string& v) {
         unsigned long seed = 0;
         if (ParseWhole(v, seed) != std::errc() || seed > std::numeric_limits<uint32_t>::max())
           return fail("--seed: " + Quoted(v) + " is not a whole number from 0 to 4294967295");
         o.engine.seed = static_cast<uint32_t>(seed);
         return true;
       }},
      {"--data-dir",
       [&](const std::string& v) { return nonEmpty("--data-dir", v, "a folder", o.engine.dataDir); }},
      {"--set", [&](const std::string& v) { return ParseSetting(v, o.settings.emplace_back(), error); }},
      {"--drive",
       [&](const std::string& v) {
         o.driver = v;
         return registry.all().count(v) || fail("--drive: there is no driver " + Quoted(v));
       }},
      {"--screenshot",
       [&](const std::string& v) { return nonEmpty("--screenshot", v, "a file name", o.screenshot); }},
      {"--window", [&](const std::string& v) { return ParseWindowSize(v, o.window.emplace(), error); }},
      {"--export-save",
       [&](const std::string& v) { return nonEmpty("--export-save", v, "a file name", o.exportSave); }},
      {"--import-save",
       [&](const std::string& v) { return nonEmpty("--import-save", v, "a file name", o.importSave); }},
      {"--telemetry",
       [&](const std::string& v) { return nonEmpty("--telemetry", v, "a file name", o.telemetry); }},
      {"--replay", [&](const std::string& v) { return nonEmpty("--replay", v, "a replay file", o.replay); }},
  };
  std::vector<std::string> given;  // the option names, as they came

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> attached;  // the value of --name=value
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      attached = name.substr(eq + 1);
      name.resize(eq);
    }
    given.push_back(name);
    if (const auto flag = flags.find(name); flag != flags.end()) {
      if (attached) {
        fail(name + " takes no value");
        return std::nullopt;
      }
      *flag->second = true;
      if (o.help || o.version) return o;
      continue;
    }
    const auto option = valued.find(name);
    if (option == valued.end()) {
      fail((name.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + Quoted(args[i]));
      return std::nullopt;
    }
    if (!attached && i + 1 == args.size()) {
      fail(name + " needs a value");
      return std::nullopt;
    }
    if (!option->second(attached ? *attached : args[++i])) return std::nullopt;
  }
  o.engine.ads = !o.noAds;
  o.engine.gui = !o.noGui;
  if (!CheckSaveCommand(o, given, error) || !CheckReplay(o, given, error) || !CheckCombination(o, error))
    return std::nullopt;
  if (!o.driver.empty() && o.replay.empty() && !registry.CanStartIn(o.driver, o.scene)) {
    fail(StartRefusal(o, scenes, registry));
    return std::nullopt;
  }
  if (o.headless && registry.NeedsWindow(o.driver)) {
    fail("--drive " + o.driver +
         " plugs in SDL's virtual gamepad, which only a window takes up; leave out --headless");
    return std::nullopt;
  }
  return o;
}

std::string UsageText(const SceneManager& scenes, const drivers::DriverRegistry& registry) {
  std::string text =
      "usage: roadvane [options]\n"
      "  --headless           run the game without a window, 60 simulated frames a second\n"
      "  --fps N              with --headless, N simulated frames a second (10 to 240)\n"
      "  --frames N           stop after N frames\n"
      "  --seconds S          stop after S seconds of game time\n"
      "  --scene N|NAME       start in the scene with index N or name NAME (default 0)\n"
      "  --seed N             seed of the random generator (default 1)\n"
      "  --data-dir DIR       keep the saved game in DIR\n"
      "                       (default $XDG_DATA_HOME/roadvane or ~/.local/share/roadvane)\n"
      "  --set KEY=VALUE      save KEY before the first scene starts; repeatable; 3 is an int,\n"
      "                       2.5 a float, anything else text\n"
      "  --drive NAME         let the scripted driver NAME play; one asked to start in a scene\n"
      "                       it cannot start in is refused, one that fails or is stopped before\n"
      "                       its end makes the run exit with 1 and names why in the report\n"
      "  --screenshot FILE    with --after-frames N: save the window as a PNG after frame N;\n"
      "  --after-frames N     the run then ends unless --frames or --seconds says otherwise\n"
      "  --bench-frames N     in a window, let the autopilot (the launch drive on the test track) play\n"
      "                       N frames as fast as they draw; adds fps_median and fps_p1 to the report\n"
      "  --window WxH         open the window W by H pixels (default: its size when the game last\n"
      "                       closed, at first 1280x720)\n"
      "  --fullscreen         start on the whole display; F11 switches between the two\n"
      "  --gles               draw with OpenGL ES 3.0, as phones do; exit 1 when there is none\n"
      "  --no-ads             the house ads never load\n"
      "  --no-gui             no HUD, pages or ads (to measure the frame rate without them)\n"
      "  --export-save FILE   write the progress and settings to FILE (JSON) and exit\n"
      "  --import-save FILE   replace the progress and settings with FILE's, if all of it is sound,\n"
      "                       and exit; a file that is not changes nothing and is named with its fault\n"
      "  --telemetry FILE     when the run ends, write the last level's telemetry to FILE (CSV: a\n"
      "                       sample every few metres); exit 1 when it cannot be written\n"
      "  --replay FILE        play a recorded run again: with --headless check it against its hashes\n"
      "                       and print its JSON line; in a window space pauses, up and down change\n"
      "                       the speed, left and right scrub between keyframes, c the camera\n"
      "  --version            print the version\n"
      "  --help               show this text\n"
      "scenes:";
  const char* separator = " ";
  for (const auto& e : scenes.entries()) {
    text += separator + std::to_string(e.index) + " " + e.name;
    separator = ", ";
  }
  text += "\ndrivers:";
  separator = " ";
  if (registry.all().empty()) text += " none yet";
  for (const auto& entry : registry.all()) {
    text += separator + entry.first;
    separator = ", ";
  }
  return text + "\n";
}

}  // namespace rv::app
