#pragma once
#include "Tarn/UI/TarnButton.h"  // the base holds a handle to it, which users destroy
#include "Tarn/UI/TarnButtonListener.h"

namespace Tarn::UI {

// Loads the level last played (level 1 on a fresh install).
class GoRecentLevelOnClick : public TarnButtonListener {
protected:
    void OnClick() override;
};

}  // namespace Tarn::UI
