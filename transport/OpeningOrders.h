#pragma once
// OpeningOrders: on a transport level's object, beside its LevelsArchitecture. The opening
// briefing's text is the mission's own and does not always say what the player drives first or
// where (level 10's speaks of the tank while the player is handed an army truck), so under it the
// briefing panel shows one line more, `orders`: the vehicle and where to take it. The line shows
// only before the first parking; every later briefing is a stage text, which says it itself.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace convoy {

class OpeningOrders : public engine::Component {
  CONVOY_COMPONENT(OpeningOrders)
  static void describe(engine::TypeBuilder<OpeningOrders>& t) {
    t.field("orders", &OpeningOrders::orders).field("line", &OpeningOrders::line);
  }

  std::string orders;              ///< "Drive the army truck to the quay behind the town."
  engine::Ref<engine::Text> line;  ///< The briefing panel's line under its message.

  void lateUpdate() override;
};

}  // namespace convoy
