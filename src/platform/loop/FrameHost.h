#pragma once
// The window, when there is one: it feeds input, draws the running scene's render world and the GUI
// and shows the frame. The loop calls it at fixed points of the frame.
#include <string>

namespace rv {

class Device;
class Input;
class Quality;
class RenderWorld;

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  virtual void PollEvents(Input& input, Device& device) = 0;
  // Draws the world at the quality asked for; `sceneName` is for a scene with no camera to show.
  virtual void Render(const RenderWorld& world, const Quality& quality, const std::string& sceneName) = 0;
  // Around the GUI frame of the loop's GuiContext: Begin before it opens, End before it closes.
  virtual void BeginGui() = 0;
  virtual void EndGui() = 0;
  // The loop's GUI goes away: what the window made for drawing it must go first.
  virtual void ReleaseGui() = 0;
  virtual void Present() = 0;
};

}  // namespace rv
