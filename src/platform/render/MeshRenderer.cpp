#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"

namespace rv {

Bounds MeshRenderer::worldBounds() const {
  const Bounds local = mesh ? mesh->bounds() : Bounds{};
  return local.Transformed(transform().localToWorldMatrix());
}

}  // namespace rv
