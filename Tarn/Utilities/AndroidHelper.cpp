/*
 * Caches one platform version lookup in a module of the current application, and both public
 * queries go through that cache. The first query does the lookup; later ones reuse its number or
 * rethrow its exception.
 */
#include "Tarn/Utilities/AndroidHelper.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/Register.h"
#include "Tarn/Utilities/AndroidVersion.h"

namespace Tarn {

namespace {

// The outcome of the one read, kept by the application so that a new world reads again.
struct ApiLevelRead final : Engine::EngineModule {
    bool done = false;
    int32_t level = 0;
    std::exception_ptr error;
};

int32_t Read() {
    auto& read = Engine::Application::Current().Module<ApiLevelRead>();
    if (!read.done) {
        // Set before the attempt, so a lookup that throws also counts as done and is neither
        // repeated nor logged again.
        read.done = true;
        try {
            // Clamped while still 64-bit, so the narrowing cast cannot lose bits: 0 becomes 1 and
            // 5000 becomes 100.
            read.level = int32_t(std::clamp<int64_t>(AndroidVersion::SDK_INT(), 1, 100));
        } catch (const std::exception& e) {
            read.error = std::current_exception();
            std::fprintf(stderr, "AndroidHelper: %s\n", e.what());
        } catch (...) {
            read.error = std::current_exception();
            std::fputs("AndroidHelper: a non-standard exception\n", stderr);
        }
    }
    if (read.error) std::rethrow_exception(read.error);
    return read.level;
}

}  // namespace

int32_t AndroidHelper::ApiLevel() { return Read(); }

bool AndroidHelper::IsOldDevice() { return Read() < 26; }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::AndroidHelper, Tarn::Utilities::SmartScript)
