/*
 * Keeps a table of settings in memory and stores it in one SQLite file. Construction reads the
 * table, choosing between the file itself, its last good copy and a read-only way in. Edits then
 * touch only the map and note which keys changed, and a flush commits those keys in one
 * transaction before renewing the last good copy. SQLite failures travel as DatabaseError up to
 * the loading, flushing and copying code, which turns them into log lines, notices and a false
 * answer. After a failed flush the connection is dropped and the changes stay noted, so the next
 * flush opens and checks the file anew.
 */
#include "platform/storage/settings_file.h"

#include <limits>
#include <optional>
#include <stdexcept>

#include <sqlite3.h>

#include "platform/core/log.h"

namespace platform {
namespace {

/// A profile has one user, and exclusive locking spares the write-ahead log its shared-memory file.
constexpr const char* kSoleUser = "PRAGMA locking_mode = EXCLUSIVE";

struct DatabaseError : std::runtime_error {
    DatabaseError(int code, const char* text) : std::runtime_error(text), code(code) {}
    bool MeansCorruption() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }
    // An extended SQLite code keeps its primary code in the low byte, so the mask lets variants of
    // SQLITE_FULL match too.
    bool MeansFullDisk() const { return (code & 0xFF) == SQLITE_FULL; }

    int code;
};

// Row and done are the normal answers of a step, so they pass as success. The exception copies the
// connection's message, which must happen before the connection closes.
void Check(sqlite3* connection, int code) {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
    throw DatabaseError(code, sqlite3_errmsg(connection));
}

class Statement {
public:
    Statement(sqlite3* connection, const char* sql) : connection_(connection) {
        // When this throws, the destructor does not run; nothing leaks, because a failed prepare
        // leaves the statement null.
        Check(connection, sqlite3_prepare_v2(connection, sql, -1, &statement_, nullptr));
    }
    // A copy would finalize the same statement twice. Database::Prepare can still return one by
    // value, as it is built directly in the caller's place.
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    /// Moves to the next row; false after the last.
    bool Step() {
        const int code = sqlite3_step(statement_);
        Check(connection_, code);
        return code == SQLITE_ROW;
    }

    // Binds the values in order to parameters 1, 2 and so on, since SQLite counts them from 1. The
    // reset at the end lets Commit run the same statement once for each key.
    template <class... Values>
    void Run(const Values&... values) {
        int index = 0;
        (Check(connection_, Bind(++index, values)), ...);
        Step();
        sqlite3_reset(statement_);
    }

    std::string Text(int column) const {
        // Reading bytes with their length keeps a text that contains a zero byte whole. SQLite may
        // give a null pointer for empty content, which becomes an empty string.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return bytes ? std::string(bytes, sqlite3_column_bytes(statement_, column)) : std::string();
    }

    /// None for NULL, which is also what SQLite makes of a NaN: a stored value that is not a number is no value.
    std::optional<SettingsFile::Value> Value(int column) const {
        switch (sqlite3_column_type(statement_, column)) {
            case SQLITE_INTEGER: return sqlite3_column_int(statement_, column);
            // Each float fits exactly in the double that SQLite stores, so it comes back
            // unchanged.
            case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(statement_, column));
            case SQLITE_NULL: return std::nullopt;
            default: return Text(column);
        }
    }

private:
    int Bind(int index, int value) { return sqlite3_bind_int(statement_, index, value); }
    int Bind(int index, float value) { return sqlite3_bind_double(statement_, index, value); }
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so the string must
    // live until the step. Run steps while its arguments are still alive, which covers temporaries
    // as well.
    int Bind(int index, const std::string& value) {
        return sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    sqlite3* connection_;
    sqlite3_stmt* statement_ = nullptr;
};

// SQLite itself names the write-ahead log this way, so the suffix must stay as it is.
std::filesystem::path LogOf(std::filesystem::path file) { return file += "-wal"; }
std::filesystem::path DraftOf(std::filesystem::path file) { return file += ".draft"; }

/// The size of a file, or nothing when it is not there.
std::optional<std::uintmax_t> SizeOf(const std::filesystem::path& file) {
    // With an error code the call does not throw. Any failure to get the size counts as absence,
    // not just a missing file.
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(file, missing);
    return missing ? std::nullopt : std::optional(size);
}

// Escapes each byte of the path, so that a '?', '#' or '%' in a folder name is not taken for a
// part of the address. The path "a?b" gives "file:%61%3F%62", and the query follows unescaped.
std::string AddressOf(const std::filesystem::path& file, const char* query) {
    std::string address = "file:";
    for (const unsigned char c : file.string()) address += fmt::format("%{:02X}", c);
    return address + query;
}

}  // namespace

// Owns one connection and closes it on destruction, which also ends an unfinished transaction. Its
// statements must be gone by then, because sqlite3_close refuses to close a connection that still
// has some; here they are locals or temporaries of the methods that use them.
class SettingsFile::Database {
public:
    Database(const std::string& address, int flags) {
        sqlite3* connection = nullptr;
        const int code = sqlite3_open_v2(address.c_str(), &connection, flags, nullptr);
        // SQLite usually hands out a connection even when opening fails. Taking ownership before
        // the check gets it closed when the check throws.
        connection_.reset(connection);
        Check(connection, code);
    }

    /// Opens or creates the file for writing. Nothing is written to one that fails its check.
    static std::unique_ptr<Database> OpenChecked(const std::filesystem::path& file) {
        std::error_code ignored;  // Opening reports a folder that could not be made.
        std::filesystem::create_directories(file.parent_path(), ignored);
        auto database = std::make_unique<Database>(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // Closing normally moves the write-ahead log into the file. That stays off until the check
        // has passed, so a damaged file is closed as it was found.
        database->SetCheckpointOnClose(false);
        // Must come before the first read, which is the check below; a log opened earlier would
        // already have its shared-memory file.
        database->Execute(kSoleUser);
        database->Verify();
        database->SetCheckpointOnClose(true);
        // The value column has no declared type, so SQLite keeps each value as it was bound. A
        // float 3.0 stays a float and does not return as the integer 3, which would make a typed
        // read miss it.
        database->Execute(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
        return database;
    }

    void Execute(const char* sql) {
        Check(connection_.get(), sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr));
    }
    Statement Prepare(const char* sql) { return {connection_.get(), sql}; }

    std::map<std::string, Value, std::less<>> ReadAll() {
        std::map<std::string, Value, std::less<>> values;
        for (Statement row = Prepare("SELECT key, value FROM settings"); row.Step();) {
            // A row without a usable value is left out, so its key reads as absent.
            if (std::optional<Value> value = row.Value(1)) values.emplace(row.Text(0), std::move(*value));
        }
        return values;
    }

    void Verify() {
        Statement check = Prepare("PRAGMA quick_check(1)");
        if (!check.Step() || check.Text(0) != "ok") throw DatabaseError(SQLITE_CORRUPT, "it fails its integrity check");
    }

private:
    void SetCheckpointOnClose(bool on) {
        // The SQLite option switches the checkpoint off, hence the inverted value.
        sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
    }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection_{nullptr, sqlite3_close};
};

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) { Load(); }

// Defined here because the owned Database is complete only in this file. It does not flush:
// changes still waiting are lost unless the owner flushes first.
SettingsFile::~SettingsFile() = default;

const SettingsFile::Value* SettingsFile::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void SettingsFile::Set(std::string_view key, Value value) {
    // An equal value is not noted, so setting it again causes no write. The type counts as well:
    // the integer 1 and the float 1.0 differ.
    if (const Value* old = Find(key); old && *old == value) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    changedKeys_.emplace(key);
}

void SettingsFile::Remove(std::string_view key) {
    // The key is noted although its value is gone; Commit takes a noted key without a value as a
    // row to delete.
    if (values_.erase(std::string(key)) > 0) changedKeys_.emplace(key);
}

void SettingsFile::RemoveAll() {
    values_.clear();
    // The flag alone makes Commit delete every row, so older notes are not needed. Keys set after
    // this call are noted again and written after that deletion.
    changedKeys_.clear();
    cleared_ = true;
}

bool SettingsFile::Flush() {
    if (changedKeys_.empty() && !cleared_) return true;
    // Values set in this run stay readable in memory, but writing them would replace contents that
    // nobody has read.
    if (unread_) return false;
    try {
        // A file that could not be opened for writing earlier gets another try at each flush that
        // has changes.
        if (!database_) database_ = Database::OpenChecked(path_);
        Commit();
    } catch (const DatabaseError& error) {
        database_.reset();  // Closing rolls the transaction back.
        ReportOnce(error.what(), error.MeansFullDisk() ? Notice::DiskFull : Notice::NotSaved);
        return false;
    }
    // Only a finished commit forgets the changes. Resetting the failure flag lets a later failure
    // be reported again.
    changedKeys_.clear();
    cleared_ = false;
    failing_ = false;
    // The settings are already saved here, so a failed copy does not change the answer.
    KeepLastGood();
    return true;
}

std::filesystem::path SettingsFile::LastGoodOf(const std::filesystem::path& path) {
    std::filesystem::path copy = path;
    return copy += ".last-good";
}

void SettingsFile::Load() {
    std::error_code ignored;
    std::filesystem::remove(DraftOf(LastGoodOf(path_)), ignored);  // A copy that a kill cut short.
    const bool copyKept = SizeOf(LastGoodOf(path_)).has_value();
    // A missing file without a copy is a first start: it passes the next test too and is created
    // by opening it.
    if (!SizeOf(path_) && copyKept) return Recover("it is missing");
    if (IsEmptied()) {
        if (copyKept) return Recover("it is empty");
        Log::Error("The stored settings in {} are empty, and there is no good copy: the game starts afresh.",
                   path_.string());
    }
    try {
        database_ = Database::OpenChecked(path_);
        values_ = database_->ReadAll();
    } catch (const DatabaseError& error) {
        // Closed before Recover renames the file or another connection reads it.
        database_.reset();
        if (error.MeansCorruption()) return Recover(error.what());
        ReportOnce(error.what(), Notice::NotSaved);
        ReadWithoutWriting();
    }
}

bool SettingsFile::IsEmptied() const {
    // A new file stays empty only until its first page is written, before anything is stored in it.
    return SizeOf(path_) == 0u && SizeOf(LogOf(path_)).value_or(0) == 0;
}

void SettingsFile::Recover(std::string_view why) {
    // The copy is read into memory first. If the damaged file then cannot be moved away, the run
    // still has the restored values, though nothing is written here.
    const bool restored = RestoreLastGood();
    if (SizeOf(path_) && !SetAside(why)) return;
    if (!restored) {
        Log::Error("There is no good copy of the stored settings in {}: the game starts afresh.", path_.string());
        notices_.push_back(Notice::Lost);
        return;
    }
    Log::Error("The stored settings in {} were replaced by their last good copy.", path_.string());
    notices_.push_back(Notice::Restored);
    // RestoreLastGood noted every key as changed, so this writes the complete table into a new
    // file at once.
    Flush();
}

bool SettingsFile::RestoreLastGood() {
    const std::filesystem::path copy = LastGoodOf(path_);
    if (!SizeOf(copy)) return false;
    try {
        // An immutable database is opened without locks or side files, so reading leaves the copy
        // as it is.
        Database good(AddressOf(copy, "?immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        good.Verify();
        values_ = good.ReadAll();
    } catch (const DatabaseError& error) {
        Log::Error("The last good copy of the stored settings, {}, cannot be used: {}.", copy.string(), error.what());
        return false;
    }
    // The next flush writes all of it into a new file.
    cleared_ = true;
    for (const auto& [key, value] : values_) changedKeys_.insert(key);
    return true;
}

void SettingsFile::ReadWithoutWriting() {
    // The first way also sees a write-ahead log that a crash left behind; the second works where none can be made.
    for (const char* query : {"?vfs=unix-none", "?immutable=1"}) {
        try {
            Database database(AddressOf(path_, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            database.Execute(kSoleUser);
            values_ = database.ReadAll();
            return;
        } catch (const DatabaseError&) {
            continue;  // The failure to open the file has been reported.
        }
    }
    std::error_code missing;
    const auto size = std::filesystem::file_size(path_, missing);
    // Set only when there are bytes to protect. It stays set for the life of this object and makes
    // each flush with changes fail.
    unread_ = !missing && size > 0;
}

bool SettingsFile::SetAside(std::string_view why) {
    std::error_code error;
    std::filesystem::path aside;
    int number = 0;
    // Takes the first free number: with corrupt-1 and corrupt-2 present, the file becomes
    // corrupt-3.
    do {
        aside = fmt::format("{}.corrupt-{}", path_.string(), ++number);
    } while (std::filesystem::exists(aside, error));

    std::filesystem::rename(path_, aside, error);
    if (error) {
        ReportOnce(fmt::format("it is damaged ({}) and cannot be set aside: {}", why, error.message()),
                   Notice::NotSaved);
        return false;
    }
    // The log moves along so that it still matches its file, and so that the new file does not
    // meet a log from the old one.
    std::filesystem::rename(LogOf(path_), LogOf(aside), error);  // There usually is none.
    Log::Error("The stored settings in {} are damaged: {}. They were set aside as {}.", path_.string(), why,
               aside.filename().string());
    return true;
}

void SettingsFile::Commit() {
    database_->Execute("BEGIN IMMEDIATE");
    // Must precede the writes, which hold the values set after everything was removed.
    if (cleared_) database_->Execute("DELETE FROM settings");
    Statement write = database_->Prepare("INSERT OR REPLACE INTO settings VALUES (?, ?)");
    Statement remove = database_->Prepare("DELETE FROM settings WHERE key = ?");
    for (const std::string& key : changedKeys_) {
        // The value is looked up only now, so a key changed ten times is written once, with its
        // latest value.
        if (const Value* value = Find(key)) {
            std::visit([&](const auto& typed) { write.Run(key, typed); }, *value);
        } else {
            remove.Run(key);
        }
    }
    database_->Execute("COMMIT");
}

// Writes the copy under a draft name and then renames it over the old one. A run that is killed
// halfway leaves the previous copy intact, and Load removes the draft.
void SettingsFile::KeepLastGood() {
    const std::filesystem::path copy = LastGoodOf(path_);
    const std::filesystem::path draft = DraftOf(copy);
    std::error_code error;
    // VACUUM INTO refuses a target that already has contents.
    std::filesystem::remove(draft, error);
    std::string failure;
    try {
        database_->Prepare("VACUUM INTO ?").Run(draft.string());
        std::filesystem::rename(draft, copy, error);
        if (error) failure = error.message();
    } catch (const DatabaseError& refused) {
        failure = refused.what();
    }
    if (failure.empty()) {
        copyFailing_ = false;
        return;
    }
    std::filesystem::remove(draft, error);
    // The exchange returns the earlier state: the first failure is logged, and later ones stay
    // silent until a copy succeeds.
    if (std::exchange(copyFailing_, true)) return;
    Log::Warning("The last good copy of the stored settings cannot be written to {}: {}. The one before is kept.",
                 copy.string(), failure);
}

void SettingsFile::ReportOnce(std::string_view reason, Notice notice) {
    // One failure silences the rest until a flush succeeds, even when their reasons differ. A
    // failure to open during loading counts as the first.
    if (std::exchange(failing_, true)) return;
    Log::Error("The stored settings cannot be saved to {}: {}. What was saved before is kept.", path_.string(), reason);
    notices_.push_back(notice);
}

}  // namespace platform
