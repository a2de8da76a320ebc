/*
 * Flies pooled coins to the HUD icon and credits money for counted spawns. SpawnBunch scatters
 * coins, sends them to the icon and reports through onComplete without paying anything itself.
 * Spawn launches single flights through Fly, which hands the tweens to the coin's pool member to
 * finish. A counted Spawn also queues one delayed credit, paid by its timer or when scene loading
 * starts, whichever comes first. OnCreated has to run before any flight, since it finds the icon
 * and the camera.
 */
#include "Tarn/UI/FlyingUISpawner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Wait.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Tarn/Animations/PunchAnimation.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/CoreSettings.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Gameplay/PoolHub.h"
#include "Tarn/Gameplay/PoolType.h"
#include "Tarn/UI/BunchFlyingUIData.h"
#include "Tarn/UI/FlyingUIIcon.h"
#include "Tarn/UI/FlyingUIPoolMember.h"
#include "Tarn/UI/FlyingUISpawnSettings.h"
#include "Tarn/Utilities/GameplaySugar.h"
#include "Tarn/Utilities/TarnHaptic.h"
#include "Tarn/Utilities/TarnSound.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn {

using Engine::Tweening::Ease;
using Engine::Tweening::Tween;
using Tarn::Gameplay::FlyingUISpawnSettings;
using Tarn::Utilities::CommonGameplayFacade;
using Tarn::Utilities::TarnMath;

namespace {

// The finish screen's coins need the bunch data; without it the claim's coins never fly.
const bool bunchDataRule = [] {
    Engine::ContentLoader::RegisterRule("core settings", [](std::vector<std::string>& problems) {
        std::error_code ec;
        // Content without a CoreSettings.json passes the rule. The error_code overload makes a
        // failed lookup count as absent instead of throwing.
        if (!std::filesystem::exists(std::filesystem::path(Engine::Assets::ContentFolder()) / "Resources" / "CoreSettings.json", ec))
            return;
        const Tarn::Utils::CoreSettings* core = Engine::Assets::Load<Tarn::Utils::CoreSettings>("CoreSettings");
        if (core && !core->defaultBunchData)
            problems.emplace_back("CoreSettings: defaultBunchData is not set, so the coin bunch of the finish screen cannot play");
    });
    // The value only gives the static something to hold; initialising it is what registers the
    // rule.
    return true;
}();

}  // namespace

// What a bunch coin reads of the bunch data, copied when the bunch starts.
struct FlyingUISpawner::BunchRanges {
    Engine::Vec2 sizeUpAmplitude;
    Engine::Vec2 sizeUpDuration;
    Engine::Vec2 sizeUpScale;
    Engine::Vec2 afterMoveDuration;
    Engine::Vec2 afterMoveScale;
    int32_t hapticAmplitude = 0;
    int32_t hapticDuration = 0;
};

void FlyingUISpawner::Reflect(Engine::TypeBuilder<FlyingUISpawner>& t) {
    t.Field("_defaultSpawnSettings", &FlyingUISpawner::_defaultSpawnSettings, "settings of a flight that names none; also the source of the coin pool");
}

// Finding nothing is not an error here. The flights check these handles when they need them and
// throw then.
void FlyingUISpawner::OnCreated() {
    _camera = Find<Engine::Camera>();
    _coinIcon = Find<FlyingUIIcon>();
    _coinIconPunch = _coinIcon ? _coinIcon->Get<PunchAnimation>() : nullptr;
}

// ---- the bunch ----

Engine::Task FlyingUISpawner::SpawnBunch(Engine::Vec3 screenPoint, std::function<void()> onComplete) {
    // The spawner may be destroyed during the wait below, so liveness is tested through this
    // handle and not through `this`.
    const Engine::Ptr<FlyingUISpawner> self(this);
    const Tarn::Utils::CoreSettings* core = CommonGameplayFacade::_coreData();
    const Tarn::UI::BunchFlyingUIData* data = core ? core->defaultBunchData.Get() : nullptr;
    if (!data) throw Engine::InvalidOperationError("The core settings have no defaultBunchData for the coin bunch");

    // Passed by value to each coin, so every coin's coroutine keeps its own copy across its waits.
    const BunchRanges ranges{data->sizeUpAmplitude, data->sizeUpDuration, data->sizeUpScale,
                             data->afterMoveDuration, data->afterMoveScale, data->hapticAmplitude,
                             data->hapticDuration};
    const int32_t n = TarnMath::RandomInt(data->count);
    TarnHaptic::Haptic(data->hapticDuration, data->hapticAmplitude);
    // Radians on purpose: steps of 180 / n radians scatter the coins all around the point.
    const float step = n > 0 ? float(180 / n) : 0.0f;
    // For n = 10 the step is 18, giving angles 0, 18, 36 and so on; 18 radians points to about 311
    // degrees. The tasks are not awaited, so the coins fly side by side.
    for (int32_t i = 0; i < n; ++i) FlyBunchCoin(self, screenPoint, step * float(i), ranges);

    // Timed by the longest flight the ranges allow, not by the coins themselves.
    const float longest = std::max(ranges.sizeUpDuration.x, ranges.sizeUpDuration.y) +
                          std::max(ranges.afterMoveDuration.x, ranges.afterMoveDuration.y);
    // Upper bounds of 0.3 and 0.6 s give a wait of 0.9 s. Taking the larger component keeps this
    // right for a range written in reverse.
    co_await Engine::Delay(longest);
    // If the spawner is gone by now, onComplete is not called.
    if (!self) co_return;
    if (onComplete) onComplete();
}

// Runs one coin through burst, flight and landing. Each wait is as long as the tweens started just
// before it, and both the spawner and the coin are checked again after it, since either can
// disappear meanwhile.
Engine::Task FlyingUISpawner::FlyBunchCoin(Engine::Ptr<FlyingUISpawner> self, Engine::Vec3 screenPoint, float angle,
                                           BunchRanges ranges) {
    self->CoinIcon();  // before the coin leaves its pool, so a coin that cannot fly strands nothing
    const Engine::Ptr<Engine::Transform> coin(&self->TakeCoin(screenPoint).transform());
    const Engine::Vec3 direction{std::cos(angle), std::sin(angle), 0};

    const float distance = TarnMath::RandomFloat(ranges.sizeUpAmplitude);
    const float burst = TarnMath::RandomFloat(ranges.sizeUpDuration);
    Engine::Tweening::Scale(*coin, TarnMath::RandomFloat(ranges.sizeUpScale), burst).SetEase(Ease::InOutSine);
    // Relative, so the vector is an offset from the spawn point: angle 0 and distance 100 move the
    // coin 100 units along x.
    Engine::Tweening::Move(*coin, direction * distance, burst).SetRelative().SetEase(Ease::InOutSine);
    co_await Engine::Delay(burst);
    if (!self || !coin) co_return;

    const float flight = TarnMath::RandomFloat(ranges.afterMoveDuration);
    // Read after the burst, so the coin heads for where the icon is now. CoinIcon throws if the
    // icon has gone in the meantime.
    const Engine::Vec3 icon = self->CoinIcon().transform().position();
    Engine::Tweening::Scale(*coin, TarnMath::RandomFloat(ranges.afterMoveScale), flight).SetEase(Ease::InOutSine);
    // Only x and y come from the icon; the coin keeps its own depth.
    Engine::Tweening::Move(*coin, {icon.x, icon.y, coin->position().z}, flight).SetEase(Ease::InOutSine);
    co_await Engine::Delay(flight);
    if (!self || !coin) co_return;

    // Needed only at landing. A throw here ends this coin's task, while the bunch's completion
    // runs on its own timer.
    PunchAnimation* punch = self->_coinIconPunch.Get();
    if (!punch) throw Engine::InvalidOperationError("The coin icon has no PunchAnimation to restart");
    punch->Restart();
    TarnHaptic::Haptic(ranges.hapticDuration, ranges.hapticAmplitude);
    TarnSound::Play("CoinPickup");
}

// ---- single flights ----

void FlyingUISpawner::Spawn(Engine::Vec3 from, int32_t count, bool isPositionUI, FlyingUISpawnSettings* settings) {
    // A negative credit would silently take money away.
    if (count <= 0) return;
    float delay = 0;
    const bool flown = Engine::Guarded("FlyingUISpawner.Spawn", [&] {
        const Tarn::Utils::CoreSettings* core = CommonGameplayFacade::_coreData();
        if (!core) throw Engine::InvalidOperationError("There are no core settings for the flying coins");
        // Read before the first flight, so missing core settings stop the spawn with no coin
        // launched.
        delay = core->flyingUISettings.updateMoneyDbDelay;
        for (int32_t i = 0; i < count; ++i) Fly(from, isPositionUI, settings);
    });
    // One credit covers the whole spawn: a count of 5 queues a single payment of 5. Settings with
    // needMoneyChange make the arriving coins pay as well, separately from this credit.
    if (flown) ScheduleCredit(count, delay);
}

// Queues no credit. Money comes from this flight only if its settings have needMoneyChange, and
// then through the pool member.
void FlyingUISpawner::Spawn(Engine::Vec3 from, bool isPositionUI, FlyingUISpawnSettings* settings) {
    Engine::Guarded("FlyingUISpawner.Spawn", [&] { Fly(from, isPositionUI, settings); });
}

void FlyingUISpawner::Fly(Engine::Vec3 from, bool isPositionUI, FlyingUISpawnSettings* settings) {
    if (!settings) settings = _defaultSpawnSettings.Get();
    if (!settings) throw Engine::InvalidOperationError("FlyingUISpawner on " + sceneObject().name() + " has no spawn settings");
    const Tarn::Utils::CoreSettings* core = CommonGameplayFacade::_coreData();
    if (!core) throw Engine::InvalidOperationError("There are no core settings for the flying coins");
    const Tarn::Utils::FlyingUISettings& look = core->flyingUISettings;
    // Checked before a coin leaves its pool, so a flight that cannot start strands no coin.
    FlyingUIIcon& icon = CoinIcon();
    Engine::Camera* camera = _camera.Get();
    if (!isPositionUI && !camera)
        throw Engine::InvalidOperationError("FlyingUISpawner on " + sceneObject().name() +
                                            " has no camera to put a world point on the screen");

    // The origin is a temporary position; the real start is set below, before the tweens are
    // created.
    Engine::SceneObject& coin = TakeCoin(Engine::Vec3{});
    auto* member = coin.Get<FlyingUIPoolMember>();
    if (!member) throw Engine::InvalidOperationError("The coin " + coin.name() + " has no FlyingUIPoolMember");

    // The coins move in screen space, so a world point has to be converted before the offsets are
    // added.
    if (!isPositionUI) from = camera->WorldToScreen(from);
    // Size and sign are drawn separately for each axis. An amplitude of 20 to 50 therefore puts
    // the start 20 to 50 units to either side and leaves the middle free.
    const float r1 = TarnMath::RandomFloat(settings->amplitude);
    const float sign1 = float(TarnMath::RandomSign());
    const float r2 = TarnMath::RandomFloat(settings->amplitude);
    const float sign2 = float(TarnMath::RandomSign());
    const Engine::Vec3 start{from.x + settings->swift.x + r1 * sign1, from.y + settings->swift.y + r2 * sign2,
                             from.z + settings->swift.z};

    Engine::Transform& t = coin.transform();
    t.SetPosition(start);
    t.SetLocalScale({look.startScale, look.startScale, look.startScale});
    const float duration = look.animationsDuration;
    Tween scale = Engine::Tweening::Scale(t, look.endScale, duration).SetEase(look.animationEase);
    // Rain moves the coin by a random height from its start and leaves x alone. The icon is still
    // passed to the member, which punches it when the duration ends.
    Tween move = settings->isRainAnimation
                     ? Engine::Tweening::Move(t, {0, TarnMath::RandomFloat(look.rainAmplitude), 0}, duration).SetRelative()
                     : Engine::Tweening::Move(t, icon.transform().position(), duration);
    move.SetEase(look.animationEase);
    // The member receives both tweens so that it can kill them if the pool hands this coin out
    // again in mid-flight.
    member->OnStartMove(scale, move, duration, &icon, settings);
}

// Each missing piece throws, so callers can use the returned reference without a check.
Engine::SceneObject& FlyingUISpawner::TakeCoin(Engine::Vec3 position) const {
    const FlyingUISpawnSettings* defaults = _defaultSpawnSettings.Get();
    if (!defaults || !defaults->templateObject)
        throw Engine::InvalidOperationError("FlyingUISpawner on " + sceneObject().name() + " has no coin pool type");
    PoolHub* hub = CommonGameplayFacade::_poolHub();
    if (!hub) throw Engine::InvalidOperationError("There is no PoolHub in the scene for the flying coins");
    return hub->Spawn(defaults->templateObject.Get(), position);
}

// Resolves the handle on each call, because the icon found at creation may have been destroyed
// since.
FlyingUIIcon& FlyingUISpawner::CoinIcon() const {
    FlyingUIIcon* icon = _coinIcon.Get();
    if (!icon) throw Engine::InvalidOperationError("FlyingUISpawner on " + sceneObject().name() + " has no FlyingUIIcon to fly to");
    return *icon;
}

// ---- money ----

void FlyingUISpawner::AddMoney(int32_t amount) {
    Tarn::Databases::GameProgressionDatabase* db = CommonGameplayFacade::_db();
    // Without a database the amount is logged and dropped. A credit that came through Pay is
    // already marked paid by then and is not tried again.
    if (!db) {
        Engine::Log::Warning("Flying coins: there is no progression database to credit " + std::to_string(amount) + " to");
        return;
    }
    db->Money.SetValue(Tarn::Databases::GameProgressionDatabase::AddCoins(db->Money.Value(), amount));
}

int FlyingUISpawner::PendingCredits() const {
    // The list can still hold paid credits, so its size would be too high: three entries with one
    // paid count as 2.
    return int(std::count_if(_pendingCredits.begin(), _pendingCredits.end(),
                             [](const std::shared_ptr<PendingCredit>& c) { return !c->paid; }));
}

void FlyingUISpawner::ScheduleCredit(int32_t amount, float delay) {
    // A timer marks its credit paid but does not remove it, so finished entries are cleared out
    // here before a new one is added.
    std::erase_if(_pendingCredits, [](const std::shared_ptr<PendingCredit>& c) { return c->paid; });
    auto credit = std::make_shared<PendingCredit>();
    credit->amount = amount;
    // Leaving has begun: a timer would die with the scene's tweens.
    if (WatchSceneExit()) {
        Pay(*credit);
        return;
    }
    // Not tied to this spawner: the money is due even if the spawner goes first.
    credit->timer = Utilities::GameplaySugar::AfterCall(delay, [credit] { Pay(*credit); });
    // The list and the timer's callback share the credit. Whichever pays first sets its paid flag,
    // and the other then finds nothing to do.
    _pendingCredits.push_back(std::move(credit));
}

// Returns true once scene loading has begun, and otherwise makes sure that PayPendingCredits will
// run when it does. Without a state machine it returns false, and the credit relies on its timer
// alone.
bool FlyingUISpawner::WatchSceneExit() {
    Tarn::Core::GameStateMachine* machine = CommonGameplayFacade::_stateMachine();
    if (!machine) return false;
    if (machine->Was<Tarn::Core::SceneLoading>()) return true;
    // Subscribes once per machine. Without this check every counted spawn would add another
    // handler.
    if (_watchedMachine.Get() != machine) {
        _watchedMachine = machine;
        machine->On<Tarn::Core::SceneLoading>([this] { PayPendingCredits(); }, &sceneObject(), this);
    }
    return false;
}

void FlyingUISpawner::PayPendingCredits() {
    // Moved out first: paying raises Money.Changed, whose handlers may spawn again.
    std::vector<std::shared_ptr<PendingCredit>> credits = std::move(_pendingCredits);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before handlers
    // can add new credits to it.
    _pendingCredits.clear();
    for (const auto& credit : credits) {
        // Stops the delayed call, which is no longer needed once the credit is paid here.
        credit->timer.Kill(false);
        Pay(*credit);
    }
}

void FlyingUISpawner::Pay(PendingCredit& credit) {
    if (credit.paid) return;
    // Set before the money is added, so a handler that reaches this credit again during the
    // payment cannot pay it twice.
    credit.paid = true;
    AddMoney(credit.amount);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FlyingUISpawner, Tarn::Utilities::SmartScript)
