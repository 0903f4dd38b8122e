#pragma once
// A drive that plays a sequence: a list of named steps, each run once a frame until it says it is
// done, one after another; a step may add the ones that follow it. A step that has not finished
// within the list's timeout, in seconds of game time so that a window drawing fast or slow gives a
// step as long, ends the drive, the step's name in the reason. For pictures the list can stay a
// number of frames on each step before it starts it.
#include <deque>
#include <functional>
#include <limits>
#include <string>

namespace rv {
class Engine;
}  // namespace rv

namespace rv::drivers {

class StepRunner {
 public:
  // Runs once a frame until it returns true.
  using Step = std::function<bool(Engine&)>;
  struct Named {
    std::string what;  // names the step in the reason a drive ended early
    Step step;
  };

  // The timeout of steps that end by budgets of their own in level time.
  static constexpr double kOwnBudgets = std::numeric_limits<double>::infinity();

  // `timeoutSeconds`: the game time a step may run without finishing (the frame steps of the
  // frames it ran in, lingering not counted); `linger`: idle frames before each.
  explicit StepRunner(double timeoutSeconds, int linger = 0)
      : timeoutSeconds_(timeoutSeconds), linger_(linger) {}

  void Add(Named step) { steps_.push_back(std::move(step)); }
  // A step of this list that does nothing for `frames` frames.
  Named Hold(int frames) const;
  // Plays one frame of the current step; false when no step ran (the list is over, or lingers).
  bool Frame(Engine& engine);
  // Ends the drive now, with `why` as its reason.
  void Fail(std::string why);
  // Lingers again before the current step goes on (a step that brings up a screen of its own).
  void LingerAgain() { lingered_ = 0; }

  // Frames the current step has run before this one.
  int framesRun() const { return framesRun_; }
  bool finished() const { return current_ >= steps_.size() || !error_.empty(); }
  bool completed() const { return current_ >= steps_.size() && error_.empty(); }
  // Why the drive ended before its last step; empty while it has not.
  const std::string& error() const { return error_; }

 private:
  std::deque<Named> steps_;  // a step adding more keeps its place
  size_t current_ = 0;
  int framesRun_ = 0;
  double secondsRun_ = 0.0;  // s of game time the current step has run
  double timeoutSeconds_;
  int linger_;
  int lingered_ = 0;
  std::string error_;
};

}  // namespace rv::drivers
