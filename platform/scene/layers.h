#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kLayerCount = 32;

/// The names of the layers, from the resource Settings/Layers. Layer 0 is "Default".
class Layers {
public:
    /// A layer's number; -1 when there is no such layer.
    static int Find(std::string_view name);
    /// A layer's number; an unknown name is a fault.
    static int Require(std::string_view name);
    /// Empty for a layer that has none.
    static std::string Name(int layer);
};

/// A set of layers. Authored as a list of names, "Everything", or {"except": [names]}.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {~0u}; }
    static constexpr LayerMask Only(int layer) { return {layer >= 0 && layer < kLayerCount ? 1u << layer : 0u}; }
    static LayerMask Named(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits & Only(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace platform
