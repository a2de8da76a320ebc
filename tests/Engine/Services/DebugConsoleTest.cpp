/*
 * Checks the debug console through its methods: opening behind an entry code, the log view with
 * its colour markup, the watch list and the commands run by name. The fixture installs settings
 * through Services and fetches the console from there, while log lines reach it from the global
 * Log, so the tests write to Log and read LogLines. A typed line is split into words; the first
 * names the command and the rest reach its handler as text. Refusals show as a false result or an
 * exception, some with a log entry as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/ServicesSettings.h"
#include "Support/EngineFixture.h"

using namespace Engine;
using Span = DebugConsole::TextSpan;

namespace {

class DebugConsoleTest : public TestSupport::EngineTest {
protected:
    // Replaces the whole settings object, so the other settings are at their defaults. The tests
    // call it before RequestOpen, which either opens the panel at once or asks for the code.
    void UseEntryCode(std::string code) {
        auto settings = std::make_unique<ServicesSettings>();
        settings->consoleEntryCode = std::move(code);
        Services::SetSettings(std::move(settings));
    }
    DebugConsole& console() { return Services::Console(); }
};

TEST_F(DebugConsoleTest, WithoutAnEntryCodeThePanelOpensAtOnce) {
    UseEntryCode("");
    console().RequestOpen();
    EXPECT_TRUE(console().IsOpen());
    EXPECT_FALSE(console().IsAskingForCode());
    console().Close();
    EXPECT_FALSE(console().IsOpen());
}

TEST_F(DebugConsoleTest, AWrongEntryCodeIsRefused) {
    UseEntryCode("4711");
    console().RequestOpen();
    EXPECT_FALSE(console().IsOpen());
    EXPECT_TRUE(console().IsAskingForCode());
    // The tries cover an empty entry, a wrong digit, one digit too many and a space on either
    // side: the code is compared whole, with no trimming and no match on the beginning alone.
    for (const char* wrong : {"", "4712", "47110", " 4711", "4711 "}) {
        EXPECT_FALSE(console().SubmitCode(wrong)) << '"' << wrong << '"';
        EXPECT_FALSE(console().IsOpen());
        EXPECT_TRUE(console().IsAskingForCode()) << "the prompt stays for another try";
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "wrong entry code"), 5);
    EXPECT_TRUE(console().SubmitCode("4711"));
    EXPECT_TRUE(console().IsOpen());
    EXPECT_FALSE(console().IsAskingForCode());
    // Once closed, the code is asked again; a code nobody asked for opens nothing.
    console().Close();
    // Even the right code is refused while no prompt is up, so SubmitCode cannot take the place of
    // RequestOpen.
    EXPECT_FALSE(console().SubmitCode("4711"));
    EXPECT_FALSE(console().IsOpen());
    console().RequestOpen();
    EXPECT_TRUE(console().IsAskingForCode());
}

TEST_F(DebugConsoleTest, TheLogViewKeepsLinesWithTheirMarkupAndLevel) {
    DebugConsole& c = console();
    Log::Info("<color=#E22121>red alert</color>");
    // Two frames pass so that the next line can show it was stamped with the frame in which it was
    // logged.
    Frames(2);
    Log::Error("plain error");
    ASSERT_EQ(c.LogLines().size(), 2u);
    EXPECT_EQ(c.LogLines()[0].text, "<color=#E22121>red alert</color>");
    EXPECT_EQ(c.LogLines()[0].level, LogLevel::Info);
    EXPECT_EQ(c.LogLines()[1].level, LogLevel::Error);
    EXPECT_EQ(c.LogLines()[1].frame, 2u);

    c.SetLogCapacity(3);
    for (int i = 0; i < 5; ++i) Log::Info("line " + std::to_string(i));
    ASSERT_EQ(c.LogLines().size(), 3u);
    EXPECT_EQ(c.LogLines().front().text, "line 2");
    c.ClearLog();
    EXPECT_TRUE(c.LogLines().empty());
    // With the log switched off nothing reaches the view either.
    Log::SetEnabled(false);
    Log::Info("silent");
    Log::SetEnabled(true);
    EXPECT_TRUE(c.LogLines().empty());
}

TEST_F(DebugConsoleTest, MarkupSplitsIntoColouredRuns) {
    // Each hex pair is a byte divided by 255, so 0x80 as the fourth pair gives an alpha of about
    // 0.502.
    const Color red(0xE2 / 255.f, 0x21 / 255.f, 0x21 / 255.f);
    const Color gray(0x66 / 255.f, 0x66 / 255.f, 0x66 / 255.f);
    const Color halfBlue(0, 0, 1, 0x80 / 255.f);
    // Empty braces in a span mean text with no colour of its own. Colours nest: in the x, y, z
    // case the inner close returns to red rather than to no colour. Hex digits are read in either
    // case, and a coloured run with no text gives no span. Markup that cannot be matched stays in
    // the text, tag and all; a stray close after a complete pair becomes a run by itself.
    struct Case {
        const char* line;
        std::vector<Span> spans;
    } cases[] = {
        {"plain", {{"plain", {}}}},
        {"", {}},
        {"<color=#E22121>boom</color>", {{"boom", red}}},
        {"<color=#e22121>boom</color>", {{"boom", red}}},
        {"a <color=#E22121>b</color> c", {{"a ", {}}, {"b", red}, {" c", {}}}},
        {"<color=#E22121>x<color=#666666>y</color>z</color>", {{"x", red}, {"y", gray}, {"z", red}}},
        {"<color=#0000FF80>see</color>", {{"see", halfBlue}}},
        {"<color=#E22121></color>", {}},
        // Not well-formed: shown as written.
        {"<color=#E22121>open", {{"<color=#E22121>open", {}}}},
        {"close</color>", {{"close</color>", {}}}},
        {"<color=#GG0000>bad</color>", {{"<color=#GG0000>bad</color>", {}}}},
        {"<color=#E22121", {{"<color=#E22121", {}}}},
        {"a < b <color>", {{"a < b <color>", {}}}},
        {"<color=#E22121>a</color></color>", {{"a", red}, {"</color>", {}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(DebugConsole::ParseMarkup(c.line), c.spans) << c.line;
}

TEST_F(DebugConsoleTest, TheWatchListKeepsFirstWriteOrderAndLatestValues) {
    DebugConsole& c = console();
    c.Watch("Idle", 0.25f);
    c.Watch("Run", std::string("fast"));
    c.Watch("Rush", 3);
    // The second write to Idle changes its value in place, so it stays first and the list has four
    // entries, not five.
    c.Watch("Idle", 0.5f);
    c.Watch("flag", true);
    using Watches = std::vector<std::pair<std::string, std::string>>;
    // Values are kept as text: 0.5f reads 0.5, and true reads True with a capital.
    EXPECT_EQ(c.Watches(), (Watches{{"Idle", "0.5"}, {"Run", "fast"}, {"Rush", "3"}, {"flag", "True"}}));
    // Watched returns a null pointer for a name that is not in the list, so this has to hold
    // before the next line reads through it.
    ASSERT_NE(c.Watched("Rush"), nullptr);
    EXPECT_EQ(*c.Watched("Rush"), "3");
    c.Unwatch("Run");
    EXPECT_EQ(c.Watched("Run"), nullptr);
    EXPECT_EQ(c.Watches().size(), 3u);
}

TEST_F(DebugConsoleTest, CommandsRunByNameWithTextArguments) {
    DebugConsole& c = console();
    std::vector<std::vector<std::string>> calls;
    c.AddCommand("set_money", "Sets the money", [&](const DebugConsole::Arguments& a) { calls.push_back(a); });
    EXPECT_TRUE(c.Execute("set_money", {"250"}));
    // The spaces at both ends fall away, the quotes keep two words together, and the escaped quote
    // becomes a plain one. The handler gets three arguments, without the command's name.
    EXPECT_TRUE(c.ExecuteLine("  set_money 1 \"two words\" x\\\"y  "));
    // Names are compared with their case, so this counts as unknown and logs the warning checked
    // below.
    EXPECT_FALSE(c.Execute("SET_MONEY"));
    EXPECT_FALSE(c.ExecuteLine("   "));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"250"}));
    EXPECT_EQ(calls[1], (std::vector<std::string>{"1", "two words", "x\"y"}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "unknown command \"SET_MONEY\""), 1);
    ASSERT_EQ(c.Commands().size(), 1u);
    EXPECT_EQ(c.Commands()[0]->description, "Sets the money");

    // A name must be one non-empty word, because an unquoted space would end it in a typed line,
    // and the handler must not be null.
    EXPECT_THROW(c.AddCommand("", "", [](auto&) {}), ArgumentError);
    EXPECT_THROW(c.AddCommand("two words", "", [](auto&) {}), ArgumentError);
    EXPECT_THROW(c.AddCommand("nothing", "", nullptr), ArgumentError);
}

TEST_F(DebugConsoleTest, SplitLineTable) {
    using Words = std::vector<std::string>;
    // Empty quotes give an empty word, while spaces alone give none. A missing closing quote runs
    // to the end of the line, quotes inside a word join their text to it, and a backslash with
    // nothing after it stays as it is.
    struct Case {
        const char* line;
        Words words;
    } cases[] = {
        {"", {}},
        {"win", {"win"}},
        {"a\tb  c", {"a", "b", "c"}},
        {"say \"\"", {"say", ""}},
        {"say \"unterminated words", {"say", "unterminated words"}},
        {"pre\"quoted part\"post", {"prequoted partpost"}},
        {"trailing\\", {"trailing\\"}},
    };
    for (const Case& c : cases) EXPECT_EQ(DebugConsole::SplitLine(c.line), c.words) << c.line;
}

TEST_F(DebugConsoleTest, ALaterRegistrationReplacesAndOnlyItsOwnIdRemovesIt) {
    DebugConsole& c = console();
    std::string ran;
    // The second call takes over the name and returns an id of its own. Removal by id must match
    // the current registration; otherwise an owner that cleans up late would take away its
    // successor's command.
    int first = c.AddCommand("win", "", [&](auto&) { ran += "old "; });
    int second = c.AddCommand("win", "", [&](auto&) { ran += "new "; });
    c.Execute("win");
    c.RemoveCommand(first);  // the replaced registration is gone already: no effect
    c.Execute("win");
    c.RemoveCommand(second);
    EXPECT_FALSE(c.Execute("win"));
    EXPECT_EQ(ran, "new new ");
}

TEST_F(DebugConsoleTest, ACommandGoesWithItsOwnerAndMayRemoveItselfWhileRunning) {
    DebugConsole& c = console();
    SceneObject& cheats = Make("Cheats");
    int runs = 0;
    // The last argument ties the command to cheats, so destroying that object removes it without a
    // RemoveCommand call.
    c.AddCommand("reload", "", [&](auto&) { ++runs; }, &cheats);
    c.AddCommand("once", "", [&](auto&) {
        ++runs;
        // The registration disappears while its own handler is still running. Execute must still
        // return true, with the command gone afterwards.
        console().RemoveCommand("once");
    });
    EXPECT_TRUE(c.Execute("reload"));
    EXPECT_TRUE(c.Execute("once"));
    EXPECT_FALSE(c.HasCommand("once"));
    DestroyNow(&cheats);
    EXPECT_FALSE(c.HasCommand("reload"));
    EXPECT_FALSE(c.Execute("reload"));
    EXPECT_EQ(runs, 2);
}

TEST_F(DebugConsoleTest, AFailingCommandIsLoggedAndTheConsoleGoesOn) {
    DebugConsole& c = console();
    c.AddCommand("broken", "", [](auto&) { throw ArgumentError("not a number"); });
    // The exception does not leave Execute: it is logged together with the command's name and
    // turned into false, and the command stays registered.
    EXPECT_FALSE(c.Execute("broken", {"x"}));
    EXPECT_EQ(log.Count(LogLevel::Exception, "not a number"), 1);
    EXPECT_TRUE(log.Contains("\"broken\""));
    EXPECT_TRUE(c.HasCommand("broken"));
}

}  // namespace
