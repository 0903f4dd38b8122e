#pragma once
// Draws a mesh with a material at its object's pose. Disabling the component hides it, as the
// camera views do with the car body and the interior.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace rv {

class MeshRenderer : public Component {
 public:
  // Joins the scene's render world while enabled on an active object.
  void OnEnable() override;
  void OnDisable() override;

  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
      : mesh(std::move(m)), material(std::move(mat)) {}

  std::shared_ptr<Mesh> mesh;          // none: nothing drawn
  std::shared_ptr<Material> material;  // none: plain white, lit
  bool castShadows = true;
  bool receiveShadows = true;

  // The mesh's box in world space; a zero box at the object's position without a mesh.
  Bounds worldBounds() const;
};

}  // namespace rv
