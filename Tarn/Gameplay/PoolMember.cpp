/*
 * Remembers the pool type given to a copy and, on disposal, kills the tweens on its transform; an
 * override that skips the base loses that.
 */
#include "Tarn/Gameplay/PoolMember.h"

#include "Engine/Core/Register.h"
#include "Engine/Tweening/Tweening.h"
#include "Tarn/Gameplay/PoolType.h"

namespace Tarn {

void PoolMember::Init(PoolType* poolType) { _poolType = poolType; }

void PoolMember::OnDispose() { Engine::Tweening::Kill(transform(), false); }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::PoolMember, Tarn::Utilities::SmartScript)
