#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Keeps active the one direct child that the fraction `factor` selects: index
// floor(factor x count) clamped to [0, count - 1], so 0 selects the first child and 1 and above
// the last. The children are taken on the first frame; without children it does nothing.
class FactorObjectSwitcher : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<FactorObjectSwitcher>& t);

    float factor = 0;
    std::vector<Engine::Ptr<Engine::Transform>> _children;

    // The child index for a factor over `count` children (count > 0). The clamp is done on the
    // float, so infinities select an end and NaN the first child.
    static int IndexOf(float factor, int count);

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace Tarn
