#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class UiImage;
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

    void ClickedUi();
    void SetActiveUi();
    void SetLockedUi();
    void SpawnedUi();
    void ChangeMainContainer();

    void OnCreated() override;
    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    void ShowSprite(size_t index);

    Engine::Ptr<HaldenScripts::Linker> _linker;
};
