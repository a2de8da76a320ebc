#pragma once
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::UI {

// Writes _preText followed by a computed text into a label (a UI or a world-space text): once on
// the first frame, then every UpdateRate seconds of game time from StartRate on when the rate is
// above 0, or every frame when it is below 0.
class LabelBase : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<LabelBase>& t);

    // A UiText or a WorldText.
    Engine::Ptr<Engine::Component> _label;
    std::string _preText;

    void Redraw();

    void OnFirstFrame() override;
    void OnFrame() override;

protected:
    virtual float UpdateRate() const { return -1; }
    virtual float StartRate() const { return 0; }
    virtual std::string GetText() = 0;
};

}  // namespace Tarn::UI
