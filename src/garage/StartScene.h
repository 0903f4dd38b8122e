#pragma once
// The start scene's loading screen: it settles the interface language once, from the system's, shows
// the caption under a spinning indicator and asks for the garage after a fixed count of frames.
#include "platform/core/Component.h"

namespace rv {

class GameObject;
class Image;
class Text;
class Widget;

class StartScene : public Component {
 public:
  static constexpr float kLoadStep = 0.34f;  // per frame
  static constexpr float kLoadDone = 3.5f;   // the garage is asked for once the counter passes it
  static constexpr float kSpinStep = -2.8f;  // degrees per frame
  static constexpr float kBackgroundAspect = 2.9f;
  static constexpr float kCaptionFontDivisor = 17.42f;

  float timerLoad = 0.0f;
  int languageCode = 0;                 // 0 not yet chosen, 1 Russian, 2 English
  Widget* LoadingBackground = nullptr;  // the background
  Widget* Loading = nullptr;            // the panel
  Image* Spinner = nullptr;             // the spinner
  Text* LoadText = nullptr;

  // The caption for `lang`; null for a value that has none, which leaves the scene's own text.
  static const char* Caption(int lang);

  void Start() override;
  void Update() override;

 private:
  void Layout();
};

}  // namespace rv
