#pragma once
#include "Tarn/UI/TarnButton.h"  // the base holds a handle to it, which users destroy
#include "Tarn/UI/TarnButtonListener.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Base of the finish windows' buttons that leave the level. It asks once, and lets pass the one
// request that is only the release ending a press on the window's reward claim.
class FinishScreenSceneLoader : public Tarn::UI::TarnButtonListener {
public:
    static void Reflect(Engine::TypeBuilder<FinishScreenSceneLoader>& t);

    // false: a release of the primary pointer anywhere counts as a click too.
    bool _isButton = false;

    bool Was() const { return _was; }

    void OnFrame() override;

protected:
    void OnClick() override;
    virtual void LoadScene() = 0;

private:
    bool _was = false;
    bool _isClaimClickMissed = false;
};

}  // namespace Tarn
