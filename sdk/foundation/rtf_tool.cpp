#include "sdk/foundation/rtf_tool.h"

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/string_utils.h"

namespace sdk {
namespace {

/// Colour 1 is white, 2 orange and 3 red. The `\rtf1` after the opening brace is what makes readers take the file
/// for rich text at all.
constexpr std::string_view kHeader =
    "{\\rtf1\n{\\colortbl;\\red255\\green255\\blue255;\\red255\\green140\\blue0;\\red255\\green0\\blue0;}\n\n";
constexpr std::string_view kLineEnd = "\\\n";

/// Backslashes are escaped with the braces, and in every text written, so that no message, subject or stack trace (a
/// Windows path, say) can start a control word and garble the rest of the file.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '{' || c == '}') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string BoldLine(std::string_view content) { return fmt::format("\\b {}\\b0 {}", content, kLineEnd); }

std::string EntryLines(int index, const ConsoleMessage& entry) {
    const std::string text = fmt::format("[{}] {}", index, StringUtils::ChangeLinkPrefixes(Escape(entry.message)));
    switch (entry.type) {
        case LogType::Error:
        case LogType::Exception: return BoldLine("\\cf3 " + text).append(Escape(entry.stackTrace)).append(kLineEnd);
        case LogType::Warning: return BoldLine("\\cf2 " + text);
        default: return fmt::format("\\cf0 {}{}", text, kLineEnd);
    }
}

}  // namespace

void RTFTool::SaveLogToRTF(const Path& folderPath, std::string_view fileName, std::span<const ConsoleMessage> entries,
                           std::string_view subject, std::string_view firstMessage) {
    std::string document = std::string(kHeader) + BoldLine(Escape(subject)) + BoldLine(Escape(firstMessage));
    for (int i = 0; i < Count(entries); ++i) document += EntryLines(i, entries[i]);
    document += '}';

    const Path file = folderPath / Replace(fileName, "/", "-");
    if (const FileResult written = WriteFileAtomically(file, document); !written) Fail("{}", written.error);
    KVLogger::Info("RTFTool : SaveLogToRTF: '" + file.string() + "'", LogPriority::Low);
}

}  // namespace sdk
