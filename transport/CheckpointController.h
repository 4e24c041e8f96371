#pragma once
// CheckpointController: shows a chain of checkpoints one at a time and points the guide arrow at
// the one now shown. The level's own guide (`Guide`, when set) points at it too, so the two never
// disagree, and goes back to what it showed before once the chain is passed.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "transport/Arrowm.h"
#include "transport/Checkpoint.h"
#include "transport/LookAtTargetController.h"

namespace convoy {

class CheckpointController : public engine::Component {
  CONVOY_COMPONENT(CheckpointController)
  static void describe(engine::TypeBuilder<CheckpointController>& t) {
    t.field("CheckpointsList", &CheckpointController::CheckpointsList).field("Arrow", &CheckpointController::Arrow);
    t.field("CurrentCheckpoint", &CheckpointController::CurrentCheckpoint);
    t.field("CheckpointId", &CheckpointController::CheckpointId).field("Guide", &CheckpointController::Guide);
  }

  std::vector<engine::Ref<Checkpoint>> CheckpointsList;  ///< The chain in passing order.
  engine::Ref<LookAtTargetController> Arrow;             ///< The guide arrow.
  engine::Ref<Checkpoint> CurrentCheckpoint;             ///< The checkpoint now shown.
  int32_t CheckpointId = 0;                              ///< Its index in the list.
  engine::Ref<Arrowm> Guide;                             ///< The level's guide arrow (may be empty).

  void start() override;
  /// A checkpoint the player's vehicle has got past without touching it (round a corner, off the
  /// road) counts as reached: the arrows never send the player back to one left behind.
  void update() override;
  void onDestroy() override;
  void SetCurrentCheckpoint(Checkpoint& checkpoint);
  /// The current checkpoint was reached.
  void CheckpointActivated();

 private:
  engine::Ref<engine::GameObject> guideAfter_;  // what the guide showed before the chain
};

}  // namespace convoy
