/*
 * Lets the player drag a unit over the merge board and settles where it lands. Pressing fixes a
 * drag plane and an offset, dragging moves the unit along them, and releasing looks for a cell
 * near the unit. The unit then snaps back, merges with an equal unit, swaps with a different one
 * or moves into a free cell. Cells, the unit's links and the boats' saved armies must change
 * together, so each such change runs inside one ProgressSave step.
 */
#include "Game/Board/BotMergeHub.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/PointerEvent.h"
#include "Game/Boats/BoatContainer.h"
#include "Game/Board/BoatMergeHub.h"
#include "Game/Units/BotData.h"
#include "Game/Units/BotRoot.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"
#include "Game/Board/MergerHub.h"
#include "Game/Board/Point.h"
#include "Tarn/Databases/ProgressSave.h"

using HaldenScripts::GameController;
using HaldenScripts::Linker;

namespace {
constexpr float kDragHeight = 0.9f;
constexpr float kDropRadius = 0.5f;

Linker* FindLinker() { return Engine::Scene::FindFirst<Linker>(); }

// Null when any link on the way is missing; HasNextLevel is then false, so equal units swap
// instead of merging.
const BotData* Catalogue() {
    Linker* linker = FindLinker();
    GameController* controller = linker ? linker->gameController.Get() : nullptr;
    return controller ? controller->botData.Get() : nullptr;
}

// Whether the catalogue can make the next level of a unit of this kind and level: a row entry
// with a template (a merge without one would destroy both units and create none).
bool HasNextLevelIn(const BotData* catalogue, bool melee, int level) {
    if (!catalogue || level < 0) return false;
    const auto& row = melee ? catalogue->unitsMelee : catalogue->unitsRange;
    // The next level is the next index: in a row of 3 entries level 1 looks at entry 2, while
    // level 2 has nothing after it. Negative levels are refused above, before the conversion to
    // size_t.
    return size_t(level) + 1 < row.size() && row[size_t(level) + 1].bot;
}

BoatContainer* ArmyOf(BoatMergeHub* boat) { return boat ? boat->boatContainer.Get() : nullptr; }
}  // namespace

void BotMergeHub::Reflect(Engine::TypeBuilder<BotMergeHub>& t) {
    t.Field("currentPoint", &BotMergeHub::currentPoint, "the cell the unit belongs to")
        .Field("_currentBoat", &BotMergeHub::_currentBoat, "the boat whose saved army lists this unit")
        .Field("botRoot", &BotMergeHub::botRoot, "the unit root among its children (found on creation)")
        .Method("UpdatePosInBoat", &BotMergeHub::UpdatePosInBoat)
        .Method("Destroy", &BotMergeHub::Destroy);
}

void BotMergeHub::OnCreated() {
    botRoot = FindInChildren<BotRoot>(true);
    _myMainCamera = Engine::Camera::Main();
}

// Only records the link; the unit is not moved and the cell is not told.
void BotMergeHub::SetupCurrentPoint(Point* point) { currentPoint = point; }
void BotMergeHub::SetupBoat(BoatMergeHub* boat) { _currentBoat = boat; }

bool BotMergeHub::IsMelee() const {
    BotRoot* root = botRoot.Get();
    // A unit without a root counts as melee, and Level gives it 0.
    return !root || root->attackType == BotRoot::AttackType::melee;
}

int BotMergeHub::Level() const {
    BotRoot* root = botRoot.Get();
    return root ? root->level : 0;
}

bool BotMergeHub::HasNextLevel() const { return HasNextLevelIn(Catalogue(), IsMelee(), Level()); }

// Checked again at every pointer step, so a drag stops having effect once the merge stage ends.
bool BotMergeHub::AcceptsPointer() const {
    if (!GameController::MergeStage) return false;
    BotRoot* root = botRoot.Get();
    return root && !root->enemy;
}

// Found on creation; a unit rebuilt before the camera exists looks again.
Engine::Camera* BotMergeHub::MainCamera() {
    if (!_myMainCamera) _myMainCamera = Engine::Camera::Main();
    return _myMainCamera.Get();
}

void BotMergeHub::OnPointerDown(const Engine::PointerEvent& e) {
    if (!AcceptsPointer()) return;
    Engine::Camera* camera = MainCamera();
    if (!camera) return;
    const Engine::Vec3 position = transform().position();
    // The plane faces the camera and passes through the unit, so the pointer's ray meets it at the
    // unit's depth.
    _dragPlane = Engine::Plane(camera->transform().forward(), position);
    const Engine::Ray ray = camera->RayFromScreen(e.position);
    // Keeps the grabbed spot under the pointer: a unit at x 2 grabbed at 2.3 has offset -0.3, and
    // dragging to 5 puts it at 4.7 without a jump.
    if (auto distance = _dragPlane.Cast(ray)) _offset = position - ray.At(*distance);
}

void BotMergeHub::OnDrag(const Engine::PointerEvent& e) {
    if (!AcceptsPointer()) return;
    Engine::Camera* camera = MainCamera();
    if (!camera) return;
    const Engine::Ray ray = camera->RayFromScreen(e.position);
    auto distance = _dragPlane.Cast(ray);
    if (!distance) return;
    Engine::Vec3 position = ray.At(*distance) + _offset;
    // Height is fixed during the drag; only x and z follow the pointer.
    position.y = kDragHeight;
    transform().SetPosition(position);
}

// Searches around the unit's dragged position, not the pointer. The tag must be on the collider's
// own object, while the Point may sit on a parent; the first match in query order wins.
Point* BotMergeHub::DropTarget() const {
    for (Engine::Collider* collider : Engine::Physics::QuerySphere(transform().position(), kDropRadius)) {
        Engine::SceneObject& object = collider->sceneObject();
        if (!object.HasTag("Point")) continue;
        if (Point* point = object.FindInParents<Point>()) return point;
    }
    return nullptr;
}

void BotMergeHub::OnPointerUp(const Engine::PointerEvent&) {
    if (!AcceptsPointer()) return;
    Point* target = DropTarget();
    Point* own = currentPoint.Get();
    if (!target || target == own) {
        if (own) transform().SetPosition(own->transform().position());
        return;
    }

    // A cell marked busy but with no unit linked is treated like a free one.
    if (BotMergeHub* other = target->busy ? target->botController.Get() : nullptr) {
        const bool equal = other->Level() == Level() && other->IsMelee() == IsMelee();
        // Equal units at the top level have nothing to merge into, so they swap too.
        if (equal && HasNextLevel())
            Merge(target);
        else
            Tarn::Databases::ProgressSave::Run("swap", [&] { ChangePointsTwo(target, own); });
        return;
    }

    // Move into a free cell: leaving one boat's army and joining another's is one save.
    Tarn::Databases::ProgressSave::Run("move", [&] {
        // The old cell is released through the local pointer, since PlaceOn overwrites
        // currentPoint.
        if (own) own->ClearBot();
        PlaceOn(target);
        target->SetupBot(this);
        BoatMergeHub* boat = target->boatMergeHub.Get();
        // Within one boat the army entry stays and only its position is updated below; between
        // boats it is removed from the old army first, because JoinBoat replaces _currentBoat.
        if (boat != _currentBoat.Get()) {
            if (BoatContainer* army = ArmyOf(_currentBoat.Get())) army->RemoveBot(&sceneObject());
            JoinBoat(boat);
        }
        UpdatePosInBoat();
    });
}

// Changes the unit's side only; the caller must also update the cells with SetupBot or ClearBot.
void BotMergeHub::PlaceOn(Point* point) {
    transform().SetPosition(point->transform().position());
    currentPoint = point;
}

// Parents the unit to the boat and lists it in that boat's saved army.
void BotMergeHub::JoinBoat(BoatMergeHub* boat) {
    // Does not take the unit out of its former army, so callers do that beforehand. A null boat
    // leaves the unit with no boat and its parent unchanged.
    _currentBoat = boat;
    if (!boat) return;
    // Parenting comes first, so the local position saved below is relative to the new boat.
    transform().SetParent(&boat->transform());
    if (BoatContainer* army = ArmyOf(boat))
        army->AddBot(Level(), transform().localPosition(), &sceneObject(), IsMelee());
}

void BotMergeHub::Merge(Point* point) {
    // Both units leave their armies and the new one joins in one save.
    Tarn::Databases::ProgressSave::Run("merge", [&] {
        // MergeUnit receives the current level, not the next one, and runs while this unit still
        // holds its own cell and army entry.
        if (Linker* linker = FindLinker())
            if (MergerHub* hub = linker->mergeHub.Get()) hub->MergeUnit(Level(), point, point->boatMergeHub.Get());
        Destroy();
        if (Point* own = currentPoint.Get()) own->ClearBot();
    });
}

// Swaps the units of two cells. If this unit comes from boat X and the other stands in boat Y,
// this one ends up listed in Y and the other in X.
void BotMergeHub::ChangePointsTwo(Point* newPoint, Point* secondPoint) {
    // Fetched before the cells are relinked, since SetupBot replaces the unit that newPoint refers
    // to.
    BotMergeHub* other = newPoint->botController.Get();
    if (!other || !secondPoint) return;
    BoatMergeHub* newBoat = newPoint->boatMergeHub.Get();
    BoatMergeHub* secondBoat = secondPoint->boatMergeHub.Get();
    const bool boatsDiffer = newBoat != secondBoat;
    // Both units leave their old armies before either joins a new one; within one boat the entries
    // stay and only positions change.
    if (boatsDiffer) {
        if (BoatContainer* army = ArmyOf(newBoat)) army->RemoveBot(&other->sceneObject());
        if (BoatContainer* army = ArmyOf(secondBoat)) army->RemoveBot(&sceneObject());
    }

    PlaceOn(newPoint);
    other->PlaceOn(secondPoint);
    secondPoint->SetupBot(other);
    newPoint->SetupBot(this);

    if (boatsDiffer) {
        // Done after PlaceOn, because JoinBoat saves the unit's position as it stands at that
        // moment.
        JoinBoat(newBoat);
        other->JoinBoat(secondBoat);
    } else {
        other->UpdatePosInBoat();
        UpdatePosInBoat();
    }
}

void BotMergeHub::UpdatePosInBoat() {
    if (BoatContainer* army = ArmyOf(_currentBoat.Get())) army->UpdatePos(&sceneObject());
}

void BotMergeHub::Destroy() {
    // Removed from the army first, so the save does not go on listing a destroyed unit. The cell
    // is not cleared here; Merge does that itself.
    if (BoatContainer* army = ArmyOf(_currentBoat.Get())) army->RemoveBot(&sceneObject());
    // This class's Destroy hides the engine's.
    Engine::Destroy(&sceneObject());
}

ENGINE_REGISTER(BotMergeHub, Engine::Component)
