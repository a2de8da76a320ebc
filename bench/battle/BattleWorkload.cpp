/*
 * Plays the same two-sided fight twice over, once on plain arrays (RunPlain) and once on engine
 * components (RunEngine), and reports steps, time per step and what was left of each side. Both
 * runs take their starting values from Draw and apply the same rules in the same order: search for
 * the nearest living foe, walk into range, strike or shoot, then let shots chase their target. The
 * components reach the shared lists and counters through the global field, which is set only while
 * RunEngine runs, so two engine runs must not overlap. A rule changed in one variant has to be
 * changed in the other.
 */
#include "bench/battle/BattleWorkload.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Engine.h"

namespace Battle {

// Optional hook that returns a running count of allocations. RunEngine reads it before and after
// its loop; left null, allocationsPerStep comes out as 0.
uint64_t (*AllocationCounter)() = nullptr;

std::string Outcome::Line() const {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "RESULT steps=%d ms_per_step=%.4f survivors_green=%d survivors_red=%d hp_green=%.1f hp_red=%.1f "
                  "melee_blows=%lld shots=%lld hits=%lld",
                  steps, msPerStep, survivorsGreen, survivorsRed, hpGreen, hpRed, (long long)meleeBlows,
                  (long long)shots, (long long)hits);
    return buf;
}

namespace {

// Rounded to float first and then widened, so the double taken off the timers is exactly the float
// step given to the engine. A plain 1.0 / 60 would differ slightly and could shift a search or
// blow by a step.
constexpr double kDt = double(1.0f / 60);
constexpr float kUnitSpeedStep = float(3.5 * kDt);
constexpr float kShotSpeedStep = float(10 * kDt);

struct Spawn {
    float x, z;
    double searchTimer, cooldown;
};

// The draws of the set-up, in the workload's order: side 0 then side 1, unit by unit.
std::vector<Spawn> Draw(int n) {
    // Local to the call, so no generator state carries over from one run to the next.
    Pcg32 rng;
    std::vector<Spawn> out;
    for (int side = 0; side < 2; ++side) {
        // The sides start 30 to 50 apart in z, close to the search limit of 999 squared units. A
        // unit at z = -15 finds a foe at z = 15 (900) if their x differ by less than about 9.9;
        // one at z = -25 is at least 40 away (1600) and stands still until foes come nearer.
        double zmin = side == 0 ? -25 : 15, zmax = side == 0 ? -15 : 25;
        for (int i = 0; i < n; ++i) {
            Spawn s;
            s.x = float(-15 + 30 * rng.U01());
            s.z = float(zmin + (zmax - zmin) * rng.U01());
            // Spreads the first searches over 0.1 s, about six steps, so the units do not all
            // search in the same step.
            s.searchTimer = 0.1 * rng.U01();
            s.cooldown = rng.U01();
            out.push_back(s);
        }
    }
    return out;
}

// Takes the index within a side, not within the whole array, so both sides get the same mix.
// Against 100 health, melee needs 10 blows and ranged 17 hits (17 x 6 = 102).
bool IsMelee(int i) { return i % 2 == 0; }
double DamageOf(int i) { return IsMelee(i) ? 10 : 6; }
float RangeOf(int i) { return IsMelee(i) ? 1.6f : 10.0f; }

double Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ---- plain arrays ----------------------------------------------------------------------------

struct PlainUnit {
    float x, z;
    double health = 100, searchTimer, cooldown, damage;
    float range;
    bool melee;
    int side;
    int target = -1;  // index into the whole array
};
struct PlainShot {
    // aimX and aimZ keep the target's last position while it lived, so the shot still has
    // somewhere to fly after the target dies.
    float x, z, aimX, aimZ;
    int target;
    double damage;
};

}  // namespace

Outcome RunPlain(int n, int maxSteps) {
    auto spawns = Draw(n);
    std::vector<PlainUnit> units(size_t(2 * n));
    for (int k = 0; k < 2 * n; ++k) {
        int i = k % n;
        auto& u = units[size_t(k)];
        u.x = spawns[size_t(k)].x;
        u.z = spawns[size_t(k)].z;
        u.searchTimer = spawns[size_t(k)].searchTimer;
        u.cooldown = spawns[size_t(k)].cooldown;
        u.damage = DamageOf(i);
        u.range = RangeOf(i);
        u.melee = IsMelee(i);
        u.side = k < n ? 0 : 1;
    }
    std::vector<PlainShot> shots, next;
    Outcome out;
    auto alive = [&](int side) {
        for (int k = side * n; k < (side + 1) * n; ++k)
            if (units[size_t(k)].health > 0) return true;
        return false;
    };
    auto hit = [&](int t, double dmg) { units[size_t(t)].health -= dmg; };
    double start = Now();
    int steps = 0;
    while (steps < maxSteps && alive(0) && alive(1)) {
        // Shots from this index on are fired during this step. With 3 in flight and 2 fired,
        // entries 3 and 4 are carried over unmoved.
        size_t existing = shots.size();
        // Units act one after another on the live array: later ones see earlier moves, and a unit
        // killed earlier in the pass no longer acts. The order of the array is therefore part of
        // the result.
        for (int k = 0; k < 2 * n; ++k) {
            PlainUnit& u = units[size_t(k)];
            if (u.health <= 0) continue;
            u.searchTimer -= kDt;
            if (u.searchTimer <= 0) {
                // Added, not assigned, to keep the overshoot: a timer at 0.01 drops to about
                // -0.0067 and restarts at 0.0933, which holds the average at ten searches a
                // second.
                u.searchTimer += 0.1;
                int from = u.side == 0 ? n : 0;
                float best = 999;
                int found = -1;
                for (int j = from; j < from + n; ++j) {
                    const PlainUnit& o = units[size_t(j)];
                    if (o.health <= 0) continue;
                    float dx = o.x - u.x, dz = o.z - u.z;
                    float sq = dx * dx + dz * dz;
                    if (sq < best) {
                        best = sq;
                        found = j;
                    }
                }
                if (found >= 0) u.target = found;
            }
            // Runs down while the unit walks or has no target, so it can strike as soon as it is
            // in range. The reset assigns 1, so waiting time does not build up into extra blows.
            u.cooldown -= kDt;
            // A unit whose target has died waits here for its next search, at most about six
            // steps.
            if (u.target < 0 || units[size_t(u.target)].health <= 0) continue;
            PlainUnit& t = units[size_t(u.target)];
            float dx = t.x - u.x, dz = t.z - u.z;
            float d = std::sqrt(dx * dx + dz * dz);
            // Moving and striking exclude each other within a step. The division is never by zero,
            // since d is at least the range, 1.6 or more.
            if (d >= u.range) {
                u.x = u.x + (dx / d) * kUnitSpeedStep;
                u.z = u.z + (dz / d) * kUnitSpeedStep;
            } else if (u.cooldown <= 0) {
                u.cooldown = 1;
                if (u.melee) {
                    hit(u.target, u.damage);
                    ++out.meleeBlows;
                } else {
                    shots.push_back({u.x, u.z, t.x, t.z, u.target, u.damage});
                    ++out.shots;
                }
            }
        }
        next.clear();
        for (size_t s = 0; s < shots.size(); ++s) {
            PlainShot p = shots[s];
            if (s >= existing) {  // fired this step: moves from the next one on
                next.push_back(p);
                continue;
            }
            bool lives = units[size_t(p.target)].health > 0;
            if (lives) {
                p.aimX = units[size_t(p.target)].x;
                p.aimZ = units[size_t(p.target)].z;
            }
            float dx = p.aimX - p.x, dz = p.aimZ - p.z;
            float dist = std::sqrt(dx * dx + dz * dz);
            // Tested before the move, so a shot that comes within 0.5 lands one step later. At
            // about 0.167 per step it cannot jump across that radius. If the target is dead, the
            // shot ends here without a hit.
            if (dist < 0.5f) {
                if (lives) {
                    hit(p.target, p.damage);
                    ++out.hits;
                }
                continue;
            }
            if (kShotSpeedStep >= dist) {
                p.x = p.aimX;
                p.z = p.aimZ;
            } else {
                p.x = p.x + (dx / dist) * kShotSpeedStep;
                p.z = p.z + (dz / dist) * kShotSpeedStep;
            }
            next.push_back(p);
        }
        // Swapping keeps the capacity of both buffers, so steps stop allocating once the lists
        // have grown.
        shots.swap(next);
        ++steps;
    }
    double elapsed = Now() - start;
    out.steps = steps;
    out.msPerStep = steps ? elapsed / steps : 0;
    for (int k = 0; k < 2 * n; ++k) {
        const auto& u = units[size_t(k)];
        if (u.health <= 0) continue;
        (k < n ? out.survivorsGreen : out.survivorsRed)++;
        (k < n ? out.hpGreen : out.hpRed) += u.health;
    }
    return out;
}

// ---- engine objects --------------------------------------------------------------------------

class BattleUnit;
class BattleShot;

// The fight's shared state: both sides' units in creation order and the counters.
struct Field {
    // Dead units stay in the lists and are skipped by their health.
    std::vector<BattleUnit*> sides[2];
    Outcome* out = nullptr;
    Engine::SceneObject* shotTemplate = nullptr;
};
Field* field = nullptr;

class BattleUnit : public Engine::Component {
public:
    double health = 100, searchTimer = 0, cooldown = 0, damage = 0;
    float range = 0;
    bool melee = false;
    int side = 0;
    Engine::Ptr<BattleUnit> target;

    bool Alive() const { return health > 0; }
    void TakeHit(double d) { health -= d; }

    void OnPhysicsStep() override;
};

class BattleShot : public Engine::Component {
public:
    Engine::Ptr<BattleUnit> target;
    Engine::Vec3 aim;
    double damage = 0;
    static void Reflect(Engine::TypeBuilder<BattleShot>& t) {
        t.Field("target", &BattleShot::target).Field("aim", &BattleShot::aim).Field("damage", &BattleShot::damage);
    }
    void OnPhysicsStep() override;
};

// Follows the unit pass of RunPlain statement by statement, timers included, so that the two
// fights can be compared.
void BattleUnit::OnPhysicsStep() {
    if (!Alive()) return;
    Engine::Transform& self = transform();
    Engine::Vec3 at = self.position();
    searchTimer -= kDt;
    if (searchTimer <= 0) {
        searchTimer += 0.1;
        float best = 999;
        BattleUnit* found = nullptr;
        for (BattleUnit* o : field->sides[1 - side]) {
            if (!o->Alive()) continue;
            Engine::Vec3 p = o->transform().position();
            float dx = p.x - at.x, dz = p.z - at.z;
            float sq = dx * dx + dz * dz;
            if (sq < best) {
                best = sq;
                found = o;
            }
        }
        if (found) target = found;
    }
    cooldown -= kDt;
    BattleUnit* t = target.Get();
    if (!t || !t->Alive()) return;
    Engine::Vec3 tp = t->transform().position();
    float dx = tp.x - at.x, dz = tp.z - at.z;
    float d = std::sqrt(dx * dx + dz * dz);
    if (d >= range) {
        self.SetPosition({at.x + (dx / d) * kUnitSpeedStep, 0, at.z + (dz / d) * kUnitSpeedStep});
    } else if (cooldown <= 0) {
        cooldown = 1;
        if (melee) {
            t->TakeHit(damage);
            ++field->out->meleeBlows;
        } else {
            // Copies the template's object, reached through its BattleShot, and fills the copy at
            // once. aim gets the target's present position so that it is valid even if the target
            // dies before the shot first moves.
            auto* shot = Engine::Instantiate(*field->shotTemplate->Get<BattleShot>(), at, Engine::Quat::Identity());
            shot->target = t;
            shot->aim = tp;
            shot->damage = damage;
            ++field->out->shots;
        }
    }
}

void BattleShot::OnPhysicsStep() {
    // Destroy only marks the object. Without this test, a shot that has already landed could hit
    // again if it were stepped before its removal.
    if (sceneObject().IsDestroyPending()) return;
    BattleUnit* t = target.Get();
    bool lives = t && t->Alive();
    if (lives) aim = t->transform().position();
    Engine::Transform& self = transform();
    Engine::Vec3 at = self.position();
    float dx = aim.x - at.x, dz = aim.z - at.z;
    float dist = std::sqrt(dx * dx + dz * dz);
    if (dist < 0.5f) {
        if (lives) {
            t->TakeHit(damage);
            ++field->out->hits;
        }
        Engine::Destroy(&sceneObject());
        return;
    }
    if (kShotSpeedStep >= dist) {
        self.SetPosition({aim.x, 0, aim.z});
    } else {
        self.SetPosition({at.x + (dx / dist) * kShotSpeedStep, 0, at.z + (dz / dist) * kShotSpeedStep});
    }
}

}  // namespace Battle

ENGINE_REGISTER(Battle::BattleUnit, Engine::Component)
ENGINE_REGISTER(Battle::BattleShot, Engine::Component)

namespace Battle {

Outcome RunEngine(int n, int maxSteps) {
    using namespace Engine;
    auto spawns = Draw(n);
    Outcome out;
    Field f;
    f.out = &out;
    // Points at a local, so it is set before any component exists and goes back to null only after
    // the inner block has torn down the application.
    field = &f;
    {
        Application app;
        // Makes the physics step equal to the kDt passed to each Tick, so that the loop's tick
        // count can stand for the number of fight steps.
        Time::SetPhysicsStep(float(kDt));
        // The projectile template: a small tree in a store that never plays.
        Scene templates("Templates", false);
        auto& shotRoot = templates.Create("Shot");
        shotRoot.Add<BattleShot>();
        templates.Create("Trail", &shotRoot.transform());
        f.shotTemplate = &shotRoot;

        Scene& scene = app.ActiveScene();
        for (int k = 0; k < 2 * n; ++k) {
            int i = k % n;
            auto& o = scene.Create(k < n ? "Green" : "Red");
            o.transform().SetPosition({spawns[size_t(k)].x, 0, spawns[size_t(k)].z});
            auto* u = o.Add<BattleUnit>();
            u->searchTimer = spawns[size_t(k)].searchTimer;
            u->cooldown = spawns[size_t(k)].cooldown;
            u->damage = DamageOf(i);
            u->range = RangeOf(i);
            u->melee = IsMelee(i);
            u->side = k < n ? 0 : 1;
            // Creation order matches the array order of RunPlain, so ties between equally near
            // foes fall the same way.
            f.sides[u->side].push_back(u);
        }
        auto alive = [&](int side) {
            for (BattleUnit* u : f.sides[side])
                if (u->Alive()) return true;
            return false;
        };
        // The first frame starts the components (OnFirstFrame) and runs no step.
        app.Tick(0);
        // Read outside the timed span, here and after the loop, so the counter calls do not add to
        // the time. The set-up and first frame are left out as well.
        uint64_t allocBefore = AllocationCounter ? AllocationCounter() : 0;
        double start = Now();
        int steps = 0;
        while (steps < maxSteps && alive(0) && alive(1)) {
            app.Tick(kDt);
            ++steps;
        }
        double elapsed = Now() - start;
        uint64_t allocAfter = AllocationCounter ? AllocationCounter() : 0;
        out.steps = steps;
        out.msPerStep = steps ? elapsed / steps : 0;
        out.allocationsPerStep = steps ? double(allocAfter - allocBefore) / steps : 0;
        for (int side = 0; side < 2; ++side)
            for (BattleUnit* u : f.sides[side]) {
                if (!u->Alive()) continue;
                (side == 0 ? out.survivorsGreen : out.survivorsRed)++;
                (side == 0 ? out.hpGreen : out.hpRed) += u->health;
            }
        // Emptied while the application still exists, so that f holds no pointers to units once
        // they are gone.
        f.sides[0].clear();
        f.sides[1].clear();
    }
    field = nullptr;
    return out;
}

}  // namespace Battle
