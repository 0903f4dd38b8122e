#pragma once
// The garage screen's colours, shared by the main screen and the tabs.
#include "platform/core/Color.h"

namespace rv::content {

inline constexpr Color kPanel{0.07f, 0.08f, 0.1f, 0.88f};
inline constexpr Color kAccent{0.92f, 0.5f, 0.1f, 1.0f};
inline constexpr Color kButton{0.16f, 0.18f, 0.22f, 0.92f};
inline constexpr Color kGold{1.0f, 0.82f, 0.3f, 1.0f};

}  // namespace rv::content
