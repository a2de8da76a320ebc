/*
 * Plays the game through scripted pointer input and keeps one result row per level attempt.
 * BeforeFrame runs ahead of each tick and, once the input script is idle, lets State::Decide take
 * one step: notice a new level or an outcome, settle the last action against the scene, then act
 * for the current phase. A level normally goes through Merge, Launch, Watch and Finish, and its
 * row stays open until the next level's controller appears. RunHeadless drives this loop with a
 * fixed step and measures the real time of the frames.
 */
#include "App/Tools/AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "Engine/Core/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Math/Plane.h"
#include "Engine/Math/Ray.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiButton.h"
#include "Engine/UI/UiRect.h"
#include "Game/Boats/Boat.h"
#include "Game/Board/BoatMergeHub.h"
#include "Game/Boats/BoatSpawner.h"
#include "Game/Boats/BoatUiContainer.h"
#include "Game/Units/BotData.h"
#include "Game/Combat/BotFightHub.h"
#include "Game/Board/BotMergeHub.h"
#include "Game/Units/BotRoot.h"
#include "Game/Match/GameController.h"
#include "Game/Board/MergerHub.h"
#include "Game/Board/Point.h"
#include "Game/Hud/UIManager.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/LevelsSwitcher.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Databases/ProgressSave.h"
#include "Tarn/UI/ClaimRewardOnClick.h"
#include "Tarn/UI/ReloadCurrentLevelOnClick.h"

using Engine::Vec2;
using Engine::Vec3;
using HaldenScripts::GameController;

namespace {

// Merge, Launch and Finish act on the game; Watch only waits for the match to be decided. Decide
// can jump to Finish from whichever phase the level is in, and Done ends the session for good.
enum class Phase { WaitLevel, Merge, Launch, Watch, Finish, Done };

// Game seconds the board needs after the level's first frame: the cells tie themselves to the
// saved units at 0.15 s, the boats refresh at 0.2 s, the purchase buttons at 0.5 s.
constexpr double kBoardSettle = 0.7;
// Also the pause after the click on the fight button.
constexpr double kAfterPurchase = 0.1;
constexpr double kAfterDrag = 0.25;
constexpr double kBetweenLaunches = 0.5;
// Game seconds before a click is taken as lost and tried again; it also delays the first click
// after a match is decided.
constexpr double kClickRetry = 2.0;
constexpr double kMaxWaitForLevel = 60;
// Handed to InputScript::Drag; Decide does not run again until the script is done.
constexpr int kDragFrames = 12;


bool Shown(const Engine::Component* c) { return c && c->sceneObject().IsActiveInTree() && c->enabled(); }

// The screen rectangle of a UI control, or nothing for an object without one.
bool ScreenRectOf(const Engine::SceneObject& o, Engine::Rect& out) {
    auto* rect = o.Get<Engine::UiRect>();
    if (!rect) return false;
    out = rect->ScreenRect();
    // A rectangle without area counts as no control, since its centre would be nothing to click.
    // out has been overwritten by then.
    return out.width > 0 && out.height > 0;
}

bool OnScreen(Vec3 s) {
    // z > 0 means in front of the camera. The one pixel margin keeps presses off the screen edge:
    // on a screen 1080 wide, x may run from 1 to 1079.
    return s.z > 0 && s.x >= 1 && s.y >= 1 && s.x <= float(Engine::Screen::Width()) - 1 &&
           s.y <= float(Engine::Screen::Height()) - 1;
}

// A snapshot of one occupied cell. The raw pointers are meant for the current call only, so the
// list is built anew each time the board is read.
struct Unit {
    BotMergeHub* hub = nullptr;
    Point* cell = nullptr;
    bool melee = true;
    int level = 0;
};

}  // namespace

// The whole session. AutoPlayer owns it through a plain pointer, and its address is also the key
// of the DieBotEvent subscription, so it must not move or be copied while subscribed.
struct AutoPlayer::State {
    Engine::Application& app;
    AutoPlayOptions options;
    Phase phase = Phase::WaitLevel;
    std::vector<AutoPlayRow> rows;
    AutoPlayRow row;
    // True from OpenRow to CloseRow. decided turns true in between, at the win or loss, and from
    // then on deaths are no longer counted.
    bool rowOpen = false;
    bool decided = false;
    bool gaveUp = false;
    std::string failure;
    // Kept apart from failure so that a failed save does not stop the play; it becomes the failure
    // at the end, unless there already is one.
    std::string saveFailure;  // the first "progress could not be saved" of the session

    // The controller of the level being played. A different live controller is how Decide
    // recognises a new or reloaded level.
    Engine::Ptr<GameController> controller;
    double levelStart = 0;
    // Decide takes no new action before this time, but still notices a win, a loss or a timeout.
    double waitUntil = 0;
    // When a controller was last seen, or the session's start before the first one.
    double waitingSince = 0;
    // Far in the past, so that the time since the last click exceeds kClickRetry until a click is
    // made.
    double lastClick = -1e9;
    double sessionStart = 0;
    double sessionEnd = 0;

    // The last action, checked against the scene before the next one.
    enum class Pending { None, Purchase, Merge, Launch } pending = Pending::None;
    bool pendingMelee = true;
    // Counts taken when an action is issued, for Settle to compare with. They include units on
    // locked boats, so both sides are counted alike.
    int unitsBefore = 0;
    int boatsBefore = 0;
    // Failures in a row. At three the player gives up that kind of action for the rest of the
    // level; OpenRow resets both counters.
    int failedPurchases = 0;
    int failedMerges = 0;
    bool fightPressed = false;
    bool boardShown = false;
    Vec2 lastPress{};
    AutoPlayFrameTimes frameTimes;

    State(Engine::Application& a, AutoPlayOptions o) : app(a), options(o) {}

    // Reports a moment to the caller's callback; without one the answer is true. Where the answer
    // is tested, false leaves the step undone and it is asked again on a later frame, so a
    // callback can hold the player back.
    template <class... A>
    bool Tell(const char* what) const { return !options.moment || options.moment(what); }

    // The arguments go straight to fprintf, so strings must be passed as c_str() and 64-bit values
    // cast to match the format.
    template <class... A>
    void Trace(const char* format, A... args) const {
        if (!options.trace) return;
        std::fprintf(stderr, "[autoplay %7.2f] ", Now());
        std::fprintf(stderr, format, args...);
        std::fputc('\n', stderr);
    }

    static double Now() { return Engine::Time::NowPrecise(); }

    static Tarn::Databases::GameProgressionDatabase* Db() { return Tarn::Utilities::CommonGameplayFacade::_db(); }
    // Reads as 0 while there is no database, as Passed does.
    static int64_t Money() { return Db() ? Db()->Money.Value() : 0; }
    static int Passed() { return Db() ? Db()->PassedLevels.Value() : 0; }

    // The level's match controller; the scene is searched only once the known one is gone (a new
    // scene), not on every frame.
    GameController* FindController() const {
        // The known controller must still be shown, not just alive; otherwise the search below may
        // find its successor.
        if (GameController* known = controller.Get(); known && Shown(known)) return known;
        for (auto* gc : app.ActiveScene().FindAllOf<GameController>())
            if (Shown(gc)) return gc;
        return nullptr;
    }

    // ---- reading the board ----

    MergerHub* Hub() const {
        auto hubs = app.ActiveScene().FindAllOf<MergerHub>(true);
        return hubs.empty() ? nullptr : hubs.front();
    }

    // Lists the player's units by walking boats and their cells. With onlyUnlocked it gives the
    // units to merge and to weigh purchases by; without it, the totals that Settle compares.
    std::vector<Unit> BoardUnits(bool onlyUnlocked) const {
        std::vector<Unit> out;
        MergerHub* hub = Hub();
        if (!hub) return out;
        for (auto& boatPtr : hub->boats) {
            BoatMergeHub* boat = boatPtr.Get();
            if (!boat || (onlyUnlocked && boat->locked)) continue;
            for (auto& cellPtr : boat->points) {
                Point* cell = cellPtr.Get();
                // A cell can be marked busy without a usable unit, so busy, the unit and its root
                // are each checked.
                if (!cell || !cell->busy) continue;
                BotMergeHub* unit = cell->botController.Get();
                if (!unit || !unit->botRoot) continue;
                BotRoot* root = unit->botRoot.Get();
                if (root->enemy) continue;
                out.push_back({unit, cell, root->attackType == BotRoot::AttackType::melee, root->level});
            }
        }
        return out;
    }

    bool HasFreeUnlockedCell() const {
        MergerHub* hub = Hub();
        if (!hub) return false;
        for (auto& boatPtr : hub->boats) {
            BoatMergeHub* boat = boatPtr.Get();
            if (!boat || boat->locked) continue;
            for (auto& cellPtr : boat->points)
                if (cellPtr && !cellPtr->busy) return true;
        }
        return false;
    }

    // The highest level of a kind, as an index into its list: five entries give 4. Without data it
    // is 0, which rules out merging units of level 0 and up.
    int TopLevel(bool melee) const {
        GameController* gc = controller.Get();
        if (!gc || !gc->botData) return 0;
        const auto& list = melee ? gc->botData->unitsMelee : gc->botData->unitsRange;
        return int(list.size()) - 1;
    }

    // ---- screen points ----

    static bool ScreenOf(Vec3 world, Vec2& out) {
        Engine::Camera* cam = Engine::Camera::Main();
        if (!cam) return false;
        // A point behind the camera or off the screen fails here and leaves out untouched.
        Vec3 s = cam->WorldToScreen(world);
        if (!OnScreen(s)) return false;
        out = {s.x, s.y};
        return true;
    }

    // Where a press reaches the unit's body: the middle of its pointer collider.
    static Vec3 BodyPoint(const BotMergeHub& unit) {
        // Takes the first collider that is solid or, if it is a trigger, sits on an object tagged
        // Bot; other triggers are passed over.
        for (auto* c : unit.sceneObject().FindAllInChildren<Engine::Collider>())
            if (!c->isTrigger() || c->sceneObject().HasTag("Bot")) return c->bounds().center;
        // No suitable collider: aim half a unit above the object's origin.
        return unit.sceneObject().transform().position() + Vec3{0, 0.5f, 0};
    }

    // Where the pointer must be released so that a unit grabbed at `press` ends over `cell`. A
    // grabbed unit follows the pointer's ray on the plane through it that faces the camera (at a
    // fixed height), so the release point is found on that plane, not on the board.
    static bool DropPoint(const BotMergeHub& unit, Vec2 press, Vec3 cell, Vec2& out) {
        Engine::Camera* cam = Engine::Camera::Main();
        if (!cam) return false;
        const Vec3 at = unit.sceneObject().transform().position();
        const Vec3 f = cam->transform().forward();
        // The height below is divided by f.y, so a camera looking level has no usable answer.
        if (std::fabs(f.y) < 1e-3f) return false;
        const Engine::Plane plane(f, at);
        const Engine::Ray ray = cam->RayFromScreen(press);
        auto distance = plane.Cast(ray);
        if (!distance) return false;
        // The press rarely hits the unit's exact origin. This gap stays the same during the drag,
        // so the pointer has to stop short of the cell by it.
        const Vec3 offset = at - ray.At(*distance);
        Vec3 h{cell.x - offset.x, 0, cell.z - offset.z};
        // Solves the plane equation f · (h - at) = 0 for the height. With f = (0, -0.8, 0.6), at =
        // (0, 1, 0), no offset and a cell at z = 4, h.y is 1 - 2.4 / -0.8 = 4.
        h.y = at.y - (f.x * (h.x - at.x) + f.z * (h.z - at.z)) / f.y;
        return ScreenOf(h, out);
    }

    // Pixels covered by the HUD's controls, which swallow presses.
    bool CoveredByHud(Vec2 p) const {
        // Looks at shown buttons only, by their rectangles; other UI elements are not considered.
        for (auto* b : app.ActiveScene().FindAllOf<Engine::UiButton>()) {
            Engine::Rect r;
            if (Shown(b) && ScreenRectOf(b->sceneObject(), r) && r.Contains(p)) return true;
        }
        return false;
    }

    bool ClickControl(const Engine::SceneObject& o) {
        Engine::Rect r;
        if (!ScreenRectOf(o, r)) return false;
        // lastClick moves only when a click is really issued, so a control without a rectangle
        // does not start the retry delay.
        Engine::InputScript::Get().Click(r.center());
        lastClick = Now();
        return true;
    }

    // ---- the level's phases ----

    void OpenRow(GameController* gc) {
        // Starts the record of a new level. It must come after CloseRow, because it overwrites row
        // and every per-level flag and counter.
        controller = gc;
        row = {};
        row.play = int(rows.size()) + 1;
        row.level = Passed() + 1;
        auto switchers = app.ActiveScene().FindAllOf<Tarn::LevelsSwitcher>(true);
        row.templateIndex = switchers.empty() ? -1 : switchers.front()->LoadedLevelIndex();
        row.coinsStart = Money();
        // Replaying the level of the last row counts up, anything else starts at 1: two rows for
        // level 4 with attempts 1 and 2 make the next play of level 4 attempt 3.
        row.attempt = !rows.empty() && rows.back().level == row.level ? rows.back().attempt + 1 : 1;
        // Counting deaths only: the subscription changes nothing in the match.
        GameController::DieBotEvent.Remove(static_cast<const void*>(this));
        // The Remove above drops the previous level's subscription under the same key; without it
        // each death would be counted once per level played.
        GameController::DieBotEvent.Add(static_cast<const void*>(this), [this](bool enemy, bool building) {
            if (rowOpen && !decided && enemy && !building) ++row.enemiesKilled;
        });
        rowOpen = true;
        decided = false;
        fightPressed = false;
        boardShown = false;
        failedPurchases = failedMerges = 0;
        pending = Pending::None;
        levelStart = Now();
        // Holds back the first purchase until the board has settled.
        waitUntil = levelStart + kBoardSettle;
        phase = Phase::Merge;
        Trace("play %d: level %d, template %d, %lld coins", row.play, row.level, row.templateIndex,
              (long long)row.coinsStart);
        Tell("level");
    }

    void CloseRow() {
        // Read this late on purpose: after a win the row is closed when the next level comes up,
        // so the claimed reward is included.
        row.coinsEnd = Money();
        rows.push_back(row);
        rowOpen = false;
        // With a target of passed levels the session ends on reaching it, or gives up when one
        // level has used its attempts. With maxAttempts 3, a third attempt that is not won,
        // timeouts included, sets gaveUp.
        if (options.passLevels > 0) {
            if (Passed() >= options.passLevels) return Finish();
            if (options.maxAttempts > 0 && row.result != "won" && row.attempt >= options.maxAttempts) {
                gaveUp = true;
                return Finish();
            }
        }
        // This limit on plays holds with a passLevels target too.
        if (int(rows.size()) >= options.levels) Finish();
    }

    // What every unit is doing, for a trace that ends in a timeout.
    void DumpUnits() const {
        for (auto* bot : app.ActiveScene().FindAllOf<BotRoot>()) {
            Vec3 p = bot->sceneObject().transform().position();
            auto* agent = bot->agent.Get();
            auto* fight = bot->botFight.Get();
            Trace("  %s %s at (%.1f %.1f %.1f)%s%s%s agent %s%s, target %s%s", bot->enemy ? "enemy" : "player",
                  bot->sceneObject().transform().parent() ? bot->sceneObject().transform().parent()->sceneObject().name().c_str() : "-",
                  p.x, p.y, p.z, bot->dead ? " dead" : "", bot->onBoat ? " on boat" : "", bot->exitBoat ? " exiting" : "",
                  agent && agent->enabled() ? "on" : "off", agent && agent->isOnMesh() ? " on mesh" : "",
                  fight && fight->_closestEnemy ? fight->_closestEnemy->sceneObject().transform().parent()->sceneObject().name().c_str() : "none",
                  fight && fight->attackRange ? " in range" : "");
        }
    }

    // Ends the session with a reason. An undecided level is still recorded, and its result reads
    // "timeout" whatever the reason was, so Table counts it there.
    void Fail(std::string why) {
        if (options.trace) DumpUnits();
        failure = std::move(why);
        if (rowOpen && !decided) {
            row.result = "timeout";
            row.seconds = Now() - levelStart;
            CloseRow();
        }
        Finish();
    }

    // May run twice, since CloseRow can call it just before Fail does; the second run changes
    // nothing that matters.
    void Finish() {
        GameController::DieBotEvent.Remove(static_cast<const void*>(this));
        phase = Phase::Done;
        sessionEnd = Now();
        // Drops input still queued, so nothing is pressed after the session.
        Engine::InputScript::Get().Clear();
    }

    // Counts the outcome of the last action from what the scene shows now.
    void Settle() {
        // Runs once the wait after an action is over, before the next action is chosen. The result
        // is judged by counts alone: a purchase must add a unit, a merge must leave fewer, a
        // launch must add a boat.
        switch (pending) {
        case Pending::Purchase: {
            int now = int(BoardUnits(false).size());
            if (now > unitsBefore) {
                (pendingMelee ? row.boughtMelee : row.boughtRange) += 1;
                failedPurchases = 0;
            } else {
                ++failedPurchases;
            }
            break;
        }
        case Pending::Merge: {
            int now = int(BoardUnits(false).size());
            // Two units become one, so 6 on the board before a merge should read 5 now.
            if (now < unitsBefore) {
                ++row.merges;
                failedMerges = 0;
            } else {
                ++failedMerges;
                if (options.trace && Engine::Camera::Main()) {
                    auto hit = Engine::Physics::CastRay(Engine::Camera::Main()->RayFromScreen(lastPress));
                    Trace("the merge did not happen; the press point hits %s",
                          hit && hit->sceneObject() ? hit->sceneObject()->name().c_str() : "nothing");
                }
            }
            break;
        }
        case Pending::Launch: {
            int now = int(app.ActiveScene().FindAllOf<HaldenScripts::Boat>().size());
            // A tap that brought no boat has no failure counter; Launch simply taps again.
            if (now > boatsBefore) ++row.boatsLaunched;
            Trace("  %d boat%s out", now, now == 1 ? "" : "s");
            break;
        }
        case Pending::None: break;
        }
        pending = Pending::None;
    }

    void Merge() {
        // Takes at most one action per call. Buying comes first, then merging; a merge frees a
        // cell, so the next pass may buy again. Fight is pressed when neither is possible any
        // more.
        if (!GameController::MergeStage) {
            // The merge stage is over. Until the fight button was pressed or the fight has
            // started, just wait.
            if (fightPressed || GameController::StartFight) phase = Phase::Launch;
            return;
        }
        UIManager* ui = Linked<UIManager>();
        auto units = BoardUnits(true);
        if (options.trace && !boardShown) {
            boardShown = true;
            for (auto& u : units)
                Trace("  on the board: %s (%s, level %d) in %s", u.hub->sceneObject().name().c_str(), u.melee ? "melee" : "ranged",
                      u.level, u.cell->sceneObject().name().c_str());
        }

        // Buy.
        if (ui && failedPurchases < 3 && HasFreeUnlockedCell()) {
            int melee = 0, range = 0;
            for (auto& u : units) (u.melee ? melee : range) += 1;
            // Aims at about two melee units per ranged one: 0 and 0 buys melee, 1 and 0 ranged, 2
            // and 1 melee, 3 and 1 ranged.
            bool wantMelee = !(melee > 2 * range);
            Engine::UiButton* first = wantMelee ? ui->meleeBtn.Get() : ui->archerBtn.Get();
            Engine::UiButton* second = wantMelee ? ui->archerBtn.Get() : ui->meleeBtn.Get();
            // If the preferred button is hidden or not interactable, the other kind is bought
            // instead.
            for (Engine::UiButton* b : {first, second}) {
                if (!b || !Shown(b) || !b->IsInteractable()) continue;
                if (!ClickControl(b->sceneObject())) continue;
                pending = Pending::Purchase;
                pendingMelee = b == ui->meleeBtn.Get();
                Trace("buy %s (%d melee, %d ranged on the board)", pendingMelee ? "melee" : "ranged", melee, range);
                unitsBefore = int(BoardUnits(false).size());
                waitUntil = Now() + kAfterPurchase;
                return;
            }
        }

        // Merge an equal pair.
        if (failedMerges < 3) {
            // Tries the pairs in board order and drags the first unit onto the cell of the second.
            // A pair whose points are off the screen is skipped, not counted as a failure.
            for (size_t i = 0; i < units.size(); ++i)
                for (size_t j = i + 1; j < units.size(); ++j) {
                    const Unit& a = units[i];
                    const Unit& b = units[j];
                    // Only the same kind and level merge, and a unit of the top level has nothing
                    // to become.
                    if (a.melee != b.melee || a.level != b.level || a.level >= TopLevel(a.melee)) continue;
                    Vec2 from, to;
                    if (!ScreenOf(BodyPoint(*a.hub), from)) continue;
                    if (!DropPoint(*a.hub, from, b.cell->sceneObject().transform().position(), to)) continue;
                    Engine::InputScript::Get().Drag(from, to, kDragFrames);
                    lastPress = from;
                    Trace("drag a %s unit of level %d onto its twin: (%.0f, %.0f) -> (%.0f, %.0f)", a.melee ? "melee" : "ranged",
                          a.level, from.x, from.y, to.x, to.y);
                    pending = Pending::Merge;
                    unitsBefore = int(BoardUnits(false).size());
                    waitUntil = Now() + kAfterDrag;
                    return;
                }
        }

        // Fight.
        if (!fightPressed) {
            Engine::SceneObject* fight = FindFightButton();
            if (!fight) return Fail("the fight button cannot be found");
            // A false answer leaves fightPressed unset, so the board is looked at again on the
            // next pass.
            if (!Tell("merged")) return;
            ClickControl(*fight);
            fightPressed = true;
            Trace("fight with %zu units (free cell: %d, purchase failures %d)", units.size(), int(HasFreeUnlockedCell()),
                  failedPurchases);
            waitUntil = Now() + kAfterPurchase;
        } else if (Now() - lastClick > kClickRetry) {
            fightPressed = false;  // the click did not reach it: try again
        }
    }

    template <class T>
    T* Linked() const {
        auto found = app.ActiveScene().FindAllOf<T>(true);
        return found.empty() ? nullptr : found.front();
    }

    Engine::SceneObject* FindFightButton() const {
        for (auto* b : app.ActiveScene().FindAllOf<Engine::UiButton>())
            if (Shown(b) && b->sceneObject().name() == "FightButton") return &b->sceneObject();
        return nullptr;
    }

    // A point on the water between the board and the island that no HUD control covers.
    bool WaterPoint(Vec2& out) const {
        auto islands = Engine::Scene::FindAllByTag("Island");
        MergerHub* hub = Hub();
        if (islands.empty() || !hub) return false;
        Vec3 board{};
        int n = 0;
        for (auto& b : hub->boats)
            if (b) board += b->sceneObject().transform().position(), ++n;
        if (n == 0) return false;
        board = board / float(n);
        Vec3 island = islands.front()->transform().position();
        // Fractions of the way from the board to the island, the middle first and then outward:
        // for a distance of 20 the points lie at 10, 8, 12, 6, 14, 4 and 16.
        for (float t : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f}) {
            Vec3 p = board + (island - board) * t;
            p.y = 0;
            Vec2 s;
            if (!ScreenOf(p, s) || CoveredByHud(s)) continue;
            // Not null here, as ScreenOf has just used it.
            Engine::Camera* cam = Engine::Camera::Main();
            auto hit = Engine::Physics::CastRay(cam->RayFromScreen(s));
            // The ray must report the water itself; a pixel where something else is hit is
            // rejected.
            if (!hit || !hit->sceneObject() || !hit->sceneObject()->HasTag("Water")) continue;
            out = s;
            return true;
        }
        return false;
    }

    void Launch() {
        if (GameController::AllBoatSpawned) {
            phase = Phase::Watch;
            Tell("launched");
            return;
        }
        // Without an unlocked boat that is still to be launched there is nothing to tap for, even
        // if AllBoatSpawned is not set.
        bool available = false;
        for (auto* c : app.ActiveScene().FindAllOf<BoatUiContainer>())
            if (Shown(c) && !c->locked && !c->spawned) available = true;
        if (!available) {
            phase = Phase::Watch;
            Tell("launched");
            return;
        }
        // Spawning is blocked for now; the phase stays and the next frame asks again.
        if (GameController::BlockSpawn) return;
        Vec2 p;
        if (!WaterPoint(p)) return Fail("no water point to tap between the board and the island");
        if (!Tell("launch")) return;
        boatsBefore = int(app.ActiveScene().FindAllOf<HaldenScripts::Boat>().size());
        Engine::InputScript::Get().Click(p);
        // Counts each tap, while boatsLaunched grows only when Settle sees another boat.
        ++row.waterTaps;
        pending = Pending::Launch;
        Trace("tap the water at (%.0f, %.0f)", p.x, p.y);
        waitUntil = Now() + kBetweenLaunches;
    }

    void ClaimOrRetry() {
        // Decide sets lastClick at the decision, so the first click comes kClickRetry later and
        // repeats are spaced the same way.
        if (Now() - lastClick < kClickRetry) return;
        for (auto* c : app.ActiveScene().FindAllOf<Tarn::ClaimRewardOnClick>()) {
            if (c->IsClaimed()) return;  // the coins are flying; the next level follows
            if (!Shown(c)) continue;
            if (!Tell("finish")) return;
            if (ClickControl(c->sceneObject())) {
                Tell("claimed");
                return Trace("claim");
            }
        }
        // Reached when no claim button could be clicked, as after a loss that offers a retry.
        for (auto* c : app.ActiveScene().FindAllOf<Tarn::UI::ReloadCurrentLevelOnClick>()) {
            if (!Shown(c)) continue;
            if (!Tell("finish")) return;
            if (ClickControl(c->sceneObject())) return Trace("retry");
        }
    }

    // One step of the player; false once the session is over. Level changes and outcomes are
    // handled before the waiting time is looked at, so a pause after an action cannot hide them.
    bool Decide() {
        const double now = Now();
        GameController* gc = FindController();
        // A new controller closes the finished level's row and opens the next. If the old level
        // was still undecided, the session fails.
        if (gc != controller.Get() && gc) {
            if (rowOpen) {
                if (!decided) {
                    Fail("level " + std::to_string(row.level) + " was left before a decision");
                    return false;
                }
                CloseRow();
                // CloseRow may have reached the session's limit; no row may be opened then.
                if (phase == Phase::Done) return false;
            }
            OpenRow(gc);
            waitingSince = now;
        }
        if (!gc) {
            if (rowOpen && decided) {
                // Between scenes: the next level is loading.
            }
            // Measured from the last sight of a controller, so a normal change of scene has the
            // full time too.
            if (now - waitingSince > kMaxWaitForLevel) {
                Fail("no level scene came up within " + std::to_string(int(kMaxWaitForLevel)) + " game seconds");
                return false;
            }
            return true;
        }
        waitingSince = now;

        if (!decided && (gc->win || gc->lose)) {
            decided = true;
            row.result = gc->win ? "won" : "lost";
            row.seconds = now - levelStart;
            row.cheapestUnit = Tarn::Databases::GameProgressionDatabase::Coins(std::min(gc->priceMelee, gc->priceRange));
            Trace("level %d %s after %.1f s", row.level, row.result.c_str(), row.seconds);
            // Input queued for the fight would land on the result window. The pending action is
            // dropped uncounted.
            Engine::InputScript::Get().Clear();
            pending = Pending::None;
            phase = Phase::Finish;
            lastClick = now;  // let the window come up before the first click
            return true;
        }
        if (!decided && now - levelStart > options.maxLevelSeconds) {
            Fail("level " + std::to_string(row.level) + ": no decision after " +
                 std::to_string(int(options.maxLevelSeconds)) + " game seconds");
            return false;
        }
        if (now < waitUntil) return true;
        // Must come before the phase step, which relies on the updated failure counters and
        // overwrites pending.
        Settle();
        switch (phase) {
        case Phase::Merge: Merge(); break;
        case Phase::Launch: Launch(); break;
        case Phase::Finish: ClaimOrRetry(); break;
        case Phase::Watch:
        case Phase::WaitLevel:
        case Phase::Done: break;
        }
        return phase != Phase::Done;
    }
};

AutoPlayer::AutoPlayer(Engine::Application& app, AutoPlayOptions options) : _s(new State(app, options)) {
    Engine::Random::Seed(options.seed);
    // Game time may already be running, so the session's length and the first wait count from
    // here.
    _s->sessionStart = State::Now();
    _s->waitingSince = _s->sessionStart;
}

AutoPlayer::~AutoPlayer() {
    // The subscribed lambda holds this pointer, so it has to go before the delete; a session cut
    // short has not removed it yet.
    GameController::DieBotEvent.Remove(static_cast<const void*>(_s));
    delete _s;
}

bool AutoPlayer::BeforeFrame() {
    // A save that failed is the session's failure, reported when it ends: the game has to stay
    // playable, and the player has to say that progress was lost.
    if (const std::string& save = Tarn::Databases::ProgressSave::FirstFailure(); !save.empty() && _s->saveFailure.empty())
        _s->saveFailure = save;
    if (_s->phase == Phase::Done) {
        // The player's own failure wins over a failed save. This happens on a call made after the
        // phase became Done, not on the one that ended the session.
        if (_s->failure.empty()) _s->failure = _s->saveFailure;
        return false;
    }
    // A click or drag is still being played; deciding now would act on a half-finished gesture.
    if (!Engine::InputScript::Get().IsDone()) return true;
    return _s->Decide();
}

bool AutoPlayer::RunHeadless() {
    AutoPlayFrameTimes& t = _s->frameTimes;
    t = {};
    bool loaded = false, previousLoaded = false;
    // The hook refers to a local variable, so it must be removed before this method returns.
    const int hook = _s->app.AddHook(Engine::FrameHook::SceneLoaded, [&loaded] { loaded = true; });
    while (BeforeFrame() && !_s->app.IsQuitting()) {
        loaded = false;
        // Real time, unlike the game time used elsewhere here.
        const auto start = std::chrono::steady_clock::now();
        _s->app.Tick(_s->options.step);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Frames that load a scene are kept apart, so their cost does not hide the slowest
        // ordinary frame.
        if (loaded) {
            ++t.sceneLoads;
            t.longestLoad = std::max(t.longestLoad, seconds);
            t.loads.push_back({_s->app.ActiveScene().name(), seconds});
        } else {
            if (seconds > AutoPlayFrameTimes::kSlowSeconds) ++t.slowOthers;
            if (seconds > t.longestOther) {
                t.longestOther = seconds;
                // frames is raised at the end of the loop, so the first frame has index 0.
                t.longestOtherFrame = t.frames;
                // Tells a slow frame right after a load, which may be the scene's first work, from
                // one in the middle of play.
                t.longestOtherAfterLoad = previousLoaded;
            }
        }
        previousLoaded = loaded;
        ++t.frames;
    }
    _s->app.RemoveHook(hook);
    // The loop also ends when the application quits, and then an open level must still be
    // recorded.
    if (_s->phase != Phase::Done) _s->Fail("the game quit before the session ended");
    BeforeFrame();  // takes over a save failure
    return _s->failure.empty();
}

bool AutoPlayer::Finished() const { return _s->phase == Phase::Done; }
bool AutoPlayer::GaveUp() const { return _s->gaveUp; }
const std::string& AutoPlayer::failure() const { return _s->failure; }
const std::vector<AutoPlayRow>& AutoPlayer::rows() const { return _s->rows; }
const AutoPlayFrameTimes& AutoPlayer::frameTimes() const { return _s->frameTimes; }
double AutoPlayer::gameSeconds() const {
    // Stops growing once the session is done.
    return (_s->phase == Phase::Done ? _s->sessionEnd : State::Now()) - _s->sessionStart;
}

std::string AutoPlayer::Table() const {
    std::string out = "play level template result  bought merges boats coins_start coins_end seconds\n";
    char line[160];
    int bought = 0, merges = 0, boats = 0, won = 0, lost = 0, timeouts = 0;
    double seconds = 0;
    for (const auto& r : _s->rows) {
        std::snprintf(line, sizeof line, "%4d %5d %8d %-7s %6d %6d %5d %11lld %9lld %7.1f\n", r.play, r.level, r.templateIndex,
                      r.result.c_str(), r.bought(), r.merges, r.boatsLaunched, (long long)r.coinsStart,
                      (long long)r.coinsEnd, r.seconds);
        out += line;
        bought += r.bought();
        merges += r.merges;
        boats += r.boatsLaunched;
        seconds += r.seconds;
        won += r.result == "won";
        lost += r.result == "lost";
        timeouts += r.result == "timeout";
    }
    // The totals span the session: coins before the first recorded play and after the last.
    long long first = _s->rows.empty() ? 0 : _s->rows.front().coinsStart;
    long long last = _s->rows.empty() ? 0 : _s->rows.back().coinsEnd;
    std::snprintf(line, sizeof line, "total: %zu plays, %d won, %d lost, %d timeout; %d bought, %d merges, %d boats; coins %lld -> %lld; %.1f s\n",
                  _s->rows.size(), won, lost, timeouts, bought, merges, boats, first, last, seconds);
    out += line;
    return out;
}

uint64_t AutoPlayer::Hash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    // Each byte is read as unsigned, so characters above 127 hash the same whether char is signed
    // or not. The product wraps at 64 bits, and empty text returns the starting value.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}
