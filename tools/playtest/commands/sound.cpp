// What comes out of the mixer.

#include "platform/audio/sound_stage.h"
#include "platform/core/text.h"
#include "tools/playtest/player.h"

namespace tools {
namespace {

/// Measures the samples that have been mixed since the script began to listen.
class Ear : public Referable {
public:
    // Capture starts before the subscription, so the first FrameEnd that calls Hear already has a
    // capture to take from.
    Ear() {
        SoundStage::Instance().StartCapture();
        Engine::On(Phase::FrameEnd).Subscribe(this, &Ear::Hear);
    }

    void Forget() { heard_ = {}; }
    float Peak() const { return heard_.peak; }
    // Samples of 0.6 and -0.8 have squares that add up to 1.0, and the root of 1.0 / 2 is about
    // 0.71. Before any sample has come the level is 0, not a division by zero.
    double Level() const { return heard_.samples == 0 ? 0 : std::sqrt(heard_.sumOfSquares / heard_.samples); }

private:
    struct Heard {
        float peak = 0;
        double sumOfSquares = 0;
        int64_t samples = 0;
    };

    void Hear() {
        // The totals run on from frame to frame until Forget, so a sample must be handed out once,
        // or it would weigh double in the level.
        for (float sample : SoundStage::Instance().TakeCapture()) {
            heard_.peak = Max(heard_.peak, std::abs(sample));
            heard_.sumOfSquares += sample * sample;
            ++heard_.samples;
        }
    }

    Heard heard_;
};

RunLocal<Ear> ear;

const Ear& Listening() {
    // Asked before `ear` is dereferenced, so a reading without `listen` fails instead of giving a
    // silence that nobody measured.
    if (!ear.Exists()) Fail("nobody is listening: say `listen` first");
    return *ear;
}

const Command kListen("listen", "[for TIME]", "Measures the sound afresh from here on.",
                      [](Player& player, Words& words) {
                          // Boot brings up the device without launching the game, so a script can
                          // listen first and then hear the launch too.
                          player.Boot();
                          ear->Forget();
                          if (words.Accept("for")) player.Wait(words.Duration(player.frameSeconds));
                      });

const Reading kPeak("sound peak", "", "The greatest sample since `listen`, 0 to 1.",
                    [](Player&, Words&) { return ToText(Listening().Peak()); });
const Reading kLevel("sound level", "", "The root mean square since `listen`.",
                     [](Player&, Words&) { return ToText(Listening().Level()); });

}  // namespace
}  // namespace tools
