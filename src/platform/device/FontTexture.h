#pragma once
// The GUI's font atlas on the GPU as one byte a pixel: the glyphs' coverage in the red channel,
// read as alpha over white. ImGui's OpenGL backend would upload four bytes a pixel and keep a
// four-byte copy on the CPU as well; a software driver keeps its own copy of every texture too, so
// the one-byte texture saves most of what the HUD's fonts cost in memory.
#include <cstdint>

namespace rv {

class FontTexture {
 public:
  // Takes the place of the backend's texture; call once, right after the backend starts.
  static void TakeOverFromBackend();
  // Uploads the current atlas, replacing the texture of the one before, and gives its id to ImGui.
  void Upload();
  // Deletes the texture; the GL context must still be current.
  void Release();

 private:
  uint32_t name_ = 0;
};

}  // namespace rv
