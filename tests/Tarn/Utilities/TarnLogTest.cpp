/*
 * Checks the markup line that the coloured print helpers write at info level. The console keeps
 * that line as it is, and ParseMarkup turns it into coloured spans.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/Services.h"
#include "Support/EngineFixture.h"
#include "Tarn/Utilities/TarnLog.h"

using namespace Engine;
using Tarn::Utilities::TarnLog;

namespace {

using TarnLogTest = TestSupport::EngineTest;

// Exactly one hash is written either way: "E22121" gains one, and "#E22121" does not get a second.
TEST_F(TarnLogTest, AColourWithOrWithoutItsHashWritesTheSameLine) {
    TarnLog::PrintColored("hit", "E22121");
    TarnLog::PrintColored("hit", "#E22121");
    EXPECT_EQ(log.Messages(LogLevel::Info), (std::vector<std::string>{"<color=#E22121>hit</color>",
                                                                       "<color=#E22121>hit</color>"}));
}

TEST_F(TarnLogTest, ThePrintShortcutsWrapTheMessageInTheirColours) {
    // Plain function pointers let one loop run the shortcuts. The lines are compared as text, so
    // the letter case of the hex digits counts too.
    struct Case {
        void (*print)(std::string_view);
        const char* line;
    } cases[] = {
        {TarnLog::PrintRed, "<color=#E22121>boat 2 sank</color>"},
        {TarnLog::PrintGray, "<color=#666666>boat 2 sank</color>"},
        {TarnLog::PrintOrange, "<color=#ffb300>boat 2 sank</color>"},
        {TarnLog::PrintBlue, "<color=#1982c4>boat 2 sank</color>"},
    };
    for (const Case& c : cases) {
        // Emptied each round, so that the single entry below belongs to this case.
        log.Clear();
        c.print("boat 2 sank");
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
        EXPECT_EQ(log.Entries()[0].message, c.line);
    }
    // These constants carry no hash, a form that PrintColored accepts.
    EXPECT_STREQ(TarnLog::YellowColor, "ffca3a");
    EXPECT_STREQ(TarnLog::GreenColor, "8ac926");
}

TEST_F(TarnLogTest, TheConsoleKeepsTheLineAndShowsTheMessageInItsColour) {
    DebugConsole& console = Services::Console();
    TarnLog::PrintOrange("wave 3");
    // Has to stop the test when it fails, since back() on an empty list is undefined.
    ASSERT_FALSE(console.LogLines().empty());
    const std::string& text = console.LogLines().back().text;
    EXPECT_EQ(text, "<color=#ffb300>wave 3</color>");
    Color orange;
    ASSERT_TRUE(Color::FromHex("#ffb300", orange));
    // The expected span holds the bare message: the tags are gone and their colour has moved into
    // the span.
    EXPECT_EQ(DebugConsole::ParseMarkup(text), (std::vector<DebugConsole::TextSpan>{{"wave 3", orange}}));
}

}  // namespace
