#pragma once
#include "Tarn/UI/FinishScreenSceneLoader.h"

namespace Tarn::UI {

// The win window's next-level button: the level scene again, into which the level switcher
// puts the next level.
class GoNextLevelOnClick : public Tarn::FinishScreenSceneLoader {
protected:
    void LoadScene() override;
};

}  // namespace Tarn::UI
