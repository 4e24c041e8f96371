#include "transport/Checkpoint.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace convoy {

void Checkpoint::subscribe(const void* owner, std::function<void()> handler) {
  CheckpointActivated.emplace_back(owner, std::move(handler));
}

void Checkpoint::unsubscribe(const void* owner) {
  auto& h = CheckpointActivated;
  auto it = std::find_if(h.begin(), h.end(), [owner](const auto& e) { return e.first == owner; });
  if (it != h.end()) h.erase(it);
}

void Checkpoint::onTriggerEnter(engine::Collider&) {
  engine::Log::info("Activate");
  // A handler may unsubscribe itself (the chain moves on); run over a copy.
  auto handlers = CheckpointActivated;
  for (auto& [owner, handler] : handlers) handler();
}

}  // namespace convoy
