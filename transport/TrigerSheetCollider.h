#pragma once
// TrigerSheetCollider: Content revealed once, when the player's vehicle enters.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class TrigerSheetCollider : public engine::Component {
  CONVOY_COMPONENT(TrigerSheetCollider)
  static void describe(engine::TypeBuilder<TrigerSheetCollider>& t) { t.field("LiveCharcter", &TrigerSheetCollider::LiveCharcter); }

  engine::Ref<engine::GameObject> LiveCharcter;

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace convoy
