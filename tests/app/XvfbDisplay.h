#pragma once
// A private X display for one windowed run: Xvfb started on a display number it picks itself and
// reports when it is ready (-displayfd). Tests that start displays at the same moment then never
// share one, as they could with xvfb-run -a, which picks the number before the server claims it.
#include <sys/types.h>

#include <string>

namespace rv::test {

class XvfbDisplay {
 public:
  // `screen`: the screen's size and depth, as Xvfb's -screen takes it ("1280x720x24").
  explicit XvfbDisplay(const std::string& screen);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // ":N" once the server accepts connections; empty when it did not start.
  const std::string& name() const { return name_; }
  // Why the server did not start; empty when it did.
  const std::string& failure() const { return failure_; }

 private:
  pid_t pid_ = 0;
  std::string name_;
  std::string failure_;
};

}  // namespace rv::test
