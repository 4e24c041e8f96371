#pragma once
// WaveNotice: a level fought in waves tells the player when the next one comes. It watches the
// enemies of one wave; the first time one of them takes up the hunt, `notice` shows `message`
// for `seconds` of game time (its text element, or its first child's). A wave that has started
// is announced once; a paused game holds the notice up.

#include <string>
#include <vector>

#include "platform/combat/EnemyAgent.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class WaveNotice : public engine::Component {
  CONVOY_COMPONENT(WaveNotice)
  static void describe(engine::TypeBuilder<WaveNotice>& t) {
    t.field("wave", &WaveNotice::wave).field("notice", &WaveNotice::notice);
    t.field("message", &WaveNotice::message).field("seconds", &WaveNotice::seconds);
    t.field("announced", &WaveNotice::announced);
  }

  std::vector<engine::Ref<engine::EnemyAgent>> wave;  ///< The enemies of the wave.
  engine::Ref<engine::GameObject> notice;              ///< Shown while the wave is announced.
  std::string message;                                 ///< What the notice says.
  float seconds = 4.0f;                                ///< How long it stays up.
  bool announced = false;                              ///< The wave has come.

  void update() override;
  void onDisable() override;

 private:
  float left_ = 0.0f;
};

}  // namespace convoy
