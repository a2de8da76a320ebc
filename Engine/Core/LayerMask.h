#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// 32 layers. Layer 2 ("Ignore Raycast") is the reserved layer that the default query mask leaves out.
struct LayerMask {
    uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t b) : bits(b) {}
    static constexpr LayerMask Layer(int layer) { return LayerMask(layer >= 0 && layer < 32 ? 1u << layer : 0u); }
    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr int kNoQueriesLayer = 2;
    // Every layer but the reserved "no queries" one.
    static constexpr LayerMask DefaultQuery() { return LayerMask(~(1u << kNoQueriesLayer)); }
    // The mask of the named layers; unknown names are skipped.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits | o.bits); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(bits & o.bits); }
    constexpr LayerMask operator~() const { return LayerMask(~bits); }
    constexpr bool operator==(const LayerMask&) const = default;
};

// The names of the 32 layers. Unnamed layers have an empty name.
namespace Layers {
const std::string& Name(int layer);
void SetName(int layer, std::string name);
// -1 when no layer has that name.
int FromName(std::string_view name);
}  // namespace Layers

}  // namespace Engine
