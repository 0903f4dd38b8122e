#pragma once
// The garage's paint palette: a field of colours that the colour menu shows and samples under its
// marker. Hue runs across it; from the middle row up the colours pale towards white, down they
// darken towards black, so every paint from pastel to deep can be picked.
#include <memory>

namespace rv {
class Texture2D;
}

namespace rv {

std::shared_ptr<Texture2D> ColorPalette();

}  // namespace rv
