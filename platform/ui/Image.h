#pragma once
// A filled rectangle or picture of the user interface; `fillAmount` shows a part of it (bars).

#include "platform/AssetRef.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {

class Image : public Component {
  CONVOY_COMPONENT(Image)
  static void describe(TypeBuilder<Image>& t) {
    t.field("color", &Image::color).field("fillAmount", &Image::fillAmount).field("sprite", &Image::sprite);
  }

  Color color{1, 1, 1, 1};
  float fillAmount = 1.0f;  ///< 0 to 1: the share of the image drawn, from the left.
  AssetRef sprite;          ///< Picture, or none for a plain colour.
};

}  // namespace engine
