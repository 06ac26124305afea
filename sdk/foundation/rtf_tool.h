#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "sdk/debug/console_message.h"

namespace sdk {

/// The rich-text form of the debug console's log export.
class RTFTool {
public:
    /// Writes or replaces a file in `folderPath`; slashes in `fileName` become hyphens. A failed write is a fault.
    static void SaveLogToRTF(const std::filesystem::path& folderPath, std::string_view fileName,
                             std::span<const ConsoleMessage> entries, std::string_view subject,
                             std::string_view firstMessage);
};

}  // namespace sdk
