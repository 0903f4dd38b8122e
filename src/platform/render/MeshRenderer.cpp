/*
 * Keeps the renderer listed in the scene's render world while enabled, and gets its world box by
 * transforming the mesh's local one.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace rv {

void MeshRenderer::OnEnable() { scene().render().Add(*this); }
void MeshRenderer::OnDisable() { scene().render().Remove(*this); }

Bounds MeshRenderer::worldBounds() const {
  const Bounds local = mesh ? mesh->bounds() : Bounds{};
  return local.Transformed(transform().localToWorldMatrix());
}

}  // namespace rv
