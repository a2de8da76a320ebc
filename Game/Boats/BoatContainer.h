#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace HaldenScripts {
class Linker;
}
class BoatMergeHub;

// The crew of one boat, kept as four parallel lists (entry i of each is the same unit, in order
// of addition) and written through to the save store after every change under "idBots" + id,
// "botPos" + id and "botType" + id. A merge-board boat edits it; a launched boat only rebuilds
// its crew from it.
class BoatContainer : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BoatContainer>& t);

    int32_t id = 0;
    std::vector<Engine::Ptr<Engine::SceneObject>> botObject;
    std::vector<bool> botType;  // true: melee
    std::vector<int32_t> bots;  // levels
    std::vector<Engine::Vec3> posBots;  // local positions, relative to this object

    // The save keys of boat `id`.
    static std::string LevelsKey(int32_t id) { return "idBots" + std::to_string(id); }
    static std::string PositionsKey(int32_t id) { return "botPos" + std::to_string(id); }
    static std::string KindsKey(int32_t id) { return "botType" + std::to_string(id); }

    // The boat numbers that can have a saved army (0, 1, 2).
    static constexpr int32_t kBoatCount = 3;
    // The most units a launched boat builds from a saved army (a board boat: its cells).
    static constexpr int32_t kMaxUnits = 64;
    // Whether boat `id` has a saved army with at least one unit; an unreadable one is reported
    // and counts as none.
    static bool HasSavedArmy(int32_t id);
    static bool AnySavedArmy();

    void InitData();
    void AddBot(int32_t idBot, Engine::Vec3 pos, Engine::SceneObject* bot, bool melee);
    void RemoveBot(Engine::SceneObject* bot);
    void UpdatePos(Engine::SceneObject* bot);
    void SaveLists();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    // Index of `bot` in botObject, or -1 with an error naming the operation, the object and the boat.
    int IndexOf(const Engine::SceneObject* bot, const char* operation) const;

    Engine::Ptr<HaldenScripts::Linker> _linker;
    Engine::Ptr<BoatMergeHub> _boatMergeHub;
};
