#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Math/Mat4.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are recomputed lazily: writes mark the subtree dirty and bump its version.
class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    Vec3 localPosition() const { return _localPosition; }
    Quat localRotation() const { return _localRotation; }
    Vec3 localScale() const { return _localScale; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat r);
    void SetLocalScale(Vec3 s);
    void SetLocal(Vec3 position, Quat rotation);

    // Root transforms are their own world pose: no matrix needed.
    Vec3 position() const { return _parent ? WorldPosition() : _localPosition; }
    Quat rotation() const { return _parent ? WorldRotation() : _localRotation; }
    // Approximate world scale (exact without rotated non-uniform parents).
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat r);
    void SetPositionAndRotation(Vec3 p, Quat r);

    Vec3 eulerAngles() const { return rotation().Euler(); }
    Vec3 localEulerAngles() const { return _localRotation.Euler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    // Turns the object so that its forward points along `direction`; a zero vector is ignored.
    void SetForward(Vec3 direction);
    void SetUp(Vec3 direction);

    // Moves by delta, in the object's own axes or in world axes.
    void Move(Vec3 delta, Space space = Space::Self);
    // Rotates by Euler angles, about the object's own axes or world axes.
    void Turn(Vec3 euler, Space space = Space::Self);
    void TurnAround(Vec3 point, Vec3 axis, float degrees);
    // Points forward at a world point; a point at the object's own position is ignored.
    void Face(Vec3 point, Vec3 worldUp = Vec3::Up());

    Vec3 ToWorld(Vec3 localPoint) const { return localToWorld().MultiplyPoint3x4(localPoint); }
    Vec3 ToLocal(Vec3 worldPoint) const { return worldToLocal().MultiplyPoint3x4(worldPoint); }
    Vec3 ToWorldDirection(Vec3 d) const { return rotation() * d; }
    Vec3 ToLocalDirection(Vec3 d) const { return Quat::Inverse(rotation()) * d; }
    Vec3 ToWorldVector(Vec3 v) const { return localToWorld().MultiplyVector(v); }
    Vec3 ToLocalVector(Vec3 v) const { return worldToLocal().MultiplyVector(v); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().Inverse(); }

    // Hierarchy.
    Transform* parent() const { return _parent; }
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return int(_children.size()); }
    Transform* GetChild(int index) const;
    Transform& root();
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform& other) const;  // true for itself too
    // A descendant by name, or by a path of names separated by "/".
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Increases whenever the world pose of this transform may have changed.
    uint32_t version() const { return _version; }
    // Increases whenever any transform's world pose may have changed, so a module that mirrors
    // poses (physics) can skip its scan when nothing moved.
    static uint64_t ChangeCount() { return _changeCount; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Application;
    void MarkDirty();
    void Recompute() const;
    Vec3 WorldPosition() const;
    Quat WorldRotation() const;
    void LinkChild(Transform* child, int index);
    void UnlinkChild(Transform* child);

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint32_t _version = 1;
    static inline uint64_t _changeCount = 0;
    mutable bool _dirty = true;
    mutable Mat4 _world;
    mutable Quat _worldRotation;
};

}  // namespace Engine
