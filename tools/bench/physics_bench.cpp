// What physics costs in a city of 3,600 boxes.

#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/physics/wheel_collider.h"

namespace platform {
namespace {

constexpr int kTilesAcross = 60;
constexpr float kTileSize = 20;

// The box has a collider but no body; callers add a RigidBody to those that should move.
Object& AddBox(Vector3 position, Vector3 size) {
    Object& object = Object::Create("Box");
    object.SetPosition(position);
    object.Add<BoxCollider>().SetSize(size);
    return object;
}

void AddRoads() {
    for (int i = 0; i < kTilesAcross * kTilesAcross; ++i) {
        // Tile 61 lands at x = 20, z = 20. The centre at -0.5 puts the road's surface at 0.
        AddBox({i % kTilesAcross * kTileSize, -0.5f, i / kTilesAcross * kTileSize}, {kTileSize, 1, kTileSize});
    }
}

void AddCirclingCar(Vector3 position) {
    Object& car = AddBox(position, {1.8f, 1, 4.2f});
    RigidBody& body = car.Add<RigidBody>();
    body.SetMass(1400);
    body.drag = 0.2f;
    for (const Vector3 corner : {Vector3(-1, -1, 1), {1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}) {
        WheelCollider& wheel = Object::Create("Wheel", car).Add<WheelCollider>();
        wheel.Owner().SetLocalPosition(corner * Vector3(0.8f, 0.3f, 1.3f));
        wheel.motorTorque = 250;
        // All four wheels drive but only the front pair steers, which keeps the car going round.
        wheel.steerAngle = corner.z > 0 ? 10 : 0;
    }
}

/// A whole frame of one step.
void PhysicsStep(benchmark::State& state) {
    Engine engine({});
    AddRoads();
    // Five cars to a row, 200 apart; 25 of them span 100 to 900 both ways, well within the roads.
    for (int i = 0; i < state.range(0); ++i) AddCirclingCar({100 + i % 5 * 200.0f, 1, 100 + i / 5 * 200.0f});
    for (int i = 0; i < state.range(1); ++i) AddBox({5 + i * 3.0f, 0.5f, 5}, Vector3::One()).Add<RigidBody>();
    // Untimed frames, in which the cars drop onto their wheels and pick up speed before the
    // measuring starts.
    for (int i = 0; i < 200; ++i) engine.RunFrame(Time::FixedStep());
    for (auto _ : state) engine.RunFrame(Time::FixedStep());
}
BENCHMARK(PhysicsStep)
    ->ArgNames({"cars", "props"})
    ->Args({0, 0})
    ->Args({25, 0})
    ->Args({25, 300})
    ->Unit(benchmark::kMicrosecond);

void PhysicsCast(benchmark::State& state) {
    Engine engine({});
    AddRoads();
    // Starts 3 above the road and meets it after 10 units in both x and z, about 14.5 along the
    // ray.
    const Ray ray({611, 3, 607}, {1, -0.3f, 1});
    for (auto _ : state) benchmark::DoNotOptimize(Physics::SphereCast(ray, state.range(0), 17));
}
BENCHMARK(PhysicsCast)->ArgName("radius")->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
