/*
 * Runs scalar smoothing through the Vector3 version, so the spring formula exists once, and maps
 * glm's noise to 0..1.
 */
#include "platform/math/scalar.h"

#include <glm/gtc/noise.hpp>

#include "platform/math/vector.h"

namespace platform {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vector3 speed(velocity, 0, 0);
    const Vector3 next =
        SmoothDamp(Vector3(current, 0, 0), Vector3(target, 0, 0), speed, smoothTime, deltaTime, maxSpeed);
    velocity = speed.x;
    return next.x;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // The result is not wrapped: from 350 towards 10 it aims at 370.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

// The clamp catches noise that strays slightly outside -1..1.
float PerlinNoise(float x, float y) { return Clamp01(0.5f + 0.5f * glm::perlin(glm::vec2(x, y))); }

}  // namespace platform
