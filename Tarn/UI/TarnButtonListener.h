#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Core/SmartScript.h"

namespace Tarn::UI {

class TarnButton;

// Does something when the TarnButton on its object is clicked; subscribed only while enabled.
// Without a button the enable fails (the error reaches the log) and the listener stays inert.
class TarnButtonListener : public Tarn::Utilities::SmartScript {
public:
    TarnButton* Button() const { return _button.Get(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    virtual void OnClick() = 0;

private:
    Engine::Ptr<TarnButton> _button;
};

}  // namespace Tarn::UI
