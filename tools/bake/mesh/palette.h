#pragma once

#include "platform/math/color.h"
#include "tools/bake/core/job.h"

namespace tools {

/// The colours of the world, by the names in content/_Palette.json. Models use no others, so all things go together.
class Palette {
public:
    explicit Palette(Job& job);

    /// For names in code.
    Color operator[](std::string_view name) const;
    /// For names in recipes.
    Color Read(const Recipe& name) const;
    Color Read(const Recipe& name, std::string_view fallback) const { return name ? Read(name) : (*this)[fallback]; }

private:
    OrderedMap<std::string, Color> colors_;
};

}  // namespace tools
