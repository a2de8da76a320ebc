#pragma once
#include "Tarn/UI/FinishScreenSceneLoader.h"

namespace Tarn::UI {

// The lose window's retry button: pays the match controller's lose money, then plays the same
// level again.
class ReloadCurrentLevelOnClick : public Tarn::FinishScreenSceneLoader {
protected:
    void LoadScene() override;
};

}  // namespace Tarn::UI
