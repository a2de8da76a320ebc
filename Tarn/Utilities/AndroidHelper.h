#pragma once
#include <cstdint>

#include "Tarn/Core/SmartScript.h"

namespace Tarn {

// The platform's API level: "SDK_INT" of AndroidVersion::ClassName clamped to [1, 100], read
// once per application on first use. A failed read is written to standard error once and kept:
// that use and every later one raise the same error, and no level is made up.
class AndroidHelper : public Tarn::Utilities::SmartScript {
public:
    static int32_t ApiLevel();
    // ApiLevel below 26.
    static bool IsOldDevice();
};

}  // namespace Tarn
