// What a street view costs at each quality level, from the draw phase to the driver's last pixel.

#include <benchmark/benchmark.h>

#include "platform/core/random.h"
#include "platform/desktop/headless_context.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/quality.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

constexpr float kBlock = 60;

/// A grid of streets with houses, trees and cars, made of the built-in shapes.
class Town {
public:
    Town() {
        Object::Create("Sun").Add<Light>().Owner().SetEulerAngles({48, -35, 0});
        // Six by ten blocks of 20 renderers each, 1,200 in all, covering x from -180 to 180 and z
        // from -60 to 540.
        for (int x = -3; x < 3; ++x) {
            for (int z = -1; z < 9; ++z) AddBlock(Vector3(x + 0.5f, 0, z + 0.5f) * kBlock);
        }
        for (Ref<Object> object : scenery_.Subtree()) object->SetStatic(true);
        // Takes in the scenery alone. The cars hang under a root of their own, which Drive moves
        // every frame.
        CombineStaticMeshes(scenery_);

        const auto paint = std::make_shared<Material>("CarPaint");
        paint->SetColor(Color::FromRgb(0xe0392d));
        for (int i = 0; i < 12; ++i) {
            // Cars alternate between the two lanes, 14 apart, along the street at x = 0 where two
            // rows of blocks meet.
            Add(traffic_, "Sphere", paint, {i % 2 ? -2.5f : 2.5f, 0.7f, 14.0f * i}, {2, 1.4f, 4.2f});
        }
        // As a child of the traffic, the camera keeps the cars in the same place in view while the
        // town passes. Drive wraps after two blocks, or 120, so the far plane gets to about z =
        // 533 and stays short of the town's end at 540.
        Object& eye = Object::Create("Camera", traffic_).Add<Camera>([](Camera& c) { c.farClip = 420; }).Owner();
        eye.SetPose({2.5f, 3, -7}, Quaternion::Euler(8, 0, 0));
    }

    /// Moves the cars and the camera on by one frame at 20 m/s.
    void Drive() { traffic_.SetPosition({0, 0, Repeat(traffic_.Position().z + 20.0f / 60, 2 * kBlock)}); }

private:
    static std::shared_ptr<Material> Matte(uint32_t rgb) {
        auto material = std::make_shared<Material>();
        material->SetColor(Color::FromRgb(rgb));
        return material;
    }

    static MeshRenderer& Add(Object& parent, std::string shape, std::shared_ptr<Material> material, Vector3 position,
                             Vector3 size) {
        // The shape's name serves as the object's name and picks the built-in mesh.
        MeshRenderer& renderer = Object::Create(shape, parent).Add<MeshRenderer>();
        renderer.mesh = Resources::Require<Mesh>("Builtin/" + shape);
        renderer.materials = {std::move(material)};
        renderer.Owner().SetLocalPosition(position);
        renderer.Owner().SetLocalScale(size);
        return renderer;
    }

    void AddBlock(Vector3 center) {
        Add(scenery_, "Cube", asphalt_, center.WithY(-0.1f), {kBlock, 0.2f, kBlock}).castShadows = false;
        // The pavement is 12 narrower than the block, which leaves a street 12 wide between
        // neighbours. Its top lies at 0.15, above the asphalt's at 0.
        Add(scenery_, "Cube", pavement_, center, {kBlock - 12, 0.3f, kBlock - 12}).castShadows = false;
        for (const float x : {-1.0f, 1.0f}) {
            for (const float z : {-1.0f, 0.0f, 1.0f}) {
                const float height = Random::Range(7.0f, 20.0f);
                // Raising the box by half its height puts its foot at 0, whatever height was
                // drawn.
                Add(scenery_, "Cube", wall_, center + Vector3(x * 12, height / 2, z * 14), {14, height, 12});
                const Vector3 tree = center + Vector3(x * 22.5f, 0, z * 14);
                Add(scenery_, "Cube", wall_, tree.WithY(1.5f), {0.3f, 3, 0.3f}).maxDistance = 150;
                Add(scenery_, "Sphere", leaves_, tree.WithY(4), {3, 3.4f, 3}).maxDistance = 150;
            }
        }
    }

    // These initialisers run before the constructor's body, which already needs both roots and the
    // four materials.
    Object& scenery_ = Object::Create("Scenery");
    Object& traffic_ = Object::Create("Traffic");
    std::shared_ptr<Material> asphalt_ = Matte(0x5c616b), pavement_ = Matte(0xc9c6bd), wall_ = Matte(0xf0d9b5),
                              leaves_ = Matte(0x6aab4c);
};

void StreetFrame(benchmark::State& state) {
    // Locals are destroyed in reverse order, so the town lets go of its materials while the engine
    // and the context still exist.
    desktop::HeadlessContext context;
    // Finds the data next to the executable, whatever the working directory is. This path exists
    // on Linux only.
    Engine engine({.dataFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data"});
    Graphics& graphics = Graphics::Instance();
    graphics.Attach(Surface::Offscreen);
    Quality::SetLevel(state.range());
    state.SetLabel(Quality::Current().name);
    Town town;
    const auto frame = [&] {
        town.Drive();
        engine.RunFrame(1.0 / 60);
        graphics.Finish();
    };
    // Runs ahead of the timed loop, so this cost stays out of the result.
    frame();  // Compiles the shaders.
    double triangles = 0, draws = 0;
    for (auto _ : state) {
        frame();
        triangles += graphics.Stats().triangles;
        draws += graphics.Stats().draws;
    }
    // The sums cover all iterations; this flag divides them by the iteration count.
    state.counters["triangles"] = {triangles, benchmark::Counter::kAvgIterations};
    state.counters["draws"] = {draws, benchmark::Counter::kAvgIterations};
}
// Runs levels 0 to 5, both included. Wall time decides how many iterations are run, and the CPU
// time counts every thread of the process, not just this one.
BENCHMARK(StreetFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
}  // namespace platform
