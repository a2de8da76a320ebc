#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// "_3rd" cannot open a C++ name at global scope; the dotted name keeps it.
namespace Third::Tarn_Scripts::Animations {

// Marks a UI graphic's object that a FadeAnimation on an ancestor leaves alone.
class AvoidChildrenFade : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<AvoidChildrenFade>& t);
};

}  // namespace Third::Tarn_Scripts::Animations
