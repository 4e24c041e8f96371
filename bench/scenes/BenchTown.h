#pragma once
// A town for measuring the renderer: houses with roofs, trees, lamp posts and fences along a
// loop road, made when the object starts, always the same for the same seed. Everything stands
// still, so it all ends up in the static batches, as a transport level's scenery would.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class BenchTown : public Component {
  CONVOY_COMPONENT(BenchTown)
  static void describe(TypeBuilder<BenchTown>& t) {
    t.field("houses", &BenchTown::houses).field("trees", &BenchTown::trees).field("posts", &BenchTown::posts);
    t.field("seed", &BenchTown::seed).field("halfLength", &BenchTown::halfLength).field("halfWidth", &BenchTown::halfWidth);
  }

  int32_t houses = 120;  ///< Each is a box and a roof.
  int32_t trees = 120;   ///< Each is a trunk and a crown.
  int32_t posts = 80;    ///< Lamp posts: a cylinder each.
  int32_t seed = 7;
  float halfLength = 90.0f;  ///< The loop road's half extent along Z.
  float halfWidth = 50.0f;   ///< ... and along X.

  void awake() override;
};

}  // namespace engine
