/*
 * Declares a component made of public layout fields and one static Reflect function that publishes
 * them.
 */
#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"
#include "Tarn/Core/SmartScript.h"
#include "Tarn/Gameplay/AutoCountMode.h"

namespace Engine {
// A forward declaration is enough here because Reflect takes the builder by reference; the source
// file needs the full template.
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Authored grid-layout data for a layout tool; no behaviour of its own.
class ArraySpawner : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<ArraySpawner>& t);

    Engine::Vec3 _count;
    float _step = 0;
    std::vector<Engine::Ptr<Engine::SceneObject>> _templateObjects;
    bool _shuffle = true;
    bool _rebuildOnStart = false;
    Engine::Ptr<Engine::Transform> _folder;
    bool _fromMiddle = false;
    AutoCountMode _autoCountMode = AutoCountMode::None;
    bool _showGizmo = true;
    bool _replayOnRebuild = false;
};

}  // namespace Tarn
