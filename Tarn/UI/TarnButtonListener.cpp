#include "Tarn/UI/TarnButtonListener.h"

#include "Engine/Core/Register.h"
#include "Tarn/UI/TarnButton.h"

namespace Tarn::UI {

void TarnButtonListener::OnEnabled() {
    _button = nullptr;
    TarnButton* button = Get<TarnButton>(false);
    _button = button;
    button->Clicked.runtime.Add(this, &TarnButtonListener::OnClick);
}

void TarnButtonListener::OnDisabled() {
    // The button may be gone first in a teardown, or may never have been there.
    if (TarnButton* button = _button.Get()) button->Clicked.runtime.Remove(this, &TarnButtonListener::OnClick);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::TarnButtonListener, Tarn::Utilities::SmartScript)
