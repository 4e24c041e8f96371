#include "transport/CheckpointController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace convoy {

namespace {
// How far (m) beyond a checkpoint's plane, along the way through it, the vehicle's middle must be
// for the checkpoint to count as left behind: clear of its trigger, a jeep's length past it.
constexpr float kLeftBehind = 4.0f;
}  // namespace

void CheckpointController::start() {
  if (CheckpointsList.empty()) return;
  for (auto& c : CheckpointsList) c->gameObject().setActive(false);
  CheckpointId = 0;
  SetCurrentCheckpoint(*CheckpointsList[0]);
}

void CheckpointController::update() {
  Checkpoint* current = CurrentCheckpoint.get();
  if (!current || !current->gameObject().activeInHierarchy()) return;
  engine::GameObject* player = engine().findWithTag("Player");
  if (!player) return;
  const engine::Transform& gate = current->transform();
  const engine::Vector3 d = player->transform().position() - gate.position();
  const engine::Vector3 ahead = gate.forward();
  if (d.x * ahead.x + d.z * ahead.z > kLeftBehind) CheckpointActivated();
}

void CheckpointController::onDestroy() {
  // The checkpoint may outlive this chain; it must not call back into it.
  if (Checkpoint* current = CurrentCheckpoint.get()) current->unsubscribe(this);
}

void CheckpointController::SetCurrentCheckpoint(Checkpoint& checkpoint) {
  if (Checkpoint* current = CurrentCheckpoint.get()) {
    current->gameObject().setActive(false);
    current->unsubscribe(this);
  }
  CurrentCheckpoint = &checkpoint;
  checkpoint.subscribe(this, [this] { CheckpointActivated(); });
  if (Arrowm* guide = Guide.get()) {
    if (!guideAfter_) guideAfter_ = guide->target.get();
    guide->target = &checkpoint.gameObject();
  }
  Arrow->Target = &checkpoint.gameObject();
  checkpoint.gameObject().setActive(true);
}

void CheckpointController::CheckpointActivated() {
  ++CheckpointId;
  if (CheckpointId < static_cast<int32_t>(CheckpointsList.size())) {
    SetCurrentCheckpoint(*CheckpointsList[static_cast<std::size_t>(CheckpointId)]);
    return;
  }
  CurrentCheckpoint->gameObject().setActive(false);
  CurrentCheckpoint->unsubscribe(this);
  Arrow->gameObject().setActive(false);
  if (Arrowm* guide = Guide.get()) {
    if (guideAfter_) guide->target = guideAfter_.get();
  }
}

}  // namespace convoy
