#pragma once
#include "Tarn/UI/UIAnim.h"

namespace Tarn::UI {

// Scales its own object uniformly to `to` and back to `from`; when relative, both are added to
// the scale at the start of each tween.
class SizeUIAnim : public UIAnim {
public:
    static void Reflect(Engine::TypeBuilder<SizeUIAnim>& t);

protected:
    float from = 1;

public:
    float to = 0.9f;
    bool _isRelative = false;

protected:
    void Positive() override;
    void Negative() override;

private:
    void ScaleTo(float scale);
};

}  // namespace Tarn::UI
