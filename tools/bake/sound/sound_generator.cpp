// Bakes `<Name>.sound.json`, tracks of notes played by synthesised instruments, into an effect or a piece of music.

#include <cmath>
#include <map>
#include <tuple>

#include "tools/bake/core/generator.h"
#include "tools/bake/sound/instrument.h"
#include "tools/bake/sound/score.h"

namespace tools {
namespace {

const std::string kInstrumentsFile = "Audio/_instruments.json";
// Extra time rendered after a loop's end, to hold the ringing that FoldIntoLoop adds to its start.
constexpr double kLoopTailSeconds = 5;
constexpr double kLongestWavSeconds = 5;
constexpr float kEchoBeats = 0.75f;

/// The mix of all tracks, and what they send to the room and the echo.
struct Desk {
    // The signals share one length, set before the first track is added; AddSignal drops what
    // reaches beyond it.
    Channels mix;
    Signal reverb;
    Signal echo;
};

/// A side's share of a note, such that the loudness is the same wherever it stands.
float PanGain(float pan, int channel, int channels) {
    // The squares of the two gains add up to 2 at any place: both are 1 in the middle, and hard
    // right gives 0 and about 1.41.
    return channels == 1 ? 1 : std::sqrt(1 + (channel == 0 ? -pan : pan));
}

void AddTrack(Desk& desk, const Recipe& track, double beatSeconds, Job& job) {
    track.Allow({"instrument", "notes", "step", "at", "repeat", "scatter", "gain", "pan", "reverb", "echo"});
    const Recipe named = track["instrument"];
    const Recipe layers = named.IsText() ? job.ReadRecipe(kInstrumentsFile)[named.Text()] : named;
    if (!layers) named.Refuse("no such instrument in " + kInstrumentsFile);
    const Instrument instrument(layers);

    // Music plays the same few notes many times over.
    std::map<std::tuple<float, double, unsigned>, Signal> played;
    for (const Note& note : ReadScore(track)) {
        // Start, gain and pan are left out of the key, since they are applied while mixing. A new
        // key yields an empty signal, which marks it as not yet played.
        Signal& signal = played[{note.frequency, note.length, note.seed}];
        if (signal.empty()) signal = instrument.Play(note.frequency, note.length * beatSeconds, note.seed);
        const int frame = ToFrames(note.start * beatSeconds);
        const float gain = note.gain * DecibelsToGain(track["gain"].Number(0));
        for (int channel = 0; channel < Count(desk.mix); ++channel) {
            AddSignal(desk.mix[channel], signal, frame, gain * PanGain(note.pan, channel, Count(desk.mix)));
        }
        // The sends carry the note's gain but not its pan, as the room and the echo are fed in
        // mono.
        if (track["reverb"]) AddSignal(desk.reverb, signal, frame, gain * track["reverb"].Number());
        if (track["echo"]) AddSignal(desk.echo, signal, frame, gain * track["echo"].Number());
    }
}

void BakeSound(Job& job) {
    const Recipe& root = job.Root();
    root.Allow({"about", "tempo", "beats", "loop", "stereo", "peak", "room", "tracks", "mp3"});
    const double beatSeconds = 60 / static_cast<double>(root["tempo"].Number(60));
    const double seconds = root["beats"].Number() * beatSeconds;
    // A tempo of 0 makes the beat infinite. The finiteness test must come first, because
    // converting such a value to a frame count would be undefined.
    if (!std::isfinite(seconds) || ToFrames(seconds) <= 0) root["beats"].Refuse("the sound has no length");
    const bool loop = root["loop"].Flag(false);

    const Signal silence(ToFrames(seconds + (loop ? kLoopTailSeconds : 0)));
    Desk desk{Channels(root["stereo"].Flag(false) ? 2 : 1, silence), silence, silence};
    for (const Recipe& track : root["tracks"].Items()) AddTrack(desk, track, beatSeconds, job);
    // The echo and the room need every track's sends, and must be in the mix before the cut so
    // that their tails fold into a loop's start. Normalizing comes last, since removing the rumble
    // and folding both change the largest sample.
    AddEcho(desk.mix, desk.echo, kEchoBeats * beatSeconds);
    AddReverb(desk.mix, desk.reverb, root["room"].Number(1));
    RemoveRumble(desk.mix);
    (loop ? FoldIntoLoop : CutWithFade)(desk.mix, ToFrames(seconds));
    Normalize(desk.mix, DecibelsToGain(root["peak"].Number()));

    // The flag outranks the length: with it, even a short effect becomes an MP3.
    if (root["mp3"].Flag(false)) {
        job.Write(job.Name() + ".mp3", EncodeSound(desk.mix, SoundFile::Mp3));
    } else if (seconds <= kLongestWavSeconds) {
        job.Write(job.Name() + ".wav", EncodeSound(desk.mix, SoundFile::Wav));
    } else {
        job.Write(job.Name() + ".ogg", EncodeSound(desk.mix, SoundFile::Ogg));
    }
}

const Generator kSound("sound", &BakeSound);

}  // namespace
}  // namespace tools
