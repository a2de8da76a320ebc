#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::UI {

// On the first frame each text label of its object (a UI text, a world-space text) shows a
// phrase drawn uniformly from _phrases, each label drawing its own.
class RandomPhraseLabel : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<RandomPhraseLabel>& t);

    std::vector<std::string> _phrases;

    void OnFirstFrame() override;
};

}  // namespace Tarn::UI
