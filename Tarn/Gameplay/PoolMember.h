#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Core/SmartScript.h"

namespace Tarn {

class PoolType;

// The root component of a pooled copy. A pool calls OnSpawn each time it hands the copy out and
// OnDispose each time the copy's lifetime brings it back.
class PoolMember : public Utilities::SmartScript {
public:
    void Init(PoolType* poolType);
    // The type whose pool made this copy; null on a template.
    PoolType* poolType() const { return _poolType.Get(); }

    virtual void OnSpawn() {}
    // Stops the tweens still moving the copy where they are, so a copy handed out again starts
    // from a still transform.
    virtual void OnDispose();

protected:
    Engine::Ptr<PoolType> _poolType;
};

}  // namespace Tarn
