#pragma once
// The game's log: one line per message on stderr. Tests can listen in to check what was said.
#include <functional>
#include <string>

namespace rv::log {

enum class Level { Info, Warning, Error };

void Write(Level level, const std::string& message);
inline void Info(const std::string& m) { Write(Level::Info, m); }
inline void Warning(const std::string& m) { Write(Level::Warning, m); }
inline void Error(const std::string& m) { Write(Level::Error, m); }

// Messages below `level` are not printed (they still reach a listener).
void SetPrintLevel(Level level);
// Receives every message; pass an empty function to stop listening. Returns the previous listener.
using Listener = std::function<void(Level, const std::string&)>;
Listener SetListener(Listener listener);

}  // namespace rv::log
