#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Engine/Math/Color.h"
#include "Tarn/UI/UIAnim.h"

namespace Engine {
class UiGraphic;
}

namespace Tarn::UI {

// Tints the target graphics towards `to` (or their original colour plus `to`), colour or alpha
// only, and back to each graphic's own original.
class ColorUIAnim : public UIAnim {
public:
    static void Reflect(Engine::TypeBuilder<ColorUIAnim>& t);

    Engine::Color to{0, 0, 0, 0.7f};
    bool isAlphaOnly = false;
    bool isRelative = false;
    std::vector<Engine::Ptr<Engine::UiGraphic>> targetGraphics;
    // Entry i belongs to targetGraphics[i]; an empty entry keeps a placeholder.
    std::vector<Engine::Color> originalColors;

    void OnCreated() override;

protected:
    void Positive() override;
    void Negative() override;
};

}  // namespace Tarn::UI
