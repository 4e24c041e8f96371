/*
 * Converts axle speed to revolutions per minute: 2π rad/s gives 60.
 */
#include "platform/car/CarWheel.h"

#include <numbers>

namespace engine {

float CarWheel::rpm() const { return angularSpeed_ * 60.0f / (2.0f * std::numbers::pi_v<float>); }

}  // namespace engine
