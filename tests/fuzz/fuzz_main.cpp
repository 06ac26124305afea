// Feeds readers of outside input with mutations of real files: fuzz TARGET [SECONDS] [SEED].
// The seeds are the kept inputs of tests/fuzz/regressions/TARGET and the baked files that the target names. The same
// seed gives the same inputs. A reader may refuse any input; a crash or a sanitizer report is the failure, and the
// input that made it is written to crash-TARGET-SEED in the working folder. In the sanitizer build the readers report
// their branches, and an input that reaches a new one becomes a seed too; elsewhere each input mutates a seed.

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <random>

#include <fcntl.h>
#include <unistd.h>

#include "game/cameras/settings/vehicle_settings_data.h"
#include "game/foundation/storage/data_managers.h"
#include "game/foundation/storage/document_tree.h"
#include "game/foundation/storage/serializer.h"
#include "game/garage/config/garage_config.h"
#include "game/garage/economy/end_screen_offers.h"
#include "game/garage/economy/fuel_manager.h"
#include "game/garage/store/shop_data.h"
#include "game/garage/store/store_manager.h"
#include "game/garage/upgrades/vehicle_upgrades.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/goals/statistics/statistics_data.h"
#include "game/input/player_input.h"
#include "game/rewind/ghosts/ghost_player.h"
#include "game/rewind/ghosts/ghost_records.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/build_version/build_info.h"
#include "game/session/levels/level_data.h"
#include "game/session/levels/persistent_level_state.h"
#include "game/session/levels/transform_value.h"
#include "game/vehicles/car.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/carkit/setup.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/core/xml.h"
#include "platform/desktop/phone/phone.h"
#include "platform/engine.h"
#include "platform/render/texture.h"
#include "sdk/ads/ad_sequence.h"
#include "sdk/ads/app_discovery.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/crosspromo/qx_cross_promo_campaign.h"
#include "sdk/crosspromo/qx_cross_promo_reading.h"
#include "sdk/crosspromo/qx_interactive_icons_manager.h"
#include "sdk/crosspromo/qx_ios_application_info.h"
#include "sdk/crosspromo/qx_new_resource_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/remote_config.h"
#include "sdk/music/vast.h"
#include "sdk/social/native_data_storage.h"
#include "sdk/social/qx_reward_for_code.h"
#include "tests/platform/render/allocation_watch.h"

namespace {

using namespace platform;

struct Target {
    const char* name;
    std::vector<const char*> seedFolders;  ///< Under the baked data, searched for files with the extensions below.
    std::vector<const char*> extensions;
    std::function<void(std::string_view)> read;
    /// Kept inputs of other targets that this one also starts from, and documents written here.
    std::vector<const char*> alsoKept = {};
    std::function<std::vector<std::string>()> written = {};
};

/// A folder of this run's own for the profile and for inputs that a reader takes as files: in memory where there is a
/// folder of it, as each input is written once and read once.
const Path& ScratchFolder() {
    static const Path folder = [] {
        const Path base = FolderExists("/dev/shm") ? Path("/dev/shm") : std::filesystem::temp_directory_path();
        Path made = base / fmt::format("kalder-fuzz-{}", getpid());
        std::filesystem::create_directories(made / "profile");
        return made;
    }();
    return folder;
}

template <class T>
void BuildFrom(std::string_view input, game::DocumentForm form) {
    (void)game::Serializer::Deserialize<T>(AsBytes(input), form);
}

/// The player's documents, kept in the stored settings and in the profile's files: what a damaged profile feeds.
void BuildPlayerDocuments(std::string_view input) {
    using game::DocumentForm;
    BuildFrom<game::StatisticsData>(input, DocumentForm::Binary);
    BuildFrom<game::ScoresData>(input, DocumentForm::Binary);
    BuildFrom<game::GarageConfig>(input, DocumentForm::Binary);
    BuildFrom<game::ShopData>(input, DocumentForm::Binary);
    BuildFrom<game::UpgradesState>(input, DocumentForm::Binary);
    BuildFrom<game::PersistentLevelState>(input, DocumentForm::Binary);
    BuildFrom<game::GhostRecordsTable>(input, DocumentForm::Binary);
    BuildFrom<game::LevelData>(input, DocumentForm::Binary);
}

template <class T>
std::string Written(const T& value, game::DocumentForm form = game::DocumentForm::Binary) {
    return std::string(AsText(game::Serializer::Serialize(value, form).value_or(Bytes())));
}

/// One object of the game that stays for the whole run, for the readers that write into components.
template <class T>
T& Kept(std::string_view templatePath = {}) {
    static T* kept = nullptr;
    if (!kept) {
        Object& owner = templatePath.empty() ? Object::Create("Fuzzed") : Templates::Require(templatePath).Clone();
        owner.KeepAcrossScenes();
        kept = owner.GetInChildren<T>() ? owner.GetInChildren<T>().Get() : &owner.Add<T>();
    }
    return *kept;
}

/// A ghost as a drive writes it.
game::GhostRecordsTable RecordedGhost() {
    std::vector<game::GhostRecord> records;
    for (int i = 0; i < 4; ++i)
        records.emplace_back(Vector3(0, 0, i), Quaternion(), Quaternion(), Quaternion(), i * 0.1f);
    return game::GhostRecordsTable(4, records, 0.4f);
}

void ReadCrossPromoConfig(std::string_view input) {
    const std::optional<Json> document = Json::TryParse(input);
    if (!document || !document->IsObject()) return;
    const std::string domain = document->Contains("domain") ? sdk::ConfigText((*document)["domain"]) : "";
    const std::string tracker = document->Contains("tracker") ? sdk::ConfigText((*document)["tracker"]) : "";
    for (const char* member : {"interstitialKeywordsSequence", "videoKeywordsSequence", "bannerKeywordsSequence"}) {
        if (!document->Contains(member)) continue;
        sdk::AdSequenceReader sequence;
        sequence.LoadAdSequence(sdk::ConfigText((*document)[member]), "CROSS_PROMO", sdk::QXSequenceType::interstitial);
        sequence.SortByPriorities();
    }
    if (!(*document)["campaigns"].IsArray()) return;
    for (const Json& campaign : (*document)["campaigns"].AsArray()) {
        if (!campaign.IsObject() || !campaign.Contains("name") || !campaign.Contains("applications")) continue;
        sdk::QXCrossPromoCampaign made(sdk::ConfigText(campaign["name"]), campaign["applications"], domain, tracker);
        for (int pick = 0; pick < 4; ++pick) {
            if (const sdk::ApplicationPtr app = made.GetNextCrossPromo()) made.CrossPromoWasClicked(*app);
            (void)made.GetNextCrossPromoWithBanner(nullptr);
            (void)made.GetNextCrossPromoWithScreenAd();
            (void)made.GetNextCrossPromoWithVideo();
        }
    }
}

void ReadResourcesIndex(std::string_view input) {
    // The reader takes a path.
    static const std::string path = (ScratchFolder() / "resourcesInfo").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(input.data(), std::ssize(input));
    sdk::QXResources::QXResourcesInfo index;
    (void)index.DeserializeAndLoad(path);
}

/// The engine of the run, for the readers that must let frames pass.
Engine* running = nullptr;

/// Ends the run as a crash does, so that the input is kept, when a number read from outside came out wrong.
void Require(bool holds, std::string_view what) {
    if (holds) return;
    fmt::print(stderr, "fuzz: {}\n", what);
    std::abort();
}

/// Lines "name value" that a server or a profile gives: the fuel's remote parameters (FUEL_TANK, FUEL_DEFAULT_COST,
/// ONE_FUEL_UNIT_REFILL_TIME), its stored "tmpFuel", units a reward button adds ("refill"), the store record's "coins",
/// "crystals" and "items", amounts earned ("earn", "earnCrystals", "items+"), an end-of-level "reward", the store
/// record left as "record gone", "record empty" or "record 7" beside its good copy, and a car's "weight". Money and
/// fuel must never come out below nothing, nor wrap round; a car must step without a fault.
void ReadStoredNumbers(std::string_view input) {
    static const bool started = [] {
        desktop::InstallPhone();
        sdk::Quorix::StartQuorix();
        running->RunFrame(1.0 / 60);
        return true;
    }();
    (void)started;
    OrderedMap<std::string, Any> remote;
    game::ShopData stored;
    std::vector<std::pair<std::string, std::string>> steps;
    std::optional<float> weight;
    std::optional<int> fuel;
    for (const std::string& line : Split(input, '\n')) {
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        const std::string name = line.substr(0, space), value = Trim(line.substr(space + 1));
        const std::optional<int> number = TryParseInt(value);
        if (name.starts_with("FUEL_") || name == "ONE_FUEL_UNIT_REFILL_TIME") {
            remote[name] = Any(value);
        } else if (name == "tmpFuel" && number) {
            fuel = number;
        } else if (name == "coins" && number) {
            stored.currencyCount = *number;
        } else if (name == "crystals" && number) {
            stored.crystalsCount = *number;
        } else if (name == "items" && number) {
            stored.itemCount.Set(game::GameItemID::continue_level, *number);
        } else if (name == "weight") {
            if (const std::optional<float> kg = TryParseFloat(value)) weight = *kg;
        } else {
            steps.emplace_back(name, value);
        }
    }

    // The fuel, from the remote parameters and the stored count.
    if (!remote.empty()) sdk::RemoteConfig::Instance().UpdateConfigWithDiff(remote);
    if (fuel) game::RemotePrefsAgent::SetInt("tmpFuel", *fuel);
    Object& tank = Object::Create("Fuel");
    tank.Add<game::FuelManager>();
    running->RunFrame(1.0 / 60);
    if (const Ref<game::FuelManager> manager = game::FuelManager::Instance()) {
        const auto check = [&] {
            Require(manager->GetTmpFuel() >= 0, "the tank holds less than nothing");
            Require(manager->GetFuelCost() >= 0, "a start pays out fuel");
            Require(manager->GetTmpFuel() >= manager->GetFuelTank() || manager->GetTimeToFullTank() > 0,
                    "the tank is not full, and no time fills it");
            // Minutes to a full tank are the missing units times the minutes of one, or the most an int holds.
            const int64_t toFull =
                (int64_t(manager->GetFuelTank()) - manager->GetTmpFuel()) * manager->GetOneUnitRefillTimeLeft();
            Require(manager->GetTmpFuel() >= manager->GetFuelTank() ||
                        manager->GetTimeToFullTank() == std::min<int64_t>(toFull, std::numeric_limits<int>::max()),
                    "the minutes to a full tank wrapped round");
        };
        check();
        manager->consumeFuel();
        check();
        for (const auto& [name, value] : steps) {
            if (name != "refill") continue;
            manager->refillFuel(TryParseInt(value).value_or(0));
            check();
        }
    }
    tank.DestroyNow();

    // The money, from the record and what is earned on it.
    game::StoreDataManager::SaveStoreData(stored);
    const game::ShopData read = game::StoreDataManager::LoadStoreData();
    game::StoreManager& store = game::StoreManager::Instance();
    store.SetCurrencyCount(read.currencyCount);
    store.SetCrystalsCount(read.crystalsCount);
    for (const auto& [name, value] : steps) {
        const int amount = TryParseInt(value).value_or(0);
        const int coins = store.CurrencyCount(), crystals = store.CrystalsCount();
        if (name == "earn") {
            store.EarnCurrency(amount);
            Require(amount < 0 || store.CurrencyCount() >= coins, "earning coins took some away");
        } else if (name == "earnCrystals") {
            store.EarnCrystals(amount);
            Require(amount < 0 || store.CrystalsCount() >= crystals, "earning crystals took some away");
        } else if (name == "items+") {
            const int items = store.GetGameItemCount(game::GameItemID::continue_level);
            store.AddGameItems(game::GameItemID::continue_level, amount);
            Require(amount < 0 || store.GetGameItemCount(game::GameItemID::continue_level) >= items,
                    "adding items took some away");
        } else if (name == "reward") {
            for (const int from : {0, 1, 2})
                Require(game::AddCurrencyRewardAtEndOfGame::RewardValue(amount, from, 3, true) >= 0,
                        "a reward below nothing");
        } else if (name == "record") {
            // A record saved before and now gone, empty or a number gives way to its copy.
            const std::string path = game::StoreDataManager::FilePath();
            if (value == "gone") {
                StoredSettings::Remove(path);
            } else if (value == "empty") {
                StoredSettings::SetText(path, "");
            } else {
                StoredSettings::SetInt(path, amount);
            }
            Require(game::StoreDataManager::LoadStoreData().currencyCount == store.CurrencyCount(),
                    "a store record that is gone lost its coins");
            (void)game::DocsDataManager::TakeDamages();
        }
    }
    for (const game::GameItemID item : {game::GameItemID::continue_level})
        Require(store.GetGameItemCount(item) >= 0, "fewer items than none");
    Require(read.currencyCount >= 0 && read.crystalsCount >= 0, "a record read with a debt");
    Require(store.CurrencyCount() >= 0 && store.CrystalsCount() >= 0, "a balance below nothing");

    // A car of that weight, at full throttle and full lock for a second.
    if (!weight) return;
    static Object* road = [] {
        Object& made = Templates::FromJson(Json::Parse(
                                               R"({"layer": "Road", "components": {"BoxCollider": {"center": [0, -1, 0],
                                                   "size": [30000, 2, 30000]}}})"))
                           .Clone();
        made.KeepAcrossScenes();
        return &made;
    }();
    (void)road;
    Object& car = Templates::Require("Prefabs/PerLevel/Vehicles/Car0/Normal/Car").Clone();
    game::Car& driven = *car.GetInChildren<game::Car>();
    driven.GetDrivetrain()->blockWheels = false;
    game::Setup& setup = driven.Owner().Add<game::Setup>();
    setup.LoadSetup(fmt::format("[body]\nweight = {}\n", *weight));
    setup.DestroyComponentNow();
    game::PlayerInput& pedals = game::PlayerInput::Instance();
    pedals.SetUseRemote(true);
    pedals.SetThrottle(1);
    pedals.SetSteer(1);
    const int faults = Engine::FaultCount();
    for (int frame = 0; frame < 60; ++frame) running->RunFrame(1.0 / 60);
    const Vector3 at = driven.Rigidbody()->Position();
    car.DestroyNow();
    Require(Engine::FaultCount() == faults, "the car's forces are no numbers");
    Require(at.Length() < 1000, "the car flew apart");
}

/// Ends the run as a crash, which keeps the input, when a reader used more memory than it may.
void HoldToBudget(const char* target, const AllocationWatch& watch, size_t budget) {
    if (watch.PeakGrowth() <= budget) return;
    fmt::print(stderr, "{}: {} bytes held at once (the largest request {}), over the {} allowed\n", target,
               watch.PeakGrowth(), watch.LargestRequest(), budget);
    std::abort();
}

/// Plays a sound file as the mixer would, judged by the memory that it takes: a short one is decoded whole, a long one
/// only as far as it is played, however long its head says it is.
void ReadSound(std::string_view input) {
    constexpr size_t kBudget = 16 << 20;
    constexpr int kBlocksPlayed = 24;
    const AllocationWatch watch;
    const std::shared_ptr<AudioClip> clip = AudioClip::FromBytes("fuzzed", std::string(input));
    if (!clip) return HoldToBudget("sound", watch, kBudget);
    const auto samples = clip->Samples(0, true);
    const int blocks = samples->BlockCount();
    // From the start, from the middle backwards, and round the end into the start.
    for (const auto& [first, backwards] : {std::pair{0, false}, {blocks / 2, true}, {blocks - 1, false}}) {
        for (int i = 0, block = first; i < Min(kBlocksPlayed, blocks);
             ++i, block = samples->NextBlock(block, backwards)) {
            samples->Follow(block * SampleSource::kBlockFrames, backwards);
            if (!samples->Block(block))
                fmt::print(stderr, "sound: block {} of {} was not decoded\n", block, blocks), std::abort();
        }
    }
    HoldToBudget("sound", watch, kBudget);
}

/// Decodes a picture, judged by the memory that it takes: the pixels that its head claims, and a little more.
void ReadPicture(std::string_view input) {
    constexpr size_t kWorkingBytes = 2 << 20;
    const AllocationWatch watch;
    const std::shared_ptr<Texture> texture = Texture::Decode(AsBytes(input));
    if (input.starts_with("\x89PNG") && input.size() >= 24) {
        const auto word = [&](size_t at) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(input.data() + at);
            return uint64_t{bytes[0]} << 24 | uint64_t{bytes[1]} << 16 | uint64_t{bytes[2]} << 8 | bytes[3];
        };
        const uint64_t claimed = std::min<uint64_t>(word(16) * word(20), Texture::kMaxPixels);
        HoldToBudget("picture", watch, claimed * sizeof(Color32) + kWorkingBytes);
    } else {
        // The JPEG decoder works in buffers of its own, of a few bytes for each pixel.
        HoldToBudget("picture", watch, size_t{Texture::kMaxPixels} * 16);
    }
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"json", {"Settings", "DevServer"}, {".json"}, [](std::string_view in) { (void)Json::TryParse(in); }},
        {"xml_config", {"Quorix", "DevServer"}, {".xml"}, [](std::string_view in) { (void)XmlElement::TryParse(in); }},
        {"binary_document",
         {"Levels", "GameConfig", "Ghosts"},
         {".bytes", ".bin"},
         [](std::string_view in) {
             (void)game::document::ReadBinary(AsBytes(in));
             BuildPlayerDocuments(in);
         },
         {},
         [] {
             return std::vector{Written(game::StatisticsData()), Written(game::ScoresData()),
                                Written(game::GarageConfig()), Written(game::ShopData()),
                                Written(game::UpgradesState())};
         }},
        {"xml_document",
         {"VehicleSettings", "VehicleUpgrades", "BuildVersion"},
         {".xml"},
         [](std::string_view in) {
             using game::DocumentForm;
             (void)game::document::ReadXml(AsBytes(in));
             BuildFrom<game::VehicleSettingsData>(in, DocumentForm::Xml);
             BuildFrom<game::VehicleUpgrades>(in, DocumentForm::Xml);
             BuildFrom<game::BuildInfoDefinition>(in, DocumentForm::Xml);
             BuildFrom<game::TransformValue>(in, DocumentForm::Xml);
             BuildFrom<game::LevelData>(in, DocumentForm::Xml);
         }},
        {"cloud_save", {}, {}, [](std::string_view in) { (void)sdk::ParseStoreJson(in); }},
        {"icon_list",
         {"Quorix"},
         {".csv", ".txt"},
         [](std::string_view in) {
             for (const std::string& line : Split(in, '\n')) (void)sdk::IconListRow::Parse(line);
         }},
        {"sound", {"DevServer"}, {".mp3", ".ogg", ".wav"}, ReadSound},
        {"picture", {"DevServer"}, {".png", ".jpg"}, ReadPicture},
        {"vast", {"DevServer"}, {".xml"}, [](std::string_view in) { (void)sdk::music::XmlParser(in).GetVAST(); }},
        {"cross_promo", {"DevServer"}, {".json"}, ReadCrossPromoConfig, {"json"}},
        {"installed_apps",
         {},
         {},
         [](std::string_view in) {
             (void)sdk::QXIOSApplicationInfo::ParseAppsReply(in);
             (void)sdk::WhitelistMechanism::ReadSchemeTable(in);
         }},
        {"setup",
         {"CarSettings"},
         {".txt"},
         [](std::string_view in) { Kept<game::Setup>("Prefabs/PerLevel/Vehicles/Car0/Normal/Car").LoadSetup(in); }},
        {"level",
         {"Levels"},
         {".bytes"},
         [](std::string_view in) { BuildFrom<game::LevelData>(in, game::DocumentForm::Binary); }},
        {"ghost",
         {"Ghosts"},
         {".bin"},
         [](std::string_view in) {
             const auto table = game::Serializer::Deserialize<game::GhostRecordsTable>(AsBytes(in));
             if (table) Kept<game::GhostPlayer>().LoadGhostData(*table);
         },
         {},
         [] { return std::vector{Written(RecordedGhost())}; }},
        {"level_state",
         {},
         {},
         [](std::string_view in) { BuildFrom<game::PersistentLevelState>(in, game::DocumentForm::Binary); },
         {},
         [] {
             game::PersistentLevelState state;
             state.objectsState.push_back({"coin-1", Any(true)});
             state.objectsState.push_back({"gate-2", Any(3)});
             return std::vector{Written(state)};
         }},
        {"resources_info", {}, {}, ReadResourcesIndex},
        {"reward",
         {},
         {},
         [](std::string_view in) {
             const std::string answer(in);
             sdk::QXRewardForCode::ReadRewardAnswer(answer, false);
             sdk::QXRewardForCode::ReadSentProfileAnswer(answer);
             sdk::QXRewardForCode::ReadProfileAnswer(answer);
         }},
        {"stored_numbers", {}, {}, ReadStoredNumbers},
        {"consent",
         {},
         {},
         [](std::string_view in) {
             const std::string answer(in);
             sdk::ConsentManager& consents = Kept<sdk::ConsentManager>();
             (void)consents.ReadRequirementsAnswer(answer);
             consents.ReadChoice(answer);
             if (const std::optional<XmlElement> form = XmlElement::TryParse(answer))
                 (void)sdk::ConsentManager::ReadFormIds(*form);
         }},
    };
    return targets;
}

std::vector<std::string> Seeds(const Target& target, const Path& data) {
    std::vector<std::string> seeds;
    std::vector<const char*> keptFolders = target.alsoKept;
    keptFolders.insert(keptFolders.begin(), target.name);
    for (const char* folder : keptFolders) {
        const Path kept = Path(KALDER_TESTS_FOLDER) / "fuzz/regressions" / folder;
        if (!FolderExists(kept)) continue;
        std::vector<Path> files = ListFiles(kept);
        std::ranges::sort(files);
        for (const Path& file : files) seeds.push_back(ReadFile(file).value_or(""));
    }
    if (target.written) std::ranges::move(target.written(), std::back_inserter(seeds));
    for (const char* folder : target.seedFolders) {
        if (!FolderExists(data / folder)) continue;
        // In the order of their names, so that a seed gives the same inputs wherever the folder lies.
        std::vector<Path> files = ListFilesRecursively(data / folder);
        std::ranges::sort(files);
        for (const Path& file : files) {
            const std::string extension = file.extension().string();
            if (seeds.size() < 64 && std::ranges::find(target.extensions, extension) != target.extensions.end())
                seeds.push_back(ReadFile(file).value_or(""));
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

// ---- Branches reached
//
// The readers, built to report their branches under the sanitizers, call the hook below at each. A branch is known by
// where it lies in the program, and a step by the branch and the one before it. An input that takes a step that no
// input before it took is kept as a seed of its own, so that the next mutations start from what got further.

constexpr size_t kSteps = 1 << 16;
std::array<std::atomic<bool>, kSteps> taken;
std::atomic<bool> reachedNew = false;
std::atomic<long> stepsTaken = 0;
thread_local uint64_t previousBranch = 0;

}  // namespace

extern "C" char __executable_start;

extern "C" void __sanitizer_cov_trace_pc() {
    const uint64_t offset =
        reinterpret_cast<uintptr_t>(__builtin_return_address(0)) - reinterpret_cast<uintptr_t>(&__executable_start);
    const uint64_t branch = (offset * 0x9E3779B97F4A7C15u) >> 48;
    const size_t step = (branch ^ previousBranch) % kSteps;
    previousBranch = branch >> 1;
    if (!taken[step].load(std::memory_order_relaxed) && !taken[step].exchange(true, std::memory_order_relaxed)) {
        reachedNew.store(true, std::memory_order_relaxed);
        stepsTaken.fetch_add(1, std::memory_order_relaxed);
    }
}

namespace {

/// The input in the reader's hands, written out when the run dies so that it can be kept and read again.
std::string_view current;
char crashFile[256];

void SaveCurrentInput() {
    const int file = open(crashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    for (size_t written = 0; written < current.size();) {
        const ssize_t now = write(file, current.data() + written, current.size() - written);
        if (now <= 0) break;
        written += static_cast<size_t>(now);
    }
    close(file);
    const char note[] = "fuzz: the input is kept in crash-TARGET-SEED in the working folder\n";
    (void)!write(STDERR_FILENO, note, sizeof(note) - 1);
}

void OnSignal(int signal) {
    SaveCurrentInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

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
    // A stepped clock and the run's seed, so that what a reader draws or reads of the time is the same each run.
    std::optional<Engine> engine(
        std::in_place,
        EngineOptions{
            .dataFolder = data, .profileFolder = ScratchFolder() / "profile", .seed = seed, .steppedClock = true});
    running = &*engine;
    const std::vector<std::string> seeds = Seeds(*found, data);
    std::mt19937_64 random(seed);
    fmt::format_to_n(crashFile, sizeof(crashFile) - 1, "crash-{}-{}", found->name, seed);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SaveCurrentInput);
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(signal, OnSignal);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    const auto run = [&](std::string_view input) {
        current = input;
        previousBranch = 0;
        reachedNew = false;
        try {
            found->read(input);
        } catch (const std::exception&) {
            // A refusal is an answer.
        }
        ++runs;
    };
    for (const std::string& kept : seeds) run(kept);
    constexpr size_t kMostKept = 4096, kLargestKept = 1 << 20;
    std::vector<std::string> starts = seeds;
    while (std::chrono::steady_clock::now() < end) {
        std::string input = Mutate(starts[random() % starts.size()], random);
        run(input);
        if (reachedNew && starts.size() < kMostKept && input.size() <= kLargestKept) starts.push_back(std::move(input));
    }
    if (stepsTaken == 0) {
        fmt::print("{}: {} inputs from {} seeds, seed {}; no branches reported, so each input mutates a seed\n",
                   found->name, runs, seeds.size(), seed);
    } else {
        fmt::print(
            "{}: {} inputs from {} seeds, seed {}; {} steps between branches taken, {} inputs kept for a new one\n",
            found->name, runs, seeds.size(), seed, stepsTaken.load(), starts.size() - seeds.size());
    }
    engine.reset();
    std::filesystem::remove_all(ScratchFolder());
    return 0;
}
