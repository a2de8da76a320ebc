#pragma once
#include <cstdint>

#include "Tarn/UI/TarnButton.h"  // the base holds a handle to it, which users destroy
#include "Tarn/UI/TarnButtonListener.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::UI {

// Loads the level of the authored number.
class LoadLevelOnClick : public TarnButtonListener {
public:
    static void Reflect(Engine::TypeBuilder<LoadLevelOnClick>& t);

    int32_t levelNumber = 0;

protected:
    void OnClick() override;
};

}  // namespace Tarn::UI
