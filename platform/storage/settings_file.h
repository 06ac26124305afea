#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// A table of typed values that is read whole into memory and written back to one SQLite file, a transaction at a
/// time. It never throws: a file that cannot be used costs persistence, not the run.
///
/// After each flush that wrote something, a copy of the whole file is kept beside it as "<name>.last-good". A file that
/// is corrupt, empty or missing while that copy is there is replaced by it.
class SettingsFile {
public:
    using Value = std::variant<int, float, std::string>;

    /// What the player should be told about the file.
    enum class Notice {
        DiskFull,  ///< A flush failed because the disk has no room.
        NotSaved,  ///< A flush failed, or the file cannot be written in this run.
        Restored,  ///< The file was damaged and the last good copy took its place.
        Lost,      ///< The file was damaged and there was no good copy: the run starts afresh.
    };

    /// Reads the file, or starts empty when there is none. A corrupt one is renamed to "<name>.corrupt-<number>", and
    /// the last good copy is read in its place.
    explicit SettingsFile(std::filesystem::path path);
    ~SettingsFile();

    /// The value under `key`, or null. Valid until the next change.
    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Remove(std::string_view key);
    void RemoveAll();

    /// Commits the changes since the last successful flush. False when they could not be written.
    bool Flush();

    /// The notices since the last call, oldest first. A run of failed flushes gives one.
    std::vector<Notice> TakeNotices() { return std::exchange(notices_, {}); }

    /// Where the last good copy of the file at `path` is kept.
    static std::filesystem::path LastGoodOf(const std::filesystem::path& path);

private:
    class Database;

    void Load();
    /// True when the file is there but holds nothing, which no flush leaves behind.
    bool IsEmptied() const;
    void ReadWithoutWriting();
    /// Sets the damaged file aside and reads the last good copy in its place.
    void Recover(std::string_view why);
    bool SetAside(std::string_view why);
    /// Reads the last good copy and writes it back as the file. False when there is none that can be read.
    bool RestoreLastGood();
    void Commit();
    void KeepLastGood();
    void ReportOnce(std::string_view reason, Notice notice);

    std::filesystem::path path_;
    std::unique_ptr<Database> database_;  ///< Absent while the file cannot be opened for writing.
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> changedKeys_;  ///< Set or removed since the last commit.
    bool cleared_ = false;                            ///< Everything was removed since the last commit.
    bool unread_ = false;       ///< The file could not be read, so this run's fresh start must not be saved over it.
    bool failing_ = false;      ///< The present run of failures has been reported.
    bool copyFailing_ = false;  ///< Likewise for the last good copy.
    std::vector<Notice> notices_;
};

}  // namespace platform
