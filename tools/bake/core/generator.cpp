#include "tools/bake/core/generator.h"

#include <map>

namespace tools {
namespace {

std::map<std::string, const Generator*, std::less<>>& Registry() {
    static std::map<std::string, const Generator*, std::less<>> generators;
    return generators;
}

/// The compiler may have been given the file by an absolute path, or by one relative to the build folder.
std::string RelativeToRepository(std::string_view file) {
    const size_t start = file.rfind("tools/bake/");
    return std::string(start == file.npos ? file : file.substr(start));
}

}  // namespace

Generator::Generator(std::string kind, void (*bake)(Job&), Threading threading, std::source_location where)
    : kind(std::move(kind)), bake(bake), threading(threading), sourceFile(RelativeToRepository(where.file_name())) {
    if (!Registry().emplace(this->kind, this).second) Fail("two generators bake \"{}\" recipes", this->kind);
}

const Generator* Generator::Find(std::string_view kind) {
    const auto found = Registry().find(kind);
    return found == Registry().end() ? nullptr : found->second;
}

}  // namespace tools
