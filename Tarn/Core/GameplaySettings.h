#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vec2.h"
#include "Tarn/Core/SingletonData.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn::Gameplay {

// Tuning of play, loaded once from the resource "GameplaySettings".
class GameplaySettings : public Tarn::Utilities::SingletonData<GameplaySettings> {
public:
    static void Reflect(Engine::TypeBuilder<GameplaySettings>& t);

    std::vector<Engine::Ptr<Engine::SceneObject>> levels;  // level templates, in play order
    Engine::Vec2 botMoveStartDelay{1, 2};                  // seconds: minimum, maximum
    Engine::Color grayDeathColor{0, 0, 0, 0};
    float grayDeathDuration = 0;
    float grayCorpseLifetime = 0;
};

}  // namespace Tarn::Gameplay
