// Feeds readers of outside input with mutations of real files: fuzz TARGET [SECONDS] [SEED].
// The seeds are the kept inputs of tests/fuzz/regressions/TARGET and the baked files that the target names. The same
// seed gives the same inputs. A reader may refuse any input; a crash or a sanitizer report is the failure.

#include <chrono>
#include <functional>
#include <random>

#include "game/foundation/storage/document_tree.h"
#include "platform/audio/sample_buffer.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/core/xml.h"
#include "platform/engine.h"
#include "platform/render/texture.h"
#include "sdk/crosspromo/qx_interactive_icons_manager.h"
#include "sdk/social/native_data_storage.h"

namespace {

using namespace platform;

struct Target {
    const char* name;
    std::vector<const char*> seedFolders;  ///< Under the baked data, searched for files with the extensions below.
    std::vector<const char*> extensions;
    std::function<void(std::string_view)> read;
};

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"json", {"Settings", "DevServer"}, {".json"}, [](std::string_view in) { (void)Json::TryParse(in); }},
        {"xml_config", {"Quorix", "DevServer"}, {".xml"}, [](std::string_view in) { (void)XmlElement::TryParse(in); }},
        {"binary_document",
         {"Levels"},
         {".bytes"},
         [](std::string_view in) { (void)game::document::ReadBinary(AsBytes(in)); }},
        {"xml_document", {}, {}, [](std::string_view in) { (void)game::document::ReadXml(AsBytes(in)); }},
        {"cloud_save", {}, {}, [](std::string_view in) { (void)sdk::ParseStoreJson(in); }},
        {"icon_list",
         {"Quorix"},
         {".csv", ".txt"},
         [](std::string_view in) {
             for (const std::string& line : Split(in, '\n')) (void)sdk::IconListRow::Parse(line);
         }},
        {"sound",
         {"DevServer"},
         {".mp3", ".ogg", ".wav"},
         [](std::string_view in) {
             if (const std::optional<SoundFormat> format = ProbeSound(in)) {
                 SampleBuffer(std::make_shared<const std::string>(in), *format).WaitUntilReady();
             }
         }},
        {"picture", {"DevServer"}, {".png", ".jpg"}, [](std::string_view in) { (void)Texture::Decode(AsBytes(in)); }},
    };
    return targets;
}

std::vector<std::string> Seeds(const Target& target, const Path& data) {
    std::vector<std::string> seeds;
    const Path kept = Path(KALDER_TESTS_FOLDER) / "fuzz/regressions" / target.name;
    if (FolderExists(kept)) {
        for (const Path& file : ListFiles(kept)) seeds.push_back(ReadFile(file).value_or(""));
    }
    for (const char* folder : target.seedFolders) {
        if (!FolderExists(data / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data / folder)) {
            const std::string extension = entry.path().extension().string();
            if (seeds.size() < 64 && std::ranges::find(target.extensions, extension) != target.extensions.end())
                seeds.push_back(ReadFile(entry.path()).value_or(""));
        }
    }
    if (seeds.empty()) seeds.emplace_back();
    return seeds;
}

/// One to four byte changes of a seed: a flip, an insertion, a removal, a repeat or a cut.
std::string Mutate(std::string input, std::mt19937_64& random) {
    const auto at = [&](size_t size) {
        return size == 0 ? 0 : std::uniform_int_distribution<size_t>(0, size - 1)(random);
    };
    for (int changes = 1 + static_cast<int>(random() % 4); changes > 0; --changes) {
        switch (random() % 5) {
            case 0:
                if (!input.empty()) input[at(input.size())] ^= static_cast<char>(1 << (random() % 8));
                break;
            case 1: input.insert(at(input.size() + 1), 1, static_cast<char>(random())); break;
            case 2:
                if (!input.empty()) input.erase(at(input.size()), 1 + random() % 8);
                break;
            case 3:
                if (!input.empty()) {
                    const size_t from = at(input.size());
                    input.insert(at(input.size()), input.substr(from, 1 + random() % 64));
                }
                break;
            default:
                if (!input.empty()) input.resize(at(input.size()));
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fmt::print("fuzz TARGET [SECONDS] [SEED], with TARGET one of:");
        for (const Target& target : Targets()) fmt::print(" {}", target.name);
        fmt::print("\n");
        return 2;
    }
    const auto found = std::ranges::find(Targets(), std::string_view(argv[1]), &Target::name);
    if (found == Targets().end()) return fmt::print(stderr, "No target {}\n", argv[1]), 2;
    const double seconds = argc > 2 ? std::stod(argv[2]) : 5;
    const uint64_t seed = argc > 3 ? std::stoull(argv[3]) : 1;

    const Path data = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
    Engine engine({.dataFolder = data});
    const std::vector<std::string> seeds = Seeds(*found, data);
    std::mt19937_64 random(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    const auto run = [&](std::string_view input) {
        try {
            found->read(input);
        } catch (const std::exception&) {
            // A refusal is an answer.
        }
        ++runs;
    };
    for (const std::string& kept : seeds) run(kept);
    while (std::chrono::steady_clock::now() < end) run(Mutate(seeds[random() % seeds.size()], random));
    fmt::print("{}: {} inputs from {} seeds, seed {}\n", found->name, runs, seeds.size(), seed);
    return 0;
}
