/*
 * Keeps the table of 32 layer names and turns names into indices and masks.
 */
#include "Engine/Core/LayerMask.h"

#include <array>

namespace Engine {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask m;
    // An unknown name gives -1, which Layer() turns into no bits: "Water" plus an unknown name
    // yields 1 << 4 = 16.
    for (auto n : names) m = m | Layer(Layers::FromName(n));
    return m;
}

namespace Layers {
const std::string& Name(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < 32 ? Names()[layer] : empty;
}
void SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}
int FromName(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first unnamed
    // one.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[i] == name) return i;
    return -1;
}
}  // namespace Layers
}  // namespace Engine
