#pragma once
// Draws a scene's render world with OpenGL at the quality asked for. The window makes one after its
// GL context and calls Render once per frame; headless runs never make one, so nothing is drawn and
// the scene's objects are untouched.
//
// The front end (FrontEnd.h, ShadowFit.h) decides what is drawn and in which order; this is the GL
// back end. Each frame: the sun's shadow map (size and reach from the quality level), then every enabled
// camera (texture cameras first, then by depth): opaque meshes culled by the view, the sky and fog,
// transparent meshes back to front, smoke particles, and the camera's sun-shaft effect if enabled.
#include <cstdint>
#include <memory>
#include <vector>

namespace rv {

class Quality;
class RenderTexture;
class RenderWorld;

struct RenderStats {
  float frameMs = 0.0f;  // ms from the start of the previous frame to the start of this one
  float cpuMs = 0.0f;    // ms spent in Render on the CPU, submitting the frame
  float gpuMs = -1.0f;   // ms the GPU took for the frame before last; -1 while unknown
  int cameras = 0;
  int drawCalls = 0;      // shadow map included; copies of one mesh drawn together count once
  int triangles = 0;      // shadow map included
  int culled = 0;         // meshes a camera skipped as outside its view
  int shadowCasters = 0;  // meshes drawn into the shadow map
  int particles = 0;
  int picturesKept = 0;  // small pictures shown again as last drawn instead of drawn anew
};

class Renderer {
 public:
  // Needs a current OpenGL 3.3 core context. Null, after a log line, when a shader fails to build.
  static std::unique_ptr<Renderer> Create();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws every enabled camera of the world into the default framebuffer of this size (pixels).
  // Without a camera the frame is left as the host cleared it. Below 1, `scale` draws the cameras
  // that show on the screen at that share of each side, then stretches the picture over the whole
  // screen (the host's GUI goes on top at full size).
  void Render(const RenderWorld& world, const Quality& quality, int width, int height, float scale = 1.0f);
  const RenderStats& stats() const;

  // The render texture's picture as last drawn (black before any camera drew into it):
  // RGBA, 4 bytes per pixel, the top row first.
  std::vector<uint8_t> ReadTexture(const std::shared_ptr<RenderTexture>& texture);

 private:
  Renderer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rv
