#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

/// A table of typed values that is read whole into memory and written back to one SQLite file, a transaction at a
/// time. It never throws: a file that cannot be used costs persistence, not the run.
class SettingsFile {
public:
    using Value = std::variant<int, float, std::string>;

    /// Reads the file, or starts empty when there is none. A corrupt one is renamed to "<name>.corrupt-<number>".
    explicit SettingsFile(std::filesystem::path path);
    ~SettingsFile();

    /// The value under `key`, or null. Valid until the next change.
    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Remove(std::string_view key);
    void RemoveAll();

    /// Commits the changes since the last successful flush. False when they could not be written.
    bool Flush();

private:
    class Database;

    void Load();
    void ReadWithoutWriting();
    void SetAside();
    void Commit();
    void ReportOnce(std::string_view reason);

    std::filesystem::path path_;
    std::unique_ptr<Database> database_;  ///< Absent while the file cannot be opened for writing.
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> changedKeys_;  ///< Set or removed since the last commit.
    bool cleared_ = false;                            ///< Everything was removed since the last commit.
    bool unread_ = false;   ///< The file could not be read, so this run's fresh start must not be saved over it.
    bool failing_ = false;  ///< The present run of failures has been reported.
};

}  // namespace platform
