#pragma once
// The community's gamepad mappings (gamecontrollerdb.txt: one SDL mapping a line, "#" comments),
// added to SDL's own so that more pads read by their layout's names. A line for another platform
// is passed over; a line SDL cannot take is skipped, and the file's other lines still count.
#include <string>

namespace rv {

inline constexpr const char* kGamepadMappingsFile = "gamecontrollerdb.txt";

// Adds this platform's mappings in `path` to SDL's (its game controller part must be running) and
// says in one line how many were added, or why none could be: the number added. Without the file
// nothing is said.
int AddGamepadMappings(const std::string& path);

}  // namespace rv
