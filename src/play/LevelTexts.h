#pragma once
// The texts of a level's screens in the player's language, and how numbers are written in them.
#include <array>
#include <string>

namespace rv {

struct LevelTexts {
  std::string Kmh;          // speed read-out unit
  std::string Km;           // distance unit of the game-over screen
  std::string pauseTitle;   // pause page title
  std::string resumeLabel;  // pause page: go on driving
  std::string Setting;      // pause page: the settings
  std::string Garage;       // pause page: leave for the garage
  std::string Control;      // settings page labels and choices
  std::array<std::string, 2> controlTypes;
  std::string Sensitivity;
  std::string options;
  std::string turnSignalsLabel;
  std::string handbrake;
  std::string cameraSwayLabel;
  std::string launchTimer;
  std::string Turns;
  std::array<std::string, 2> turns;
  std::string ok;
  std::string gameOver;  // game-over screen
  std::string earnedLabel;
  std::string Passed;
  std::string backToGarageLabel;
  std::string Anew;
  std::string Remaining1min;  // bonus countdown
  std::string Remaining;
  std::string secondsSuffix;
  std::string timeUp;          // title of the bonus level's end when its time ran out
  std::string faresLabel;      // the fares that run collected
  std::string nextPassengers;  // bonus HUD: how far the next passengers wait
  std::string metres;          // its unit
  std::string ghost;           // HUD: how far the best run's ghost is ahead (+) or behind (-)
  std::string tiltDeadZone;    // settings page: degrees of roll that steer nothing
  std::string calibrate;       // settings page: the phone's pose now is its neutral pose
};

// The texts for a language code; any code but keys::kRussian and keys::kEnglish leaves them all empty.
LevelTexts LoadLevelTexts(int lang);

// A float in its shortest decimal form with at most 7 significant digits: 6.1, 0.12, 3.
std::string ShortFloat(float value);

}  // namespace rv
