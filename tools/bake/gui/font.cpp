// X.font.json: takes a font of the system into the game's data, and for an icon font the names of its icons.

#include <sstream>

#include "tools/bake/core/generator.h"

namespace tools {
namespace {

/// Reads the lines `"name": e951,` of an icon font's style sheet, and gives lines `name e951`.
std::string ListIcons(const std::string& styleSheet) {
    std::string list;
    std::istringstream lines(styleSheet);
    for (std::string line; std::getline(lines, line);) {
        const size_t open = line.find('"');
        const size_t close = line.find("\": ");
        const size_t comma = line.rfind(',');
        if (close == std::string::npos || comma == std::string::npos || open >= close) continue;
        list += line.substr(open + 1, close - open - 1) + line.substr(close + 2, comma - close - 2) + '\n';
    }
    return list;
}

void BakeFont(Job& job) {
    const Recipe& root = job.Root();
    root.Allow({"file", "iconNames"});
    job.Write(job.Name() + ".font", job.Read(root["file"].Text()));
    if (const Recipe names = root["iconNames"]) {
        const std::string list = ListIcons(job.Read(names.Text()));
        if (list.empty()) names.Refuse("this file names no icons");
        job.Write(job.Name() + ".names", list);
    }
}

const Generator kFont("font", &BakeFont);

}  // namespace
}  // namespace tools
