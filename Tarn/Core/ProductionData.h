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
        r.Field("appName", &ProductionData::appName, "application name (authoring tools)")
            .Field("companyName", &ProductionData::companyName, "company name (authoring tools)")
            .Field("className", &ProductionData::className, "class name (authoring tools)")
            .Field("version", &ProductionData::version, "version (authoring tools)");
    }
};

}  // namespace Tarn::Utils
