#pragma once
// Checkpoint: a volume that raises CheckpointActivated when anything enters it.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class Checkpoint : public engine::Component {
  CONVOY_COMPONENT(Checkpoint)
  static void describe(engine::TypeBuilder<Checkpoint>&) {}

  /// Handlers run in the order they subscribed; `owner` identifies a handler for unsubscribing.
  void subscribe(const void* owner, std::function<void()> handler);
  void unsubscribe(const void* owner);
  std::size_t subscriberCount() const { return CheckpointActivated.size(); }

  void onTriggerEnter(engine::Collider& other) override;

 private:
  std::vector<std::pair<const void*, std::function<void()>>> CheckpointActivated;
};

}  // namespace convoy
