#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Engine/Core/Task.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Tween.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
class Camera;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Tarn::Core {
class GameStateMachine;
}
namespace Tarn::Gameplay {
class FlyingUISpawnSettings;
}
namespace Tarn::UI {
class BunchFlyingUIData;
}

namespace Tarn {

class FlyingUIIcon;
class PunchAnimation;

// The scene service that flies coin icons into the HUD's coin icon. The bunch is a burst of
// coins around a screen point, purely visual; single flights start near a world or screen point
// and pay money: `count` after the core settings' updateMoneyDbDelay of real time, and, when the
// settings say so, moneyAddPerEach per arriving coin.
//
// Bunch and flights may outlive their scene: they stop quietly once their coin or this spawner
// is gone. Money still waiting for its delay is paid at once when the scene is being left
// (SceneLoading), since leaving kills the timers.
class FlyingUISpawner : public Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<FlyingUISpawner>& t);

    void OnCreated() override;

    // Fire and forget. onComplete (may be empty) runs when the longest possible flight of the
    // bunch is over, in game time. Without the core settings' defaultBunchData the task fails
    // (an unobserved task error) and onComplete does not run.
    Engine::Task SpawnBunch(Engine::Vec3 screenPoint, std::function<void()> onComplete = nullptr);
    // `count` single flights, then a credit of `count`. A failing flight is logged and ends the
    // call: no later flight and no credit. A count of 0 or less does nothing.
    void Spawn(Engine::Vec3 from, int32_t count, bool isPositionUI,
               Tarn::Gameplay::FlyingUISpawnSettings* settings = nullptr);
    // One single flight (no delayed credit); a failure is logged.
    void Spawn(Engine::Vec3 from, bool isPositionUI, Tarn::Gameplay::FlyingUISpawnSettings* settings = nullptr);

    // Adds to the money of the scene's progression database (a warning when there is none).
    static void AddMoney(int32_t amount);
    // Credits of Spawn still waiting for their delay.
    int PendingCredits() const;

    Engine::Ptr<Tarn::Gameplay::FlyingUISpawnSettings> _defaultSpawnSettings;  // authored
    // Found on creation; each may be missing.
    Engine::Ptr<Engine::Camera> _camera;
    Engine::Ptr<FlyingUIIcon> _coinIcon;
    Engine::Ptr<PunchAnimation> _coinIconPunch;

private:
    struct PendingCredit {
        int32_t amount = 0;
        bool paid = false;
        Engine::Tweening::Tween timer;
    };
    struct BunchRanges;

    // One single flight; throws what makes it fail.
    void Fly(Engine::Vec3 from, bool isPositionUI, Tarn::Gameplay::FlyingUISpawnSettings* settings);
    static Engine::Task FlyBunchCoin(Engine::Ptr<FlyingUISpawner> self, Engine::Vec3 screenPoint, float angle,
                                     BunchRanges ranges);
    Engine::SceneObject& TakeCoin(Engine::Vec3 position) const;
    FlyingUIIcon& CoinIcon() const;

    void ScheduleCredit(int32_t amount, float delay);
    // Watches the state machine for the departure; true when the scene is being left already.
    bool WatchSceneExit();
    void PayPendingCredits();
    static void Pay(PendingCredit& credit);

    std::vector<std::shared_ptr<PendingCredit>> _pendingCredits;
    Engine::Ptr<Tarn::Core::GameStateMachine> _watchedMachine;
};

}  // namespace Tarn
