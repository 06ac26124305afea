/*
 * Stores bake records as lines of text: a `source` line opens a record, and the `input` and
 * `output` lines after it belong to it. Loading and saving must agree on the words and their
 * order.
 */
#include "tools/bake/core/manifest.h"

#include <iomanip>
#include <sstream>

#include "platform/core/fault.h"
#include "platform/core/files.h"

namespace tools {

Manifest LoadManifest(const std::filesystem::path& file) {
    Manifest manifest;
    std::istringstream text(platform::ReadFile(file).value_or(""));
    // Null until the first `source` line, so an earlier `input` or `output` ends in the last
    // branch. Map nodes do not move, so the pointer survives later insertions.
    BakeRecord* record = nullptr;
    for (std::string word, name; text >> word >> std::quoted(name);) {
        if (word == "source") {
            record = &manifest[name];
            text >> record->code;
        } else if (record && word == "input") {
            text >> record->inputs[name];
        } else if (record && word == "output") {
            record->outputs.push_back(name);
        } else {
            // One unknown word also drops the records read so far.
            return {};
        }
    }
    return manifest;
}

void SaveManifest(const std::filesystem::path& file, const Manifest& manifest) {
    std::ostringstream text;
    for (const auto& [source, record] : manifest) {
        text << "source " << std::quoted(source) << ' ' << record.code << '\n';
        for (const auto& [name, print] : record.inputs) text << "  input " << std::quoted(name) << ' ' << print << '\n';
        for (const std::string& name : record.outputs) text << "  output " << std::quoted(name) << '\n';
    }
    if (const auto saved = platform::WriteFileAtomically(file, text.str()); !saved) platform::Fail("{}", saved.error);
}

}  // namespace tools
