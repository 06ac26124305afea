#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/core/event.h"
#include "platform/services/game_services.h"
#include "sdk/foundation/abstract_manager.h"

namespace sdk {

enum class SystemState : int32_t { Unavailable, Initializing, FetchingData, DownloadingSave, OfflineMode, Ready };
enum class ErrorType : int32_t {
    TimeoutError = -1,
    InternalError = -2,
    AuthenticationError = -3,
    BadInputError = -4,
    SaveFailed = -5
};
enum class UserType : int32_t { New, Old, Unknown };
enum class ResolveConflicType : int32_t { Default, Developer, User };

/// JSON that the store reads but never writes itself: true, false, arrays and objects, kept as their text.
struct RawJson {
    std::string text;
    bool operator==(const RawJson&) const = default;
};

/// One value of the store. The API stores 32-bit numbers; JSON reads back 64-bit ones. Nothing is a text set to none.
using StoredValue = std::variant<std::monostate, int32_t, float, int64_t, double, std::string, RawJson>;

/// The store's maps, in insertion order for the JSON they become.
class StoreMap {
public:
    bool Has(const std::string& key) const { return index_.contains(key); }
    const StoredValue* Find(const std::string& key) const;
    void Set(const std::string& key, StoredValue value);
    void Remove(const std::string& key);
    void Clear() { *this = {}; }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<std::pair<std::string, StoredValue>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, StoredValue>> entries_;
    std::map<std::string, size_t, std::less<>> index_;
};

/// The text a get turns a value into: whole numbers as digits, floats in the general form with 7 (32-bit) or 15
/// (64-bit) significant digits.
std::string ValueText(const StoredValue& value);
/// The map as one JSON object without whitespace; characters outside 32 to 126 are written as "\u" escapes.
std::string StoreJson(const StoreMap& map);
/// The map a JSON text holds; an empty one when the text is not an object. Throws when the text does not parse.
StoreMap ParseStoreJson(std::string_view text);

using ResolveConflictCallback =
    std::function<void(const StoreMap& cloud, const StoreMap& device, std::function<void(const StoreMap&)> done)>;

/// The two copies of the data: the online one follows the cloud saved game, the offline one the snapshot.
class AndroidNativeDataStorageData {
public:
    static StoreMap& OnlineDictionary();
    static StoreMap& OfflineDictionary();
    static void OverrideOnlineDictionary(const StoreMap& map = {});
    static void OverrideOfflineDictionary(const StoreMap& map = {});
};

/// The key-value store for game progress, kept on the device and in a saved game of the game services. In OfflineMode
/// it reads and writes the device copy, in Ready the cloud's; in every other state sets are ignored and gets give the
/// default.
class NativeDataStorage : public AbstractManager {
public:
    static inline StaticEvent<SystemState> StateChange;
    static inline StaticEvent<ErrorType> ErrorOccurred;
    /// Lets the game decide a conflict of one account's device and cloud data. It must call `done` once.
    static ResolveConflictCallback& ResolveConflict();
    /// A sign-out also empties the device copy; on at first.
    static bool& ClearDataAfterLogout();

    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void RemoveKey(const std::string& key);
    /// Writes the device snapshot and, when Ready, the cloud saved game.
    static void Synchronize();
    /// Empties both copies and deletes the cloud saved game.
    static void ResetValues();
    /// Reads the cloud saved game again and decides the conflict.
    static void Reinitialize();

    static SystemState State();
    static ResolveConflicType ResolveConflicMode();
    static UserType TypeOfUser();

    // For the SDK's own parts.
    static void SetState(SystemState state);
    static void ReportError(ErrorType error);
    static void SetUserType(UserType type);
    static void SetResolveConflicMode(ResolveConflicType mode);
};

/// The store on the phone's game services: sign-in, listing, download and the change of state they bring.
class AndroidNativeDataStorage {
public:
    static constexpr const char* LastTimeSaveKey = "lastSave";
    static constexpr const char* LastTimeTickKey = "lastTimeTick";
    static constexpr const char* accountNameKey = "accName";
    static constexpr const char* SaveNameKey = "cloudsave";

    static platform::DateTime& LastTimeSave();
    static std::string& accountName();
    static platform::SavedGame& metadata();

    /// Runs the one-time set-up when it has not run.
    static void EnsureInitialized();
    static void Init();
    static void HandleLoginToGC();
    static void HandleLoginFailToGC();
    static std::string GetAccountName();
    static void GetCloudSaves();
    static void OnGetSavedCallback(platform::SavedGameStatus status, const std::vector<platform::SavedGame>& list);
    static void HandleFetchSaves(const std::vector<platform::SavedGame>& list);
    using OpenCallback = void (*)(platform::SavedGameStatus, platform::SavedGame);
    /// False when the request could not be made.
    static bool OpenSaveData(const std::string& saveName, OpenCallback callback);
    static void OnOpenSave(platform::SavedGameStatus status, platform::SavedGame savedGame);
    static void LoadGameData();
    static void OnLoadGameDataRead(platform::SavedGameStatus status, std::vector<uint8_t> bytes);
    static ErrorType GetErrorType(platform::SavedGameStatus status);
    static void TryReinit();
    static void TurnOfflineMode();
    static void Synchronize();
    /// The tick count from the service's last-modified milliseconds.
    static int64_t TicksOf(const platform::SavedGame& savedGame);
};

/// Reading the snapshot and the cloud bytes, and the rule between the two copies.
class AndroidNativeDataStorageLoader {
public:
    static void PrefsLoad();
    static void HandleLoadCloud(const std::vector<uint8_t>& bytes);
    static void ResolveConflict();
    static void ExternalResolveConflict(const StoreMap& map);
    static void LoadComplete();
};

/// Writing the snapshot and the cloud saved game, one write at a time.
class AndroidNativeDataStorageSaver {
public:
    static bool& isCloudSaveWorking();
    static bool& isNextSyncInQueue();

    static void PrefsSave();
    static void CloudSave();
    static void SendBatchToGoogleService();
    static void OnGameOpenSave(platform::SavedGameStatus status, platform::SavedGame savedGame);
    static void CommitUpdate(const std::vector<uint8_t>& bytes);
    static void OnSavedGameWritten(platform::SavedGameStatus status, platform::SavedGame savedGame);
    static std::vector<uint8_t> HandleSaveCloud();
    static void HandleSavePrefs();
};

}  // namespace sdk
