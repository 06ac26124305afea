#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/settings_file.h"

namespace platform {

/// The player's small state: whole numbers, decimals and texts by key, kept in the profile folder.
///
/// A key holds one value of one type; reading it as another type gives the fallback. Changes are visible at once and
/// reach the disk together at the next flush, which the engine also does on pause, on focus loss and on exit.
class StoredSettings {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetText(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetText(std::string_view key, std::string_view value);

    static bool Has(std::string_view key);
    static void Remove(std::string_view key);
    static void RemoveAll();

    /// Writes every change since the last flush, all or nothing. When the disk refuses, the changes stay waiting for
    /// the next flush, one error is logged and the answer is false.
    static bool Flush();

    /// What the player should be told about the file since the last call: a failed save, or a damaged file that was
    /// replaced by its last good copy or could not be.
    static std::vector<SettingsFile::Notice> TakeNotices();
};

}  // namespace platform
