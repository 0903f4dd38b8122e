#pragma once
// Keeps a slow device at its frame-rate cap by drawing the 3D view at a lower resolution: when the
// frames keep taking longer than the cap allows, the view's side shrinks a step; when they keep
// leaving plenty of room, it grows a step back. The two thresholds lie far apart, so that a step
// taken is not undone at once. GL-free: it is fed each frame's working time and says the scale.
#include <array>

namespace rv {

class FrameGovernor {
 public:
  // Each side of the 3D view, of the window's, from full size down.
  static constexpr std::array<float, 4> kScales = {1.0f, 0.85f, 0.7f, 0.5f};
  static constexpr int kJudgedFrames = 30;  // frames averaged before each judgement
  // The average frame, of the cap's budget, above which the view shrinks. Above 1: a frame whose
  // swap waits for the display's refresh takes the whole budget without being slow.
  static constexpr float kOverBudget = 1.1f;
  // The average frame, of the budget, below which the view grows: a step up costs at most
  // (1 / 0.85)² ≈ 1.4 times the pixels, which still fits.
  static constexpr float kHeadroom = 0.6f;
  static constexpr int kHeadroomJudgements = 3;  // judgements in a row with room before growing
  // A frame longer than this is a pause (a scene loading), not a sign of load; it is not counted.
  static constexpr float kStallMs = 250.0f;

  // `fps`: the cap; 0 or less leaves the view at full size.
  void SetCap(int fps);
  int cap() const { return cap_; }
  // Switched off, the view is drawn at full size and frames are not judged.
  void SetEnabled(bool on);
  // One frame's working time in ms: everything but the wait the cap itself adds.
  void AddFrame(float workMs);
  float renderScale() const { return kScales[step_]; }
  int step() const { return step_; }

 private:
  void Restart();

  int cap_ = 0;
  bool enabled_ = true;
  int step_ = 0;
  int frames_ = 0;
  float summedMs_ = 0.0f;
  int roomyJudgements_ = 0;
};

}  // namespace rv
