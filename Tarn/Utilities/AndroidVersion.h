#pragma once
#include <cstdint>
#include <string>

namespace Tarn {

// The platform version fields of the Android class ClassName, each read through the engine's
// platform bridge at the call. Where the class is missing (every desktop) each of them raises
// the bridge's PlatformError naming the class.
class AndroidVersion {
public:
    static constexpr const char* ClassName = "android.os.Build$VERSION";

    static std::string BASE_OS();
    static std::string CODENAME();
    static std::string INCREMENTAL();
    static int64_t PREVIEW_SDK_INT();
    static std::string RELEASE();
    static std::string SDK();
    static int64_t SDK_INT();
    static std::string SECURITY_PATCH();

    // Eight lines "NAME: value" in the order above, joined by a line feed (none after the last).
    static std::string ALL_VERSION();
};

}  // namespace Tarn
