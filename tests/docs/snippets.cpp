// The C++ examples of the pages under docs/, each with what a reader would put around it. This file is compiled with
// the tests but linked into nothing, so the constants below register nothing; snippets.py checks that each example of
// docs/ is here, line for line.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/storage/serializer.h"
#include "game/rewind/crash_handling.h"
#include "game/session/game_manager.h"
#include "platform/audio/sound_stage.h"
#include "platform/desktop/phone/phone.h"
#include "platform/engine.h"
#include "platform/net/web_request.h"
#include "platform/render/light.h"
#include "platform/services/service.h"
#include "tests/support/engine_test.h"
#include "tests/support/sound_measures.h"
#include "tools/bake/core/generator.h"
#include "tools/playtest/vocabulary.h"

// ---- docs/architecture.md
namespace game::crash_lamp {

/// Flashes a lamp for a few seconds after each crash that may end the run.
class CrashLamp : public Component {
public:
    Ref<Light> lamp;
    float period = 0.4f;  ///< Seconds from one switch to the next.

private:
    void OnCreate() override {
        CrashHandling::Instance()->CrashHandlingStarted.Subscribe(this, &CrashLamp::HandleCrash);
    }
    void HandleCrash() { StartRoutine(Flash(8)); }

    Routine Flash(int times) {
        for (int i = 0; i < times; ++i) {
            lamp->SetEnabled(i % 2 == 0);
            co_await Seconds(period);
        }
    }
};

// At the foot of the .cpp file, at file scope inside the class's namespace (after any anonymous namespace has closed):
REGISTER(CrashLamp, Component) { FIELDS(lamp, period); }

}  // namespace game::crash_lamp

// ---- docs/documents.md
namespace game::score {

struct Lap {
    float seconds = 0;
};
REGISTER(Lap) { type.Storable().Stored("Seconds", &Lap::seconds); }

struct Score {
    int points = 0;
    std::vector<std::shared_ptr<Lap>> laps;
};

REGISTER(Score) { type.Storable().Stored("Points", &Score::points).Stored("Laps", &Score::laps); }

std::shared_ptr<Score> RoundTrip(const Score& score) {
    std::optional<Bytes> bytes = Serializer::Serialize(score);
    std::shared_ptr<Score> copy = Serializer::Deserialize<Score>(*bytes);  // Null, and one line in the log, on failure.
    return copy;
}

}  // namespace game::score

// ---- docs/engine/sound.md
namespace platform {

TEST_F(EngineTest, CaptureOfATone) {
    SoundStage::Instance().StartCapture();
    RunSeconds(1);
    EXPECT_NEAR(ToneFrequency(SoundStage::Instance().TakeCapture()), 440, 2);  // tests/support/sound_measures.h
}

// ---- docs/engine/phone.md
void Parse(const std::string& text);

Routine Fetch(std::string url) {
    const auto request = WebRequest::Get(url, /*timeout=*/10);
    co_await request;
    if (request->Succeeded()) Parse(request->Text());
}

class IStore {
public:
    virtual ~IStore() = default;
    virtual void Buy(const std::string& product, std::function<void(bool)> done) = 0;
};

}  // namespace platform

namespace platform::desktop {

// The page keeps the card on two lines.
// clang-format off
class SimulatedStore final : public IStore {
    void Buy(const std::string& product, std::function<void(bool)> done) override {
        Phone::Instance().Record("Store", "Buy", {product});
        Phone::Instance().Show({.source = "Store", .title = product, .buttons = {"Buy", "Cancel"},
                                .answered = [done](const CardAnswer& answer) { done(answer.button == 0); }});
    }
};
const StandIn kStore("store", [](Phone&) { Service<IStore>::Provide(std::make_shared<SimulatedStore>()); });
// clang-format on

}  // namespace platform::desktop

// ---- docs/playtest.md
namespace tools {
using namespace game;

const Condition kState("state", "NAME", "The session is in that state.", [](Player&, Words& words) {
    const GameState wanted = words.Choice<GameState>();
    if (!GameManager::Instance()) throw Absent("no level is running");  // `wait until` takes this for "not yet"
    const GameState state = GameManager::Instance()->GetGameState();
    return Observation{state == wanted, "the state is " + EnumName(state)};
});

// ---- docs/content.md
void BakeGreeting(Job& job) {
    job.Root().Allow({"text"});
    job.Write(job.Name() + ".txt", job.Root()["text"].Text());
}

const Generator kGreeting("greeting", &BakeGreeting);

}  // namespace tools
