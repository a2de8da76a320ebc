#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "Engine/Core/Asset.h"
#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Reflection.h"

namespace Engine {

// One row of the layer collision matrix: the layers whose colliders meet those of `layer`.
struct LayerCollisions {
    int layer = 0;
    LayerMask collidesWith = LayerMask::Everything();

    static void Reflect(RecordBuilder<LayerCollisions>& b);
};

// The physics settings of a game ("PhysicsSettings" in the content's resources; the physics
// world reads it when it is made). Two layers collide only when each row allows the other, so
// one row is enough to keep a layer apart. Layers without a row collide with everything. Queries
// (ray casts, sphere queries) are not affected: they have masks of their own.
class PhysicsSettings : public Asset {
public:
    static void Reflect(TypeBuilder<PhysicsSettings>& type);

    std::vector<LayerCollisions> layers;

    // Raises a ContentError for a layer outside 0..31 or a layer with two rows.
    void OnLoaded() override;
    // Row n: the layers that collide with layer n.
    std::array<uint32_t, 32> Matrix() const;
};

}  // namespace Engine
