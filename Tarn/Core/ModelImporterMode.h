#pragma once
#include <cstdint>

namespace Tarn::Utils {

// How the authoring tools import models.
enum class ModelImporterMode : int32_t {
    Off = 0,
    Human = 1,
    NotAnimatedModel = 2,
    AnimatedModel = 3,
    AnimatedModelWithAvatar = 4,
};

}  // namespace Tarn::Utils
