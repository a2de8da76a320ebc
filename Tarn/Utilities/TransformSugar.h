#pragma once
#include <vector>

namespace Engine {
class Transform;
}

namespace Tarn::Utilities {

class TransformSugar {
public:
    // The direct children in sibling order, as a new list.
    static std::vector<Engine::Transform*> GetChildTransforms(const Engine::Transform& target);
    // Null without children.
    static Engine::Transform* GetLastChild(const Engine::Transform& target);
    // Destroys every direct child's scene object at once, not at the end of the frame.
    static void ClearChildren(Engine::Transform& target);
};

}  // namespace Tarn::Utilities
