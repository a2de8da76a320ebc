#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

class Enemy;

// The scene's registry of enemies: every active Enemy of the loaded scenes, rebuilt on creation,
// on enable, on the first frame and every frame.
class UnitHasher : public Tarn::Core::GameStateMachineUser {
public:
    static void Reflect(Engine::TypeBuilder<UnitHasher>& t);

    const std::vector<Engine::Ptr<Enemy>>& Enemies() const { return _enemies; }
    void Cache();

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::vector<Engine::Ptr<Enemy>> _enemies;
};

}  // namespace Tarn
