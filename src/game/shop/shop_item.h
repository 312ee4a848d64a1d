// ShopItem: one car tile of the shop. A tap selects an owned car for the next races or shows a
// locked one as a black silhouette; either way the tile's car takes the platform.
#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

#include <memory>

namespace rl::game {

class ShopItem : public Component {
 public:
  /// The car is not owned; read from the profile when the tile starts and on every tap.
  bool isLocked = true;
  /// Car index (editor data).
  int index = 0;
  /// The page the tile sits on, 0, 1 or 2 (editor data).
  int categoryIndex = 0;
  /// Added when the tile starts.
  Ref<Button> btnItem;
  /// Tile frame and car picture.
  Ref<Image> border, itemIcon;
  /// Shown while the car is locked.
  Ref<GameObject> lockIcon;
  /// The car's model on the platform, its renderer and the material it was made with.
  Ref<GameObject> carMesh;
  Ref<Renderer> carMeshRenderer;
  std::shared_ptr<Material> carMat;
  /// Frame colour of a tile that is not the selected car.
  Color passiveColor{1.0f, 1.0f, 1.0f, 0.2f};

  void Start() override;

  /// Selects the car when owned, previews its silhouette when locked.
  void SelectTheItem();
  /// Frame and picture colours from the tile's state.
  void StartingProperties();
  /// The tile's own picture under its frame (the draw flashes it), or null.
  Image* tileImage() const;

 private:
  /// Tints the model: through the shared boss material for a multi-material model, else with a
  /// material of its own.
  void ColourModel(Color color);
};

}  // namespace rl::game
