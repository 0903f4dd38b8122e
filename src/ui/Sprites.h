#pragma once
// The garage's pictures, drawn from shapes: the padlock, the spinner, the browsing arrows and the
// loading backgrounds of the summer, winter and bonus levels.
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
std::shared_ptr<const Sprite> BackdropSprite(Backdrop kind);

}  // namespace rv
