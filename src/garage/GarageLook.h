#pragma once
// The garage screen's colours, shared by the main screen and the tabs.
#include "platform/core/Color.h"

namespace rv::garage {

inline constexpr Color kPanel{0.07f, 0.08f, 0.1f, 0.88f};
inline constexpr Color kAccent{0.92f, 0.5f, 0.1f, 1.0f};
inline constexpr Color kButton{0.16f, 0.18f, 0.22f, 0.92f};
inline constexpr Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
inline constexpr Color kDimText{0.88f, 0.9f, 0.93f, 1.0f};  // labels under sliders, the version line
inline constexpr Color kBought{0.25f, 0.85f, 0.35f, 1.0f};  // the tick on what is bought

}  // namespace rv::garage
