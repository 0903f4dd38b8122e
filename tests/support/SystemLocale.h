#pragma once
// The system's language as the game reads it (LANGUAGE comes first), for as long as this lives.
#include <cstdlib>
#include <optional>
#include <string>

namespace rv::test {

class SystemLocale {
 public:
  explicit SystemLocale(const char* locale) {
    if (const char* v = std::getenv(kVariable)) saved_ = v;
    setenv(kVariable, locale, 1);
  }
  ~SystemLocale() { saved_ ? setenv(kVariable, saved_->c_str(), 1) : unsetenv(kVariable); }
  SystemLocale(const SystemLocale&) = delete;
  SystemLocale& operator=(const SystemLocale&) = delete;

 private:
  static constexpr const char* kVariable = "LANGUAGE";
  std::optional<std::string> saved_;
};

}  // namespace rv::test
