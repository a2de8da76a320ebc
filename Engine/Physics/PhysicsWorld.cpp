/*
 * Runs the Bullet world behind colliders, rigid bodies and characters. Active colliders, and
 * bodies without one, are represented by proxies, and Rebuild recreates those of a whole scene
 * object when its parts change. A step takes queued moves and changed transforms in, simulates,
 * writes body poses back and compares Bullet's manifolds with the known pairs to collect begin and
 * end events. Those wait until Deliver runs the callbacks, which may themselves change the world.
 * Queries first sync transforms, then let the broad phase name candidates and test them against
 * the pose and shape in the proxy.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "Engine/Content/Assets.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Physics/CharacterBody.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Contact.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/RigidBody.h"

namespace Engine {

// One object of the Bullet world: a collider (static, following a body, or the shape of a
// body), or a body without colliders.
struct PhysicsProxy {
    Collider* collider = nullptr;
    RigidBody* body = nullptr;  // set when this proxy is that body's btRigidBody
    SceneObject* owner = nullptr;
    Transform* transform = nullptr;
    // Declared before the object so that it is destroyed after it: Bullet's object points at this
    // shape and does not own it.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    // The same object as above, typed as a body; null for static colliders, followers and
    // characters.
    btRigidBody* rigid = nullptr;
    size_t index = 0;     // in Impl::proxies
    uint32_t serial = 0;  // order of joining the world
    // The transform's version at the last push or write-back. Sync pushes the proxy when the two
    // differ, so a pose written by the step must update it too.
    uint32_t version = 0;
    // The scale the shape was built with. Push compares it with the transform's and rebuilds the
    // shape when they differ.
    Vec3 scale{1, 1, 1};
    Vec3 offset;  // the collider's centre, scaled, in the transform's frame

    // Pose and scaled shape for the queries.
    Vec3 pos;
    Quat rot;
    ColliderShape kind = ColliderShape::Box;
    Vec3 half;         // box half extents
    float radius = 0;  // sphere, capsule
    // Half the distance between the centres of the capsule's end caps; 0 makes it a sphere.
    float halfSegment = 0;
    int axis = 1;
    // For a triangle mesh these are its scaled points. When it is empty, rays and sphere queries
    // treat a mesh shape as absent.
    std::vector<Vec3> hull;  // scaled hull points in the shape's frame

    bool trigger = false;
    bool hasBody = false;   // a body (or a character) moves it: trigger contacts count
    bool listens = false;   // its object has a component that receives collision callbacks
    bool listensTrigger = false;  // ... or trigger callbacks
    bool retest = false;    // asks the pair filter again before the next step
    bool isStatic = false;  // no body: Bullet sees it only while it moves
    bool awake = false;     // a static proxy woken for the next step
    Vec3 preStepVelocity;   // what contacts of this step report as the body's velocity
};

namespace {

constexpr float kBeginDistance = 1e-3f;  // a pair begins once its shapes are this close
// Floor for box half extents, sphere and capsule radii and the query probe, so that a size or
// scale of 0 still gives Bullet a shape with some volume.
constexpr float kMinExtent = 1e-4f;
// Longest ray. Queries may ask for an infinite distance, and infinity times a zero direction
// component would be NaN, so the length is cut before the end point is computed.
constexpr float kFar = 1e6f;

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

// A triangle mesh shape that owns its triangles (Bullet's shape only points at them).
struct OwnedTriangleMesh : btBvhTriangleMeshShape {
    std::unique_ptr<btTriangleMesh> triangles;
    // The base is built from mesh.get() before the member takes ownership, which works because
    // bases are initialised before members.
    explicit OwnedTriangleMesh(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), triangles(std::move(mesh)) {}
};

PhysicsProxy* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsProxy*>(o->getUserPointer()) : nullptr;
}

Vec3 AxisVec(int axis) { return axis == 0 ? Vec3::Right() : (axis == 1 ? Vec3::Up() : Vec3::Forward()); }

// Closest point on the segment [a, b] to p.
Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    // A segment of no length, as in a capsule no taller than its two caps, gives t = 0 and so the
    // point a instead of a division by zero.
    float t = len2 > 0 ? Vec3::Dot(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return a + ab * t;
}

// Followers, characters and static colliders have no btRigidBody and count as not dynamic here.
bool IsDynamic(const PhysicsProxy& p) { return p.rigid && p.body && !p.body->isKinematic(); }

// Pairs that may touch: colliders of different objects on layers that collide. Trigger pairs
// need a moving body and a receiver of trigger callbacks on either object. A solid pair needs a
// dynamic body (something to push apart) or a receiver of collision callbacks on either object:
// kinematic and static colliders resting in each other would otherwise run the narrow phase
// every step for contacts nobody reads.
struct PairFilter : btOverlapFilterCallback {
    // Points at Impl's matrix, so a new matrix applies to later tests without further wiring.
    // Pairs already tested need a retest.
    const std::array<uint32_t, 32>* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        // A body without colliders has a proxy but no collider and takes part in no pair.
        // Colliders on one object share an owner and do not meet.
        if (!a || !b || !a->collider || !b->collider || a->owner == b->owner) return false;
        // Just a's row is read, so the matrix has to be symmetric. PhysicsSettings::Matrix and
        // SetLayersCollide write both directions.
        if (!(((*matrix)[size_t(a->owner->layer() & 31)] >> (b->owner->layer() & 31)) & 1u)) return false;
        if (a->trigger || b->trigger) return (a->hasBody || b->hasBody) && (a->listensTrigger || b->listensTrigger);
        return a->listens || b->listens || IsDynamic(*a) || IsDynamic(*b);
    }
};

// Whether any component of the object receives these callbacks (enabled or not: enabling one
// later must not need a new pair test).
bool Receives(const SceneObject& o, uint32_t callbacks) {
    for (auto& comp : o.components())
        if (comp->Type().callbacks() & callbacks) return true;
    return false;
}

// Gathers the proxies whose broad-phase box overlaps the query box. The boxes are larger than the
// shapes, so the caller still tests the real shape, the layer and the trigger rule.
struct Candidates : btBroadphaseAabbCallback {
    std::vector<PhysicsProxy*>* out;
    bool process(const btBroadphaseProxy* p) override {
        if (auto* x = ProxyOf(static_cast<btCollisionObject*>(p->m_clientObject)); x && x->collider) out->push_back(x);
        return true;
    }
};

struct RayCandidates : btBroadphaseRayCallback {
    std::vector<PhysicsProxy*>* out;
    RayCandidates(Vec3 dir, float length) {
        btVector3 d = ToBt(dir);
        for (int i = 0; i < 3; ++i) {
            // Fills in what Bullet's tree walk reads: inverse direction, signs and length. A zero
            // component gets a very large inverse instead of a division by zero. The direction
            // must have unit length so that m_lambda_max is a distance.
            m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* p) override {
        if (auto* x = ProxyOf(static_cast<btCollisionObject*>(p->m_clientObject)); x && x->collider) out->push_back(x);
        return true;
    }
};

struct HullRayResult : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
};

struct AnyContact : btCollisionWorld::ContactResultCallback {
    // Stays at 1e30 when no contact is reported, which SphereGap reads as apart.
    float deepest = 1e30f;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        deepest = std::min(deepest, float(cp.getDistance()));
        return 0;
    }
};

// The nearest solid hit of a character's sweep; it ignores itself, triggers and surfaces the
// motion leaves.
struct SweepResult : btCollisionWorld::ClosestConvexResultCallback {
    const PhysicsProxy* self;
    btVector3 dir;
    SweepResult(const PhysicsProxy* s, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(s), dir((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* x = ProxyOf(static_cast<btCollisionObject*>(p->m_clientObject));
        return x && x != self && x->collider && !x->trigger && x->owner != self->owner;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface blocks when the motion goes into it. Returning without the base class leaves
        // the closest fraction alone, so a character resting on the floor can slide along it or
        // jump off while other hits still count.
        if (n.dot(dir) > -1e-4f) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

enum Side { kSideA, kSideB };

}  // namespace

struct PhysicsWorld::Impl {
    // A contact found by an earlier Collect. When the pair is made, a is the collider that joined
    // the world first, and KeyOf encodes that order.
    struct Pair {
        Ptr<Collider> a, b;  // a has the lower object index
        uint32_t serial = 0;
        // The last Collect that saw this pair; an older value means that the contact is over.
        uint64_t stamp = 0;
        bool trigger = false;
        // Set per side just before its begin is delivered. An end goes to those sides alone, so
        // begins and ends match for a receiver.
        bool beganA = false, beganB = false;
    };
    struct Event {
        bool begin = true;
        bool trigger = false;
        bool beganA = false, beganB = false;  // ends: the sides that had their begin
        uint64_t key = 0;
        // Tells this contact from a later one between the same two colliders, which can have the
        // same key.
        uint32_t serial = 0;
        uint32_t orderA = 0, orderB = 0;  // join order of the two colliders
        // Raw: an end may name a collider destroyed earlier in the frame, whose memory lives
        // until the frame's end (the graveyard); callbacks then see it as retired.
        Collider* a = nullptr;
        Collider* b = nullptr;
        Vec3 relativeVelocity;  // a's minus b's
        int pointCount = 0;
        std::array<ContactPoint, 4> points{};  // as seen from a
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Keeps pointers to the four parts declared before it, so they have to be constructed earlier
    // and destroyed later than the world.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::array<uint32_t, 32> layerMatrix;
    btSphereShape probeShape{1};
    // Sphere for overlap tests against meshes. It is passed to contactPairTest directly and is not
    // added to the world.
    btCollisionObject probe;

    std::vector<std::unique_ptr<PhysicsProxy>> proxies;
    std::vector<PhysicsProxy*> awakeStatics;
    std::vector<Ptr<RigidBody>> moves;
    std::unordered_map<uint64_t, Pair> pairs;
    std::vector<Event> pending;  // collected by steps, not yet delivered
    std::vector<Event> batch;    // being delivered
    size_t batchPos = 0;
    std::vector<Ptr<Component>> targets;  // a stack: nested deliveries push above
    // Candidate buffer shared by the queries. They clear it before use and keep its memory for the
    // next one.
    std::vector<PhysicsProxy*> scratch;
    struct Found {
        float distance;
        uint32_t serial;
        Collider* collider;
    };
    std::vector<Found> found;
    Vec3 gravity{0, -9.81f, 0};
    bool hitTriggers = true;
    bool quiet = false;  // scene teardown: no callbacks
    // Starts at the largest value so that the first Sync does not take the scene for unchanged.
    uint64_t lastChange = ~uint64_t(0);
    uint64_t stamp = 0;
    uint32_t serial = 0;
    uint32_t proxySerial = 0;
    // Number of proxies with the retest flag, which lets Retest return at once when it is 0.
    // Destroy has to count a flagged proxy down.
    size_t retests = 0;
    int hooks[4] = {0, 0, 0, 0};

    Impl() {
        world.setGravity(ToBt(gravity));
        // Bullet then refreshes the bounds of active objects alone during a step. Objects moved by
        // their transform get theirs from updateSingleAabb in Push.
        world.setForceUpdateAllAabbs(false);
        layerMatrix.fill(~0u);
        filter.matrix = &layerMatrix;
        // This callback takes the place of Bullet's own group and mask test for new pairs.
        world.getPairCache()->setOverlapFilterCallback(&filter);
        probe.setCollisionShape(&probeShape);
    }

    // The objects leave the world while they still exist. The proxies are destroyed after this
    // body has run, and the world after them.
    ~Impl() {
        for (auto& p : proxies) RemoveFromWorld(*p);
    }

    // ---- proxies ----------------------------------------------------------------------------

    void RemoveFromWorld(PhysicsProxy& p) {
        if (p.rigid) world.removeRigidBody(p.rigid);
        else if (p.object) world.removeCollisionObject(p.object.get());
    }

    // Takes a proxy out of the world and frees it. The velocities go back to the RigidBody first,
    // because Create reads them from there, which lets a body keep moving across a Rebuild. The
    // back pointers are cleared so that neither collider nor body refers to freed memory.
    void Destroy(PhysicsProxy* p) {
        if (p->rigid && p->body) {
            p->body->_velocity = FromBt(p->rigid->getLinearVelocity());
            p->body->_angularVelocity = FromBt(p->rigid->getAngularVelocity());
        }
        RemoveFromWorld(*p);
        if (p->collider) p->collider->_proxy = nullptr;
        if (p->body) p->body->_proxy = nullptr;
        if (p->awake) std::erase(awakeStatics, p);
        if (p->retest) --retests;
        // Removal by swapping with the last proxy, which then needs its new index. pop_back frees
        // p, so p must not be used after it.
        size_t i = p->index;
        if (i + 1 != proxies.size()) {
            std::swap(proxies[i], proxies.back());
            proxies[i]->index = i;
        }
        proxies.pop_back();
    }

    // Builds the Bullet shape for a collider at a world scale and records the same scaled sizes in
    // the proxy for the queries, so the two must be changed together. Without a collider the body
    // gets an empty shape that touches nothing.
    static std::unique_ptr<btCollisionShape> MakeShape(const Collider* c, Vec3 scale, PhysicsProxy& p) {
        Vec3 s = Abs(scale);
        p.hull.clear();
        if (!c) {
            p.kind = ColliderShape::Box;
            return std::make_unique<btEmptyShape>();
        }
        p.kind = c->shape();
        p.offset = Vec3::Scale(c->center(), scale);
        switch (c->shape()) {
            case ColliderShape::Box: {
                Vec3 h = Vec3::Max(Abs(Vec3::Scale(c->size(), s)) * 0.5f, {kMinExtent, kMinExtent, kMinExtent});
                p.half = h;
                auto box = std::make_unique<btBoxShape>(ToBt(h));
                // The margin shrinks with thin boxes: a smallest half extent of 0.05 gives 0.025,
                // while 1 gives 0.04.
                box->setMargin(std::min(0.04f, 0.5f * std::min(h.x, std::min(h.y, h.z))));
                return box;
            }
            case ColliderShape::Sphere: {
                p.radius = std::max(std::fabs(c->radius()) * MaxOf(s), kMinExtent);
                return std::make_unique<btSphereShape>(p.radius);
            }
            case ColliderShape::Capsule: {
                int axis = int(c->direction());
                // The larger scale across the axis sets the radius, as in Collider::bounds, so
                // shape and bounds agree under uneven scale.
                float radial = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
                p.axis = axis;
                p.radius = std::max(std::fabs(c->radius()) * radial, kMinExtent);
                float total = std::fabs(c->height()) * s[axis];
                p.halfSegment = std::max(0.0f, total * 0.5f - p.radius);
                // Bullet wants the distance between the cap centres, not the full height: height 2
                // and radius 0.5 give a segment of 1.
                float seg = p.halfSegment * 2;
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(p.radius, seg);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(p.radius, seg);
                return std::make_unique<btCapsuleShape>(p.radius, seg);
            }
            case ColliderShape::ConvexMesh: {
                if (c->points().empty()) return std::make_unique<btEmptyShape>();
                auto hull = std::make_unique<btConvexHullShape>();
                for (Vec3 v : c->points()) {
                    Vec3 q = Vec3::Scale(v, scale);
                    p.hull.push_back(q);
                    // The false puts off the bounds update, which recalcLocalAabb does once after
                    // the last point.
                    hull->addPoint(ToBt(q), false);
                }
                hull->recalcLocalAabb();
                hull->setMargin(0.005f);
                return hull;
            }
            case ColliderShape::TriangleMesh: {
                const auto& points = c->points();
                const auto& tris = c->triangles();
                auto mesh = std::make_unique<btTriangleMesh>();
                for (Vec3 v : points) p.hull.push_back(Vec3::Scale(v, scale));
                // An incomplete triangle at the end is left out, and one with an index past the
                // points is skipped. If no triangle remains the shape becomes empty, and clearing
                // the hull makes the queries skip it too.
                for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                    if (tris[i] >= points.size() || tris[i + 1] >= points.size() || tris[i + 2] >= points.size()) continue;
                    mesh->addTriangle(ToBt(p.hull[tris[i]]), ToBt(p.hull[tris[i + 1]]), ToBt(p.hull[tris[i + 2]]), false);
                }
                if (mesh->getNumTriangles() == 0) {
                    p.hull.clear();
                    return std::make_unique<btEmptyShape>();
                }
                return std::make_unique<OwnedTriangleMesh>(std::move(mesh));
            }
        }
        return std::make_unique<btEmptyShape>();
    }

    // Concave shapes, to which Bullet counts the empty shape and triangle meshes, cannot work out
    // an inertia. They get the mass on each axis, so a mass of 2 gives (2, 2, 2).
    static btVector3 Inertia(btCollisionShape& shape, float mass) {
        btVector3 inertia(mass, mass, mass);
        if (shape.isConvex()) shape.calculateLocalInertia(mass, inertia);
        return inertia;
    }

    // Turns the transform into the shape's world pose and caches it for the queries. The origin is
    // the collider's centre, not the transform's position, so a body's centre of mass lies there;
    // Step undoes the offset.
    btTransform PoseOf(PhysicsProxy& p) {
        Transform& t = *p.transform;
        Quat r = t.rotation();
        Vec3 origin = t.position() + r * p.offset;
        p.pos = origin;
        p.rot = r;
        return btTransform(ToBt(r), ToBt(origin));
    }

    // Copies the RigidBody's settings into Bullet. Create and ReaddBody call it before the body is
    // added, so that Bullet files it as the right kind of body, and once more afterwards.
    void ApplyBodySettings(PhysicsProxy& p) {
        RigidBody& b = *p.body;
        btRigidBody& r = *p.rigid;
        if (b._kinematic) {
            r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            r.setMassProps(0, btVector3(0, 0, 0));
            // Keeps the body from falling asleep, since Bullet skips pairs in which both objects
            // sleep.
            r.setActivationState(DISABLE_DEACTIVATION);
        } else {
            r.setCollisionFlags(r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet takes mass 0 for a static body, so a dynamic one has a tiny floor.
            float m = std::max(b._mass, 1e-7f);
            r.setMassProps(m, Inertia(*p.shape, m));
            r.updateInertiaTensor();
            // Plain setActivationState does not leave DISABLE_DEACTIVATION, so a body that was
            // kinematic has to be forced back to the normal state.
            r.forceActivationState(ACTIVE_TAG);
            r.activate(true);
        }
        // A locked axis gets factor 0: locking PositionY alone gives a linear factor of (1, 0, 1).
        // SetVelocities below multiplies by these factors, so they must be set first.
        BodyLock c = b._constraints;
        r.setLinearFactor(btVector3(Has(c, BodyLock::PositionX) ? 0 : 1, Has(c, BodyLock::PositionY) ? 0 : 1,
                                    Has(c, BodyLock::PositionZ) ? 0 : 1));
        r.setAngularFactor(btVector3(Has(c, BodyLock::RotationX) ? 0 : 1, Has(c, BodyLock::RotationY) ? 0 : 1,
                                     Has(c, BodyLock::RotationZ) ? 0 : 1));
        if (b._useGravity) {
            r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            r.setGravity(ToBt(gravity));
        } else {
            // The flag keeps the world from handing its own gravity to this body.
            r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            r.setGravity(btVector3(0, 0, 0));
        }
        // Step applies drag itself, so Bullet's damping is off to avoid slowing the body twice.
        r.setDamping(0, 0);
        SetVelocities(p, b._velocity, b._angularVelocity);
    }

    // Velocity along locked axes is dropped here: with PositionY locked, v = (1, 2, 3) becomes (1,
    // 0, 3).
    void SetVelocities(PhysicsProxy& p, Vec3 v, Vec3 w) {
        const btVector3& lf = p.rigid->getLinearFactor();
        const btVector3& af = p.rigid->getAngularFactor();
        p.rigid->setLinearVelocity(ToBt(v) * lf);
        p.rigid->setAngularVelocity(ToBt(w) * af);
    }

    // Makes the Bullet object for a collider, a body, or both in one. With `body` the proxy is
    // that body's btRigidBody; with `follower` the collider sits on an object with a body but has
    // its own proxy, placed by the transform. One of c and body must be given, since the owner
    // comes from them. `wake` matters for statics alone.
    PhysicsProxy& Create(Collider* c, RigidBody* body, bool follower, bool wake) {
        auto owned = std::make_unique<PhysicsProxy>();
        PhysicsProxy& p = *owned;
        p.index = proxies.size();
        p.serial = ++proxySerial;
        p.collider = c;
        p.owner = c ? &c->sceneObject() : &body->sceneObject();
        p.transform = &p.owner->transform();
        p.scale = p.transform->lossyScale();
        // Has to run before PoseOf below, because it fills p.offset.
        p.shape = MakeShape(c, p.scale, p);
        p.trigger = c && c->isTrigger();
        bool character = c && dynamic_cast<CharacterBody*>(c);
        p.hasBody = body || follower || character;
        p.listens = c && Receives(*p.owner, kOnCollisionBegin | kOnCollisionEnd);
        p.listensTrigger = c && Receives(*p.owner, kOnTriggerBegin | kOnTriggerEnd);
        btTransform pose = PoseOf(p);
        p.version = p.transform->version();
        // Bullet still finds contacts for a trigger but applies no forces to keep it apart from
        // others.
        int flags = p.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        if (body) {
            p.body = body;
            body->_proxy = &p;
            // The starting mass of 1 keeps Bullet from making the body static; ApplyBodySettings
            // sets the real one.
            auto rigid = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1, nullptr, p.shape.get(), Inertia(*p.shape, 1)));
            p.rigid = rigid.get();
            p.object = std::move(rigid);
            p.object->setWorldTransform(pose);
            p.rigid->setInterpolationWorldTransform(pose);
            p.object->setCollisionFlags(p.object->getCollisionFlags() | flags);
            p.object->setUserPointer(&p);
            ApplyBodySettings(p);
            world.addRigidBody(p.rigid);
            ApplyBodySettings(p);  // adding a body resets its gravity
        } else {
            p.object = std::make_unique<btCollisionObject>();
            p.object->setCollisionShape(p.shape.get());
            p.object->setWorldTransform(pose);
            p.object->setUserPointer(&p);
            if (p.hasBody) {
                p.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
                // Followers and characters are moved by their transform. Staying active keeps
                // their pairs tested even against sleeping statics.
                p.object->setActivationState(DISABLE_DEACTIVATION);
            } else {
                p.isStatic = true;
                p.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
                p.object->setActivationState(ISLAND_SLEEPING);
            }
            world.addCollisionObject(p.object.get());
            if (p.isStatic && wake) Wake(p);
        }
        if (c) c->_proxy = &p;
        // Moving the unique_ptr does not move the proxy itself, so the raw pointers stored above
        // stay valid.
        proxies.push_back(std::move(owned));
        return p;
    }

    // Static proxies take part in Bullet's pair tests only while woken, so resting level
    // geometry costs nothing and static pairs report contacts only when one of them moves.
    void Wake(PhysicsProxy& p) {
        if (p.awake) return;
        p.awake = true;
        p.object->setActivationState(ACTIVE_TAG);
        awakeStatics.push_back(&p);
    }

    void SleepStatics() {
        for (PhysicsProxy* p : awakeStatics) {
            p->awake = false;
            p->object->setActivationState(ISLAND_SLEEPING);
        }
        awakeStatics.clear();
    }

    // Rebuilds the physics objects of a scene object from its live colliders and body.
    void Rebuild(SceneObject& o) {
        std::vector<Collider*> had;
        for (auto& comp : o.components()) {
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->_proxy) {
                // Only colliders with contacts to keep need Bullet's pair tests on the next step.
                if (c->_contactCount > 0 || c->_proxy->awake) had.push_back(c);
                // Destroying a proxy shared by a collider and the body clears the pointers of
                // both, so it is not freed a second time when the loop reaches the other one.
                Destroy(c->_proxy);
            } else if (auto* b = dynamic_cast<RigidBody*>(comp.get()); b && b->_proxy) {
                Destroy(b->_proxy);
            }
        }
        // The old proxies are gone by now, so an object that died or became inactive simply leaves
        // the world.
        if (!o.IsAlive() || !o.IsActiveInTree()) return;
        RigidBody* body = nullptr;
        for (auto& comp : o.components())
            if (auto* b = dynamic_cast<RigidBody*>(comp.get()); b && b->IsAlive() && b->IsActiveAndEnabled()) {
                body = b;
                break;
            }
        bool bodyTaken = false;
        for (auto& comp : o.components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (!c || !c->IsAlive() || !c->IsActiveAndEnabled()) continue;
            bool wake = std::find(had.begin(), had.end(), c) != had.end();
            bool character = dynamic_cast<CharacterBody*>(c) != nullptr;
            // The first live collider that is not a character becomes the body's shape; the others
            // get kinematic objects that follow the transform. Characters stay separate because
            // MoveCharacter moves them.
            if (body && !bodyTaken && !character) {
                Create(c, body, false, wake);
                bodyTaken = true;
            } else {
                Create(c, nullptr, body != nullptr, wake);
            }
        }
        // A body with no collider to carry it still needs an object to fall and take forces.
        if (body && !bodyTaken) Create(nullptr, body, false, false);
    }

    // ---- poses ------------------------------------------------------------------------------

    void Push(PhysicsProxy& p) {
        Vec3 s = p.transform->lossyScale();
        if (!(s == p.scale)) {
            p.scale = s;
            auto shape = MakeShape(p.collider, s, p);
            // The order matters: the object gets the new shape, the cached pairs built on the old
            // one are dropped, and after that the assignment frees the old shape.
            p.object->setCollisionShape(shape.get());
            if (p.object->getBroadphaseHandle())
                world.getPairCache()->cleanProxyFromPairs(p.object->getBroadphaseHandle(), &dispatcher);
            p.shape = std::move(shape);
            if (p.rigid && p.body && !p.body->_kinematic) {
                // Inertia depends on the size of the shape, so a rescaled dynamic body needs it
                // worked out again.
                float m = std::max(p.body->_mass, 1e-7f);
                p.rigid->setMassProps(m, Inertia(*p.shape, m));
                p.rigid->updateInertiaTensor();
            }
        }
        btTransform pose = PoseOf(p);
        p.object->setWorldTransform(pose);
        if (p.rigid) {
            // A kinematic body keeps its last step's pose there: Bullet turns the move into velocity.
            if (!p.body || !p.body->_kinematic) {
                p.rigid->setInterpolationWorldTransform(pose);
                p.rigid->activate(true);
            }
        } else if (p.isStatic) {
            // A moved static takes part in the next step's pair tests, so its contacts with other
            // statics and with sleeping bodies are found.
            Wake(p);
        }
        // Queries between steps search by these bounds and would miss the object at its new place.
        world.updateSingleAabb(p.object.get());
        p.version = p.transform->version();
    }

    // Brings moved transforms into Bullet. The global change count lets repeated queries return at
    // once while no transform has changed; the version in the proxy then picks out those that
    // moved. Step passes force to compare the versions regardless of the count.
    void Sync(bool force) {
        uint64_t change = Transform::ChangeCount();
        if (!force && change == lastChange) return;
        lastChange = change;
        for (auto& p : proxies)
            if (p->transform->version() != p->version) Push(*p);
    }

    // ---- the step ---------------------------------------------------------------------------

    void ApplyMoves() {
        for (auto& m : moves) {
            RigidBody* b = m.Get();
            if (!b) continue;
            // Moves go through the transform, and the Sync that follows in Step hands them to
            // Bullet. For a kinematic body Bullet then derives a velocity from the change.
            if (b->_hasMove && b->_hasTurn) b->transform().SetPositionAndRotation(b->_movePosition, b->_moveRotation);
            else if (b->_hasMove) b->transform().SetPosition(b->_movePosition);
            else if (b->_hasTurn) b->transform().SetRotation(b->_moveRotation);
            b->_hasMove = b->_hasTurn = false;
        }
        moves.clear();
    }

    // The broad phase asks the pair filter only when two bounds begin to overlap: a proxy whose
    // answer may have changed leaves the world and joins it again.
    void MarkRetest(PhysicsProxy& p) {
        if (p.retest) return;
        p.retest = true;
        ++retests;
    }

    void Retest() {
        if (retests == 0) return;
        for (auto& up : proxies) {
            PhysicsProxy& p = *up;
            if (!p.retest) continue;
            p.retest = false;
            if (p.rigid) {
                ReaddBody(p);
            } else {
                // Joining again makes the broad phase report the overlaps as new, and so the
                // filter is asked again.
                world.removeCollisionObject(p.object.get());
                world.addCollisionObject(p.object.get());
            }
        }
        retests = 0;
    }

    // A body leaves the world and joins it again with its current settings.
    void ReaddBody(PhysicsProxy& p) {
        world.removeRigidBody(p.rigid);
        ApplyBodySettings(p);
        world.addRigidBody(p.rigid);
        ApplyBodySettings(p);  // adding a body resets its gravity
    }

    // Makes colliders already on the receiver's object listen for the callbacks it brings. The
    // flags are just switched on here; a Rebuild works them out from scratch.
    void ReceiverJoined(Component& receiver) {
        const uint32_t callbacks = receiver.Type().callbacks();
        const bool collisions = callbacks & (kOnCollisionBegin | kOnCollisionEnd);
        const bool triggers = callbacks & (kOnTriggerBegin | kOnTriggerEnd);
        for (auto& comp : receiver.sceneObject().components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            PhysicsProxy* p = c ? c->_proxy : nullptr;
            if (!p || ((p->listens || !collisions) && (p->listensTrigger || !triggers))) continue;
            p->listens = p->listens || collisions;
            p->listensTrigger = p->listensTrigger || triggers;
            MarkRetest(*p);
        }
    }

    void SetMatrix(const std::array<uint32_t, 32>& rows) {
        // An unchanged matrix costs nothing. A changed one can alter the answer for pairs that
        // already overlap, so the proxies are all marked.
        if (rows == layerMatrix) return;
        layerMatrix = rows;
        for (auto& up : proxies) MarkRetest(*up);
    }

    // Queued moves come first because they write transforms, which Sync then pushes; the retest
    // follows, so the filter is asked about current poses. After the simulation the poses are
    // written back, Collect reads the manifolds, and the woken statics go back to sleep last.
    void Step(float dt) {
        ApplyMoves();
        Sync(true);
        Retest();
        for (auto& up : proxies) {
            PhysicsProxy& p = *up;
            if (!p.rigid || !p.body) continue;
            if (p.body->_kinematic) {
                // Bullet derives a kinematic body's velocity from its pose at the last step.
                continue;
            } else if (p.rigid->isActive()) {
                // Drag divides the velocity, so it slows a body without reversing it: drag 2 at dt
                // 0.02 gives 1 / 1.04, about 0.96. Negative drag counts as 0.
                float ld = 1 / (1 + std::max(0.0f, p.body->_drag) * dt);
                float ad = 1 / (1 + std::max(0.0f, p.body->_angularDrag) * dt);
                if (ld != 1) p.rigid->setLinearVelocity(p.rigid->getLinearVelocity() * ld);
                if (ad != 1) p.rigid->setAngularVelocity(p.rigid->getAngularVelocity() * ad);
            }
        }
        // Taken after drag and before the solver runs, so a contact reports the speed of the
        // impact and not what is left after it.
        for (auto& up : proxies)
            if (up->rigid) up->preStepVelocity = FromBt(up->rigid->getLinearVelocity());
        // With 0 substeps Bullet advances by dt in one go, without interpolation or time carried
        // over to the next call.
        world.stepSimulation(dt, 0, dt);
        for (auto& up : proxies) {
            PhysicsProxy& p = *up;
            // Sleeping bodies keep their pose and kinematic ones take theirs from the transform,
            // so neither is written back.
            if (!p.rigid || !p.body || p.body->_kinematic || !p.rigid->isActive()) continue;
            const btTransform& tr = p.rigid->getWorldTransform();
            Quat r = FromBt(tr.getRotation()).Normalized();
            Vec3 origin = FromBt(tr.getOrigin());
            // Reverses PoseOf: with offset (0, 1, 0) and no rotation, a shape at height 5 puts the
            // transform at height 4.
            p.transform->SetPositionAndRotation(origin - r * p.offset, r);
            p.pos = origin;
            p.rot = r;
            // Marks the pose as known. Otherwise the next Sync would push the body's own result
            // back and wake it.
            p.version = p.transform->version();
            world.updateSingleAabb(p.rigid);
        }
        Collect();
        SleepStatics();
    }

    // The index of a goes in the upper 32 bits and b's in the lower, so 2 and 5 give 0x200000005.
    // Swapping the two gives another key, so callers must keep to one order.
    static uint64_t KeyOf(const Collider* a, const Collider* b) {
        return (uint64_t(a->id().index) << 32) | b->id().index;
    }

    // Colliders without a btRigidBody, such as characters, followers and statics, report no
    // velocity.
    static Vec3 VelocityOf(const PhysicsProxy& p) { return p.rigid ? p.preStepVelocity : Vec3{}; }

    // Compares Bullet's manifolds with the known pairs. Pairs found again get the new stamp, new
    // ones are added with a begin event, and those left with an old stamp end. Within one step the
    // begins come before the ends.
    void Collect() {
        ++stamp;
        size_t firstNew = pending.size();
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int count = m->getNumContacts();
            if (count == 0) continue;
            PhysicsProxy* p0 = ProxyOf(m->getBody0());
            PhysicsProxy* p1 = ProxyOf(m->getBody1());
            if (!p0 || !p1 || !p0->collider || !p1->collider) continue;
            // Sides and order follow the order colliders joined the world, so contacts arrive in
            // the same order whatever objects lived before (slot indices are reused).
            bool swapped = p0->serial > p1->serial;
            PhysicsProxy* pa = swapped ? p1 : p0;
            PhysicsProxy* pb = swapped ? p0 : p1;
            uint64_t key = KeyOf(pa->collider, pb->collider);
            auto it = pairs.find(key);
            if (it != pairs.end()) {
                // A known pair goes on while its manifold has a point, even one farther apart than
                // kBeginDistance. Beginning is stricter than continuing, so shapes at the edge do
                // not flicker between begin and end.
                it->second.stamp = stamp;
                continue;
            }
            float minDistance = 1e30f;
            for (int k = 0; k < count; ++k) minDistance = std::min(minDistance, float(m->getContactPoint(k).getDistance()));
            if (minDistance > kBeginDistance) continue;
            Pair pair;
            pair.a = pa->collider;
            pair.b = pb->collider;
            pair.serial = ++serial;
            pair.stamp = stamp;
            pair.trigger = pa->trigger || pb->trigger;
            pairs.emplace(key, pair);
            // These counts must match the entries in pairs, because EndContactsOf skips its search
            // when a count is 0. Erase takes them down again.
            ++pa->collider->_contactCount;
            ++pb->collider->_contactCount;

            Event ev;
            ev.begin = true;
            ev.trigger = pair.trigger;
            ev.key = key;
            ev.serial = pair.serial;
            ev.a = pa->collider;
            ev.b = pb->collider;
            if (!ev.trigger) {
                ev.relativeVelocity = VelocityOf(*pa) - VelocityOf(*pb);
                ev.pointCount = std::min(count, 4);
                for (int k = 0; k < ev.pointCount; ++k) {
                    const btManifoldPoint& cp = m->getContactPoint(k);
                    // Bullet's normal points from body 1 towards body 0.
                    Vec3 normal = FromBt(cp.m_normalWorldOnB);
                    ev.points[size_t(k)] = swapped ? ContactPoint{FromBt(cp.getPositionWorldOnA()), -normal, float(cp.getDistance())}
                                                   : ContactPoint{FromBt(cp.getPositionWorldOnB()), normal, float(cp.getDistance())};
                }
            }
            ev.orderA = pa->serial;
            ev.orderB = pb->serial;
            pending.push_back(ev);
        }
        // Manifold order depends on Bullet's history, so the new begins are sorted by the join
        // order of their colliders. Sorting from firstNew leaves events of earlier, undelivered
        // steps in place.
        std::stable_sort(pending.begin() + std::ptrdiff_t(firstNew), pending.end(), [](const Event& x, const Event& y) {
            return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
        });
        size_t firstEnd = pending.size();
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->second.stamp == stamp) {
                ++it;
                continue;
            }
            // The event is made first, since Erase destroys the pair it copies from.
            pending.push_back(EndOf(it->first, it->second));
            it = Erase(it);
        }
        // Ends in the order their contacts began (the map's own order depends on its history).
        std::sort(pending.begin() + std::ptrdiff_t(firstEnd), pending.end(),
                  [](const Event& x, const Event& y) { return x.serial < y.serial; });
    }



    Event EndOf(uint64_t key, const Pair& pair) {
        Event ev;
        ev.begin = false;
        ev.trigger = pair.trigger;
        ev.key = key;
        ev.serial = pair.serial;
        ev.a = pair.a.Get();
        ev.b = pair.b.Get();
        // When a contact ends before its begin was delivered, both flags are false and the end
        // stays silent. The waiting begin finds its pair gone, so neither is reported.
        ev.beganA = pair.beganA;
        ev.beganB = pair.beganB;
        return ev;
    }

    // A handle gives null once its collider is gone, and then there is no count to take down. The
    // returned iterator lets callers erase while they loop.
    std::unordered_map<uint64_t, Pair>::iterator Erase(std::unordered_map<uint64_t, Pair>::iterator it) {
        if (Collider* a = it->second.a.Get()) --a->_contactCount;
        if (Collider* b = it->second.b.Get()) --b->_contactCount;
        return pairs.erase(it);
    }

    // ---- delivery ---------------------------------------------------------------------------

    void Deliver() {
        // A non-empty batch doubles as the sign that delivery is running. Events that reach
        // pending meanwhile wait for the next Deliver.
        if (!batch.empty()) return;  // already delivering
        batch.swap(pending);
        for (batchPos = 0; batchPos < batch.size(); ++batchPos) {
            // A copy, because a callback can end contacts, and EndContactsOf then inserts into
            // batch and may move its storage.
            Event ev = batch[batchPos];
            Dispatch(ev);
        }
        batch.clear();
        batchPos = 0;
    }

    void Dispatch(const Event& ev) {
        if (quiet) return;
        for (Side side : {kSideA, kSideB}) {
            if (ev.begin) {
                // A begin holds only while its pair does: a callback may already have ended it.
                auto it = pairs.find(ev.key);
                // The serial catches a pair that ended and began again under the same key. The
                // check comes before ev.a and ev.b are used and runs again for the second side,
                // since the first side's callbacks may have ended the contact.
                if (it == pairs.end() || it->second.serial != ev.serial) return;
                bool& began = side == kSideA ? it->second.beganA : it->second.beganB;
                if (began) continue;
                // Set before the callbacks run, so that a contact ended from inside one still
                // sends this side its end.
                began = true;
            } else if (!(side == kSideA ? ev.beganA : ev.beganB)) {
                continue;
            }
            DeliverSide(side == kSideA ? *ev.a : *ev.b, side == kSideA ? *ev.b : *ev.a, ev, side);
        }
    }

    // Calls the receivers on one side's object. They are gathered first because a callback may
    // add, remove or disable components, which would disturb a walk over the live list.
    void DeliverSide(Collider& self, Collider& other, const Event& ev, Side side) {
        uint32_t bit = ev.trigger ? (ev.begin ? kOnTriggerBegin : kOnTriggerEnd)
                                  : (ev.begin ? kOnCollisionBegin : kOnCollisionEnd);
        SceneObject& o = self.sceneObject();
        // A nested delivery appends after `end` and cuts back to its own base. Indices into this
        // part stay valid then, while iterators would not survive a growing vector.
        size_t base = targets.size();
        for (auto& c : o.components())
            if ((c->Type().callbacks() & bit) && c->IsActiveAndEnabled()) targets.emplace_back(c.get());
        size_t end = targets.size();
        Contact contact;
        if (!ev.trigger) {
            contact.collider = &other;
            contact.sceneObject = &other.sceneObject();
            contact.rigidBody = other.IsAlive() ? other.attachedBody() : nullptr;
            contact.thisCollider = &self;
            // The stored velocity is a's minus b's, so b gets it negated.
            contact.relativeVelocity = side == kSideA ? ev.relativeVelocity : -ev.relativeVelocity;
            if (ev.begin) {
                contact.pointCount = ev.pointCount;
                for (int k = 0; k < ev.pointCount; ++k) {
                    ContactPoint cp = ev.points[size_t(k)];
                    if (side == kSideB) {
                        // Seen from b: the point on a's surface, the normal towards b.
                        cp.point = cp.point + cp.normal * cp.separation;
                        cp.normal = -cp.normal;
                    }
                    contact.points[size_t(k)] = cp;
                }
            }
        }
        for (size_t i = base; i < end; ++i) {
            Component* c = targets[i].Get();
            // An earlier callback in this loop may have destroyed or disabled this receiver.
            if (!c || !c->IsActiveAndEnabled()) continue;
            Guarded([c] { return c->ToString(); }, [&] {
                switch (bit) {
                    case kOnTriggerBegin: c->OnTriggerBegin(other); break;
                    case kOnTriggerEnd: c->OnTriggerEnd(other); break;
                    case kOnCollisionBegin: c->OnCollisionBegin(contact); break;
                    default: c->OnCollisionEnd(contact); break;
                }
            });
        }
        targets.resize(base);
    }

    // A collider leaves the world: each of its contacts ends. Outside contact delivery the ends
    // run now, while the collider is still alive; during delivery they run right after the
    // current callback's event, so that a begin being delivered reaches every receiver first.
    void EndContactsOf(Collider& c) {
        if (c._contactCount == 0) return;
        // Once the application shuts down, quiet makes Dispatch return at once and keeps the loop
        // below from collecting ends.
        if (Application::Exists() && Application::Current().IsShuttingDown()) quiet = true;
        std::vector<Event> ends;
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->second.a.Get() == &c || it->second.b.Get() == &c) {
                if (!quiet) ends.push_back(EndOf(it->first, it->second));
                // The pair is gone before its end is delivered, so a callback that ends contacts
                // again does not meet it twice.
                it = Erase(it);
            } else {
                ++it;
            }
        }
        if (ends.empty()) return;
        if (!batch.empty()) {
            // batchPos + 1 puts the ends next in line, ahead of events already waiting. The loop
            // in Deliver reaches them because it reads batch.size() anew on each pass.
            batch.insert(batch.begin() + std::ptrdiff_t(batchPos + 1), ends.begin(), ends.end());
            return;
        }
        for (const Event& ev : ends) Dispatch(ev);
    }

    // ---- queries ----------------------------------------------------------------------------

    bool Accepts(const PhysicsProxy& p, LayerMask mask, TriggerQuery triggers) const {
        // Include and Ignore override the world's setting for one query. The mask then applies to
        // triggers and solids alike; the layer collision matrix plays no part.
        if (p.trigger) {
            bool hit = triggers == TriggerQuery::Default ? hitTriggers : triggers == TriggerQuery::Include;
            if (!hit) return false;
        }
        return mask.Contains(p.owner->layer());
    }

    // Distance along the ray (unit direction) to where it enters the shape, or < 0.
    float RayEnter(PhysicsProxy& p, Vec3 origin, Vec3 dir, float maxDistance, Vec3& normal) {
        // Boxes, spheres and capsules are tested in the shape's own frame. Scale is already in
        // their sizes, so lengths there equal world lengths and just the normal is turned back.
        Quat inv = Quat::Inverse(p.rot);
        Vec3 o = inv * (origin - p.pos);
        Vec3 d = inv * dir;
        switch (p.kind) {
            case ColliderShape::Box: {
                // Slab test: the ray is in the box from the latest entry to the earliest exit over
                // the three axes. From (-2, 0, 0) along +x with half extents 0.5, x gives 1.5 and
                // 2.5, so the ray enters at 1.5 with normal -x.
                float tEnter = -1e30f, tExit = 1e30f;
                int enterAxis = -1;
                for (int i = 0; i < 3; ++i) {
                    float h = p.half[i];
                    if (std::fabs(d[i]) < 1e-12f) {
                        // The ray runs parallel to these two faces: outside them it cannot hit,
                        // and between them they set no limit.
                        if (o[i] < -h || o[i] > h) return -1;
                        continue;
                    }
                    float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
                    if (t1 > t2) std::swap(t1, t2);
                    if (t1 > tEnter) {
                        tEnter = t1;
                        enterAxis = i;
                    }
                    tExit = std::min(tExit, t2);
                }
                // A negative tEnter covers both an origin inside the box and a box behind the ray.
                if (enterAxis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return -1;
                Vec3 n;
                n[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
                normal = p.rot * n;
                return tEnter;
            }
            case ColliderShape::Sphere: {
                float b = Vec3::Dot(o, d);
                float c = o.SqrLength() - p.radius * p.radius;
                if (c < 0) return -1;  // inside
                // Solves t*t + 2*b*t + c = 0 for a unit direction. Aimed at a sphere of radius 1
                // from 3 units away, b = -3 and c = 8, so h = 1 and t = 2.
                float h = b * b - c;
                if (h < 0) return -1;
                float t = -b - std::sqrt(h);
                if (t < 0 || t > maxDistance) return -1;
                normal = p.rot * (o + d * t).Normalized();
                return t;
            }
            case ColliderShape::Capsule: {
                Vec3 ax = AxisVec(p.axis) * p.halfSegment;
                Vec3 a = -ax, b = ax;
                if (Vec3::SqrDistance(ClosestOnSegment(o, a, b), o) < p.radius * p.radius) return -1;
                float best = -1;
                Vec3 ba = b - a, oa = o - a;
                float baba = Vec3::Dot(ba, ba), bard = Vec3::Dot(ba, d), baoa = Vec3::Dot(ba, oa);
                float rdoa = Vec3::Dot(d, oa), oaoa = Vec3::Dot(oa, oa);
                // First the endless cylinder around the axis. qa nears 0 when the ray runs along
                // the axis, and baba is 0 when the capsule is a sphere; in both cases the caps
                // alone decide.
                float qa = baba - bard * bard;
                if (baba > 1e-12f && qa > 1e-9f) {
                    float qb = baba * rdoa - baoa * bard;
                    float qc = baba * oaoa - baoa * baoa - p.radius * p.radius * baba;
                    float h = qb * qb - qa * qc;
                    if (h >= 0) {
                        float t = (-qb - std::sqrt(h)) / qa;
                        float y = baoa + t * bard;
                        // y runs from 0 at a to baba at b, so this accepts hits between the cap
                        // centres. The cap spheres lie within the cylinder and cannot be entered
                        // earlier than it.
                        if (y > 0 && y < baba && t >= 0) best = t;
                    }
                }
                if (best < 0) {
                    for (Vec3 centre : {a, b}) {
                        Vec3 oc = o - centre;
                        float qb = Vec3::Dot(d, oc), qc = oc.SqrLength() - p.radius * p.radius;
                        float h = qb * qb - qc;
                        if (h < 0) continue;
                        float t = -qb - std::sqrt(h);
                        if (t >= 0 && (best < 0 || t < best)) best = t;
                    }
                }
                if (best < 0 || best > maxDistance) return -1;
                Vec3 hit = o + d * best;
                normal = p.rot * (hit - ClosestOnSegment(hit, a, b)).Normalized();
                return best;
            }
            case ColliderShape::ConvexMesh:
            case ColliderShape::TriangleMesh: {
                if (p.hull.empty()) return -1;
                // Meshes go through Bullet's own ray test in world space. It answers with a
                // fraction of the length, so 0.25 of a ray of 8 is a distance of 2.
                float length = std::min(maxDistance, kFar);
                btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
                HullRayResult result(from, to);
                btTransform f(btQuaternion::getIdentity(), from), t(btQuaternion::getIdentity(), to);
                btCollisionWorld::rayTestSingle(f, t, p.object.get(), p.shape.get(), p.object->getWorldTransform(), result);
                if (!result.hasHit()) return -1;
                normal = FromBt(result.m_hitNormalWorld).Normalized();
                return float(result.m_closestHitFraction) * length;
            }
        }
        return -1;
    }

    // Distance from the sphere to the shape's surface (<= 0: they overlap), or > 0 when apart.
    float SphereGap(PhysicsProxy& p, Vec3 centre, float radius) {
        Vec3 c = Quat::Inverse(p.rot) * (centre - p.pos);
        switch (p.kind) {
            case ColliderShape::Box: {
                // The nearest point of the box is the centre clamped to it. For a centre inside,
                // that is the centre itself, and the gap is -radius however deep it lies.
                Vec3 q = Vec3::Max(Vec3::Min(c, p.half), -p.half);
                return Vec3::Distance(q, c) - radius;
            }
            case ColliderShape::Sphere: return c.Length() - p.radius - radius;
            case ColliderShape::Capsule: {
                Vec3 ax = AxisVec(p.axis) * p.halfSegment;
                return Vec3::Distance(ClosestOnSegment(c, -ax, ax), c) - p.radius - radius;
            }
            case ColliderShape::ConvexMesh:
            case ColliderShape::TriangleMesh: {
                if (p.hull.empty()) return 1;
                probeShape.setUnscaledRadius(std::max(radius, kMinExtent));
                probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
                AnyContact cb;
                world.contactPairTest(&probe, p.object.get(), cb);
                // For meshes the 1 just says that they are apart; it is not a distance.
                return cb.deepest <= 0 ? cb.deepest : 1;
            }
        }
        return 1;
    }
};

// ---- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
    // The hooks capture this, so the destructor has to remove them. Steps and delivery hang on
    // separate hooks, which is why events are stored in between.
    Application& app = Application::Current();
    _impl->hooks[0] = app.AddHook(FrameHook::PhysicsSimulate, [this] { Step(Time::PhysicsStep()); });
    _impl->hooks[1] = app.AddHook(FrameHook::PhysicsContacts, [this] { DeliverContacts(); });
    _impl->hooks[2] = app.AddHook(FrameHook::SceneUnloading, [this] { _impl->quiet = true; });
    _impl->hooks[3] = app.AddHook(FrameHook::SceneLoaded, [this] {
        _impl->quiet = false;
        // Events left from before the load are dropped here instead of being delivered into the
        // new scene.
        _impl->pending.clear();
    });
    app.SetCollisionReceiverHook([this](Component& c) { _impl->ReceiverJoined(c); });
    // The game's layer collision matrix, when its content has one.
    Guarded("the physics settings", [this] {
        // Without the asset the matrix stays as Impl filled it, with all layers colliding.
        if (const PhysicsSettings* settings = Assets::Load<PhysicsSettings>("PhysicsSettings"))
            _impl->SetMatrix(settings->Matrix());
    });
}

PhysicsWorld::~PhysicsWorld() {
    if (Application::Exists()) {
        for (int id : _impl->hooks) Application::Current().RemoveHook(id);
        Application::Current().SetCollisionReceiverHook(nullptr);
    }
    // Colliders and bodies may outlive the world. With a null proxy, a collider no longer counts
    // as in the world and does not try to leave it.
    for (auto& p : _impl->proxies) {
        if (p->collider) p->collider->_proxy = nullptr;
        if (p->body) p->body->_proxy = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Get() { return Application::Current().Module<PhysicsWorld>(); }
// For callers that may run while the application is going away, such as the collider's destructor;
// they have to handle null.
PhysicsWorld* PhysicsWorld::Find() {
    return Application::Exists() ? Application::Current().FindModule<PhysicsWorld>() : nullptr;
}

Vec3 PhysicsWorld::gravity() const { return _impl->gravity; }
void PhysicsWorld::SetGravity(Vec3 g) {
    _impl->gravity = g;
    _impl->world.setGravity(ToBt(g));
    for (auto& p : _impl->proxies)
        if (p->rigid && p->body && !p->body->_kinematic) p->rigid->activate(true);
}
// A layer outside 0..31 gives false here, while SetLayersCollide throws for it.
bool PhysicsWorld::LayersCollide(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && ((_impl->layerMatrix[size_t(a)] >> b) & 1u);
}
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw ArgumentError("a layer is a number from 0 to 31");
    std::array<uint32_t, 32> rows = _impl->layerMatrix;
    // Both directions change together, since the filter reads one row per pair. The rows are a
    // copy, so SetMatrix can compare them with the current ones and mark the retest.
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        if (collide) rows[size_t(x)] |= 1u << y;
        else rows[size_t(x)] &= ~(1u << y);
    }
    _impl->SetMatrix(rows);
}
void PhysicsWorld::SetLayerMatrix(const std::array<uint32_t, 32>& rows) { _impl->SetMatrix(rows); }
bool PhysicsWorld::queriesHitTriggers() const { return _impl->hitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { _impl->hitTriggers = hit; }

void PhysicsWorld::Step(float seconds) {
    // Written with ! so that NaN is refused along with zero and negative times.
    if (!(seconds > 0)) return;
    _impl->Step(seconds);
}
void PhysicsWorld::DeliverContacts() { _impl->Deliver(); }
void PhysicsWorld::SyncTransforms() { _impl->Sync(false); }

size_t PhysicsWorld::ObjectCount() const { return size_t(_impl->world.getNumCollisionObjects()); }
// Counts the known pairs, including those whose begin has not been delivered yet.
size_t PhysicsWorld::ContactCount() const { return _impl->pairs.size(); }

// The whole object is rebuilt because one more collider can change which of them carries the body.
void PhysicsWorld::Attach(Collider& c) { _impl->Rebuild(c.sceneObject()); }
void PhysicsWorld::Detach(Collider& c) {
    // Rebuild leaves c out once it is no longer active and enabled. Ending the contacts afterwards
    // means that the callbacks see it already out of the world.
    _impl->Rebuild(c.sceneObject());
    _impl->EndContactsOf(c);
}
// Used by the collider's destructor: unlike Detach it sends no end events itself and does not go
// through the scene object.
void PhysicsWorld::Forget(Collider& c) {
    if (c._proxy) _impl->Destroy(c._proxy);
    for (auto it = _impl->pairs.begin(); it != _impl->pairs.end();)
        it = (it->second.a.Get() == &c || it->second.b.Get() == &c) ? _impl->Erase(it) : std::next(it);
}
void PhysicsWorld::Forget(RigidBody& b) {
    if (b._proxy) _impl->Destroy(b._proxy);
}
void PhysicsWorld::Refresh(Collider& c) {
    if (!c._proxy) return;
    // Read now, because Rebuild frees this proxy.
    bool wasTrigger = c._proxy->trigger;
    _impl->Rebuild(c.sceneObject());
    // A collider that turns into a trigger (or back) starts its contacts over as the other kind.
    if (wasTrigger != c.isTrigger()) _impl->EndContactsOf(c);
}
void PhysicsWorld::Attach(RigidBody& b) { _impl->Rebuild(b.sceneObject()); }
void PhysicsWorld::Detach(RigidBody& b) { _impl->Rebuild(b.sceneObject()); }
void PhysicsWorld::Refresh(RigidBody& b) {
    PhysicsProxy* p = b._proxy;
    if (!p || !p->rigid) return;
    _impl->ReaddBody(*p);
}

// For a body in the world Bullet holds the current velocities and the fields may lag behind.
// Outside it, the fields hold what Destroy or WriteVelocities left there.
void PhysicsWorld::ReadVelocities(const RigidBody& b, Vec3& linear, Vec3& angular) const {
    if (b._proxy && b._proxy->rigid) {
        linear = FromBt(b._proxy->rigid->getLinearVelocity());
        angular = FromBt(b._proxy->rigid->getAngularVelocity());
    } else {
        linear = b._velocity;
        angular = b._angularVelocity;
    }
}

void PhysicsWorld::WriteVelocities(RigidBody& b, Vec3 linear, Vec3 angular) {
    b._velocity = linear;
    b._angularVelocity = angular;
    if (b._proxy && b._proxy->rigid) {
        _impl->SetVelocities(*b._proxy, linear, angular);
        // Bullet does not move a sleeping body, so it has to wake for the new velocity to show.
        if (!b._kinematic) b._proxy->rigid->activate(true);
    }
}

// Bullet sums up Force and Acceleration until the step, while Impulse and VelocityChange alter the
// velocity at once. The mass-free kinds multiply by the mass to cancel Bullet's division: mass 4
// and a VelocityChange of 3 make an impulse of 12, which adds 3. Kinematic bodies and bodies
// outside the world are left alone.
void PhysicsWorld::ApplyForce(RigidBody& b, Vec3 force, Vec3 worldPoint, bool atPoint, ForceKind kind) {
    PhysicsProxy* p = b._proxy;
    if (!p || !p->rigid || b._kinematic) return;
    btRigidBody& r = *p->rigid;
    float mass = std::max(b._mass, 1e-7f);
    btVector3 f = ToBt(force);
    // Measured from the centre of mass; a zero offset adds no torque.
    btVector3 rel = atPoint ? ToBt(worldPoint) - r.getCenterOfMassPosition() : btVector3(0, 0, 0);
    switch (kind) {
        case ForceKind::Force: r.applyForce(f, rel); break;
        case ForceKind::Acceleration: r.applyForce(f * mass, rel); break;
        case ForceKind::Impulse: r.applyImpulse(f, rel); break;
        case ForceKind::VelocityChange: r.applyImpulse(f * mass, rel); break;
    }
    r.activate(true);
}

void PhysicsWorld::ApplyTorque(RigidBody& b, Vec3 torque, ForceKind kind) {
    PhysicsProxy* p = b._proxy;
    if (!p || !p->rigid || b._kinematic) return;
    btRigidBody& r = *p->rigid;
    btVector3 t = ToBt(torque);
    // The mass-free kinds scale by the inertia so that the change in spin is exactly `torque`.
    auto inertiaTimes = [&](const btVector3& v) {
        // Bullet stores the inverse inertia in world axes, so it is inverted back to find the
        // torque for a wanted change in spin.
        btMatrix3x3 inv = r.getInvInertiaTensorWorld();
        btScalar det = inv.determinant();
        if (std::fabs(det) < 1e-12f) return btVector3(0, 0, 0);
        return inv.inverse() * v;
    };
    switch (kind) {
        case ForceKind::Force: r.applyTorque(t); break;
        case ForceKind::Acceleration: r.applyTorque(inertiaTimes(t)); break;
        case ForceKind::Impulse: r.applyTorqueImpulse(t); break;
        // Added straight to the spin; the factor leaves locked axes out.
        case ForceKind::VelocityChange: r.setAngularVelocity(r.getAngularVelocity() + t * r.getAngularFactor()); break;
    }
    r.activate(true);
}

// One entry per body is enough, because ApplyMoves reads the target from the body's own fields
// when the step begins.
void PhysicsWorld::QueueMove(RigidBody& b) {
    for (auto& m : _impl->moves)
        if (m.Get() == &b) return;
    _impl->moves.emplace_back(&b);
}

// Kinematic bodies and bodies outside the world count as awake.
bool PhysicsWorld::IsSleeping(const RigidBody& b) const {
    return b._proxy && b._proxy->rigid && !b._kinematic && !b._proxy->rigid->isActive();
}

void PhysicsWorld::WakeUp(RigidBody& b) {
    if (b._proxy && b._proxy->rigid && !b._kinematic) b._proxy->rigid->activate(true);
}

// ---- queries --------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::CastRay(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers) {
    Impl& w = *_impl;
    w.Sync(false);
    // An infinite distance becomes kFar. The test below refuses negative lengths and NaN.
    float length = std::min(maxDistance, kFar);
    if (!(length >= 0)) return std::nullopt;
    Vec3 dir = ray.direction.Normalized();
    if (dir.SqrLength() == 0) return std::nullopt;
    w.scratch.clear();
    RayCandidates cb(dir, length);
    cb.out = &w.scratch;
    w.broadphase.rayTest(ToBt(ray.origin), ToBt(ray.origin + dir * length), cb);
    std::optional<RayHit> best;
    uint32_t bestSerial = 0;
    for (PhysicsProxy* p : w.scratch) {
        if (!w.Accepts(*p, mask, triggers)) continue;
        Vec3 n;
        float t = w.RayEnter(*p, ray.origin, dir, length, n);
        if (t < 0) continue;
        // The nearest hit wins, and on equal distance the collider that joined first, so the
        // result does not depend on the order in which the broad phase reports candidates.
        if (best && (t > best->distance || (t == best->distance && p->serial > bestSerial))) continue;
        best = RayHit{ray.origin + dir * t, n, t, Ptr<Collider>(p->collider)};
        bestSerial = p->serial;
    }
    return best;
}

void PhysicsWorld::CastRayAll(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers,
                              std::vector<RayHit>& out) {
    Impl& w = *_impl;
    out.clear();
    w.Sync(false);
    float length = std::min(maxDistance, kFar);
    Vec3 dir = ray.direction.Normalized();
    if (!(length >= 0) || dir.SqrLength() == 0) return;
    w.scratch.clear();
    RayCandidates cb(dir, length);
    cb.out = &w.scratch;
    w.broadphase.rayTest(ToBt(ray.origin), ToBt(ray.origin + dir * length), cb);
    // Sorted by join order first; the stable sort by distance at the end keeps that order among
    // equal distances.
    std::sort(w.scratch.begin(), w.scratch.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    for (PhysicsProxy* p : w.scratch) {
        if (!w.Accepts(*p, mask, triggers)) continue;
        Vec3 n;
        float t = w.RayEnter(*p, ray.origin, dir, length, n);
        if (t >= 0) out.push_back(RayHit{ray.origin + dir * t, n, t, Ptr<Collider>(p->collider)});
    }
    std::stable_sort(out.begin(), out.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
}

int PhysicsWorld::QuerySphere(Vec3 center, float radius, LayerMask mask, TriggerQuery triggers,
                              std::span<Collider*> out, std::vector<Collider*>* all) {
    Impl& w = *_impl;
    w.Sync(false);
    if (all) all->clear();
    if (!(radius >= 0)) return 0;
    w.scratch.clear();
    Candidates cb;
    cb.out = &w.scratch;
    Vec3 r{radius, radius, radius};
    w.broadphase.aabbTest(ToBt(center - r), ToBt(center + r), cb);
    w.found.clear();
    for (PhysicsProxy* p : w.scratch) {
        if (!w.Accepts(*p, mask, triggers)) continue;
        float gap = w.SphereGap(*p, center, radius);
        // gap + radius is the distance from the query centre to the surface, or 0 with the centre
        // inside. A sphere of radius 1 at 3 units and a query radius of 2.5 give a gap of -0.5 and
        // a distance of 2.
        if (gap <= 0) w.found.push_back({std::max(0.0f, gap + radius), p->serial, p->collider});
    }
    std::sort(w.found.begin(), w.found.end(), [](const Impl::Found& a, const Impl::Found& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.serial < b.serial;
    });
    if (all) {
        for (auto& f : w.found) all->push_back(f.collider);
        return int(all->size());
    }
    // found is sorted by now, so a short buffer gets the nearest colliders.
    size_t n = std::min(out.size(), w.found.size());
    for (size_t i = 0; i < n; ++i) out[i] = w.found[i].collider;
    return int(n);
}

// ---- characters -----------------------------------------------------------------------------

Vec3 PhysicsWorld::MoveCharacter(CharacterBody& body, Vec3 motion, bool& grounded) {
    grounded = false;
    Impl& w = *_impl;
    w.Sync(false);
    PhysicsProxy* p = body._proxy;
    // Outside the world there is nothing to stop the motion, so it is applied in full and the
    // character is not grounded.
    if (!p) {
        body.transform().SetPosition(body.transform().position() + motion);
        return motion;
    }
    auto* shape = static_cast<btConvexShape*>(p->shape.get());
    if (!shape->isConvex()) return {};
    Vec3 start = p->pos;
    Vec3 pos = start;
    Vec3 remaining = motion;
    btQuaternion rot = ToBt(p->rot);
    float skin = body.skinWidth();
    // One pass moves up to the next obstacle and turns what is left along it. Four passes bound
    // the cost in corners; motion still left after them is dropped.
    for (int iteration = 0; iteration < 4; ++iteration) {
        float length = remaining.Length();
        if (length < 1e-6f) break;
        Vec3 dir = remaining / length;
        // The sweep looks a skin width further than the motion, so a wall just beyond its end
        // still keeps its gap.
        btVector3 from = ToBt(pos), to = ToBt(pos + dir * (length + skin));
        SweepResult hit(p, from, to);
        w.world.convexSweepTest(shape, btTransform(rot, from), btTransform(rot, to), hit);
        if (!hit.hasHit()) {
            pos += remaining;
            break;
        }
        // Takes the skin off again: length 1, skin 0.01 and a hit at fraction 0.5 give 0.505 -
        // 0.01 = 0.495. When the obstacle is closer than the skin, the clamp gives 0 and the body
        // is not moved backwards.
        float travel = float(hit.m_closestHitFraction) * (length + skin) - skin;
        travel = std::clamp(travel, 0.0f, length);
        pos += dir * travel;
        Vec3 n = FromBt(hit.m_hitNormalWorld).Normalized();
        // A normal with y above 0.7 belongs to a slope of less than about 45.6 degrees; steeper
        // surfaces do not count as ground.
        if (n.y > 0.7f) grounded = true;
        Vec3 rest = dir * (length - travel);
        // Removes the part that goes into the surface: (1, -1, 0) left over on a floor with normal
        // (0, 1, 0) becomes (1, 0, 0).
        remaining = rest - n * Vec3::Dot(rest, n);
    }
    Vec3 moved = pos - start;
    Transform& t = body.transform();
    // The proxy is not updated here; the changed transform reaches Bullet with the next Sync.
    t.SetPosition(t.position() + moved);
    return moved;
}

}  // namespace Engine
