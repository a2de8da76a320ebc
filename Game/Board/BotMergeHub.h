#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Plane.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace Engine

class BoatMergeHub;
class BotRoot;
class Point;

// On the root object of a player unit: the drag and drop over the merge board (back to the
// cell, move, swap, merge). The unit is listed in exactly one boat's saved army, that of
// `_currentBoat`, with its current local position.
class BotMergeHub : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BotMergeHub>& t);

    Engine::Ptr<Point> currentPoint;

private:
    Engine::Plane _dragPlane;
    Engine::Vec3 _offset{};
    Engine::Ptr<Engine::Camera> _myMainCamera;

public:
    Engine::Ptr<BoatMergeHub> _currentBoat;
    Engine::Ptr<BotRoot> botRoot;

    void Merge(Point* point);
    // Swap: `newPoint` holds the other unit, `secondPoint` is this unit's cell.
    void ChangePointsTwo(Point* newPoint, Point* secondPoint);
    void UpdatePosInBoat();
    void SetupCurrentPoint(Point* point);
    void SetupBoat(BoatMergeHub* boat);
    // Leaves the saved army of `_currentBoat`, then the scene.
    void Destroy();

    bool IsMelee() const;
    int Level() const;
    bool HasNextLevel() const;

    void OnCreated() override;
    void OnPointerDown(const Engine::PointerEvent& e) override;
    void OnDrag(const Engine::PointerEvent& e) override;
    void OnPointerUp(const Engine::PointerEvent& e) override;

private:
    bool AcceptsPointer() const;
    Engine::Camera* MainCamera();
    Point* DropTarget() const;
    void PlaceOn(Point* point);
    void JoinBoat(BoatMergeHub* boat);
};
