#pragma once
// A filled rectangle or picture of the user interface; `fillAmount` shows a part of it (bars).
// Panels are images without a picture. An image catches the pointer unless `raycastTarget` is off,
// so a panel in front of buttons keeps clicks from reaching them.

#include "platform/core/AssetRef.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Image : public Component {
  CONVOY_COMPONENT(Image)
  static void describe(TypeBuilder<Image>& t) {
    t.field("color", &Image::color).field("fillAmount", &Image::fillAmount).field("sprite", &Image::sprite);
    t.field("raycastTarget", &Image::raycastTarget).field("cornerRadius", &Image::cornerRadius);
  }

  Color color{1, 1, 1, 1};
  float fillAmount = 1.0f;  ///< 0 to 1: the share of the image drawn, from the left.
  AssetRef sprite;          ///< Picture, or none for a plain colour.
  bool raycastTarget = true;
  float cornerRadius = 0.0f;  ///< Rounded corners of a plain panel, in design pixels.
};

}  // namespace engine
