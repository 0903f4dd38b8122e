#pragma once
// The garage's pictures, drawn from shapes: the padlock, the spinner, the browsing arrows, the
// loading backgrounds of the summer, winter and bonus levels, the tabs' tick, dot and frame, and
// the game's icon.
#include <memory>

namespace rv {
struct Sprite;
}

namespace rv {

enum class Backdrop { Summer, Winter, Bonus };

std::shared_ptr<const Sprite> PadlockSprite();
std::shared_ptr<const Sprite> SpinnerSprite();
// Pointing left, or right when `right`.
std::shared_ptr<const Sprite> ArrowSprite(bool right);
// A road of `lanes` lanes running into the hills, in the look of `kind`.
std::shared_ptr<const Sprite> BackdropSprite(Backdrop kind, int lanes = 2);
// A tick, for what is bought.
std::shared_ptr<const Sprite> CheckSprite();
// A round dot filling the picture.
std::shared_ptr<const Sprite> DotSprite();
// A thin rounded outline, tinted for the chosen option.
std::shared_ptr<const Sprite> FrameSprite();
// The game's icon: the summer road of the loading screen with a yellow hatch driving away on it,
// in a rounded square.
std::shared_ptr<const Sprite> IconSprite();

}  // namespace rv
