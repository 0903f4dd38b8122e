/*
 * Enabling appends these settings to the render world's list, whose front entry wins; disabling
 * removes them.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"

namespace rv {

void RenderSettings::OnEnable() { scene().render().Add(*this); }
void RenderSettings::OnDisable() { scene().render().Remove(*this); }

}  // namespace rv
