/*
 * Gives the whole game one shared settings file through static calls that forward to it. Typed
 * reads go through one lookup that treats a missing key and a value of another type alike. Changes
 * stay in memory until a flush, which is called directly, by the subscribed engine events, or by
 * the destructor.
 */
#include "platform/storage/stored_settings.h"

#include "platform/scene/engine_loop.h"
#include "platform/storage/settings_file.h"

namespace platform {
namespace {

constexpr const char* kFileName = "settings.db";

/// This run's settings file, flushed whenever the player may be about to leave.
class OpenSettings : public Referable {
public:
    OpenSettings() : file(Engine::Options().profileFolder / kFileName) {
        Engine::PauseChanged->Subscribe(this, [this](bool paused) {
            // The event reports both directions; only the start of a pause needs a save.
            if (paused) file.Flush();
        });
        Engine::FocusChanged->Subscribe(this, [this](bool focused) {
            if (!focused) file.Flush();
        });
        Engine::Quitting->Subscribe(this, [this] { file.Flush(); });
    }

    /// Keeps what was written while the last objects were being destroyed.
    ~OpenSettings() override { file.Flush(); }

    SettingsFile file;
};

RunLocal<OpenSettings> settings;

template <class T>
const T* Find(std::string_view key) {
    // std::get_if answers null both for a null pointer and for another type. After SetInt with 1,
    // GetFloat on that key therefore gives its fallback, not 1.0. The pointer holds only until the
    // next change, so the getters return copies.
    return std::get_if<T>(settings->file.Find(key));
}

}  // namespace

int StoredSettings::GetInt(std::string_view key, int fallback) {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string StoredSettings::GetText(std::string_view key, std::string_view fallback) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void StoredSettings::SetInt(std::string_view key, int value) { settings->file.Set(key, value); }
void StoredSettings::SetFloat(std::string_view key, float value) { settings->file.Set(key, value); }
void StoredSettings::SetText(std::string_view key, std::string_view value) {
    settings->file.Set(key, std::string(value));
}

// Ignores the type: this can be true for a key whose GetInt still gives the fallback.
bool StoredSettings::Has(std::string_view key) { return settings->file.Find(key) != nullptr; }
void StoredSettings::Remove(std::string_view key) { settings->file.Remove(key); }
void StoredSettings::RemoveAll() { settings->file.RemoveAll(); }
bool StoredSettings::Flush() { return settings->file.Flush(); }
std::vector<SettingsFile::Notice> StoredSettings::TakeNotices() { return settings->file.TakeNotices(); }

}  // namespace platform
