/*
 * Reads every named colour when built, refusing any that isn't a hex colour. Both lookups check
 * that the name exists before fetching it: a missing name from code fails outright, one from a
 * recipe is refused there.
 */
#include "tools/bake/mesh/palette.h"

namespace tools {

Palette::Palette(Job& job) {
    for (const auto& [name, value] : job.ReadRecipe("_Palette.json").Members()) {
        const std::optional<Color> color = Color::FromHex(value.Text());
        if (!color) value.Refuse("expected a colour as #rrggbb");
        colors_.Set(name, *color);
    }
}

Color Palette::operator[](std::string_view name) const {
    if (!colors_.contains(name)) Fail("the palette lacks \"{}\"", name);
    return colors_.At(name);
}

Color Palette::Read(const Recipe& name) const {
    if (!colors_.contains(name.Text())) name.Refuse(fmt::format("the palette has no \"{}\"", name.Text()));
    return colors_.At(name.Text());
}

}  // namespace tools
