#include "Engine/Navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavSurface.h"
#include "Engine/Navigation/detail/NavBakeCache.h"

namespace Engine {

namespace {

constexpr int kMain = 0;   // agents that avoid each other
constexpr int kGhost = 1;  // agents without avoidance: each is alone in its crowd's eyes
constexpr int kFirstCapacity = 64;
constexpr uint32_t kAllAreas = 0xffffffffu;
// Longer frames are split so that steering and collisions stay stable.
constexpr float kMaxSubstep = 1.0f / 15;
// A destination that moves less than this is handed to the current path instead of a new search,
// which is what keeps agents that chase a moving target every frame cheap.
constexpr float kAdjustReach = 1.0f;
// A transform that other code moved by more than this is taken to the new place.
constexpr float kMovedByOthers = 1e-3f;
// Slower agents keep their heading, so they do not spin on the spot as they settle.
constexpr float kTurnMinSpeed = 0.1f;
// Where a destination is looked for around the point asked for: a quick box first, then a wider
// search for points that sit in holes of the mesh (the middle of a building, say).
const float kDestinationBox[3] = {2, 4, 2};
constexpr float kDestinationReach = 10;

Vec3 V(const float* p) { return {p[0], p[1], p[2]}; }
void F(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

std::string Show(Vec3 p) {
    std::string s = "(";
    s += Text::Number(p.x);
    s += ", ";
    s += Text::Number(p.y);
    s += ", ";
    s += Text::Number(p.z);
    s += ")";
    return s;
}

// Avoidance settings per quality, Low..High: more sampling divisions, rings and refinement
// depths find better ways around neighbours at a higher cost.
dtObstacleAvoidanceParams AvoidanceOf(int quality) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    // The quality indexes these arrays unchecked and must be 0..3, which is the range MakeCrowd
    // passes.
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    p.adaptiveDivs = divs[quality];
    p.adaptiveRings = rings[quality];
    p.adaptiveDepth = depth[quality];
    return p;
}

// True while a path search is asked for or running, when the crowd agent has a target but no
// finished path to it.
bool Planning(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

struct NavigationWorld::Impl {
    // The crowd stays null until the first agent joins. The members list has one entry per
    // capacity, null where the index is free, and count is the number of entries in use.
    struct Crowd {
        dtCrowd* crowd = nullptr;
        int capacity = 0;
        int count = 0;
        std::vector<NavAgent*> members;  // by crowd index
    };
    // Where a held agent stood before the crowd step, and the velocity it is to have instead of
    // the crowd's.
    struct Hold {
        NavAgent* agent;
        float pos[3];
        Vec3 velocity;
    };

    std::unique_ptr<NavMesh> mesh;
    ObjectId owner;
    Crowd crowds[2];
    std::vector<NavAgent*> agents;  // enabled agents, on the mesh or not
    std::vector<Hold> holds;
    dtQueryFilter filter;
    NavBakeCache bakes;
    int hook = 0;

    // Runs before the members are destroyed, so the mesh still exists while the crowds that point
    // into it are freed.
    ~Impl() { DestroyCrowds(); }

    void DestroyCrowds() {
        for (Crowd& c : crowds) {
            for (NavAgent* a : c.members)
                if (a) a->_crowd = a->_crowdIndex = -1;
            dtFreeCrowd(c.crowd);
            c = Crowd{};
        }
    }

    // Changes c only on success, which lets Grow fail and leave the old crowd working.
    bool MakeCrowd(Crowd& c, int capacity) {
        dtCrowd* crowd = dtAllocCrowd();
        // Detour sizes its neighbour grid and its search box for placing agents by this radius, so
        // it doesn't go below 0.5 even for a mesh built for tiny agents.
        float maxRadius = std::max(0.5f, mesh->settings().agentRadius);
        if (!crowd || !crowd->init(capacity, maxRadius, mesh->detourMesh())) {
            dtFreeCrowd(crowd);
            return false;
        }
        // Avoidance settings belong to a crowd, so each new one, also when growing, needs all four
        // again.
        for (int q = 0; q < 4; ++q) {
            dtObstacleAvoidanceParams p = AvoidanceOf(q);
            crowd->setObstacleAvoidanceParams(q, &p);
        }
        c.crowd = crowd;
        c.capacity = capacity;
        c.count = 0;
        c.members.assign(size_t(capacity), nullptr);
        return true;
    }

    // A held agent plans no way around the others (where it ends up is not the crowd's to say)
    // but stays in the crowd, so the others still steer around it and are pushed off it.
    static unsigned char FlagsOf(int kind, bool held) {
        unsigned char flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (kind == kMain && !held) flags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        return flags;
    }

    static dtCrowdAgentParams ParamsOf(const NavAgent& a, int kind) {
        dtCrowdAgentParams p{};
        float r = std::max(0.0f, a._radius);
        float reach = std::max(r, 0.1f);
        p.radius = r;
        p.height = std::max(0.01f, a._height);
        p.maxAcceleration = std::max(0.0f, a._acceleration);
        p.maxSpeed = std::max(0.0f, a._speed);
        // A ghost looks for neighbours in a range too small to find any.
        p.collisionQueryRange = kind == kGhost ? 0.01f : reach * 6;
        p.pathOptimizationRange = reach * 30;
        p.separationWeight = NavAgent::SeparationWeightOf(a._avoidancePriority);
        p.updateFlags = FlagsOf(kind, false);
        p.obstacleAvoidanceType = kind == kMain ? (unsigned char)(int(a._avoidance) - 1) : 0;
        p.queryFilterType = 0;
        p.userData = nullptr;
        return p;
    }

    dtCrowdAgent* AgentOf(const NavAgent& a) const {
        // Null when the agent is off the mesh. The pointer leads into the crowd's own storage, so
        // it must not be kept across a join, which may replace the crowd.
        return a._crowd < 0 ? nullptr : crowds[a._crowd].crowd->getEditableAgent(a._crowdIndex);
    }

    // Doubles a full crowd: agents move over with their places and velocities and plan again.
    bool Grow(Crowd& c, int kind) {
        // Everything is copied before the old crowd is freed, since the old agents are read from
        // it. The first growth goes from 64 to 128, so each member finds room in the new crowd.
        Crowd next;
        if (!MakeCrowd(next, c.capacity * 2)) return false;
        for (NavAgent* m : c.members) {
            if (!m) continue;
            const dtCrowdAgent* old = c.crowd->getAgent(m->_crowdIndex);
            dtCrowdAgentParams p = ParamsOf(*m, kind);
            int idx = next.crowd->addAgent(old->npos, &p);
            dtVcopy(next.crowd->getEditableAgent(idx)->vel, old->vel);
            next.members[size_t(idx)] = m;
            ++next.count;
            // The index may differ from the old one, which is why code has to read it from the
            // agent each time.
            m->_crowdIndex = idx;
        }
        dtFreeCrowd(c.crowd);
        c = std::move(next);
        // Only after the swap, because Request finds the crowd through crowds[a._crowd] and would
        // otherwise reach the freed one.
        for (NavAgent* m : c.members)
            if (m && m->_hasDestination) Request(*m);
        return true;
    }

    // Puts an enabled agent on the mesh when a mesh point lies within about its height.
    bool TryJoin(NavAgent& a) {
        if (!mesh) return false;
        Vec3 pos = a.transform().position();
        // Measured in all directions: an agent of height 2 joins when the mesh is within 2 units
        // of its position.
        float reach = std::max(a._height, 0.1f);
        Vec3 nearest;
        uint32_t polygon = 0;
        if (!mesh->Nearest(pos, reach, kAllAreas, nearest, polygon)) {
            // Update tries again every frame for agents off the mesh, so without this flag the
            // warning would repeat each time. Enable resets it.
            if (!a._warnedOffMesh) {
                a._warnedOffMesh = true;
                Log::Warning(a.sceneObject().name() + ": no navigation mesh point lies within " + Text::Number(reach) +
                             " of " + Show(pos) + "; the agent stays off the mesh until it comes closer.");
            }
            return false;
        }
        int kind = a._avoidance == NavAvoidance::None ? kGhost : kMain;
        Crowd& c = crowds[kind];
        // Crowds are made on demand, so a scene without ghosts never allocates theirs.
        if (!c.crowd && !MakeCrowd(c, kFirstCapacity)) return false;
        if (c.count >= c.capacity && !Grow(c, kind)) return false;
        dtCrowdAgentParams p = ParamsOf(a, kind);
        float at[3];
        F(nearest, at);
        int idx = c.crowd->addAgent(at, &p);
        if (idx < 0) return false;
        c.members[size_t(idx)] = &a;
        ++c.count;
        a._crowd = kind;
        a._crowdIndex = idx;
        Transform& t = a.transform();
        if (Vec3::SqrDistance(pos, nearest) > 0) t.SetPosition(nearest);
        // Position and version are noted after the write above. Update compares them with the
        // transform, and a stale version would make it take our own move for someone else's.
        a._writtenPosition = nearest;
        a._writtenVersion = t.version();
        // The destination lives on the agent, so one set while it was off the mesh is planned now.
        if (a._hasDestination) Request(a);
        return true;
    }

    // Frees the crowd index but keeps the agent's destination, so that a later TryJoin asks for it
    // again. Does nothing for an agent that is off the mesh.
    void Leave(NavAgent& a) {
        if (a._crowd < 0) return;
        Crowd& c = crowds[a._crowd];
        c.crowd->removeAgent(a._crowdIndex);
        c.members[size_t(a._crowdIndex)] = nullptr;
        --c.count;
        a._crowd = a._crowdIndex = -1;
    }

    // Hands the agent's destination to its crowd agent.
    bool Request(NavAgent& a) {
        dtCrowdAgent* ag = AgentOf(a);
        if (!ag) return false;
        Vec3 target;
        uint32_t polygon = 0;
        const Vec3 box{kDestinationBox[0], kDestinationBox[1], kDestinationBox[2]};
        if (!mesh->NearestInBox(a._destination, box, target, polygon) &&
            !mesh->Nearest(a._destination, kDestinationReach, kAllAreas, target, polygon))
            return false;
        float t[3];
        F(target, t);
        // Compared with the crowd's last target. A target creeping 0.5 per frame stays near each
        // time because targetPos follows it, while a jump of 5 starts a new search.
        bool near = dtVdistSqr(t, ag->targetPos) <= kAdjustReach * kAdjustReach;
        if (near && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0) {
            // Slides the end of the existing path along the surface to the new point.
            if (ag->corridor.moveTargetPosition(t, mesh->query(), &filter)) {
                const float* got = ag->corridor.getTarget();
                // An edge of the mesh can stop the slide short. Only an end within 0.01
                // horizontally of the wanted point is accepted; otherwise a full search is
                // requested below.
                if (dtVdist2DSqr(got, t) < 1e-4f) {
                    ag->targetRef = ag->corridor.getLastPoly();
                    dtVcopy(ag->targetPos, got);
                    return true;
                }
            }
        } else if (near && Planning(ag->targetState)) {
            // The search under way takes the new end point.
            ag->targetRef = polygon;
            dtVcopy(ag->targetPos, t);
            return true;
        }
        // This only registers the request; the path is searched during later crowd updates.
        return crowds[a._crowd].crowd->requestMoveTarget(a._crowdIndex, polygon, t);
    }

    // Returns 0 without a destination, off the mesh, or when the target is neither valid nor being
    // planned, so 0 alone doesn't mean that the agent has arrived.
    float Remaining(const NavAgent& a) const {
        if (!a._hasDestination) return 0;
        const dtCrowdAgent* ag = AgentOf(a);
        if (!ag) return 0;
        unsigned char state = ag->targetState;
        if (state != DT_CROWDAGENT_TARGET_VALID && !Planning(state)) return 0;
        // Before the first plan only the straight distance is known.
        if (state == DT_CROWDAGENT_TARGET_REQUESTING || ag->ncorners == 0) return dtVdist(ag->npos, ag->targetPos);
        // Adds up the way along the corners. From (0, 0, 0) by a corner at (3, 0, 0) to an end at
        // (3, 0, 4) it is 3 + 4 = 7, not the straight 5.
        float d = 0;
        const float* prev = ag->npos;
        bool reachesEnd = false;
        for (int i = 0; i < ag->ncorners; ++i) {
            const float* c = &ag->cornerVerts[i * 3];
            if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) {
                // The end may have moved since the corners were found.
                c = ag->targetPos;
                reachesEnd = true;
            }
            d += dtVdist(prev, c);
            prev = c;
            if (reachesEnd) break;
        }
        // Beyond the corners in view the rest counts at least its straight distance.
        if (!reachesEnd) d += dtVdist(prev, ag->targetPos);
        return d;
    }

    void WriteTransform(NavAgent& a, Vec3 pos, Vec3 velocity, float dt) {
        Transform& t = a.transform();
        // Agents that stand still don't touch their transform, so its version doesn't change for
        // nothing.
        bool moved = pos != a._writtenPosition;
        Vec3 flat{velocity.x, 0, velocity.z};
        // The vertical part is left out so that agents stay upright while walking up or down
        // slopes.
        if (a._turnSpeed > 0 && flat.SqrLength() > kTurnMinSpeed * kTurnMinSpeed) {
            Quat next = Quat::RotateToward(t.rotation(), Quat::Looking(flat), a._turnSpeed * dt);
            if (moved)
                t.SetPositionAndRotation(pos, next);
            else
                t.SetRotation(next);
        } else if (moved) {
            t.SetPosition(pos);
        }
        a._writtenPosition = pos;
        a._writtenVersion = t.version();
    }

    void Update(float dt) {
        if (!mesh || dt <= 0) {
            for (NavAgent* a : agents) a->_overrideSet = false;
            return;
        }
        // Join agents that came close to the mesh; follow transforms that other code moved.
        for (NavAgent* a : agents) {
            if (a->_crowd < 0) {
                TryJoin(*a);
                continue;
            }
            Transform& t = a->transform();
            if (t.version() == a->_writtenVersion) continue;
            if (Vec3::SqrDistance(t.position(), a->_writtenPosition) > kMovedByOthers * kMovedByOthers) {
                Leave(*a);
                TryJoin(*a);
            } else {
                a->_writtenVersion = t.version();
            }
        }
        // Held agents (stopped, overridden, or within their stop distance) and braking.
        holds.clear();
        for (NavAgent* a : agents) {
            dtCrowdAgent* ag = AgentOf(*a);
            if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) continue;
            float maxSpeed = std::max(0.0f, a->_speed);
            bool hold = a->_overrideSet || a->_stopped;
            Vec3 v = a->_overrideSet ? a->_overrideVelocity : Vec3{};
            if (!hold && a->_stopDistance > 0 && a->_hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
                float left = Remaining(*a) - a->_stopDistance;
                if (left <= 0)
                    hold = true;
                else
                    maxSpeed = std::min(maxSpeed, std::sqrt(2 * std::max(a->_acceleration, 0.01f) * left));
            }
            // A held agent wants to go nowhere in the crowd's eyes, so its neighbours plan around
            // the velocity it will really have.
            ag->params.maxSpeed = hold ? 0.0f : maxSpeed;
            ag->params.updateFlags = FlagsOf(a->_crowd, hold);
            if (hold) {
                Hold h{a, {}, v};
                dtVcopy(h.pos, ag->npos);
                holds.push_back(h);
                // Neighbours plan around the velocity the agent will really have.
                F(v, ag->vel);
            }
        }
        int steps = std::max(1, int(std::ceil(dt / kMaxSubstep)));
        float step = dt / float(steps);
        for (int s = 0; s < steps; ++s)
            for (Crowd& c : crowds)
                if (c.crowd && c.count > 0) c.crowd->update(step, nullptr);
        for (const Hold& h : holds) {
            dtCrowdAgent* ag = AgentOf(*h.agent);
            float to[3];
            F(V(h.pos) + h.velocity * dt, to);
            // Back from wherever the crowd put it (the others may have pushed it), then along the
            // asked velocity, on the surface.
            bool pushed = ag->npos[0] != h.pos[0] || ag->npos[1] != h.pos[1] || ag->npos[2] != h.pos[2];
            if (pushed) ag->corridor.movePosition(h.pos, mesh->query(), &filter);
            if (h.velocity != Vec3{}) ag->corridor.movePosition(to, mesh->query(), &filter);
            dtVcopy(ag->npos, ag->corridor.getPos());
            F(h.velocity, ag->vel);
            F(h.velocity, ag->nvel);
        }
        for (NavAgent* a : agents) {
            a->_overrideSet = false;
            if (const dtCrowdAgent* ag = AgentOf(*a)) WriteTransform(*a, V(ag->npos), V(ag->vel), dt);
        }
    }
};

NavigationWorld::NavigationWorld() : _impl(std::make_unique<Impl>()) {
    // The hook captures this, so the destructor has to remove it before the object goes.
    _impl->hook = Application::Current().AddHook(FrameHook::Navigation, [this] { Update(Time::Delta()); });
}

NavigationWorld::~NavigationWorld() {
    if (Application::Exists()) Application::Current().RemoveHook(_impl->hook);
    // Marks the agents as not listed, so that a Disable arriving later returns at once.
    for (NavAgent* a : _impl->agents) a->_slot = -1;
}

NavigationWorld& NavigationWorld::Get() { return Application::Current().Module<NavigationWorld>(); }

// For callers that may run during shutdown, such as destructors; gives null instead of touching an
// application that no longer exists.
NavigationWorld* NavigationWorld::Find() {
    return Application::Exists() ? Application::Current().FindModule<NavigationWorld>() : nullptr;
}

std::unique_ptr<NavMesh> NavigationWorld::BuildMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                                    std::string& error) {
    return _impl->bakes.Build(geometry, settings, error);
}

size_t NavigationWorld::MeshBuildCount() const { return _impl->bakes.builds(); }
void NavigationWorld::SetBakeFolder(const std::string& folder) { _impl->bakes.SetFolder(folder); }
void NavigationWorld::SetShippedBakeFolder(const std::string& folder) { _impl->bakes.SetShippedFolder(folder); }
size_t NavigationWorld::ShippedBakeLoadCount() const { return _impl->bakes.shippedLoads(); }

// Agents and crowds let go of the old mesh before it is replaced. Agents near the new one join it,
// and destinations they still have are planned again.
void NavigationWorld::SetMesh(const NavSurface& owner, std::unique_ptr<NavMesh> mesh) {
    for (NavAgent* a : _impl->agents) _impl->Leave(*a);
    _impl->DestroyCrowds();
    _impl->mesh = std::move(mesh);
    _impl->owner = owner.id();
    for (NavAgent* a : _impl->agents) _impl->TryJoin(*a);
}

void NavigationWorld::ClearMesh(const NavSurface& owner) {
    // A surface whose mesh has been replaced by another's must not take the newer one away.
    if (!IsMeshOf(owner)) return;
    for (NavAgent* a : _impl->agents) _impl->Leave(*a);
    _impl->DestroyCrowds();
    _impl->mesh.reset();
    _impl->owner = {};
}

const NavMesh* NavigationWorld::mesh() const { return _impl->mesh.get(); }

// The owner is kept as an id rather than a pointer, so comparing it never touches a destroyed
// surface.
bool NavigationWorld::IsMeshOf(const NavSurface& owner) const { return _impl->mesh && _impl->owner == owner.id(); }

std::optional<Vec3> NavigationWorld::NearestPoint(Vec3 point, float maxDistance, uint32_t areas) const {
    if (!_impl->mesh) return std::nullopt;
    return _impl->mesh->NearestPoint(point, maxDistance, areas);
}

void NavigationWorld::Enable(NavAgent& agent) {
    // A slot of 0 or more means the agent is already listed, so enabling twice adds it once.
    if (agent._slot >= 0) return;
    agent._slot = int(_impl->agents.size());
    _impl->agents.push_back(&agent);
    agent._warnedOffMesh = false;
    _impl->TryJoin(agent);
}

void NavigationWorld::Disable(NavAgent& agent) {
    if (agent._slot < 0) return;
    _impl->Leave(agent);
    auto& list = _impl->agents;
    // Removes in constant time by moving the last agent into the gap: of A, B, C, disabling A
    // leaves C, B with C at slot 0. If the agent is itself the last, its slot is first set to
    // itself, so the -1 must come afterwards.
    NavAgent* last = list.back();
    list[size_t(agent._slot)] = last;
    last->_slot = agent._slot;
    list.pop_back();
    agent._slot = -1;
    // Unlike Leave, this forgets the destination, so an agent enabled again starts without one.
    agent._hasDestination = false;
    agent._overrideSet = false;
}

void NavigationWorld::ParametersChanged(NavAgent& agent) {
    // Off the mesh there is nothing to update, since TryJoin reads the agent's values afresh.
    if (agent._crowd < 0) return;
    int kind = agent._avoidance == NavAvoidance::None ? kGhost : kMain;
    // Switching avoidance on or off means changing crowds, and the path is then planned anew.
    if (kind != agent._crowd) {
        _impl->Leave(agent);
        _impl->TryJoin(agent);
        return;
    }
    dtCrowdAgentParams p = Impl::ParamsOf(agent, kind);
    _impl->crowds[kind].crowd->updateAgentParameters(agent._crowdIndex, &p);
}

bool NavigationWorld::RequestDestination(NavAgent& agent) { return _impl->Request(agent); }

// Clears only the crowd's target; the agent's own _hasDestination is left as it is.
void NavigationWorld::ResetPath(NavAgent& agent) {
    if (agent._crowd >= 0) _impl->crowds[agent._crowd].crowd->resetMoveTarget(agent._crowdIndex);
}

// The transform moves even when the agent is disabled or no mesh point is near, and false then
// says that it is not on the mesh. When it does join, it is snapped to the nearest mesh point and
// its destination is planned from there.
bool NavigationWorld::Teleport(NavAgent& agent, Vec3 position) {
    agent.transform().SetPosition(position);
    if (agent._slot < 0) return false;
    _impl->Leave(agent);
    return _impl->TryJoin(agent);
}

Vec3 NavigationWorld::Velocity(const NavAgent& agent) const {
    // Until the next update uses it, an override is reported in place of the crowd's velocity, and
    // it wins over a stopped agent, as it does in Update.
    if (agent._overrideSet) return agent._overrideVelocity;
    const dtCrowdAgent* ag = _impl->AgentOf(agent);
    if (!ag || agent._stopped) return {};
    return V(ag->vel);
}

float NavigationWorld::RemainingDistance(const NavAgent& agent) const { return _impl->Remaining(agent); }

// Also true while the search is still running, when the route is not known yet.
bool NavigationWorld::HasPath(const NavAgent& agent) const {
    const dtCrowdAgent* ag = _impl->AgentOf(agent);
    return ag && agent._hasDestination &&
           (ag->targetState == DT_CROWDAGENT_TARGET_VALID || Planning(ag->targetState));
}

bool NavigationWorld::IsOnMesh(const NavAgent& agent) const {
    const dtCrowdAgent* ag = _impl->AgentOf(agent);
    // A crowd agent can be seated and still be invalid, when Detour finds no polygon under it;
    // such an agent doesn't count as on the mesh.
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

void NavigationWorld::Update(float seconds) { _impl->Update(seconds); }

size_t NavigationWorld::EnabledAgentCount() const { return _impl->agents.size(); }

size_t NavigationWorld::AgentsOnMesh() const {
    return size_t(_impl->crowds[kMain].count + _impl->crowds[kGhost].count);
}

}  // namespace Engine
