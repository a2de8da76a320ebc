#pragma once
#include <string>

#include "Engine/Core/Reflection.h"

namespace Tarn::Utils {

// Identity of the product for the authoring tools; the running game never reads it.
struct ProductionData {
    std::string appName;
    std::string companyName;
    std::string className;
    int32_t version = 1;

    static void Reflect(Engine::RecordBuilder<ProductionData>& r) {
        r.Field("appName", &ProductionData::appName)
            .Field("companyName", &ProductionData::companyName)
            .Field("className", &ProductionData::className)
            .Field("version", &ProductionData::version);
    }
};

}  // namespace Tarn::Utils
