#pragma once
// What the kind of level decides in a run: what a crash into traffic does, what the car's reports
// of air time and falls mean, whether the run has a time limit, how money is earned and whether
// passengers' fares count. The level picks its rules once, when it is assembled; the run
// controller asks them and applies the answer, so it stays the one writer of the run state.
namespace rv {

class LevelRules {
 public:
  // What a collision with a traffic car does to the run.
  struct Crash {
    bool endsRun = false;  // game over, with the banner
    int fine = 0;          // money taken from the run, with a caption; 0: none
  };

  virtual ~LevelRules() = default;

  // A collision with traffic when the run has earned `earned` so far.
  virtual Crash TrafficCrash(float earned) const = 0;
  // Whether what the car reports ends the run: too long in the air, fallen off the road, or
  // overturned (on its side, its roof or up a wall).
  virtual bool CarEndsRun(bool airTimeSpent, bool fallen, bool overturned) const = 0;
  // s of level time a run lasts, counted down on the HUD; 0: no limit.
  virtual float TimeLimit() const = 0;
  // Money one GUI pass of a 1/60 s frame earns at `speed` m/s.
  virtual float SpeedEarnings(float speed) const = 0;
  // Whether the fares passengers pay are credited to the run, each with a caption on the HUD.
  virtual bool PaysFares() const = 0;
};

}  // namespace rv
