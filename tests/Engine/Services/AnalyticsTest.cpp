/*
 * Checks that reported events reach a file of JSON lines whole, in call order and with their
 * parameters in order, even after failed writes, half-written lines or a killed process. Tests go
 * through Services or build a LocalAnalytics on a path of their own; Report buffers an event, and
 * Flush or the destructor appends the buffer to the file. ReadEvents and ParametersOf then read
 * the result back from disk, so most checks judge the file and not the object's memory. FixedClock
 * makes the time text predictable where it is compared, and write failures are looked up in the
 * captured log.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Services/LocalAnalytics.h"
#include "Engine/Services/Services.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/TemporaryDataFolder.h"
#include "Support/EngineFixture.h"
#include "Support/TempDir.h"

using namespace Engine;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty
// text, so a missing file shows up later as a wrong event count.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// getline drops the newline and also returns a last line that has none, so this list cannot tell
// whether the file ended properly. A test that cares must look at the last byte itself.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every line of the file as JSON; a line that does not parse fails the test.
std::vector<Json> ReadEvents(const fs::path& path) {
    std::vector<Json> events;
    for (const std::string& line : Lines(ReadFile(path))) {
        // A bad line is recorded as a failure and skipped, so reading goes on and the remaining
        // lines are still checked. The returned list is then shorter than the file.
        try {
            events.push_back(Json::parse(line));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a JSON line: " << line << " (" << e.what() << ")";
        }
    }
    return events;
}

// The ordered_json alias keeps members in file order, so comparing the result with the reported
// list checks the order as well as the values. A missing "parameters" key or a value that is not a
// string throws.
EventParameters ParametersOf(const Json& event) {
    EventParameters out;
    for (auto& [name, value] : event.at("parameters").items()) out.emplace_back(name, value.get<std::string>());
    return out;
}

// The fraction .125 is an exact binary value, so the milliseconds in the expected text do not
// depend on rounding.
double FixedClock() { return 1718094605.125; }  // 2024-06-11T08:30:05.125Z

class AnalyticsTest : public TestSupport::EngineTest {
protected:
    // Members of this class are destroyed before those of its base, so without this reset the
    // folder would be gone by the time the inherited app is torn down.
    ~AnalyticsTest() override { app.reset(); }  // services flush before the folder goes
    fs::path File() const { return folder.Path() / LocalAnalytics::FileName; }
    TemporaryDataFolder folder;
};

// Each value is text, numbers included, because ParametersOf reads the parameters back as strings.
// The order matters: tests compare the whole list with what the file holds.
const EventParameters kStart = {{"level_number", "1"}, {"level_name", "1"},   {"level_count", "0"},
                                {"level_diff", "normal"}, {"level_loop", "1"}, {"level_random", "1"},
                                {"level_type", "normal"}, {"game_mode", "classic"}, {"time", "0"},
                                {"loses", "0"},          {"wins_too_knockouts", "0"}};

TEST_F(AnalyticsTest, EventsBecomeJsonLinesInCallOrderWithTheirParametersInOrder) {
    // With an empty path the events are still expected at File(), the default name inside the data
    // folder.
    Services::SetAnalytics(std::make_unique<LocalAnalytics>(fs::path{}, FixedClock));
    AnalyticsService& analytics = Services::Analytics();
    // Names that sort differently from the given order, so a map would show itself.
    const EventParameters finish = {{"result", "win"}, {"progress", "100"}, {"level_playtime", "12"},
                                    {"a \"quoted\" name", "line\nbreak"}, {"empty", ""}};
    analytics.Report("level_start", kStart);
    EXPECT_FALSE(fs::exists(File())) << "nothing is written before Flush";
    analytics.Flush();
    analytics.Report("level_finish", finish);
    analytics.Report("no_parameters", {});
    analytics.Flush();
    analytics.Flush();  // nothing pending: writes nothing more

    std::vector<Json> events = ReadEvents(File());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "level_start");
    EXPECT_EQ(events[1]["event"], "level_finish");
    EXPECT_EQ(events[2]["event"], "no_parameters");
    EXPECT_EQ(ParametersOf(events[0]), kStart);
    EXPECT_EQ(ParametersOf(events[1]), finish);
    // An event without parameters still carries an empty object, so a reader of the file finds the
    // same three keys on each line.
    EXPECT_TRUE(events[2]["parameters"].is_object());
    EXPECT_TRUE(events[2]["parameters"].empty());
    for (const Json& e : events) EXPECT_EQ(e["time"], "2024-06-11T08:30:05.125Z");
    // The keys of each line in a fixed order: time, event, parameters.
    std::vector<std::string> keys;
    for (auto& [k, v] : events[0].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "event", "parameters"}));
}

TEST_F(AnalyticsTest, TheFileIsTheDataFoldersAndGrowsAcrossServices) {
    Services::Analytics().Report("first", {{"n", "1"}});
    Services::Analytics().Flush();
    // The cast to a reference throws if the service in use is of another class, which fails the
    // test at this point.
    EXPECT_EQ(dynamic_cast<LocalAnalytics&>(Services::Analytics()).FilePath(), Storage::DataFolder() / "analytics.jsonl");
    // A later launch appends to the same file.
    {
        // Built without arguments, so it has to find the same file by itself and add to it instead
        // of starting it anew.
        LocalAnalytics next;
        next.Report("second", {});
        next.Flush();
    }
    std::vector<Json> events = ReadEvents(File());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "first");
    EXPECT_EQ(events[1]["event"], "second");
}

TEST_F(AnalyticsTest, ARepeatedNameKeepsItsFirstPlaceAndTakesTheLastValue) {
    LocalAnalytics analytics(File(), FixedClock);
    // The list may hold a name twice, but a JSON object should not. Here level_number is first "2"
    // and later "1": the file gets level_number "1" in first place, followed by result.
    analytics.Report("level_finish", {{"level_number", "2"}, {"result", "win"}, {"level_number", "1"}});
    analytics.Flush();
    std::vector<Json> events = ReadEvents(File());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(ParametersOf(events[0]), (EventParameters{{"level_number", "1"}, {"result", "win"}}));
}

TEST_F(AnalyticsTest, TextThatIsNotUtf8IsWrittenAsAValidLine) {
    LocalAnalytics analytics(File(), FixedClock);
    // The byte e9 opens a longer UTF-8 sequence that never follows, and ff cannot occur in UTF-8
    // at all. The bad name is checked only through parsing: the JSON parser rejects invalid UTF-8,
    // so ReadEvents would fail on it.
    analytics.Report("odd", {{"name", std::string("caf\xe9", 4)}, {std::string("\xff", 1), "x"}});
    analytics.Flush();
    std::vector<Json> events = ReadEvents(File());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["parameters"]["name"], "caf\xef\xbf\xbd");  // U+FFFD in place of the bad byte
}

TEST_F(AnalyticsTest, AnEventWithoutANameIsRefused) {
    LocalAnalytics analytics(File(), FixedClock);
    EXPECT_THROW(analytics.Report("", {{"a", "b"}}), ArgumentError);
    // The refusal must come before the event is queued, or a later flush would write a nameless
    // line.
    EXPECT_EQ(analytics.PendingCount(), 0u);
}

TEST_F(AnalyticsTest, UtcTextOfTheClock) {
    // The last case lies before 1970: -0.5 has to go down to second -1 plus 500 ms. Cutting
    // towards zero would give second 0 and a negative fraction.
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1718094605.125, "2024-06-11T08:30:05.125Z"},
        {1718094605.9996, "2024-06-11T08:30:06.000Z"},  // rounding carries into the seconds
        {-0.5, "1969-12-31T23:59:59.500Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalAnalytics::UtcText(c.seconds), c.text) << c.seconds;
}

TEST_F(AnalyticsTest, AFailedWriteIsLoggedOnceKeepsTheEventsAndTheGameGoesOn) {
    // A file where the folder should be: the analytics folder cannot be made.
    const fs::path blocker = folder.Path() / "blocked";
    std::ofstream(blocker) << "not a folder";
    const fs::path file = blocker / "analytics.jsonl";
    auto owned = std::make_unique<LocalAnalytics>(file, FixedClock);
    // Ownership moves to Services below, so this reference is what lets the test still ask for
    // PendingCount. It holds as long as the service is not replaced.
    LocalAnalytics& analytics = *owned;
    Services::SetAnalytics(std::move(owned));

    // Each round adds an event and fails to write it. Three failures in a row must give one log
    // entry, while the pending events add up to three.
    for (int i = 0; i < 3; ++i) {
        Services::Analytics().Report("event" + std::to_string(i), {{"i", std::to_string(i)}});
        Services::Analytics().Flush();
        Frames(1);
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "Analytics events could not be written"), 1);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_EQ(analytics.PendingCount(), 3u);

    // Once the disk can take them, the kept events go out first, in their order.
    fs::remove(blocker);
    analytics.Report("event3", {});
    analytics.Flush();
    EXPECT_EQ(analytics.PendingCount(), 0u);
    std::vector<Json> events = ReadEvents(file);
    ASSERT_EQ(events.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(events[i]["event"], "event" + std::to_string(i));

    // A new failure after a success is news again.
    fs::remove_all(blocker);
    // The successful write had made a folder here, so it is removed with its contents and a plain
    // file takes its place. The log count covers the whole test, hence 2 below.
    std::ofstream(blocker) << "blocked again";
    analytics.Report("event4", {});
    analytics.Flush();
    EXPECT_EQ(log.Count(LogLevel::Error, "Analytics events could not be written"), 2);
}

// The process can write only `bytes` into any file while this lives (the rest fails with EFBIG).
class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which by default ends the process; once ignored, the
    // write returns an error instead. The signal is therefore ignored before the limit is set.
    // Only the soft limit is lowered, because an ordinary process may raise that again up to the
    // hard one.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_old);
        _oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the limit goes back first, so there is no moment when the small
    // limit is active and the signal can kill the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_old);
        signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    sighandler_t _oldHandler;
};

TEST_F(AnalyticsTest, AWriteCutShortByAFullDiskLeavesOnlyWholeLines) {
    LocalAnalytics analytics(File(), FixedClock);
    analytics.Report("before", {});
    analytics.Flush();
    const auto sizeBefore = fs::file_size(File());
    {
        // The limit counts the length of the file, not the bytes added, so the present size is
        // included. That leaves room for 100 bytes of a line with over 4000, and the write stops
        // partway.
        FileSizeLimit limit(sizeBefore + 100);
        analytics.Report("big", {{"payload", std::string(4000, 'x')}});
        analytics.Flush();
    }
    EXPECT_EQ(fs::file_size(File()), sizeBefore) << "the part that fitted is taken back";
    EXPECT_EQ(log.Count(LogLevel::Error, "Analytics events could not be written"), 1);
    // The limit is lifted by now and the event is still pending, so this flush writes it in full.
    analytics.Flush();
    std::vector<Json> events = ReadEvents(File());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], "big");
    EXPECT_EQ(events[1]["parameters"]["payload"].get<std::string>().size(), 4000u);
}

// A crash in the middle of a write leaves the start of a line: the next write cuts it off, so
// the file is valid JSON lines again, whole earlier lines kept.
TEST_F(AnalyticsTest, AHalfLineLeftByAnEarlierCrashIsCutOffAndTheFileStaysValid) {
    // The expected counts include the event written by the test: half a line gives 0 + 1, a whole
    // line and a half give 1 + 1, two whole lines give 2 + 1. The long fragment has no newline in
    // 10000 bytes, so nothing of it remains.
    const std::string whole = R"({"time":"2024-06-11T08:30:05.125Z","event":"level_win","parameters":{}})";
    const std::string half = R"({"time":"2024-06-11T08:30:05.125Z","event":"level_st)";
    struct Case {
        const char* name;
        std::string before;
        size_t linesAfter;
    };
    const Case cases[] = {
        {"only half a line", half, 1},
        {"a whole line, then half of one", whole + "\n" + half, 2},
        {"whole lines only", whole + "\n" + whole + "\n", 3},
        {"a long fragment", std::string(10000, 'x'), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the analytics object opens the file.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << c.before;
        LocalAnalytics analytics(File(), FixedClock);
        analytics.Report("level_start", kStart);
        analytics.Flush();
        const std::vector<Json> events = ReadEvents(File());
        ASSERT_EQ(events.size(), c.linesAfter);
        EXPECT_EQ(events.back()["event"], "level_start");
        EXPECT_EQ(ParametersOf(events.back()), kStart);
        // Without the closing newline the next event would be joined to this line, and Lines would
        // not show that.
        EXPECT_EQ(ReadFile(File()).back(), '\n');
    }
}

// A symbolic link in the data folder named like the file is not followed out of it.
TEST_F(AnalyticsTest, ALinkNamedLikeTheFileIsNotFollowed) {
    TestSupport::TempDir elsewhere;
    const fs::path target = elsewhere.path() / "victim.txt";
    std::ofstream(target) << "keep me\n";
    fs::create_symlink(target, File());
    // Hides the fixture's log of the same name; the count at the end reads this one.
    LogCapture log;
    {
        LocalAnalytics analytics(File(), FixedClock);
        analytics.Report("level_start", kStart);
        analytics.Flush();
    }
    EXPECT_EQ(ReadFile(target), "keep me\n");
    EXPECT_GE(log.Count(LogLevel::Error, "could not be written"), 1);
}

TEST_F(AnalyticsTest, FlushedEventsSurviveAKillRightAfterFlush) {
    const fs::path file = File();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The child sends one byte through this pipe once Flush has returned, so the parent never
        // kills it too early.
        int ack[2];
        ASSERT_EQ(pipe(ack), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ack[0]);
            // No test macros here, and no way out but the kill: nothing runs at exit.
            LocalAnalytics analytics(file, FixedClock);
            analytics.Report("flushed", {{"round", std::to_string(round)}, {"n", "1"}});
            analytics.Report("flushed", {{"round", std::to_string(round)}, {"n", "2"}});
            analytics.Flush();
            // Stays in the child's buffer. The kill prevents the destructor from writing it, so it
            // must be absent from the file.
            analytics.Report("never_flushed", {{"round", std::to_string(round)}});
            char done = 1;
            if (write(ack[1], &done, 1) != 1) _exit(3);
            for (;;) pause();
        }
        // With the parent's write end closed, a child that dies early makes the read return 0 and
        // the test fails instead of hanging.
        close(ack[1]);
        char done = 0;
        ASSERT_EQ(read(ack[0], &done, 1), 1);
        close(ack[0]);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Confirms that the child ended by the signal and not by an ordinary exit such as
        // _exit(3).
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    std::vector<Json> events = ReadEvents(file);
    ASSERT_EQ(events.size(), 10u);
    // Five rounds of two events each. Index 7, for example, is round 7 / 2 = 3 with n = 7 % 2 + 1
    // = 2.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(events[i]["event"], "flushed");
        EXPECT_EQ(events[i]["parameters"]["round"], std::to_string(i / 2));
        EXPECT_EQ(events[i]["parameters"]["n"], std::to_string(i % 2 + 1));
    }
}

TEST_F(AnalyticsTest, AnOrderlyEndWritesWhatIsStillBuffered) {
    {
        LocalAnalytics analytics(File(), FixedClock);
        // No Flush here: the destructor at the end of the block has to write the event.
        analytics.Report("level_finish", {{"progress", "leave"}});
    }
    std::vector<Json> events = ReadEvents(File());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["parameters"]["progress"], "leave");
}

TEST_F(AnalyticsTest, HistoryKeepsTheRecentEventsForTheOverlay) {
    LocalAnalytics analytics(File(), FixedClock);
    auto name = [](size_t i) { return std::string("e").append(std::to_string(i)); };
    // Three events more than the history holds push out e0, e1 and e2, so e3 is the oldest left.
    // Nothing is flushed, so the history does not depend on writing.
    for (size_t i = 0; i < LocalAnalytics::HistoryLength + 3; ++i) analytics.Report(name(i), {});
    ASSERT_EQ(analytics.History().size(), LocalAnalytics::HistoryLength);
    EXPECT_EQ(analytics.History().front().name, "e3");
    EXPECT_EQ(analytics.History().back().name, name(LocalAnalytics::HistoryLength + 2));
    EXPECT_EQ(analytics.History().back().time, "2024-06-11T08:30:05.125Z");
}

}  // namespace
