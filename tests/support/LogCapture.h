#pragma once
// Collects what the game logs while it lives, so a test can check what was said (and how often).
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace rv::test {

class LogCapture {
 public:
  LogCapture() {
    previous_ = log::SetListener([this](log::Level level, const std::string& m) {
      lines_.push_back({level, m});
    });
  }
  ~LogCapture() { log::SetListener(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Messages of exactly `level`.
  std::vector<std::string> At(log::Level level) const {
    std::vector<std::string> out;
    for (const auto& [l, m] : lines_)
      if (l == level) out.push_back(m);
    return out;
  }
  size_t count() const { return lines_.size(); }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::pair<log::Level, std::string>> lines_;
  log::Listener previous_;
};

}  // namespace rv::test
