#pragma once
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Routine.h"
#include "Engine/Tweening/Tween.h"
#include "Tarn/Gameplay/PoolMember.h"
#include "Tarn/Gameplay/PoolType.h"  // PoolMember.h reads the type inline

namespace Tarn::Gameplay {
class FlyingUISpawnSettings;
}

namespace Tarn {

class FlyingUIIcon;

// A pooled coin icon of a single flight. It tracks its flight and, on arrival, punches the icon
// and pays the coin's money. A coin handed out again while still flying (the pool is too small
// for the flights in the air) ends the old flight at once, paying it.
class FlyingUIPoolMember : public PoolMember {
public:
    void OnStartMove(Engine::Tweening::Tween scale, Engine::Tweening::Tween move, float duration,
                     FlyingUIIcon* coinIcon, Tarn::Gameplay::FlyingUISpawnSettings* settings);

    bool IsMoving() const { return _isMoving; }

private:
    Engine::Routine Cycle(Engine::Tweening::Tween scale, Engine::Tweening::Tween move, float duration,
                          Engine::Ptr<FlyingUIIcon> coinIcon, Engine::Ptr<Tarn::Gameplay::FlyingUISpawnSettings> settings);
    static void ArrivalCredit(const Tarn::Gameplay::FlyingUISpawnSettings* settings);

    bool _isMoving = false;
    Engine::RoutineHandle _cycle;
    Engine::Tweening::Tween _scale;
    Engine::Tweening::Tween _move;
};

}  // namespace Tarn
