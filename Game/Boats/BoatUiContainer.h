#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Color.h"

namespace Engine {
class SceneObject;
class UiImage;
class UiText;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace HaldenScripts {
class Linker;
}

// One button of the launch strip: which saved army the next launch takes, and whether its boat
// is selected, already out or unavailable.
class BoatUiContainer : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BoatUiContainer>& t);

    Engine::Ptr<Engine::UiImage> mainImage;
    int32_t id = 0;
    bool spawned = false;
    bool locked = false;
    bool clicked = false;
    std::vector<std::string> boatInfo;  // sprite names: 0 plain, 1 available or selected
    // The locked look: the image's colour, the caption (its text becomes "Level N" for a boat
    // that opens at a later level, or lockedEmptyText for an open boat with nothing to send),
    // its colour, and an optional lock icon switched on with it.
    Engine::Color lockedColor{0, 0, 0, 1};
    Engine::Ptr<Engine::UiText> label;
    Engine::Color lockedLabelColor{1, 1, 1, 1};
    std::string lockedEmptyText = "Empty";
    Engine::Ptr<Engine::SceneObject> lockIcon;

    void ClickedUi();
    void SetActiveUi();
    void SetLockedUi();
    // Locked until level `opensAtLevel` (0: open, but nothing to send).
    void SetLockedUi(int32_t opensAtLevel);
    void SpawnedUi();
    void ChangeMainContainer();

    void OnCreated() override;
    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    void ShowSprite(size_t index);

    Engine::Ptr<HaldenScripts::Linker> _linker;
};
