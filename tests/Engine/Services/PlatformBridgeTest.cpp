#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Services/LocalPlatformBridge.h"
#include "Engine/Services/Services.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

// The dollar sign is how Java's binary names join a nested class to its outer class.
constexpr const char* kVersion = "android.os.Build$VERSION";

class PlatformBridgeTest : public TestSupport::EngineTest {
protected:
    LocalPlatformBridge& Local() { return dynamic_cast<LocalPlatformBridge&>(Services::Platform()); }
    void InstallPhone() {
        // The C++ type of each value fixes the kind of the field, so the casts matter: SDK_INT and
        // SDK both stand for 25, one as an integer and one as a text.
        Local().InstallClass(kVersion, {{"SDK_INT", int64_t(25)},
                                        {"PREVIEW_SDK_INT", int64_t(0)},
                                        {"RELEASE", std::string("7.1.2")},
                                        {"SDK", std::string("25")},
                                        {"CODENAME", std::string("REL")}});
    }
};

// Only PlatformError is turned into text; another exception escapes and fails the test. The
// fallback text contains none of the fragments looked for, so a read that wrongly succeeds fails
// too.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const PlatformError& e) {
        return e.what();
    }
    return "no PlatformError";
}

TEST_F(PlatformBridgeTest, OnADesktopTheClassIsMissingAndTheErrorNamesIt) {
    PlatformBridge& bridge = Services::Platform();
    EXPECT_FALSE(bridge.HasClass(kVersion));
    std::string message = ErrorOf([&] { bridge.StaticInt(kVersion, "SDK_INT"); });
    EXPECT_NE(message.find("\"android.os.Build$VERSION\""), std::string::npos) << message;
    EXPECT_NE(message.find("desktop"), std::string::npos) << message;
    // Both reads must fail with the identical message, so the error concerns the missing class and
    // does not depend on the field or the kind asked for.
    EXPECT_EQ(ErrorOf([&] { bridge.StaticText(kVersion, "RELEASE"); }), message);
}

TEST_F(PlatformBridgeTest, AStandInClassAnswersWithItsChosenValues) {
    InstallPhone();
    PlatformBridge& bridge = Services::Platform();
    EXPECT_TRUE(bridge.HasClass(kVersion));
    EXPECT_EQ(bridge.StaticInt(kVersion, "SDK_INT"), 25);
    EXPECT_EQ(bridge.StaticInt(kVersion, "PREVIEW_SDK_INT"), 0);
    EXPECT_EQ(bridge.StaticText(kVersion, "RELEASE"), "7.1.2");
    EXPECT_EQ(bridge.StaticText(kVersion, "SDK"), "25");
    EXPECT_EQ(std::get<std::string>(bridge.StaticField(kVersion, "CODENAME")), "REL");
}

TEST_F(PlatformBridgeTest, MissingFieldsAndFieldsOfTheOtherKindAreErrorsNamingThem) {
    InstallPhone();
    PlatformBridge& bridge = Services::Platform();
    // The last case asks for the outer class, which was not installed: having the nested class
    // must not make it available.
    struct Case {
        std::function<void()> read;
        const char* fragment;
    } cases[] = {
        {[&] { bridge.StaticText(kVersion, "SECURITY_PATCH"); }, "has no static field \"SECURITY_PATCH\""},
        {[&] { bridge.StaticInt(kVersion, "RELEASE"); }, "\"RELEASE\" of the platform class \"android.os.Build$VERSION\" is a text"},
        {[&] { bridge.StaticText(kVersion, "SDK_INT"); }, "\"SDK_INT\" of the platform class \"android.os.Build$VERSION\" is an integer"},
        {[&] { bridge.StaticInt("android.os.Build", "SDK_INT"); }, "\"android.os.Build\""},
    };
    for (const Case& c : cases) {
        std::string message = ErrorOf(c.read);
        EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
}

TEST_F(PlatformBridgeTest, StandInsCanBeReplacedAndRemoved) {
    InstallPhone();
    // Installing the class again replaces its whole set of fields instead of merging, so RELEASE
    // from the first set is gone.
    Local().InstallClass(kVersion, {{"SDK_INT", int64_t(34)}});
    EXPECT_EQ(Services::Platform().StaticInt(kVersion, "SDK_INT"), 34);
    EXPECT_THROW(Services::Platform().StaticText(kVersion, "RELEASE"), PlatformError);
    Local().RemoveClass(kVersion);
    EXPECT_FALSE(Services::Platform().HasClass(kVersion));
    // A new application is a desktop again.
    InstallPhone();
    app.reset();
    app = std::make_unique<Application>();
    EXPECT_FALSE(Services::Platform().HasClass(kVersion));
}

}  // namespace
