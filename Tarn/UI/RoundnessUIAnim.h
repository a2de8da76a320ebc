#pragma once
#include <array>
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Tarn/UI/UIAnim.h"

namespace Engine {
class UiRoundedImage;
}

namespace Tarn::UI {

// Rounds the corners of the target images to `to` and back to the first original radius,
// all four corners of each image alike.
class RoundnessUIAnim : public UIAnim {
public:
    static void Reflect(Engine::TypeBuilder<RoundnessUIAnim>& t);

    float to = 12;
    std::vector<Engine::Ptr<Engine::UiRoundedImage>> targets;
    // The four radii of the first target at creation.
    std::array<float, 4> originalRadius{0, 0, 0, 0};

    // Fails without a target to take the original radii from.
    void OnCreated() override;

protected:
    void Positive() override;
    void Negative() override;

private:
    void Animate(float end);
};

}  // namespace Tarn::UI
