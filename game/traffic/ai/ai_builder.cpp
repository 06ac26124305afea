/*
 * Swaps a car's controller for a computer-driven one and wires the new one into the car's
 * dynamics. BuildAI comes first: until it has succeeded, SetActive does nothing.
 */
#include "game/traffic/ai/ai_builder.h"

#include "game/traffic/ai/path_ai.h"
#include "game/vehicles/carkit/car_controller_ai.h"
#include "game/vehicles/carkit/car_dynamics.h"

namespace game {

void AIBuilder::BuildAI(AIType aiType) {
    const Ref<CarController> existing = Owner().GetInChildren<CarController>(Include::Inactive);
    if (!existing) {
        Log::Error("NO CAR CONTROLLER ATTACHED");
        return;
    }
    // Taken before the controller is destroyed, since the car is reached through it.
    Object& car = existing->Owner();
    existing->DestroyComponentNow();
    controller = car.Add<CarControllerAI>();
    pathAI = controller->AddAIMovement(aiType == AIType::None ? 0 : static_cast<int>(aiType));
    // Otherwise the dynamics could go on pointing at the destroyed controller.
    if (const Ref<CarDynamics> dynamics = car.Get<CarDynamics>()) dynamics->carController = controller;
    Owner().SetActive(false);
}

void AIBuilder::SetActive(bool val) {
    if (!controller) return;
    controller->SetEnabled(val);
    if (pathAI) pathAI->SetEnabled(val);
}

REGISTER_ENUM(AIBuilder::AIType, None, Fighting, Path, Score, Idle);
REGISTER(AIBuilder, Component) { FIELDS(controller, pathAI); }

}  // namespace game
