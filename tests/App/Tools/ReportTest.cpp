// The difficulty report: exact figures per level from sweep lines, the funnel from the game's
// analytics lines, broken lines named, and an HTML page that is well-formed XML.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "App/Tools/AutoPlayer.h"
#include "App/Tools/Report.h"
#include "App/Tools/Sweep.h"
#include "Support/TempDir.h"

namespace {

std::string Sweep(uint32_t seed, int play, int level, const char* result, int64_t before, int64_t after, int64_t cheapest,
                  double seconds) {
    AutoPlayRow r;
    r.play = play;
    r.level = level;
    r.templateIndex = level - 1;
    r.result = result;
    r.coinsStart = before;
    r.coinsEnd = after;
    r.cheapestUnit = cheapest;
    r.seconds = seconds;
    return RunLine(seed, r) + "\n";
}

// Three seeds over three levels, in two files and out of order:
//   seed 1: L1 won; L2 lost, won; L3 won
//   seed 2: L1 won; L2 won; L3 lost five times short of a unit's price, then won at the 6th
//   seed 3: L1 lost (with money for a unit), won; L2 won; never reached L3
std::string FileA() {
    return Sweep(1, 3, 2, "won", 410, 600, 60, 10) + Sweep(1, 1, 1, "won", 300, 400, 50, 10) + Sweep(2, 1, 1, "won", 300, 400, 50, 12) +
           Sweep(1, 2, 2, "lost", 400, 410, 60, 6) + Sweep(1, 4, 3, "won", 600, 800, 70, 20) + Sweep(3, 1, 1, "lost", 300, 310, 50, 8) +
           Sweep(3, 2, 1, "won", 310, 420, 50, 10);
}
std::string FileB() {
    std::string s = Sweep(2, 2, 2, "won", 400, 500, 60, 14) + Sweep(3, 3, 2, "won", 420, 520, 60, 12);
    for (int k = 0; k < 5; ++k) s += Sweep(2, 3 + k, 3, "lost", 20 + k, 21 + k, 90, 5);
    s += Sweep(2, 8, 3, "won", 25, 300, 90, 30);
    return s;
}

DifficultyReport Read(std::initializer_list<std::pair<std::string, std::string>> files) {
    ReportInput input;
    for (const auto& file : files) ReadReportLines(file.second, file.first, input);
    return Summarise(input);
}

const LevelFigures* Level(const DifficultyReport& r, int level) {
    for (const auto& f : r.levels)
        if (f.level == level) return &f;
    return nullptr;
}

TEST(ReportTest, SweepLinesGiveExactFiguresPerLevel) {
    const DifficultyReport r = Read({{"a.jsonl", FileA()}, {"b.jsonl", FileB()}});
    EXPECT_TRUE(r.broken.empty());
    EXPECT_EQ(r.runs, 3);
    EXPECT_EQ(r.plays, 15);
    EXPECT_EQ(r.lines, 15);
    ASSERT_EQ(r.levels.size(), 3u);

    struct Expected {
        int level, runs, plays, firstTryWins;
        double rate, meanAttempts;
        int p95, passedWithin;
        double coins, seconds;
        std::vector<std::string> stuck;
    } expected[] = {
        {1, 3, 4, 2, 2.0 / 3, 4.0 / 3, 2, 3, (300 + 300 + 300 + 310) / 4.0, 10.0, {}},
        {2, 3, 4, 2, 2.0 / 3, 4.0 / 3, 2, 3, (410 + 400 + 400 + 420) / 4.0, 10.5, {}},
        // Attempts 1 and 6: the nearest-rank 95th percentile of two is the larger.
        {3, 2, 7, 1, 0.5, 3.5, 6, 2, (600 + 20 + 21 + 22 + 23 + 24 + 25) / 7.0, 75.0 / 7, {"seed 2"}},
    };
    for (const Expected& e : expected) {
        const LevelFigures* f = Level(r, e.level);
        ASSERT_TRUE(f) << e.level;
        SCOPED_TRACE("level " + std::to_string(e.level));
        EXPECT_EQ(f->runs, e.runs);
        EXPECT_EQ(f->plays, e.plays);
        EXPECT_EQ(f->firstTryWins, e.firstTryWins);
        EXPECT_DOUBLE_EQ(f->firstTryWinRate, e.rate);
        EXPECT_DOUBLE_EQ(f->meanAttempts, e.meanAttempts);
        EXPECT_EQ(f->p95Attempts, e.p95);
        EXPECT_EQ(f->passedWithin, e.passedWithin);
        EXPECT_TRUE(f->money);
        EXPECT_DOUBLE_EQ(f->meanCoinsStart, e.coins);
        EXPECT_DOUBLE_EQ(f->meanSeconds, e.seconds);
        EXPECT_EQ(f->stuck, e.stuck);
    }
    // Coins at the start of plays 1, 2 and 3 over the seeds that made them.
    ASSERT_EQ(r.meanCoinsByPlay.size(), 8u);
    EXPECT_DOUBLE_EQ(r.meanCoinsByPlay[0], 300);
    EXPECT_DOUBLE_EQ(r.meanCoinsByPlay[1], (400 + 400 + 310) / 3.0);
    EXPECT_DOUBLE_EQ(r.meanCoinsByPlay[2], (410 + 20 + 420) / 3.0);
    EXPECT_DOUBLE_EQ(r.meanCoinsByPlay[7], 25);

    // The same figures in the files.
    const auto json = nlohmann::json::parse(ReportJson(r));
    EXPECT_EQ(json["levels"][2]["p95_attempts"], 6);
    EXPECT_EQ(json["levels"][2]["stuck"], nlohmann::json::array({"seed 2"}));
    EXPECT_DOUBLE_EQ(json["levels"][0]["first_try_win_rate"].get<double>(), 0.6667);
    std::istringstream csv(ReportCsv(r));
    std::string header, first;
    std::getline(csv, header);
    std::getline(csv, first);
    EXPECT_EQ(first, "1,3,0,4,0.6667,1.3333,2,1.0000,302.50,10.00,0,0");
}

// Losing five times in a row is only stuck when the money after each loss buys no unit; a loss
// with money to spare breaks the run of losses.
TEST(ReportTest, StuckNeedsFiveLossesInARowShortOfAUnit) {
    struct Case {
        const char* name;
        std::vector<int64_t> coinsAfter;  // after each loss; the cheapest unit costs 50
        bool stuck;
    } cases[] = {
        {"five poor losses", {10, 20, 30, 40, 49}, true},
        {"four poor losses", {10, 20, 30, 40}, false},
        {"a rich loss in between", {10, 20, 60, 30, 40, 45}, false},
        {"a rich loss then five poor", {60, 10, 20, 30, 40, 45}, true},
    };
    for (const Case& c : cases) {
        std::string text;
        int play = 0;
        for (int64_t after : c.coinsAfter) text += Sweep(4, ++play, 1, "lost", after, after, 50, 5);
        SCOPED_TRACE(c.name);
        const DifficultyReport r = Read({{"x", text}});
        ASSERT_EQ(r.levels.size(), 1u) << c.name;
        EXPECT_EQ(r.levels[0].stuck.size(), c.stuck ? 1u : 0u) << c.name;
        EXPECT_EQ(r.levels[0].passed, 0) << c.name;
    }
    // Stuck seeds are listed by number, not as text ("seed 10" after "seed 9").
    std::string text;
    for (uint32_t seed : {10u, 9u, 100u})
        for (int play = 1; play <= 5; ++play) text += Sweep(seed, play, 1, "lost", 0, 0, 50, 5);
    EXPECT_EQ(Read({{"x", text}}).levels[0].stuck, (std::vector<std::string>{"seed 9", "seed 10", "seed 100"}));
}

std::string Event(const std::string& event, const std::string& level, const std::string& extra = "") {
    return R"({"time":"2026-12-31T10:00:00.000Z","event":")" + event + R"(","parameters":{"level_number":")" + level +
           R"(","level_name":")" + level + R"(","level_count":"0")" + extra + "}}\n";
}
std::string Finish(const std::string& level, const char* result, int playtime) {
    return Event("level_finish", level,
                 std::string(R"(,"result":")") + result + R"(","level_playtime":")" + std::to_string(playtime) + R"(","progress":")" +
                     (std::string(result) == "win" ? "100" : "0") + "\"");
}

// Two players' analytics files: the funnel is how many started, played and passed each level.
TEST(ReportTest, AnalyticsLinesGiveTheFunnel) {
    const std::string a = Event("app_open", "1") + Event("level_start", "1") + Finish("1", "lose", 30) + Event("level_start", "1") +
                          Finish("1", "win", 40) + Event("level_start", "2") + Finish("2", "win", 50) + Event("level_start", "3") +
                          Event("level_finish", "3", R"(,"result":"lose","progress":"leave")");
    std::string b = Event("level_start", "1") + Finish("1", "win", 20);
    for (int k = 0; k < 5; ++k) b += Event("level_start", "2") + Finish("2", "lose", 10);
    b += Event("level_start", "2");

    const DifficultyReport r = Read({{"players/a/analytics.jsonl", a}, {"players/b/analytics.jsonl", b}});
    EXPECT_TRUE(r.broken.empty());
    EXPECT_EQ(r.runs, 2);
    ASSERT_EQ(r.levels.size(), 3u);
    struct Expected {
        int level, started, runs, plays, passed, leaves;
        double firstTry, seconds;
        size_t stuck;
    } expected[] = {
        {1, 3, 2, 3, 2, 0, 0.5, 30, 0},
        {2, 7, 2, 6, 1, 0, 0.5, 100.0 / 6, 1},  // player b lost it five times: money unknown, stuck
        {3, 1, 0, 0, 0, 1, 0, 0, 0},
    };
    for (const Expected& e : expected) {
        const LevelFigures* f = Level(r, e.level);
        ASSERT_TRUE(f) << e.level;
        SCOPED_TRACE("level " + std::to_string(e.level));
        EXPECT_EQ(f->started, e.started);
        EXPECT_EQ(f->runs, e.runs);
        EXPECT_EQ(f->plays, e.plays);
        EXPECT_EQ(f->passed, e.passed);
        EXPECT_EQ(f->leaves, e.leaves);
        EXPECT_DOUBLE_EQ(f->firstTryWinRate, e.firstTry);
        EXPECT_DOUBLE_EQ(f->meanSeconds, e.seconds);
        EXPECT_EQ(f->stuck.size(), e.stuck);
        EXPECT_FALSE(f->money);
    }
    EXPECT_EQ(Level(r, 2)->stuck, std::vector<std::string>{"players/b/analytics.jsonl"});
    EXPECT_DOUBLE_EQ(Level(r, 1)->meanAttempts, 1.5);
    EXPECT_TRUE(r.meanCoinsByPlay.empty());
    EXPECT_TRUE(nlohmann::json::parse(ReportJson(r))["levels"][0]["mean_coins_start"].is_null());
}

TEST(ReportTest, BrokenLinesAreCountedAndNamedAndTheRestCounts) {
    const std::string text = Sweep(1, 1, 1, "won", 300, 400, 50, 10) +  // line 1, good
                             "{\"seed\":1,\"play\":2,\n"                   // 2
                             "\n"                                          // 3, blank: not a line
                             "[1,2,3]\n"                                   // 4
                             "{\"seed\":1,\"play\":0,\"level\":1,\"result\":\"won\"}\n"   // 5
                             "{\"seed\":1,\"play\":2,\"level\":1,\"result\":\"draw\"}\n"  // 6
                             "{\"seed\":1,\"play\":2,\"level\":1,\"result\":\"won\",\"coins_before\":1.5,\"coins_after\":2,\"cheapest_unit\":3}\n"  // 7
                             "{\"event\":\"level_finish\",\"parameters\":{\"level_number\":\"two\",\"result\":\"win\"}}\n"  // 8
                             "{\"event\":\"level_finish\",\"parameters\":{\"level_number\":\"2\",\"result\":\"maybe\"}}\n"  // 9
                             "{\"hello\":1}\n" +                         // 10
                             Sweep(1, 2, 2, "won", 400, 500, 60, 10) +   // 11, good
                             Sweep(1, 2, 2, "lost", 400, 500, 60, 10);   // 12, the same play again
    const DifficultyReport r = Read({{"runs.jsonl", text}});
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"runs.jsonl:2", "not JSON"},
        {"runs.jsonl:4", "not a JSON object"},
        {"runs.jsonl:5", "no \"play\" of 1 or more"},
        {"runs.jsonl:6", "result 'draw' is none of won, lost, timeout"},
        {"runs.jsonl:7", "coins that are not whole numbers"},
        {"runs.jsonl:8", "level_finish without a level_number of 1 or more"},
        {"runs.jsonl:9", "level_finish with result 'maybe', neither win nor lose"},
        {"runs.jsonl:10", "neither a sweep line (\"seed\") nor an analytics event (\"event\")"},
        {"runs.jsonl:12", "seed 1 play 2 again (first at runs.jsonl:11)"},
    };
    ASSERT_EQ(r.broken.size(), expected.size()) << ReportTable(r);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(r.broken[i].where, expected[i].first);
        EXPECT_EQ(r.broken[i].why, expected[i].second);
    }
    EXPECT_EQ(r.lines, 11);
    EXPECT_EQ(r.plays, 2);
    ASSERT_EQ(r.levels.size(), 2u);
    EXPECT_EQ(r.levels[1].firstTryWins, 1);  // the first line of play 2 counts, not the repeat
    const std::string table = ReportTable(r);
    EXPECT_NE(table.find("9 broken"), std::string::npos) << table;
    EXPECT_NE(table.find("broken line runs.jsonl:10: neither"), std::string::npos) << table;
    EXPECT_EQ(nlohmann::json::parse(ReportJson(r))["broken_lines"], 9);
}

// The page must be well-formed XML (XHTML with SVG inside) with no scripts, one point per level
// in both per-level charts, and text from the files escaped. Python's XML parser checks it.
TEST(ReportTest, TheHtmlPageIsWellFormedWithOnePointPerLevel) {
    if (std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to parse the page";
    TestSupport::TempDir dir;
    const DifficultyReport r = Read({{"a.jsonl", FileA()}, {"b & <c>.jsonl", FileB() + "not json\n"}});
    ASSERT_EQ(r.broken.size(), 1u);
    dir.Write("report.html", ReportHtml(r));
    dir.Write("check.py", R"(import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
svg = '{http://www.w3.org/2000/svg}'
charts = {s.get('id'): s for s in root.iter(svg + 'svg')}
def points(name):
    return len([c for c in charts[name].iter(svg + 'circle') if c.get('class') == 'point'])
scripts = len(list(root.iter('{http://www.w3.org/1999/xhtml}script'))) + len(list(root.iter(svg + 'script')))
text = ''.join(root.itertext())
print(len(charts), points('win-rate'), points('attempts'), len(charts['coins'].findall(svg + 'polyline')), scripts,
      'b & <c>.jsonl:9' in text)
)");
    const std::string out = (dir.path() / "out.txt").string();
    const std::string command = "python3 '" + (dir.path() / "check.py").string() + "' '" + (dir.path() / "report.html").string() +
                                "' >'" + out + "' 2>&1";
    const int raw = std::system(command.c_str());
    std::ifstream in(out);
    std::stringstream result;
    result << in.rdbuf();
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << result.str();
    EXPECT_EQ(result.str(), "3 3 3 1 0 True\n");
}

}  // namespace
