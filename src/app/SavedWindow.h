#pragma once
// The window's size carried from one run to the next through the store, so the game opens as the
// player last left it unless the command line says otherwise.
#include "app/Options.h"
#include "platform/device/Window.h"

namespace rv::app {

// The command line's size, full-screen and OpenGL choices; without a size, the remembered one, and
// without --gles the stored choice of OpenGL. A remembered
// size the window cannot take is reported once and the default used.
WindowConfig SavedWindow(const Options& options, const Store& store);
// Keeps `width` x `height`, the size the window last had while it was not full screen, held to the
// sizes a window can open at: a window squeezed or stretched past them comes back at the nearest.
void RememberWindow(int width, int height, Store& store);

}  // namespace rv::app
