#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Services/LocalPlatformBridge.h"
#include "Engine/Services/Services.h"
#include "Support/EngineFixture.h"
#include "Tarn/Utilities/AndroidHelper.h"
#include "Tarn/Utilities/AndroidVersion.h"

using namespace Engine;
using Tarn::AndroidHelper;
using Tarn::AndroidVersion;

namespace {

class AndroidHelperTest : public TestSupport::EngineTest {
protected:
    // Only SDK and SDK_INT follow the argument, one as text and one as a number. A second call
    // replaces the earlier values. The cast to a reference throws std::bad_cast if the active
    // platform is not the local bridge.
    void InstallVersion(int64_t sdkInt) {
        auto& bridge = dynamic_cast<LocalPlatformBridge&>(Services::Platform());
        bridge.InstallClass("android.os.Build$VERSION", {{"BASE_OS", std::string("")},
                                                         {"CODENAME", std::string("REL")},
                                                         {"INCREMENTAL", std::string("8a1b2c")},
                                                         {"PREVIEW_SDK_INT", int64_t(0)},
                                                         {"RELEASE", std::string("8.1.0")},
                                                         {"SDK", std::to_string(sdkInt)},
                                                         {"SDK_INT", sdkInt},
                                                         {"SECURITY_PATCH", std::string("2018-06-05")}});
    }
    // Any other exception type passes through and fails the test. The fallback text does not
    // contain the class name, so a call that raises nothing fails the message checks too.
    template <class F>
    static std::string PlatformErrorOf(F&& f) {
        try {
            f();
        } catch (const PlatformError& e) {
            return e.what();
        }
        return "no PlatformError";
    }
};

TEST_F(AndroidHelperTest, TheLevelIsTheClampedSdkIntAndOldBelow26) {
    // Levels are held to 1..100, so 0 and -7 give 1, and 250 gives 100. The last case, 2^40, has
    // its low 32 bits all zero: cut to int32_t before the clamp it would come out as 1, not 100.
    struct Case {
        int64_t sdkInt;
        int32_t level;
        bool old;
    } cases[] = {{25, 25, true}, {26, 26, false}, {0, 1, true}, {-7, 1, true}, {250, 100, false},
                 {int64_t(1) << 40, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdkInt);
        // The level is read once per application.
        app.reset();
        // The reset above matters: assignment alone would construct the second application while
        // the first was still alive.
        app = std::make_unique<Application>();
        InstallVersion(c.sdkInt);
        EXPECT_EQ(AndroidHelper::ApiLevel(), c.level);
        EXPECT_EQ(AndroidHelper::IsOldDevice(), c.old);
    }
}

TEST_F(AndroidHelperTest, TheLevelIsReadOnce) {
    InstallVersion(25);
    EXPECT_TRUE(AndroidHelper::IsOldDevice());
    InstallVersion(30);
    EXPECT_EQ(AndroidHelper::ApiLevel(), 25);
    EXPECT_TRUE(AndroidHelper::IsOldDevice());
    EXPECT_EQ(AndroidVersion::SDK_INT(), 30) << "the version fields are read at every call";
}

TEST_F(AndroidHelperTest, AllVersionListsTheEightFields) {
    InstallVersion(27);
    EXPECT_EQ(AndroidVersion::ALL_VERSION(),
              "BASE_OS: \n"
              "CODENAME: REL\n"
              "INCREMENTAL: 8a1b2c\n"
              "PREVIEW_SDK_INT: 0\n"
              "RELEASE: 8.1.0\n"
              "SDK: 27\n"
              "SDK_INT: 27\n"
              "SECURITY_PATCH: 2018-06-05");
}

TEST_F(AndroidHelperTest, WithoutTheClassEveryUseRaisesTheErrorAndItIsWrittenOnce) {
    testing::internal::CaptureStderr();
    const std::string first = PlatformErrorOf([] { AndroidHelper::ApiLevel(); });
    // Installing the class afterwards changes nothing: there is no second read.
    InstallVersion(30);
    const std::string again = PlatformErrorOf([] { AndroidHelper::IsOldDevice(); });
    const std::string third = PlatformErrorOf([] { AndroidHelper::ApiLevel(); });
    const std::string written = testing::internal::GetCapturedStderr();

    EXPECT_NE(first.find("\"android.os.Build$VERSION\""), std::string::npos) << first;
    EXPECT_EQ(again, first);
    EXPECT_EQ(third, first);
    // The text must occur once, and a second search from one character further on must find
    // nothing, although three calls raised the error.
    size_t at = written.find(first);
    ASSERT_NE(at, std::string::npos) << written;
    EXPECT_EQ(written.find(first, at + 1), std::string::npos) << written;
}

TEST_F(AndroidHelperTest, WithoutTheClassTheVersionFieldsRaiseTheBridgesError) {
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one braced list.
    for (auto read : {+[] { AndroidVersion::RELEASE(); }, +[] { AndroidVersion::PREVIEW_SDK_INT(); },
                      +[] { AndroidVersion::ALL_VERSION(); }}) {
        const std::string message = PlatformErrorOf(read);
        EXPECT_NE(message.find("\"android.os.Build$VERSION\""), std::string::npos) << message;
    }
}

}  // namespace
