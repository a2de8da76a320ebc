#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Tarn {
class Finish;
}

namespace Tarn::Utilities {

// Scene marker pointing at the level's finish.
class SceneContext : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<SceneContext>& t);

    Engine::Ptr<Tarn::Finish> finish;
};

}  // namespace Tarn::Utilities
