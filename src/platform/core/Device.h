#pragma once
// Facts about the device and the application: screen size, system language, version, data folder,
// links, quit, and where the application stands on the phone (in the foreground or not, asked to
// save).
#include <string>
#include <utility>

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

  // Frames per second the game asks for. The window's pacing (60 a second, and vsync where the
  // display has it) stays the upper bound, so that earnings per second match a phone's; a lower
  // wish slows the window down. 0 or less: no wish of the game's.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Of each side of the screen, the share the 3D view is drawn at to keep the frame rate; 1 full.
  float renderScale() const { return renderScale_; }
  void SetRenderScale(float scale) { renderScale_ = scale; }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The window says what the system reports; the loop answers it in the frame it sees it.
  // In the background the game cannot be seen: nothing runs, sounds or is drawn.
  bool inBackground() const { return inBackground_; }
  void SetInBackground(bool background) { inBackground_ = background; }
  // The system may end the application soon (it is closing, or short of memory).
  void RequestSave() { saveRequested_ = true; }
  // True once per request.
  bool TakeSaveRequest() { return std::exchange(saveRequested_, false); }
  // While a level is driven the screen stays on; otherwise the system may dim it and lock the phone.
  bool keepScreenOn() const { return keepScreenOn_; }
  void SetKeepScreenOn(bool on) { keepScreenOn_ = on; }

 private:
  int width_ = 1280;
  int height_ = 720;
  int targetFrameRate_ = 0;
  float renderScale_ = 1.0f;
  bool quitRequested_ = false;
  bool inBackground_ = false;
  bool saveRequested_ = false;
  bool keepScreenOn_ = false;
};

}  // namespace rv
