#include "transport/OpeningOrders.h"

#include "transport/LevelsArchitecture.h"

namespace convoy {

void OpeningOrders::lateUpdate() {
  LevelsArchitecture* setup = LevelsArchitecture::larch.get();
  if (!setup || &setup->gameObject() != &gameObject()) return;
  // Counter moves on at the first parking: from then on the briefings are the stage texts.
  const bool opening = setup->Counter <= 1;
  line->gameObject().setActive(opening);
  if (opening) line->text = orders;
}

}  // namespace convoy
