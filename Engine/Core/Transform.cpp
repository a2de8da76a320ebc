/*
 * Stores local poses and derives world matrices and rotations from them on demand. Pose setters
 * write local values, converting world input through the parent, then call MarkDirty to flag the
 * subtree; localToWorld later refreshes stale ancestors first and caches the result. The hierarchy
 * is linked both ways, so _parent, the parent's _children and, for parentless objects, the scene's
 * root list have to change together, as they do in SetParent.
 */
#include "Engine/Core/Transform.h"

#include <algorithm>

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/detail/SpareVectors.h"
#include "Engine/Math/MathUtil.h"

namespace Engine {

ENGINE_REGISTER(Transform, Component)

Transform::Transform() = default;

Transform::~Transform() { SpareVectors<Transform*>::Give(_children); }

// Has to follow any write to a local value or to _parent; otherwise localToWorld keeps returning
// the cached matrix.
void Transform::MarkDirty() {
    // Counts calls, not transforms: moving a clean parent of 50 leaf children adds 1 here but
    // raises 51 versions.
    ++_changeCount;
    // A dirty transform has dirty descendants already, so the walk stops there.
    if (_dirty) {
        ++_version;
        return;
    }
    struct Walk {
        static void Go(Transform& t) {
            t._dirty = true;
            ++t._version;
            for (Transform* c : t._children)
                if (!c->_dirty) Go(*c);
                else ++c->_version;
        }
    };
    Walk::Go(*this);
}

void Transform::Recompute() const {
    if (!_dirty) return;
    Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        // This call must come first: it also brings the parent's _worldRotation up to date, which
        // the next line reads directly.
        _world = _parent->localToWorld() * local;
        _worldRotation = (_parent->_worldRotation * _localRotation).Normalized();
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

const Mat4& Transform::localToWorld() const {
    if (_dirty) {
        if (_parent) _parent->localToWorld();
        Recompute();
    }
    return _world;
}

void Transform::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat r) {
    _localRotation = r.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    _localScale = s;
    MarkDirty();
}

void Transform::SetLocal(Vec3 p, Quat r) {
    _localPosition = p;
    _localRotation = r.Normalized();
    MarkDirty();
}

Vec3 Transform::WorldPosition() const { return localToWorld().Translation(); }

Quat Transform::WorldRotation() const {
    // Called for its side effect: _worldRotation is current only after the matrix has been
    // refreshed.
    localToWorld();
    return _worldRotation;
}

// Multiplies scales per axis up the chain and ignores rotation: a parent x scale of 2 and a local
// one of 3 give 6.
Vec3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    Vec3 p = _parent->lossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

void Transform::SetPosition(Vec3 p) {
    _localPosition = _parent ? _parent->ToLocal(p) : p;
    MarkDirty();
}

void Transform::SetRotation(Quat r) {
    // Solves parent * local = r for local. With a parent turned 90 degrees about Y and a wanted
    // world turn of 120 about Y, the local turn becomes 30.
    _localRotation = _parent ? (Quat::Inverse(_parent->rotation()) * r).Normalized() : r.Normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat r) {
    if (_parent) {
        _localPosition = _parent->ToLocal(p);
        _localRotation = (Quat::Inverse(_parent->rotation()) * r).Normalized();
    } else {
        _localPosition = p;
        _localRotation = r.Normalized();
    }
    // Both values are written before this single call, so the subtree is walked once instead of
    // twice.
    MarkDirty();
}

void Transform::SetForward(Vec3 direction) {
    // The limit applies to the squared length, so a direction shorter than 1e-6 leaves the
    // rotation as it is.
    if (direction.SqrLength() < 1e-12f) return;
    SetRotation(Quat::Looking(direction, Vec3::Up()));
}

void Transform::SetUp(Vec3 direction) {
    if (direction.SqrLength() < 1e-12f) return;
    // Built from world up and the direction alone, so the previous heading isn't carried over.
    SetRotation(Quat::Between(Vec3::Up(), direction));
}

void Transform::Move(Vec3 delta, Space space) {
    // Only rotation is applied to delta, not scale: a Self move of 1 covers 1 world unit even
    // under a scaled parent.
    if (space == Space::Self) delta = ToWorldDirection(delta);
    SetPosition(position() + delta);
}

void Transform::Turn(Vec3 euler, Space space) {
    Quat q = Quat::FromEuler(euler);
    // The side of the multiplication picks the axes: q on the right turns about the object's own
    // axes, q on the left about the world's.
    if (space == Space::Self) {
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * rotation());
    }
}

// Rotates the offset from the point and the orientation by the same q. For example, 180 degrees
// about Y around (1,0,0) takes an object from (3,0,0) to (-1,0,0), as its offset goes from 2 to
// -2.
void Transform::TurnAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::FromAxisAngle(axis, degrees);
    Vec3 p = position();
    SetPositionAndRotation(point + q * (p - point), q * rotation());
}

void Transform::Face(Vec3 point, Vec3 worldUp) {
    Vec3 d = point - position();
    if (d.SqrLength() < 1e-12f) return;
    SetRotation(Quat::Looking(d, worldUp));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(_children.size()))
        throw IndexError("Child index " + std::to_string(index) + " is out of range for " + ToString() + ".");
    return _children[size_t(index)];
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

int Transform::siblingIndex() const {
    const auto& list = _parent ? _parent->_children : std::vector<Transform*>();
    if (_parent) {
        auto it = std::find(list.begin(), list.end(), this);
        return int(it - list.begin());
    }
    const auto& roots = sceneObject().scene().roots();
    auto it = std::find(roots.begin(), roots.end(), &sceneObject());
    // An object absent from the root list reports 0, the same as the first root.
    return it == roots.end() ? 0 : int(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent) {
        auto& list = _parent->_children;
        // The index counts positions after removal: moving a to 2 in [a, b, c] leaves [b, c], then
        // gives [b, c, a]. Clamping is what lets SetAsLastSibling pass a huge index.
        list.erase(std::find(list.begin(), list.end(), this));
        index = std::clamp(index, 0, int(list.size()));
        list.insert(list.begin() + index, this);
    } else {
        Scene& s = sceneObject().scene();
        s.RemoveRoot(&sceneObject());
        s.AddRoot(&sceneObject(), index);
    }
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

// Walks one path part per round and takes the first child with that name, without going back to
// try a later namesake. "A/B" looks for A among the children, then B among A's. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->_children)
            if (c->sceneObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

void Transform::LinkChild(Transform* child, int index) {
    SpareVectors<Transform*>::Take(_children);
    // An index outside the list means append; SetParent relies on this by passing -1.
    if (index < 0 || index > int(_children.size())) index = int(_children.size());
    _children.insert(_children.begin() + index, child);
}

void Transform::UnlinkChild(Transform* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // This test and both checks below run before anything changes, so a refused call leaves the
    // hierarchy intact. IsChildOf counts the transform itself, so parenting to itself is refused
    // too.
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this))
        throw InvalidOperationError("Can't make " + sceneObject().ToString() + " a child of its own descendant " +
                                    parent->sceneObject().ToString() + ".");
    SceneObject& self = sceneObject();
    if (parent && &parent->sceneObject().scene() != &self.scene())
        throw InvalidOperationError("Can't parent " + self.ToString() + " to an object of another scene.");
    // Read the world pose before relinking, because these getters go through _parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (_parent) {
        _parent->UnlinkChild(this);
    } else {
        self.scene().RemoveRoot(&self);
    }
    _parent = parent;
    if (_parent) {
        _parent->LinkChild(this, -1);
    } else {
        self.scene().AddRoot(&self);
    }
    if (keepWorld) {
        if (_parent) {
            _localPosition = _parent->ToLocal(worldPos);
            _localRotation = (Quat::Inverse(_parent->rotation()) * worldRot).Normalized();
            Vec3 ps = _parent->lossyScale();
            // A parent axis scaled to 0 can't reproduce any world scale, so the local scale
            // becomes 0 there instead of dividing by zero.
            _localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    // If the flag were still set, MarkDirty would return early and bump only this transform's
    // version.
    _dirty = false;  // force the walk to reach every descendant
    MarkDirty();
    // A root has no parent to switch it off, so it counts as having an active one.
    bool parentActive = _parent ? _parent->sceneObject().IsActiveInTree() : true;
    self.RefreshActive(parentActive);
}

void Transform::DetachChildren() {
    // Iterates over a copy, since each SetParent call erases the child from _children.
    auto kids = _children;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace Engine
