#pragma once
// Facts about the device and the application: screen size, system language, version, data folder,
// links, quit.
#include <string>

namespace rv {

enum class SystemLanguage { Russian, Ukrainian, English, Other };

class Device {
 public:
  // The window's size in pixels; the headless runner keeps a fixed landscape size.
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  void SetScreenSize(int width, int height);

  // From LANGUAGE, LC_ALL, LC_MESSAGES and LANG, the first one set.
  static SystemLanguage systemLanguage();
  static SystemLanguage LanguageFromLocale(const std::string& locale);
  static const char* version();
  // The game's read-only data as installed, found from the program's own place
  // (<prefix>/share/games/roadvane beside <prefix>/games/roadvane); empty when there is none, as
  // for the program run from its build folder.
  static std::string dataFolder();

  // Starts the desktop's opener for `url` directly, without a shell, and does not wait for it.
  // False when it could not start.
  static bool OpenURL(const std::string& url);
  // Reaps the openers that have ended, without waiting for the others; one that failed is named in
  // a warning. The loop calls it every frame.
  static void ReapOpeners();

  // Frames per second the game asks for. The window's pacing (vsync, or 60 a second without it)
  // stays the upper bound, so that earnings per second match a phone's; without vsync a lower
  // wish slows the window down. 0 or less: no wish of the game's.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  int width_ = 1280;
  int height_ = 720;
  int targetFrameRate_ = 0;
  bool quitRequested_ = false;
};

}  // namespace rv
