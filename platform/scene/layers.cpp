/*
 * Keeps the run's table of layer names and turns authored names into layer numbers and bit masks.
 * Masks read from JSON resolve their names through Layers::Require, so a misspelt layer is a fault
 * and not an empty mask.
 */
#include "platform/scene/layers.h"

#include <algorithm>

#include "platform/core/json.h"
#include "platform/core/run_local.h"
#include "platform/reflect/register.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

struct LayerNames {
    LayerNames() {
        const auto file = Resources::LoadJson("Settings/Layers");
        // Without the resource only layer 0 has a name.
        if (!file) return;
        for (const auto& [name, layer] : file->AsObject()) At(names, layer.AsInt()) = name;
    }

    std::array<std::string, kLayerCount> names{"Default"};
};

RunLocal<LayerNames> layers;

bool ReadMask(LayerMask& mask, const Json& json) {
    if (json.IsText()) {
        mask = json.AsText() == "Everything" ? LayerMask::Everything() : LayerMask::Named({json.AsText()});
    } else if (const Json* except = json.Find("except")) {
        // The exception may take any form that a mask can. If it covers only layer 0, its bits are
        // 1 and the result is 0xFFFFFFFE.
        if (!ReadMask(mask, *except)) return false;
        mask = ~mask;
    } else if (json.IsArray()) {
        mask = {};
        for (const Json& name : json.AsArray()) mask = mask | LayerMask::Named({name.AsText()});
    } else {
        return false;
    }
    return true;
}

}  // namespace

int Layers::Find(std::string_view name) {
    const auto found = std::ranges::find(layers->names, name);
    // Unnamed layers hold empty strings, so an empty name would otherwise find the first of them.
    return name.empty() || found == layers->names.end() ? -1 : static_cast<int>(found - layers->names.begin());
}

int Layers::Require(std::string_view name) {
    const int layer = Find(name);
    if (layer < 0) Fail("unknown layer '{}'", name);
    return layer;
}

std::string Layers::Name(int layer) { return layer >= 0 && layer < kLayerCount ? layers->names[layer] : std::string(); }

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) mask = mask | Only(Layers::Require(name));
    return mask;
}

REGISTER(LayerMask) { FIELDS(bits).ByValue().ShortForm<ReadMask>(); }

}  // namespace platform
