/*
 * Keeps a game's key-value progress in two maps: an offline one mirrored as JSON in the stored
 * settings, and an online one mirrored in a saved game of the platform's game services. One shared
 * state record holds both maps, and its current state picks the one that getters and setters use:
 * the online map in Ready, the offline one in OfflineMode, none otherwise. The first access loads
 * the device copy; a login then lists the cloud saves, compares times, downloads if they differ,
 * settles the conflict and ends in Ready. Setters change memory only, so nothing is written until
 * Synchronize, which lets one cloud write run at a time. The cloud steps are chained through
 * callbacks, and most failures along the chain lead to OfflineMode plus an error event.
 */
#include "sdk/social/native_data_storage.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"
#include "platform/services/service.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/string_utils.h"
#include "sdk/social/android_game_center_provider.h"

namespace sdk {

using platform::DateTime;
using platform::SavedGame;
using platform::SavedGameStatus;

// ---- Values and their JSON

const StoredValue* StoreMap::Find(const std::string& key) const {
    // The index holds positions in the entry list. The returned pointer points into that list, so
    // it must not be kept across a Set or Remove, which can move the entries.
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
}

// An existing key keeps its place and only its value changes, so the entries, and the JSON made
// from them, stay in the order in which the keys were first added.
void StoreMap::Set(const std::string& key, StoredValue value) {
    if (const auto found = index_.find(key); found != index_.end()) {
        entries_[found->second].second = std::move(value);
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
}

// Erasing moves every later entry down by one, which would leave their stored positions wrong, so
// the whole index is rebuilt. With a, b, c at 0, 1, 2, removing a leaves b at 0 and c at 1. The
// cost grows with the size of the map.
void StoreMap::Remove(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found->second));
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

namespace {

/// The general form with at most `digits` significant digits: the exponent form, with a sign and two digits at
/// least, only below 1E-04 or from 10 to the digit count on.
std::string General(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[64];
    std::snprintf(text, sizeof text, "%.*G", digits, value);
    return text;
}

/// The shortest of the two digit counts that reads back to the same value.
template <class Number>
std::string RoundTrip(Number value, int shortDigits, int longDigits) {
    // "-0" would read back as the whole number 0.
    if (value == 0 && std::signbit(value)) return "-0.0";
    // The short form is kept when it reads back exactly: the float 0.1 gives "0.1". The double sum
    // of 0.1 and 0.2 gives "0.3" with 15 digits, which reads back as another value, so the
    // 17-digit "0.30000000000000004" is written. A value without a fraction loses its point: 5.0
    // is written as 5 and comes back as a whole number.
    std::string text = General(value, shortDigits);
    if (static_cast<Number>(std::strtod(text.c_str(), nullptr)) != value) text = General(value, longDigits);
    return text;
}

// Writes a quoted JSON string in plain ASCII. The text is walked in 16-bit units, and a unit
// outside 32 to 126 without a short escape becomes a four-digit one.
void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    const Bytes units = SomeUtils::GetBytes(text);
    for (size_t i = 0; i + 1 < units.size(); i += 2) {
        const unsigned unit = units[i] | units[i + 1] << 8;
        switch (unit) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (unit < 32 || unit > 126) {
                    out += fmt::format("\\u{:04x}", unit);
                } else {
                    out += static_cast<char>(unit);
                }
        }
    }
    out += '"';
}

// The whole-number test has to come before the general number test, because the save time is later
// looked for as an int64_t and would not be found in a double. Whatever is not null, a number or
// text, such as an array or an object, is kept as its JSON text.
StoredValue FromJson(const platform::Json& json) {
    if (json.IsNull()) return std::monostate{};
    if (json.IsWhole()) return json.AsWhole();
    if (json.IsNumber()) return json.AsDouble();
    if (json.IsText()) return json.AsText();
    return RawJson{json.Dump()};
}

}  // namespace

// The getters convert through this text, which is why a value can be read as another type than it
// was set with. A null gives an empty text.
std::string ValueText(const StoredValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int32_t number) const { return std::to_string(number); }
        std::string operator()(int64_t number) const { return std::to_string(number); }
        std::string operator()(float number) const { return General(number, 7); }
        std::string operator()(double number) const { return General(number, 15); }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(const RawJson& json) const { return json.text; }
    };
    return std::visit(Visitor{}, value);
}

// Floating-point values go through RoundTrip here instead of ValueText, because the stored form
// must read back to the same number. Raw JSON reaches the last branch and is written without
// quotes, so nested data survives a load and a save.
std::string StoreJson(const StoreMap& map) {
    std::string out = "{";
    for (const auto& [key, value] : map.Entries()) {
        if (out.size() > 1) out += ',';
        AppendJsonString(out, key);
        out += ':';
        if (std::holds_alternative<std::monostate>(value)) {
            out += "null";
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            AppendJsonString(out, *text);
        } else if (const auto* single = std::get_if<float>(&value)) {
            out += RoundTrip(*single, 7, 9);
        } else if (const auto* number = std::get_if<double>(&value)) {
            out += RoundTrip(*number, 15, 17);
        } else {
            out += ValueText(value);
        }
    }
    return out + "}";
}

// JSON that is not an object, such as a bare number, gives an empty map. The parse can throw on
// malformed text, and both callers that load a save catch that and go on with an empty map.
StoreMap ParseStoreJson(std::string_view text) {
    const platform::Json json = platform::Json::Parse(text);
    StoreMap map;
    if (!json.IsObject()) return map;
    for (const auto& [key, value] : json.AsObject()) map.Set(key, FromJson(value));
    return map;
}

// ---- The store's state

namespace {

// The whole mutable state of the store. lastTimeSave is the modification time of the cloud save
// that the device copy last matched, and its minimum means no such save is known. metadata is the
// saved game opened last, used by the read or commit that follows.
struct StoreState {
    SystemState state = SystemState::Initializing;
    ResolveConflicType resolveConflicMode = ResolveConflicType::Default;
    UserType userType = UserType::Unknown;
    StoreMap onlineDictionary;
    StoreMap offlineDictionary;
    DateTime lastTimeSave = DateTime::Min();
    std::string accountName;
    SavedGame metadata;
    bool initialized = false;
    bool announced = false;
    // True from the request to open the saved game for writing until the commit is answered or the
    // attempt ends. Every way out of a write has to reset it, or later saves would only be queued.
    bool isCloudSaveWorking = false;
    bool isNextSyncInQueue = false;
    /// Set while a sign-out empties the device copy, so that leaving Ready keeps it empty.
    bool clearingSignOut = false;
    bool clearDataAfterLogout = true;
    ResolveConflictCallback resolveConflict;
};

RunLocal<StoreState> store;

// Gives the state without loading anything, so it can also be used while Init is running. The
// availability line is logged on the first call only.
StoreState& Store() {
    StoreState& state = *store;
    if (!state.announced) {
        state.announced = true;
        KVLogger::Info(std::string("iCloud is ") +
                       (state.state != SystemState::Unavailable ? "available." : "NOT available."));
    }
    return state;
}

// Entry point for calls that need loaded data: the first one runs Init before the state is
// returned.
StoreState& Android() {
    AndroidNativeDataStorage::EnsureInitialized();
    return *store;
}

// Returns null when no game services are registered. Callers have to check for that, as they each
// turn it into their own failure.
platform::IGameServices* Client() {
    if (!Service<platform::IGameServices>::Exists()) return nullptr;
    return &Service<platform::IGameServices>::Get();
}

void DebugPrint(std::string_view message) {
    if (KVLogger::DEBUG()) Log::Info(message);
}

void PrintEntries(std::string_view title, const StoreMap& map, std::string_view items) {
    if (!KVLogger::DEBUG()) return;
    DebugPrint(fmt::format("{}{}{}", title, map.Count(), items));
    for (const auto& [key, value] : map.Entries()) DebugPrint(fmt::format("Key: {} Value {}", key, ValueText(value)));
}

/// The map in use, or none in a state where the store neither reads nor writes.
StoreMap* MapInUse() {
    StoreState& state = Android();
    if (state.state == SystemState::OfflineMode) return &state.offlineDictionary;
    if (state.state == SystemState::Ready) return &state.onlineDictionary;
    return nullptr;
}

// While the store is starting, fetching or downloading, the value is dropped without an error.
// Each accepted value also records the time of the last known cloud save beside it.
void Set(const std::string& key, StoredValue value) {
    StoreMap* map = MapInUse();
    if (!map) return;
    map->Set(key, std::move(value));
    map->Set(AndroidNativeDataStorage::LastTimeTickKey, Store().lastTimeSave.ticks);
}

// A stored null counts as absent, so the getters return their default for it. The pointer is valid
// only until the map changes.
const StoredValue* Get(const std::string& key) {
    const StoreMap* map = MapInUse();
    if (!map) return nullptr;
    const StoredValue* value = map->Find(key);
    return value && !std::holds_alternative<std::monostate>(*value) ? value : nullptr;
}

// The state changes before the error is raised, so an error listener already finds the store in
// OfflineMode and can read and write the device copy.
void FailToOffline(ErrorType error) {
    NativeDataStorage::SetState(SystemState::OfflineMode);
    NativeDataStorage::ReportError(error);
}

void FailAtOnce(std::string_view message) {
    KVLogger::Info(fmt::format("CheckCloudSaves: ex.Message = {}", message));
    FailToOffline(ErrorType::InternalError);
}

std::string TimeText(DateTime time) { return time.ToText(); }

}  // namespace

StoreMap& AndroidNativeDataStorageData::OnlineDictionary() { return store->onlineDictionary; }
StoreMap& AndroidNativeDataStorageData::OfflineDictionary() { return store->offlineDictionary; }
// Replaces the map in memory only: no event is raised and nothing is saved.
void AndroidNativeDataStorageData::OverrideOnlineDictionary(const StoreMap& map) { store->onlineDictionary = map; }
void AndroidNativeDataStorageData::OverrideOfflineDictionary(const StoreMap& map) { store->offlineDictionary = map; }

// ---- The facade

void NativeDataStorage::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void NativeDataStorage::SetFloat(const std::string& key, float value) { Set(key, value); }
void NativeDataStorage::SetString(const std::string& key, const std::string& value) { Set(key, value); }

// The text form has to be a whole int32_t from its first to its last character. A stored "12"
// gives 12, while "12abc", 2.5 and a number out of range give the default. A float of 10000000
// does too, since its text is "1E+07" and parsing stops after the 1.
int32_t NativeDataStorage::GetInt(const std::string& key, int32_t defaultValue) {
    const StoredValue* value = Get(key);
    if (!value) return defaultValue;
    const std::string text = ValueText(*value);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size() ? number : defaultValue;
}

// Follows the same rule as GetInt, so a stored int32_t 3 is read as 3 and a text with anything
// after the number gives the default.
float NativeDataStorage::GetFloat(const std::string& key, float defaultValue) {
    const StoredValue* value = Get(key);
    if (!value) return defaultValue;
    const std::string text = ValueText(*value);
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size() ? number : defaultValue;
}

std::string NativeDataStorage::GetString(const std::string& key, const std::string& defaultValue) {
    const StoredValue* value = Get(key);
    return value ? ValueText(*value) : defaultValue;
}

void NativeDataStorage::RemoveKey(const std::string& key) {
    if (StoreMap* map = MapInUse()) map->Remove(key);
}

void NativeDataStorage::Synchronize() { AndroidNativeDataStorage::Synchronize(); }

void NativeDataStorage::ResetValues() {
    StoreState& state = Android();
    state.offlineDictionary.Clear();
    state.onlineDictionary.Clear();
    Quorix::DeleteGame(AndroidNativeDataStorage::SaveNameKey);
}

void NativeDataStorage::Reinitialize() { AndroidNativeDataStorage::TryReinit(); }

// These three getters do not trigger the first load. Asking for the state alone therefore does not
// start the store.
SystemState NativeDataStorage::State() { return Store().state; }
ResolveConflicType NativeDataStorage::ResolveConflicMode() { return Store().resolveConflicMode; }
UserType NativeDataStorage::TypeOfUser() { return Store().userType; }

// Every state change passes through here. The new state is stored before the event is raised, so
// listeners that ask for it see the new one, and setting the current state again raises nothing.
void NativeDataStorage::SetState(SystemState state) {
    StoreState& store = Store();
    const SystemState old = store.state;
    // What was set in Ready lives only in the cloud copy until a write: keep it on the device too.
    if (old == SystemState::Ready && state != SystemState::Ready && !store.clearingSignOut) {
        store.offlineDictionary = store.onlineDictionary;
    }
    store.state = state;
    if (old != state) StateChange->Raise(state);
}

// Both references can be assigned before the store is first used, so the game can install its
// conflict handler and sign-out choice ahead of the first download.
ResolveConflictCallback& NativeDataStorage::ResolveConflict() { return Store().resolveConflict; }
bool& NativeDataStorage::ClearDataAfterLogout() { return Store().clearDataAfterLogout; }

void NativeDataStorage::ReportError(ErrorType error) { ErrorOccurred->Raise(error); }
void NativeDataStorage::SetUserType(UserType type) { Store().userType = type; }
void NativeDataStorage::SetResolveConflicMode(ResolveConflicType mode) { Store().resolveConflicMode = mode; }

// ---- Sign-in, listing and download

DateTime& AndroidNativeDataStorage::LastTimeSave() { return store->lastTimeSave; }
std::string& AndroidNativeDataStorage::accountName() { return store->accountName; }
SavedGame& AndroidNativeDataStorage::metadata() { return store->metadata; }

int64_t AndroidNativeDataStorage::TicksOf(const SavedGame& savedGame) {
    return DateTime::FromUnixMilliseconds(savedGame.lastModifiedMs).ticks;
}

void AndroidNativeDataStorage::EnsureInitialized() {
    StoreState& state = Store();
    if (state.initialized) return;
    // Set before Init runs, because Init raises events whose listeners may read or write values.
    // Those calls come back here and must not start a second Init.
    state.initialized = true;
    Init();
}

// The device copy is loaded first, so going offline further down already has data to serve. With
// GPGS_ENABLED at 0 the store goes to OfflineMode, yet the login events are still subscribed to.
void AndroidNativeDataStorage::Init() {
    StoreState& state = *store;
    AndroidNativeDataStorageLoader::PrefsLoad();
    state.accountName = StoredSettings::GetText(accountNameKey);
    NativeDataStorage::SetUserType(UserType::Unknown);
    NativeDataStorage::SetState(SystemState::Initializing);
    if (StoredSettings::GetInt("GPGS_ENABLED", 1) == 0) FailToOffline(ErrorType::AuthenticationError);
    Quorix::LoginInGCSuccessfullEvent->Subscribe(&HandleLoginToGC);
    Quorix::LoginInGCFailEvent->Subscribe(&HandleLoginFailToGC);
    Quorix::LoggedOutGC->Subscribe(&TurnOfflineMode);
    // A player who signed in before the subscriptions were made may raise no further event, so the
    // login is handled here directly.
    if (Quorix::GameCenterIsSignedIn()) HandleLoginToGC();
}

void AndroidNativeDataStorage::HandleLoginToGC() {
    store->accountName = GetAccountName();
    GetCloudSaves();
}

void AndroidNativeDataStorage::HandleLoginFailToGC() {
    KVLogger::Info("CloudSavesError: HandleLoginFailToGC");
    FailToOffline(ErrorType::AuthenticationError);
}

std::string AndroidNativeDataStorage::GetAccountName() { return Quorix::GetGameCenterPlayerName(); }

// If the store was Ready, as on a second login, SetState first copies the online map to the
// offline one. Values set since the last save are then still on the device while the list is being
// fetched.
void AndroidNativeDataStorage::GetCloudSaves() {
    NativeDataStorage::SetState(SystemState::FetchingData);
    platform::IGameServices* client = Client();
    if (!client) return FailAtOnce("the game services are not set up");
    client->FetchAllSavedGames(
        [](SavedGameStatus status, std::vector<SavedGame> list) { OnGetSavedCallback(status, list); });
}

void AndroidNativeDataStorage::OnGetSavedCallback(SavedGameStatus status, const std::vector<SavedGame>& list) {
    if (status != SavedGameStatus::Success) {
        KVLogger::Info("-----> OnGetSavedCallback FAILED OR CANCELED");
        return FailToOffline(GetErrorType(status));
    }
    KVLogger::Info(fmt::format("-----> OnGetSavedCallback SUCCESS {}", list.size()));
    HandleFetchSaves(list);
}

void AndroidNativeDataStorage::HandleFetchSaves(const std::vector<SavedGame>& list) {
    StoreState& state = *store;
    const auto cloud =
        std::find_if(list.begin(), list.end(), [](const SavedGame& game) { return game.fileName == SaveNameKey; });
    // No save under this name exists in the cloud, so the device copy becomes the online one. It
    // is uploaded at the next Synchronize.
    if (cloud == list.end()) {
        state.onlineDictionary = state.offlineDictionary;
        NativeDataStorage::SetState(SystemState::Ready);
        return NativeDataStorage::SetUserType(UserType::New);
    }
    KVLogger::Info(fmt::format("Name {}", cloud->fileName));
    const DateTime cloudTime{TicksOf(*cloud)};
    // Any difference starts a download, not only a newer cloud time. Equal times mean that the
    // cloud save is the one this device last wrote or loaded, so the device copy can be used as it
    // is. On a fresh device lastTimeSave is the minimum, so an existing cloud save is downloaded.
    if (cloudTime.ticks != state.lastTimeSave.ticks) {
        KVLogger::Info(
            fmt::format("TimeStamp not same, our: {} Cloud {}", TimeText(state.lastTimeSave), TimeText(cloudTime)));
        NativeDataStorage::SetState(SystemState::DownloadingSave);
        NativeDataStorage::SetUserType(UserType::Old);
        if (!OpenSaveData(SaveNameKey, &OnOpenSave)) FailAtOnce("the saved game could not be opened");
        return;
    }
    KVLogger::Info("TimeStamp same");
    state.onlineDictionary = state.offlineDictionary;
    NativeDataStorage::SetState(SystemState::Ready);
    NativeDataStorage::SetUserType(UserType::Old);
}

// False means that there are no game services and the callback will not run, so the caller has to
// handle the failure itself. After true, the result arrives through the callback.
bool AndroidNativeDataStorage::OpenSaveData(const std::string& saveName, OpenCallback callback) {
    platform::IGameServices* client = Client();
    if (!client) return false;
    client->Open(saveName, [callback](SavedGameStatus status, SavedGame savedGame) { callback(status, savedGame); });
    return true;
}

void AndroidNativeDataStorage::OnOpenSave(SavedGameStatus status, SavedGame savedGame) {
    if (status != SavedGameStatus::Success) return FailToOffline(GetErrorType(status));
    // Kept for two later steps: the read needs it, and LoadComplete takes the save's name and time
    // from it.
    store->metadata = savedGame;
    LoadGameData();
}

void AndroidNativeDataStorage::LoadGameData() {
    platform::IGameServices* client = Client();
    if (!client) return FailAtOnce("the game services are not set up");
    client->Read(store->metadata,
                 [](SavedGameStatus status, std::vector<uint8_t> bytes) { OnLoadGameDataRead(status, bytes); });
}

// Both steps run even if the bytes cannot be parsed. The online map is then empty, and the
// conflict rule settles on the device copy.
void AndroidNativeDataStorage::OnLoadGameDataRead(SavedGameStatus status, std::vector<uint8_t> bytes) {
    if (status != SavedGameStatus::Success) return FailToOffline(GetErrorType(status));
    AndroidNativeDataStorageLoader::HandleLoadCloud(bytes);
    AndroidNativeDataStorageLoader::ResolveConflict();
}

// A status without a counterpart of its own is reported as InternalError.
ErrorType AndroidNativeDataStorage::GetErrorType(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::TimeoutError: return ErrorType::TimeoutError;
        case SavedGameStatus::AuthenticationError: return ErrorType::AuthenticationError;
        case SavedGameStatus::BadInputError: return ErrorType::BadInputError;
        default: return ErrorType::InternalError;
    }
}

// Skips the listing and the time comparison and downloads the save in any case. The state is not
// changed beforehand, so a Ready store keeps serving its online map until the download has been
// read.
void AndroidNativeDataStorage::TryReinit() {
    Android();
    if (!OpenSaveData(SaveNameKey, &OnOpenSave)) FailAtOnce("the saved game could not be opened");
}

// Runs at sign-out, and only when cloud saving is enabled. Without clearing, SetState copies the
// online map of a Ready store to the device, so the progress stays available offline.
void AndroidNativeDataStorage::TurnOfflineMode() {
    if (!*AndroidGameCenterProvider::IsCloudSaveEnabled) return;
    StoreState& state = *store;
    state.accountName.clear();
    StoredSettings::SetText(accountNameKey, "");
    state.clearingSignOut = NativeDataStorage::ClearDataAfterLogout();
    if (state.clearingSignOut) {
        // With the time back at its minimum, the next login sees any cloud save as different and
        // downloads it.
        state.lastTimeSave = DateTime::Min();
        state.offlineDictionary.Clear();
    }
    // The flag must still be set during this call, or SetState would refill the emptied offline
    // map from the online one. Synchronize then finds OfflineMode and writes the emptied map to
    // the stored settings.
    NativeDataStorage::SetState(SystemState::OfflineMode);
    state.clearingSignOut = false;
    Synchronize();
}

void AndroidNativeDataStorage::Synchronize() {
    StoreState& state = Android();
    if (state.state == SystemState::OfflineMode) return AndroidNativeDataStorageSaver::PrefsSave();
    if (state.state != SystemState::Ready) return;
    // The device copy is written at once, without waiting for the cloud's answer. It still carries
    // the previous save time; OnSavedGameWritten adds the new one and writes it again after a
    // successful commit.
    AndroidNativeDataStorageSaver::CloudSave();
    state.offlineDictionary = state.onlineDictionary;
    AndroidNativeDataStorageSaver::PrefsSave();
}

// ---- Loading and the conflict rule

void AndroidNativeDataStorageLoader::PrefsLoad() {
    StoreState& state = *store;
    // The text "null" stands for nothing stored, in which case map and time stay as they are.
    // Malformed text gives an empty map, and a stamp that is missing, not an int64_t or out of
    // range leaves the minimum time, so that a cloud save is downloaded.
    const std::string text = StoredSettings::GetText(AndroidNativeDataStorage::SaveNameKey, "null");
    if (text == "null") return;
    try {
        state.offlineDictionary = ParseStoreJson(text);
    } catch (const std::exception&) {
        state.offlineDictionary.Clear();
    }
    state.lastTimeSave = DateTime::Min();
    if (const StoredValue* stamp = state.offlineDictionary.Find(AndroidNativeDataStorage::LastTimeSaveKey)) {
        if (const auto* ticks = std::get_if<int64_t>(stamp); ticks && DateTime{*ticks}.IsValid()) {
            state.lastTimeSave = DateTime{*ticks};
        }
    }
    PrintEntries("#AS Download OffLine", state.offlineDictionary, "Items");
}

void AndroidNativeDataStorageLoader::HandleLoadCloud(const std::vector<uint8_t>& bytes) {
    StoreState& state = *store;
    try {
        state.onlineDictionary = ParseStoreJson(SomeUtils::GetString(bytes));
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Error when parse {}", error.what()));
        // Must come before the online map is cleared. A failed parse leaves that map as it was,
        // and if the store was Ready, as after TryReinit, SetState copies it to the offline map.
        // Clearing first would copy an empty map over the device data.
        FailToOffline(ErrorType::InternalError);
        // The cloud copy could not be read: it counts as empty, so the device data stays.
        state.onlineDictionary.Clear();
    }
    PrintEntries("#AS Download ", state.onlineDictionary, " Items");
}

// Settles which copy counts, testing the cases in order: no account name yet, empty cloud copy,
// another account, then a real conflict. In each case both maps should end up equal before
// LoadComplete makes the store Ready.
void AndroidNativeDataStorageLoader::ResolveConflict() {
    StoreState& state = *store;
    const std::string currentPlayer = AndroidNativeDataStorage::GetAccountName();
    // With no account name known, a cloud copy that has entries wins, and an empty one is filled
    // from the device.
    if (state.accountName.empty()) {
        state.accountName = currentPlayer;
        if (!state.onlineDictionary.Empty()) {
            state.offlineDictionary = state.onlineDictionary;
        } else {
            state.onlineDictionary = state.offlineDictionary;
        }
        return LoadComplete();
    }
    if (state.onlineDictionary.Empty()) {
        state.onlineDictionary = state.offlineDictionary;
        return LoadComplete();
    }
    // The account has changed, so the game is not asked: the cloud copy of the current player
    // replaces the device copy, and the new name is stored.
    if (state.accountName != currentPlayer) {
        state.accountName = currentPlayer;
        StoredSettings::SetText(AndroidNativeDataStorage::accountNameKey, currentPlayer);
        state.offlineDictionary = state.onlineDictionary;
        return LoadComplete();
    }
    const ResolveConflictCallback& callback = NativeDataStorage::ResolveConflict();
    // The answer may come later. Until the game passes its chosen map to the given function, the
    // load does not complete, and a store in DownloadingSave keeps dropping values that are set.
    const auto askTheGame = [&] {
        callback(state.onlineDictionary, state.offlineDictionary,
                 [](const StoreMap& map) { ExternalResolveConflict(map); });
    };
    // In a mode other than Default the game is asked before the cloud's time stamp is looked at.
    // In Default mode the stamp is checked first, and the cloud copy wins if no callback is set.
    if (state.resolveConflicMode != ResolveConflicType::Default && callback) return askTheGame();
    const StoredValue* stamp = state.onlineDictionary.Find(AndroidNativeDataStorage::LastTimeSaveKey);
    const auto* ticks = stamp ? std::get_if<int64_t>(stamp) : nullptr;
    // A missing stamp is accepted. One that is present has to be an int64_t within the valid date
    // range.
    if (stamp && (!ticks || !DateTime{*ticks}.IsValid())) {
        Log::Error(fmt::format("Save corrupted {} is not a date-time", ValueText(*stamp)));
        FailToOffline(ErrorType::InternalError);
        state.onlineDictionary = state.offlineDictionary;
        return LoadComplete();
    }
    KVLogger::Info(
        fmt::format("Cloud {} Device {}", TimeText(DateTime{ticks ? *ticks : 0}), TimeText(DateTime::Min())));
    if (callback) return askTheGame();
    state.offlineDictionary = state.onlineDictionary;
    LoadComplete();
}

void AndroidNativeDataStorageLoader::ExternalResolveConflict(const StoreMap& map) {
    store->onlineDictionary = map;
    store->offlineDictionary = map;
    // What this does depends on the state: it writes to the cloud and the device in Ready, to the
    // device in OfflineMode, and nothing while DownloadingSave, where LoadComplete stores the map.
    AndroidNativeDataStorage::Synchronize();
    LoadComplete();
}

void AndroidNativeDataStorageLoader::LoadComplete() {
    StoreState& state = *store;
    // The device now holds what the downloaded saved game settled into; its time keeps the next start from
    // downloading that copy again over newer device progress.
    if (state.metadata.fileName == AndroidNativeDataStorage::SaveNameKey) {
        const int64_t ticks = AndroidNativeDataStorage::TicksOf(state.metadata);
        state.lastTimeSave = DateTime{ticks};
        state.offlineDictionary.Set(AndroidNativeDataStorage::LastTimeSaveKey, ticks);
        state.onlineDictionary.Set(AndroidNativeDataStorage::LastTimeSaveKey, ticks);
        AndroidNativeDataStorageSaver::PrefsSave();
    }
    // Comes last, because listeners of this change may read values at once and should find the
    // settled map with its stamp.
    NativeDataStorage::SetState(SystemState::Ready);
}

// ---- Saving

bool& AndroidNativeDataStorageSaver::isCloudSaveWorking() { return store->isCloudSaveWorking; }
bool& AndroidNativeDataStorageSaver::isNextSyncInQueue() { return store->isNextSyncInQueue; }

void AndroidNativeDataStorageSaver::PrefsSave() { HandleSavePrefs(); }

void AndroidNativeDataStorageSaver::HandleSavePrefs() {
    StoredSettings::SetText(AndroidNativeDataStorage::SaveNameKey, StoreJson(store->offlineDictionary));
}

void AndroidNativeDataStorageSaver::CloudSave() {
    // Calls made during a write collapse into one flag: three of them lead to a single further
    // write, which sends the map as it is by then.
    if (store->isCloudSaveWorking) {
        store->isNextSyncInQueue = true;
        return;
    }
    SendBatchToGoogleService();
}

void AndroidNativeDataStorageSaver::SendBatchToGoogleService() {
    if (Quorix::isAmazonBuild() || !Quorix::GameCenterIsSignedIn()) return;
    // Set before the request, so that an answer arriving within the call can reset it without
    // being overwritten afterwards.
    store->isCloudSaveWorking = true;
    if (!AndroidNativeDataStorage::OpenSaveData(AndroidNativeDataStorage::SaveNameKey, &OnGameOpenSave)) {
        FailAtOnce("the saved game could not be opened");
        store->isCloudSaveWorking = false;
    }
}

void AndroidNativeDataStorageSaver::OnGameOpenSave(SavedGameStatus status, SavedGame savedGame) {
    StoreState& state = *store;
    if (status != SavedGameStatus::Success) {
        FailToOffline(AndroidNativeDataStorage::GetErrorType(status));
        state.isCloudSaveWorking = false;
        return;
    }
    // Left Ready meanwhile: the device copy is what counts now, and this write would undo it.
    if (state.state != SystemState::Ready) {
        state.isCloudSaveWorking = false;
        return;
    }
    // The JSON is built now rather than when the save was requested. If coins was 5 at Synchronize
    // and is set to 7 before the saved game opens, 7 is uploaded.
    state.metadata = savedGame;
    CommitUpdate(HandleSaveCloud());
    state.offlineDictionary = state.onlineDictionary;
}

std::vector<uint8_t> AndroidNativeDataStorageSaver::HandleSaveCloud() {
    PrintEntries("#AS Upload ", store->onlineDictionary, "Items");
    // Takes two bytes for each 16-bit unit, so "{}" becomes four bytes. HandleLoadCloud turns them
    // back with GetString, and the two have to stay a matching pair.
    return SomeUtils::GetBytes(StoreJson(store->onlineDictionary));
}

void AndroidNativeDataStorageSaver::CommitUpdate(const std::vector<uint8_t>& bytes) {
    platform::IGameServices* client = Client();
    // Reports the failure through the normal completion path, so the working flag is reset there.
    // The empty saved game has no file name and therefore passes the name check.
    if (!client) return OnSavedGameWritten(SavedGameStatus::InternalError, {});
    const std::string description = "Saved game at " + platform::Calendar::Now().ToText();
    client->Commit(store->metadata, description, {}, bytes,
                   [](SavedGameStatus status, SavedGame written) { OnSavedGameWritten(status, written); });
}

void AndroidNativeDataStorageSaver::OnSavedGameWritten(SavedGameStatus status, SavedGame savedGame) {
    StoreState& state = *store;
    // An answer that names another saved game is ignored. An empty name is let through, since a
    // failed commit may carry none and must still end the write.
    if (!savedGame.fileName.empty() && savedGame.fileName != AndroidNativeDataStorage::SaveNameKey) return;
    state.isCloudSaveWorking = false;
    if (status == SavedGameStatus::Success) {
        // Takes the time the service reports for the written save. The uploaded JSON still holds
        // the earlier stamp, but the next start compares this time with the cloud's modification
        // time, finds them equal and skips the download.
        state.lastTimeSave = DateTime{AndroidNativeDataStorage::TicksOf(savedGame)};
        state.offlineDictionary.Set(AndroidNativeDataStorage::LastTimeSaveKey, state.lastTimeSave.ticks);
        state.onlineDictionary.Set(AndroidNativeDataStorage::LastTimeSaveKey, state.lastTimeSave.ticks);
        PrefsSave();
    } else {
        // A failed commit leaves the state as it is, so a Ready store goes on with its online map
        // and the next Synchronize tries again.
        NativeDataStorage::ReportError(ErrorType::SaveFailed);
    }
    // Runs after a failure too. The working flag is already reset at this point; otherwise
    // CloudSave would only queue the write again.
    if (state.isNextSyncInQueue) {
        state.isNextSyncInQueue = false;
        CloudSave();
    }
}

}  // namespace sdk
