#pragma once
#include <string>

#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"
#include "Tarn/Core/SmartScript.h"
#include "Tarn/Gameplay/RingQueue.h"

namespace Engine {
class SceneObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

class PoolMember;
class PoolType;

// The copies of one pool type. A copy waits inactive in the queue, goes out on Spawn and, when
// the type has a lifetime, comes back to the tail by itself that many seconds of real time later.
class Pool : public Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<Pool>& t);

    PoolType* Type() const { return _poolType.Get(); }
    // Copies in the queue whose object is active (waiting copies are normally inactive).
    int ActiveCount() const;
    // The type's initial size; growth does not count.
    int AllCount() const;

    // With a type, the pool takes it; without, it keeps the authored one. Then fills the pool.
    void Init(PoolType* t = nullptr);
    // Makes `size` copies (0: the type's size; negative: none). A type without a template is
    // refused with ArgumentError and nothing is made.
    void Fill(int size = 0);
    // Hands out the oldest waiting copy at `position`, growing the pool by the type's sizeUp when
    // it is empty. An empty pool that may not grow fails with EmptyError and activates nothing.
    Engine::SceneObject& Spawn(Engine::Vec3 position);

    Engine::Ptr<PoolType> _poolType;         // authored on pools placed under the hub by hand
    Engine::Ptr<Engine::Transform> _spawnFolder;  // parent of the copies; the pool's own when empty
    std::string _info;                       // a note for whoever authors the pool

private:
    // A copy another piece of code destroyed (or is destroying) is never handed out again.
    static bool IsGone(const Engine::Ptr<PoolMember>& copy);
    void DropGoneAtHead();
    void Return(const Engine::Ptr<PoolMember>& copy);

    RingQueue<Engine::Ptr<PoolMember>> _instances;
};

}  // namespace Tarn
