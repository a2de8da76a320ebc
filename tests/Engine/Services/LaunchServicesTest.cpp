// The attribution and social SDKs as the game's launch hook drives them, and the accessors that
// hand out the services.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Time.h"
#include "Engine/Services/LocalAnalytics.h"
#include "Engine/Services/LocalAttribution.h"
#include "Engine/Services/LocalHaptics.h"
#include "Engine/Services/LocalSocial.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/ServicesSettings.h"
#include "Engine/Storage/TemporaryDataFolder.h"
#include "Support/EngineFixture.h"
#include "Support/TempDir.h"

using namespace Engine;

namespace {

class LaunchServicesTest : public TestSupport::EngineTest {
protected:
    // Members are destroyed after this body has run, so resetting here makes the application go
    // while the temporary data folder still exists.
    ~LaunchServicesTest() override { app.reset(); }
    // Throws std::bad_cast if the installed service is not the local one, as after SetSocial with
    // another type.
    LocalSocial& Social() { return dynamic_cast<LocalSocial&>(Services::Social()); }
    LocalAttribution& Attribution() { return dynamic_cast<LocalAttribution&>(Services::Attribution()); }

    // What the analytics reporter's launch hook does with the social SDK.
    void StartSocial() {
        // A first call initialises and activates from the completion, while a later call finds the
        // SDK ready and only activates. After a failed attempt IsInitialised is still false, so
        // the next call initialises again.
        SocialService& social = Services::Social();
        if (social.IsInitialised()) {
            social.ActivateApp();
            return;
        }
        // The first callback gets the outcome and looks the service up again instead of capturing
        // the reference. The second turns visibility into the time scale, 1 when shown and 0 when
        // hidden, and stays in use after initialisation has finished.
        social.Initialise(
            [](bool succeeded) {
                if (succeeded) {
                    Services::Social().ActivateApp();
                } else {
                    Log::Error("Failed to initialize the social SDK");
                }
            },
            [](bool gameShown) { Time::SetScale(gameShown ? 1.f : 0.f); });
    }

    TemporaryDataFolder folder;
};

TEST_F(LaunchServicesTest, SocialInitialisesAtOnceAndIsActivated) {
    EXPECT_FALSE(Services::Social().IsInitialised());
    StartSocial();
    // No frame is run between the start and this check, so the local service must have called the
    // completion inside Initialise.
    EXPECT_TRUE(Services::Social().IsInitialised());
    EXPECT_EQ(Social().InitialiseCount(), 1);
    EXPECT_EQ(Social().ActivationCount(), 1);
    // A second start finds it initialised and only activates.
    StartSocial();
    EXPECT_EQ(Social().InitialiseCount(), 1);
    EXPECT_EQ(Social().ActivationCount(), 2);
    // Activating before initialisation would log a warning, so a count of zero also confirms the
    // order of the two steps.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(LaunchServicesTest, SocialFailureReachesTheCompletionAndTheGameGoesOn) {
    Social().SetFailInitialisation(true);
    StartSocial();
    // A failed attempt must leave the service uninitialised, or the retry below would take the
    // activate-only path.
    EXPECT_FALSE(Services::Social().IsInitialised());
    EXPECT_EQ(Social().ActivationCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to initialize the social SDK"), 1);
    Frames(3);
    // Three frames requested and three counted: the failure was logged and did not stop the loop.
    EXPECT_EQ(Time::FrameIndex(), 3u);
    // A later start tries again, and may succeed.
    Social().SetFailInitialisation(false);
    StartSocial();
    EXPECT_TRUE(Services::Social().IsInitialised());
    // The count is 1, not 2, because the failed attempt never reached ActivateApp.
    EXPECT_EQ(Social().ActivationCount(), 1);
}

TEST_F(LaunchServicesTest, HideAndShowArriveThroughTheCallback) {
    Social().SendVisibility(false);  // before initialisation there is nobody to tell
    EXPECT_EQ(Time::Scale(), 1.f);
    StartSocial();
    Social().SendVisibility(false);
    EXPECT_EQ(Time::Scale(), 0.f);
    // The scale of 0 wipes out each frame's share of game time, so Now stays at exactly 0 however
    // many frames run.
    Frames(2);
    EXPECT_EQ(Time::Now(), 0.f) << "hidden: game time stands still";
    Social().SendVisibility(true);
    EXPECT_EQ(Time::Scale(), 1.f);
}

TEST_F(LaunchServicesTest, AnExceptionFromAnSdkCallbackIsLoggedNotPassedOn) {
    // The completion throws while Initialise is still on the stack, and the visibility callback
    // throws later from SendVisibility. Both have to be caught by the service, and the first must
    // not undo the initialisation that had already succeeded.
    Services::Social().Initialise([](bool) { throw std::runtime_error("completion broke"); },
                                  [](bool) { throw std::runtime_error("visibility broke"); });
    EXPECT_TRUE(Services::Social().IsInitialised());
    EXPECT_NO_THROW(Social().SendVisibility(true));
    EXPECT_EQ(log.Count(LogLevel::Exception, "completion broke"), 1);
    EXPECT_EQ(log.Count(LogLevel::Exception, "visibility broke"), 1);
}

TEST_F(LaunchServicesTest, ActivatingBeforeInitialisingIsIgnoredWithAWarning) {
    Services::Social().ActivateApp();
    // The ignored call is not counted, so ActivationCount reflects activations that took effect,
    // not attempts.
    EXPECT_EQ(Social().ActivationCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "before the SDK was initialised"), 1);
}

TEST_F(LaunchServicesTest, AttributionTakesTheKeyFromTheSettingsAssetAndLogsOneLine) {
    // Declared before the Restore guard, so it is destroyed after it: the content folder setting
    // is put back before the directory it names disappears.
    TestSupport::TempDir content;
    content.Write("Resources/ServicesSettings.json",
                  R"({"$type": "Engine.ServicesSettings", "attributionDeveloperKey": "Ab3dEf6hIj9kLm2nOp5qRs"})");
    // Settings loaded earlier in the same process could otherwise be served again in place of the
    // file just written.
    Assets::UnloadAll();
    Assets::SetContentFolder(content.str());
    // A destructor does the clean-up because a failed ASSERT returns from the test at once and
    // would skip statements at its end.
    struct Restore {
        ~Restore() {
            Assets::UnloadAll();
            Assets::SetContentFolder("");
        }
    } restore;

    Services::Attribution().Initialise(Services::Settings().attributionDeveloperKey, "");
    Services::Attribution().Start();
    // The size is asserted, not merely expected, since the lines below index into the list.
    ASSERT_EQ(Attribution().Calls().size(), 2u);
    EXPECT_EQ(Attribution().Calls()[0].kind, LocalAttribution::Call::Initialise);
    EXPECT_EQ(Attribution().Calls()[0].developerKey, "Ab3dEf6hIj9kLm2nOp5qRs");
    EXPECT_EQ(Attribution().Calls()[0].applicationId, "");
    EXPECT_EQ(Attribution().Calls()[1].kind, LocalAttribution::Call::Start);
    EXPECT_TRUE(Attribution().IsStarted());
    // One entry for the two calls together, so either Initialise or Start has to stay silent on
    // success.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
    // The key is not spelt out in the log.
    EXPECT_EQ(log.Entries()[0].message.find("Ab3dEf6hIj9kLm2nOp5qRs"), std::string::npos);
    // The last four characters stay readable behind the stars, enough to tell which key is in use.
    EXPECT_TRUE(log.Contains("******************5qRs"));
}

TEST_F(LaunchServicesTest, AttributionRefusesAKeyThatIsNotADeveloperKey) {
    // The cases are an empty key, one that is too short, one of 22 characters ending in a
    // punctuation mark and one of 23 letters and digits. Together with the accepted key they pin
    // the form down to 22 letters and digits.
    for (const char* key : {"", "short", "Ab3dEf6hIj9kLm2nOp5qR!", "Ab3dEf6hIj9kLm2nOp5qRsT"}) {
        SCOPED_TRACE(key);
        // A separate object for each key starts uninitialised, and clearing the log keeps the
        // counts of 1 below from adding up over the loop.
        LocalAttribution attribution;
        log.Clear();
        attribution.Initialise(key, "");
        attribution.Start();
        EXPECT_FALSE(attribution.IsInitialised());
        EXPECT_FALSE(attribution.IsStarted());
        EXPECT_EQ(log.Count(LogLevel::Error, "attributionDeveloperKey"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "started without a successful initialisation"), 1);
        // Refused calls are recorded too, so Calls shows what was asked for and the two flags show
        // what was accepted.
        EXPECT_EQ(attribution.Calls().size(), 2u);
    }
}

TEST_F(LaunchServicesTest, TheContentCheckerFlagsABadDeveloperKey) {
    // The untouched object gives exactly one problem, so the developer key is the only default the
    // validators object to.
    ServicesSettings settings;
    const TypeInfo& type = TypeInfo::Of<ServicesSettings>();
    ASSERT_FALSE(type.validators().empty());
    std::vector<std::string> problems;
    // Validators append their findings to the shared list, which is why it has to be cleared
    // before the second pass.
    for (auto& check : type.validators()) check(settings, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("attributionDeveloperKey"), std::string::npos);
    settings.attributionDeveloperKey = "0123456789abcdefghijKL";
    problems.clear();
    for (auto& check : type.validators()) check(settings, problems);
    EXPECT_TRUE(problems.empty());
}

TEST_F(LaunchServicesTest, ServicesAreLocalByDefaultReplaceableAndFreshPerApplication) {
    EXPECT_NE(dynamic_cast<LocalAnalytics*>(&Services::Analytics()), nullptr);
    EXPECT_NE(dynamic_cast<LocalHaptics*>(&Services::Haptics()), nullptr);
    // Repeated calls hand out the same object, so state such as IsInitialised carries over from
    // one call to the next.
    EXPECT_EQ(&Services::Social(), &Services::Social());

    // The count lives in the test, reached through a pointer, so it can be read without keeping
    // hold of an object whose ownership has gone to Services.
    struct CountingSocial final : SocialService {
        int* initialised;
        explicit CountingSocial(int* n) : initialised(n) {}
        bool IsInitialised() const override { return *initialised > 0; }
        void Initialise(Completion completed, VisibilityChanged) override {
            ++*initialised;
            // The count has already been raised, so IsInitialised is true by the time the
            // completion asks for activation.
            completed(true);
        }
        void ActivateApp() override {}
    };
    int initialised = 0;
    Services::SetSocial(std::make_unique<CountingSocial>(&initialised));
    StartSocial();
    EXPECT_EQ(initialised, 1);
    Services::SetSocial(nullptr);
    EXPECT_FALSE(Services::Social().IsInitialised()) << "null puts a fresh local one back";

    StartSocial();
    // The reset comes first because assigning directly would construct the second application
    // while the first still existed.
    app.reset();
    app = std::make_unique<Application>();
    EXPECT_FALSE(Services::Social().IsInitialised()) << "a new application starts from scratch";
}

TEST_F(LaunchServicesTest, WithoutAnApplicationTheServicesAreRefused) {
    app.reset();
    EXPECT_THROW(Services::Analytics(), InvalidOperationError);
    // Leaves an application in place again, as there was when the test began.
    app = std::make_unique<Application>();
}

TEST_F(LaunchServicesTest, SettingsFallBackToDefaultsWhenTheContentHasNone) {
    TestSupport::TempDir empty;
    Assets::UnloadAll();  // an earlier test of this process may have loaded the real one
    Assets::SetContentFolder(empty.str());
    ServicesSettings& settings = Services::Settings();
    EXPECT_TRUE(settings.vibrationEnabled);
    EXPECT_EQ(settings.attributionDeveloperKey, "");
    EXPECT_EQ(settings.consoleEntryCode, "");
    // The defaults are kept as one object: a later call returns the same address, and the
    // reference taken above stays usable.
    EXPECT_EQ(&Services::Settings(), &settings);
    Assets::SetContentFolder("");
}

TEST_F(LaunchServicesTest, ABrokenSettingsFileIsLoggedOnceAndTheDefaultsServe) {
    TestSupport::TempDir content;
    // A text stands where a boolean is expected, so the file is found and parsed but cannot be
    // read into the settings.
    content.Write("Resources/ServicesSettings.json", R"({"$type": "Engine.ServicesSettings", "vibrationEnabled": "yes"})");
    Assets::UnloadAll();
    Assets::SetContentFolder(content.str());
    EXPECT_TRUE(Services::Settings().vibrationEnabled);
    // The second read is deliberate: it must get the defaults without trying and logging the
    // broken file again, hence the count of 1.
    EXPECT_TRUE(Services::Settings().vibrationEnabled);
    EXPECT_EQ(log.Count(LogLevel::Exception, "ServicesSettings"), 1);
    Assets::UnloadAll();
    Assets::SetContentFolder("");
}

}  // namespace
