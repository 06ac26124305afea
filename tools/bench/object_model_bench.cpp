// What the object model itself costs, with components that do next to nothing.

#include <benchmark/benchmark.h>

#include "platform/core/json.h"
#include "platform/engine.h"

namespace platform {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

class Idler : public Component {
public:
    Ref<Object> neighbour;
    Vector3 offset;
    std::string label;

    Routine Doze() {
        for (;;) co_await Seconds(5);
    }
};
REGISTER(Idler, Component) { FIELDS(neighbour, offset, label); }

class Ticker : public Component {
    void OnFrame() override { benchmark::DoNotOptimize(++ticks_); }
    int ticks_ = 0;
};

/// 10,000 idle objects, 2,000 per-frame components and 1,000 waiting routines.
void CrowdedFrame(benchmark::State& state) {
    Engine engine({});
    for (int i = 0; i < 10'000; ++i) {
        Idler& idler = Object::Create("Idle").Add<Idler>();
        if (i % 10 == 0) idler.StartRoutine(idler.Doze());
    }
    for (int i = 0; i < 2'000; ++i) Object::Create("Busy").Add<Ticker>();
    for (int i = 0; i < 3; ++i) engine.RunFrame(kFrameSeconds);
    for (auto _ : state) engine.RunFrame(kFrameSeconds);
}
BENCHMARK(CrowdedFrame)->Unit(benchmark::kMicrosecond);

/// Each of the template's 100 objects has a component with a reference that must be remapped.
void CloneTemplateOf100(benchmark::State& state) {
    Engine engine({});
    const Json part = Json::Parse(R"({"name": "Part", "components": {"Idler": {"neighbour": "Part", "label": "x"}}})");
    Json description = part;
    for (int i = 1; i < 100; ++i) description["children"].Push(part);
    const Object& original = Templates::FromJson(description);
    for (auto _ : state) {
        Object& copy = original.Clone();
        state.PauseTiming();
        copy.DestroyNow();
        engine.RunFrame(kFrameSeconds);
        state.ResumeTiming();
    }
}
BENCHMARK(CloneTemplateOf100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform

BENCHMARK_MAIN();
