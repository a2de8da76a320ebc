#include "Tarn/UI/FlyingUIPoolMember.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Wait.h"
#include "Engine/Log/Log.h"
#include "Tarn/UI/FlyingUIIcon.h"
#include "Tarn/UI/FlyingUISpawnSettings.h"
#include "Tarn/UI/FlyingUISpawner.h"

namespace Tarn {

void FlyingUIPoolMember::OnStartMove(Engine::Tweening::Tween scale, Engine::Tweening::Tween move, float duration,
                                     FlyingUIIcon* coinIcon, Tarn::Gameplay::FlyingUISpawnSettings* settings) {
    if (_isMoving) {
        Engine::Log::Warning("You should increase number of ui coins in pool");
        StopRoutine(_cycle);
        _scale.Pause();
        _scale.Kill(false);
        _move.Pause();
        _move.Kill(false);
        _isMoving = false;
        // The interrupted coin never arrives: it pays now, by the settings of the new flight.
        ArrivalCredit(settings);
    }
    _cycle = StartRoutine(Cycle(scale, move, duration, coinIcon, settings));
}

Engine::Routine FlyingUIPoolMember::Cycle(Engine::Tweening::Tween scale, Engine::Tweening::Tween move, float duration,
                                          Engine::Ptr<FlyingUIIcon> coinIcon,
                                          Engine::Ptr<Tarn::Gameplay::FlyingUISpawnSettings> settings) {
    _scale = scale;
    _move = move;
    _isMoving = true;
    // The routine belongs to the coin: it ends with the coin, so `this` is live after the wait.
    co_await Engine::Wait(duration);
    _isMoving = false;
    if (FlyingUIIcon* icon = coinIcon.Get()) icon->Punch();
    ArrivalCredit(settings.Get());
}

void FlyingUIPoolMember::ArrivalCredit(const Tarn::Gameplay::FlyingUISpawnSettings* settings) {
    if (settings && settings->needMoneyChange) FlyingUISpawner::AddMoney(settings->moneyAddPerEach);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FlyingUIPoolMember, Tarn::PoolMember)
