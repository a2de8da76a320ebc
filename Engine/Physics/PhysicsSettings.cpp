/*
 * Turns the authored layer rows into the bit matrix that the physics world filters pairs with.
 * OnLoaded refuses bad rows, so the rows that pass name distinct layers. Matrix starts from full
 * rows, copies the authored ones in and then makes both directions agree.
 */
#include "Engine/Physics/PhysicsSettings.h"

#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"

namespace Engine {

void LayerCollisions::Reflect(RecordBuilder<LayerCollisions>& b) {
    b.Field("layer", &LayerCollisions::layer, "the layer (0..31) this row is for; each layer has one row at most")
        .Field("collidesWith", &LayerCollisions::collidesWith,
               "layers whose colliders meet this layer's; a pair meets only when both rows allow it");
}

void PhysicsSettings::Reflect(TypeBuilder<PhysicsSettings>& type) {
    type.Field("layers", &PhysicsSettings::layers,
               "the layer collision matrix, one row per layer; a layer without a row collides with everything. "
               "Ray casts and sphere queries ignore it");
}

void PhysicsSettings::OnLoaded() {
    uint32_t seen = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        const int layer = layers[i].layer;
        const std::string where = name() + ": layers/" + std::to_string(i) + "/layer: ";
        // The range check comes before the shift below, which is undefined for a negative layer or
        // one past 31.
        if (layer < 0 || layer > 31) throw ContentError(where + "the layer " + std::to_string(layer) + " is outside 0..31");
        if (seen & (1u << layer)) throw ContentError(where + "the layer " + std::to_string(layer) + " has a row already");
        seen |= 1u << layer;
    }
}

// With a single row, layer 3 without bit 5, the last loop finds bit 5 missing in row 3 and clears
// bit 3 in row 5.
std::array<uint32_t, 32> PhysicsSettings::Matrix() const {
    std::array<uint32_t, 32> rows;
    rows.fill(~0u);
    for (const LayerCollisions& row : layers)
        if (row.layer >= 0 && row.layer < 32) rows[size_t(row.layer)] = row.collidesWith.bits;
    // Symmetric: a pair collides only when both rows allow it.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            if (!((rows[size_t(b)] >> a) & 1u)) rows[size_t(a)] &= ~(1u << b);
    return rows;
}

ENGINE_REGISTER(PhysicsSettings, Asset)

}  // namespace Engine
