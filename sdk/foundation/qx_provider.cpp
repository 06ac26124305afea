#include "sdk/foundation/qx_provider.h"

#include "platform/core/text.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

constexpr int kFixedFields = 5;

/// Reads a count and then that many fields; false when they run past the line. A count that is no number is 0.
bool ReadList(const std::vector<std::string>& fields, int& next, std::vector<std::string>& items) {
    if (next >= Count(fields)) return false;
    const int count = TryParseInt(fields[next++]).value_or(0);
    if (count < 0 || count > Count(fields) - next) return false;
    items.assign(fields.begin() + next, fields.begin() + next + count);
    next += count;
    return true;
}

/// A carriage return before the line feed stays part of the last field, so a table saved with CR LF ends reads its
/// mediation flags as off.
std::optional<QXProvider> ReadRow(std::string_view line) {
    const std::vector<std::string> fields = Split(line, ',');
    if (Count(fields) <= kFixedFields) return std::nullopt;
    const auto priority = TryParseEnum<QXProviderPriority>(fields[3]);
    const auto type = TryParseEnum<QXProviderType>(fields[4]);
    if (!priority || !type) return std::nullopt;

    QXProvider row{fields[0], fields[1], fields[2], *priority, *type};
    int next = kFixedFields;
    if (!ReadList(fields, next, row.keys) || !ReadList(fields, next, row.alternativeTag)) return std::nullopt;
    row.useInMediation = next < Count(fields) && fields[next] == "1";
    return row;
}

std::string WriteList(const std::vector<std::string>& items) {
    std::string text = std::to_string(items.size());
    for (const std::string& item : items) text += ',' + item;
    return text;
}

}  // namespace

std::vector<QXProvider> QXSerializer::Deserialize(std::string_view text) {
    const std::vector<std::string> lines = Split(text, '\n');
    if (lines.empty() || Trim(lines[0]) != kHeader) {
        KVLogger::Info(fmt::format("QXSerializer can't deserialize unknown type {}", kHeader));
        return {};
    }
    std::vector<QXProvider> rows;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (auto row = ReadRow(lines[i])) rows.push_back(std::move(*row));
    }
    return rows;
}

std::string QXSerializer::Serialize(const std::vector<QXProvider>& values) {
    std::string text = std::string(kHeader) + '\n';
    for (const QXProvider& row : values) {
        text +=
            fmt::format("{},{},{},{},{},{},{},{:d}\n", row.tag, row.providerName, row.className, EnumName(row.priority),
                        EnumName(row.type), WriteList(row.keys), WriteList(row.alternativeTag), row.useInMediation);
    }
    return text;
}

REGISTER_ENUM(QXProviderPriority, on_start, on_idle, on_demand, never);
REGISTER_ENUM(QXProviderType, utility, ad, mix);

}  // namespace sdk
