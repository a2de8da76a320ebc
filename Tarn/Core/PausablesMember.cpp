/*
 * Each member looks up the hub when created and adds itself; if no hub can be had, it stays
 * unregistered.
 */
#include "Tarn/Core/PausablesMember.h"

#include "Engine/Core/Register.h"
#include "Tarn/Core/LazySugar.h"
#include "Tarn/Core/PausablesHub.h"

namespace Tarn::Core {

void PausablesMember::OnCreated() {
    if (PausablesHub* hub = Tarn::Utilities::LazySugar::FindLazy<PausablesHub>()) hub->AddPausable(this);
}

}  // namespace Tarn::Core

ENGINE_REGISTER(Tarn::Core::PausablesMember, Engine::Component)
