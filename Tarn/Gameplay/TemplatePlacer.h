#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Authored placement data: templates and an offset for a layout tool; no behaviour of its own.
class TemplatePlacer : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<TemplatePlacer>& t);

    std::vector<Engine::Ptr<Engine::SceneObject>> _templateObjects;
    Engine::Vec3 _offset;

    const std::vector<Engine::Ptr<Engine::SceneObject>>& TemplateObjects() const { return _templateObjects; }
    Engine::Vec3 Offset() const { return _offset; }
};

}  // namespace Tarn
