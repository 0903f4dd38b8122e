#pragma once
// Every fixed key of the persistent store, with its kind and the default its readers pass. The
// garage and the levels read and write these names; a typo here would lose a setting silently, so
// no component spells a key itself.
#include <optional>
#include <string>

#include "platform/store/Store.h"

namespace rv::keys {

// The key's kind is its type: an IntKey is stored as an integer, a FloatKey as a float.
struct IntKey {
  const char* name;
  int defaultValue;
};

struct FloatKey {
  const char* name;
  float defaultValue;
};

// The values a setting can take: the ends of the garage's control for it. Every reader of the key
// holds a stored value to them, the garage included.
struct IntRange {
  int first;
  int last;
};
// A setting that is off (0) or on (1).
inline constexpr IntRange kSwitch{0, 1};
struct FloatRange {
  float lo;
  float hi;
};

// A key that is absent, or stored as another kind, reads as its default.
int Read(const Store& store, const IntKey& key);
float Read(const Store& store, const FloatKey& key);
// A setting its reader can only use within `range`: a stored value outside reads as the key's
// default, said in one warning.
int ReadChoice(const Store& store, const IntKey& key, IntRange range);
// A setting whose stored value outside `range` is held to the nearer end, said in one warning.
int ReadClamped(const Store& store, const IntKey& key, IntRange range);
// A positive factor its reader can only use within `range`: a stored value outside is clamped to
// the nearer end, and one that is not a positive finite number (no setting at all) reads as the
// default, each said in one warning.
float ReadFactor(const Store& store, const FloatKey& key, FloatRange range);
void Write(Store& store, const IntKey& key, int value);
void Write(Store& store, const FloatKey& key, float value);

// Progress.
inline constexpr IntKey kSelect{"select", 0};      // chosen car, index into the catalogue
inline constexpr IntKey kMoney{"money", 0};        // the player's money
inline constexpr IntKey kXp{"Xp", 0};              // raw experience (shown divided by 100)
inline constexpr IntKey kBonusCar{"BonusCar", 0};  // bonus level variant 0..kBonusVariants-1
inline constexpr int kBonusVariants = 3;

// Garage settings. The garage picks its own defaults for the graphics group by screen height; the
// level's readers pass the defaults given here.
inline constexpr IntKey kGraphic{"graphic", 0};    // quality level 0..4
inline constexpr IntKey kShadow{"shadow", 0};      // 0 off, 1 on
inline constexpr IntKey kShaft{"shaft", 0};        // sun shafts: 0 off, 1 on
inline constexpr IntKey kSkid{"skid", 0};          // skid marks: 0 off, 1 on
inline constexpr IntKey kSmoke{"smoke", 0};        // tyre smoke: 0 off, 1 on
inline constexpr IntKey kSound{"sound", 1};        // 0 off, 1 on
inline constexpr IntKey kLanguage{"language", 0};  // 1 Russian, 2 English, 0 not yet chosen
inline constexpr int kRussian = 1;                 // "language" codes
inline constexpr int kEnglish = 2;
inline constexpr IntKey kMode{"mode", 1};    // drive-mode preset: 0 comfort, 1 sport, 2 manual
inline constexpr IntKey kGearbox{"kpp", 1};  // gearbox mode: 0, 1 automatic, 2 manual
inline constexpr IntRange kGearboxModes{0, 2};
inline constexpr FloatKey kAccel{"accel", 1.0f};  // throttle sensitivity
inline constexpr FloatKey kBrake{"brake", 1.0f};  // brake sensitivity
// Both sensitivities: the garage's sliders reach from the comfort preset's gentlest to full pedal.
inline constexpr FloatRange kPedalSensitivities{0.3f, 1.0f};
inline constexpr IntKey kESP{"ESP", 2};  // driver aids: 0 none, 1 anti-lock, 2 all
inline constexpr IntRange kAidLevels{0, 2};
inline constexpr IntKey kTrafficDensity{"traff", 0};  // traffic density, as the road generator reads it
inline constexpr int kGarageTrafficDefault = 2;       // the garage's own default for "traff"
inline constexpr IntRange kTrafficDensities{0, 3};    // none to high
inline constexpr IntKey kUserAgreement{"USERAGREEMENT", 0};
inline constexpr int kAgreementAccepted = 1;  // the only stored value that counts as accepted

// In-level settings, saved by the run controller.
inline constexpr IntKey kCamera{"camera", 1};                // active camera view 1..3
inline constexpr IntKey kTiltSteering{"acc", 0};             // steering: 0 buttons, 1 tilt
inline constexpr FloatKey kSteerSensitivity{"kRule", 1.0f};  // steering sensitivity factor
inline constexpr IntKey kTurnSignals{"povorotniki", 0};      // turn-signal buttons usable
inline constexpr IntKey kHandbrakeButton{"Rucka", 0};        // handbrake button usable
inline constexpr IntKey kTurns{"turns", 0};                  // road turns: 0 on, 1 off
inline constexpr IntKey kCameraSway{"Acam", 0};              // camera sway: 0 off, 1 on
inline constexpr IntKey kAccelTimer{"Rgon", 1};              // acceleration timer shown
// The phone's neutral pose for tilt steering: the gravity it feels as the player holds it (sitting,
// standing or lying down), a unit vector in the landscape frame of the device's tilt. Tilt steers by
// the roll away from it. By default the phone is upright, as the game has always assumed.
inline constexpr FloatKey kTiltPoseX{"tiltPoseX", 0.0f};
inline constexpr FloatKey kTiltPoseY{"tiltPoseY", -1.0f};
inline constexpr FloatKey kTiltPoseZ{"tiltPoseZ", 0.0f};
inline constexpr FloatRange kTiltPoseComponents{-1.0f, 1.0f};
inline constexpr IntKey kTiltDeadZone{"tiltDeadZone", 0};  // degrees of roll either way that steer nothing
inline constexpr IntRange kTiltDeadZones{0, 15};

// How the HUD and the touch controls look, set in the garage for players who need them larger, clear
// of a notch or a rounded corner, or told apart by more than colour.
inline constexpr IntKey kHudScale{"hudScale", 100};  // % of their usual size
inline constexpr IntRange kHudScales{75, 150};
inline constexpr IntKey kColourVision{"colourVision", 0};  // 1: lamps, signals and the 0-100 time marked
inline constexpr IntKey kSafeArea{"safeArea", 0};          // % of the screen's width kept clear each side
inline constexpr IntRange kSafeAreas{0, 10};

// The frame rate a slow phone keeps to, in frames a second; the 3D view's resolution drops while
// the frames miss it.
inline constexpr IntKey kFrameCap{"fpsCap", 60};
inline constexpr int kFrameCaps[] = {30, 45, 60};
// "fpsCap" as stored when it is one of kFrameCaps; any other value reads as the default, said in
// one warning.
int ReadFrameCap(const Store& store);
// Whether `value` is one of kFrameCaps.
bool IsFrameCap(int value);

// The least play between two full-screen ads, in seconds.
inline constexpr IntKey kAdInterval{"adInterval", 120};
inline constexpr IntRange kAdIntervals{0, 3600};

// The desktop window's last size in pixels, kept when the game closes; 0: none yet, the window's own
// default.
inline constexpr IntKey kWindowWidth{"windowWidth", 0};
inline constexpr IntKey kWindowHeight{"windowHeight", 0};
// 1: the window draws with OpenGL ES 3.0 as phones do, or desktop OpenGL when the driver has none.
inline constexpr IntKey kGles{"gles", 0};
inline constexpr IntRange kGlesChoices{0, 1};

// Replays: how many of each level's runs are kept in the data folder's "replays" (the best run by
// money always among them), and whether the level choice races the best run's ghost.
inline constexpr IntKey kReplayCap{"replayCap", 10};
inline constexpr IntRange kReplayCaps{1, 100};
inline constexpr IntKey kGhost{"ghost", 0};  // 0 off, 1 on
// Today's road: chosen in the level choice (1) or not (0), and the local best of the day it was
// last driven, by money, with that day as yyyymmdd.
inline constexpr IntKey kDailyRoad{"daily", 0};
inline constexpr IntKey kDailyDay{"dailyDay", 0};
inline constexpr IntKey kDailyBest{"dailyBest", 0};

// Every fixed key above, by kind: a key added above belongs here too.
inline constexpr const IntKey* kIntKeys[] = {
    &kSelect,        &kMoney,      &kXp,           &kBonusCar,     &kGraphic,
    &kShadow,        &kShaft,      &kSkid,         &kSmoke,        &kSound,
    &kLanguage,      &kMode,       &kGearbox,      &kESP,          &kTrafficDensity,
    &kUserAgreement, &kCamera,     &kTiltSteering, &kTurnSignals,  &kHandbrakeButton,
    &kTurns,         &kCameraSway, &kAccelTimer,   &kWindowWidth,  &kWindowHeight,
    &kAdInterval,    &kGles,       &kFrameCap,     &kReplayCap,    &kGhost,
    &kDailyRoad,     &kDailyDay,   &kDailyBest,    &kTiltDeadZone, &kHudScale,
    &kColourVision,  &kSafeArea};
inline constexpr const FloatKey* kFloatKeys[] = {&kAccel,     &kBrake,     &kSteerSensitivity,
                                                 &kTiltPoseX, &kTiltPoseY, &kTiltPoseZ};

// Text: the player's bindings of the driving actions (ControlsRecord); empty: the defaults.
inline constexpr const char* kControls = "controls";

// Per-car keys are the car's own memory key (a text key holding its purchase record) plus these.
inline constexpr const char* kMileageSuffix = "Probeg";       // float: mileage
inline constexpr const char* kColorBaseSuffix = "ColorBase";  // text: base colour record
inline constexpr const char* kColorSpecSuffix = "ColorSpec";  // text: specular colour record

// The default of the key stored as `name`, which says its kind: a fixed key's, or 0.0 for a car's
// mileage and "" for its colours; empty for any other key.
std::optional<StoredValue> DefaultOf(const std::string& name);
// `value` in the kind of `kind`: as it is when it has that kind, converted when that loses nothing
// (the float 20000.0 is the int 20000, the int 3 the float 3.0), and empty otherwise.
std::optional<StoredValue> AsKindOf(const StoredValue& value, const StoredValue& kind);
// "an int", "a float", "a text": the kind of `value`, as a message names it.
const char* KindName(const StoredValue& value);
// "the float 20000.5", "the text \"-\"": a value as a one-line message names it.
std::string Describe(const StoredValue& value);
// Brings each of those keys that is stored in another kind back to its own: converted and saved when
// nothing is lost, else left as it is with a warning naming the value (it reads as its default until
// it is saved again). One commit for all.
void MendKinds(Store& store);

}  // namespace rv::keys
