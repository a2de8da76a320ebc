// The armada executable as a user meets it: flags, messages, exit codes, and ./run.sh.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "App/Tools/Gallery.h"
#include "Support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the built executable as a child process and judges it by its exit status, its two output
// streams and the files it leaves. The tests go through Execute, mostly by way of the fixture's
// Armada, which builds a shell line, sends both streams to files in a scratch folder and reads
// them back into this struct. Armada also uses the scratch folder as the working folder, so
// relative file names land there, and its runs within one test share their saves. Tests that open
// a window are skipped where the program reports that it cannot have one.
struct Outcome {
    // -1 cannot be mistaken for an exit status, which WEXITSTATUS gives as 0 to 255.
    int status = -1;
    std::string out, err;
};

// Binary mode and a string that may hold zero bytes keep a PNG intact. A file that cannot be
// opened reads as an empty string, so callers check the content or the size.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Within single quotes the shell treats no character as special but the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An empty
// word becomes '' and still counts as an argument.
std::string Quoted(const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `program args...` in `folder` with its output in files of `scratch`. A run that opens a
// window keeps LeakSanitizer (in a sanitizer build) off: Mesa and dbus keep blocks to the end.
Outcome Execute(const std::vector<std::string>& command, const fs::path& folder, const TestSupport::TempDir& scratch,
                bool window = false) {
    // With && the program does not run at all if the folder cannot be entered, instead of running
    // in the wrong place.
    std::string line = "cd " + Quoted(folder.string()) + " &&";
    // The assignment holds for this one command. Options already set are kept in front:
    // verbosity=1 becomes verbosity=1:detect_leaks=0, and an unset variable gives just
    // detect_leaks=0.
    if (window) line += " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"";
    for (const auto& word : command) line += " " + Quoted(word);
    const fs::path out = scratch.path() / "stdout.txt", err = scratch.path() / "stderr.txt";
    // With stdin from /dev/null the child cannot wait for the terminal. Each run overwrites the
    // same two files, which is why their text is copied into the Outcome before returning.
    line += " </dev/null >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
    Outcome run;
    const int raw = std::system(line.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512. A program killed by a signal usually shows as the shell's own 128 plus the signal
    // number.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(out);
    run.err = Slurp(err);
    return run;
}

// Both the status and the message are required, so another failure that exits with 1 still fails
// the test instead of skipping it.
bool NoWindowHere(const Outcome& run) { return run.status == 1 && run.err.find("No window") != std::string::npos; }

class CommandLineTest : public ::testing::Test {
protected:
    // Every run keeps its saves in a folder of its own, never the user's.
    Outcome Armada(std::vector<std::string> args, bool window = false) {
        // Inserted at the front because Execute takes the first word as the program; the test's
        // own arguments follow the data folder. The list is passed by value, so the caller's copy,
        // such as a row of the case table, stays as it was.
        args.insert(args.begin(), {TARN_ARMADA, "--data-dir", (scratch.path() / "data").string()});
        return Execute(args, scratch.path(), scratch, window);
    }
    // GoogleTest builds a new fixture object for each test, so saves and logs carry over between
    // the runs of one test but not between tests.
    TestSupport::TempDir scratch;
};

// One command line and what it must give. The patterns are searched for, not matched whole, so one
// without ^ and $ accepts other text around it, while "^$" asks for an empty stream.
struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;  // a regular expression that standard output contains
    std::string err;  // ... and stderr
};

TEST_F(CommandLineTest, MessagesAndExitStatus) {
    // The rows that expect 2 are refused command lines: nothing on stdout and the reason on
    // stderr. A --list-types name that matches nothing exits with 1 instead. The frame count is
    // tried at zero, below zero, as a fraction and at 100000001, one past its limit.
    const std::vector<Case> cases = {
        {{"--version"}, 0, R"(^armada \d+\.\d+\.\d+ \(commit ([0-9a-f]{7,}|unknown)\)\n$)", "^$"},
        {{"--help"}, 0, R"(--version[\s\S]*--quiet[\s\S]*--log-file[\s\S]*--log-level[\s\S]*entry code)", "^$"},
        {{"--no-such-flag"}, 2, "^$", "not expected: --no-such-flag[\\s\\S]*--help"},
        {{"--frames", "0"}, 2, "^$", "--frames: needs a whole number of frames above 0, not '0'"},
        {{"--frames", "-3"}, 2, "^$", "--frames: needs a whole number of frames above 0, not '-3'"},
        {{"--frames", "2.5"}, 2, "^$", "--frames: needs a whole number of frames above 0, not '2.5'"},
        {{"--frames", "100000001"}, 2, "^$", "--frames: needs at most 100000000 frames, not '100000001'"},
        {{"--frames"}, 2, "^$", "--frames"},
        {{"--lock-timeout", "0"}, 2, "^$", "--lock-timeout: needs a whole number of milliseconds above 0, not '0'"},
        {{"--autoplay", "many"}, 2, "^$", "--autoplay: needs a whole number of levels above 0, not 'many'"},
        {{"--autoplay", "1", "--max-level-seconds", "0"}, 2, "^$", "--max-level-seconds: needs a number of seconds above 0, not '0'"},
        {{"--autoplay", "1", "--max-level-seconds", "inf"}, 2, "^$", "needs a number of seconds above 0, not 'inf'"},
        {{"--seed", "7"}, 2, "^$", "--seed needs --autoplay or --demo"},
        {{"--speed", "2"}, 2, "^$", "--speed requires --show"},
        {{"--autoplay", "1", "--show", "--speed", "0"}, 2, "^$", "--speed"},
        {{"--size", "540"}, 2, "^$", "--size: needs WIDTHxHEIGHT in pixels, each from 64 to 8192, not '540'"},
        {{"--size", "10x10"}, 2, "^$", "--size: needs WIDTHxHEIGHT"},
        {{"--gallery", "pics", "--autoplay", "1"}, 2, "^$", "excludes"},
        {{"--demo", "gatherers", "--seconds", "0"}, 2, "^$", "--seconds: needs a number of seconds above 0, not '0'"},
        {{"--log-level", "loud"}, 2, "^$", "--log-level"},
        {{"--content", "no/such/folder"}, 2, "^$", "--content"},
        {{"--window", "--headless"}, 2, "^$", "excludes"},
        {{"--log-file", "no/such/folder/log.txt", "--headless"}, 2, "^$", "--log-file: cannot write 'no/such/folder/log.txt'"},
        {{"--headless", "--frames", "3"}, 0, "^Ran 3 frames headless in scene '\\w+' \\(\\d+ objects\\)\\.\\n$", ""},
        {{"--headless", "--frames", "3", "--quiet"}, 0, "^$", ""},
        {{"--headless", "--frames", "3", "--quiet", "--watch"}, 0, "^$", ""},
        {{"--autoplay", "1", "--watch"}, 2, "^$", "excludes --watch"},
        {{"--list-types", "GameController"}, 0,
         R"(^HaldenScripts\.GameController : Engine\.Component\n[\s\S]*\n  priceMelee: float \(number\) = 50\.0  -- price of a melee unit)", "^$"},
        {{"--list-types", "NoSuchTypeAnywhere"}, 1, "^$", "No registered type matches 'NoSuchTypeAnywhere'"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        Outcome run = Armada(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_TRUE(std::regex_search(run.out, std::regex(c.out))) << "stdout: " << run.out;
        EXPECT_TRUE(std::regex_search(run.err, std::regex(c.err))) << "stderr: " << run.err;
        // Ranges are written as people write them: no number of twenty digits or more.
        EXPECT_FALSE(std::regex_search(run.err, std::regex(R"(\d{20})"))) << run.err;
        if (c.status == 2) {
            // The limit keeps a refusal from printing the whole help text along with its message.
            EXPECT_LT(run.err.size(), 400u) << "one message, not a wall of text";
        }
    }
}

TEST_F(CommandLineTest, TheLogFileTakesTheLinesOfItsLevel) {
    Outcome all = Armada({"--headless", "--frames", "3", "--log-file", "all.log"});
    ASSERT_EQ(all.status, 0) << all.err;
    // The program was given a bare file name and ran in the scratch folder, so the log is there.
    const std::string everything = Slurp(scratch.path() / "all.log");
    EXPECT_NE(everything.find("[info] "), std::string::npos) << everything;

    Outcome filtered = Armada({"--headless", "--frames", "3", "--log-file", "warnings.log", "--log-level", "warning"});
    ASSERT_EQ(filtered.status, 0) << filtered.err;
    const std::string warnings = Slurp(scratch.path() / "warnings.log");
    EXPECT_EQ(warnings.find("[info]"), std::string::npos) << warnings;
    // --log-level applies to the terminal as well as to the file.
    EXPECT_EQ(filtered.err.find("[info]"), std::string::npos) << filtered.err;

    Outcome quiet = Armada({"--headless", "--frames", "3", "--quiet", "--log-file", "quiet.log"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
    // The counterpart of the check above: the same run must leave info lines in the file while
    // stderr has none.
    EXPECT_NE(Slurp(scratch.path() / "quiet.log").find("[info] "), std::string::npos) << "--quiet quiets the terminal only";
}

// Another copy of the game holds the storage file's write lock: each save gives up after the
// --lock-timeout, the session goes on to its end, reports the lock and exits with 3, and the
// store is as it was.
TEST_F(CommandLineTest, ASessionOnAFileLockedElsewhereGivesUpAfterTheLockTimeoutAndSaysSo) {
    // Creates data/storage.db, so there is a store to lock, and leaves progress in it that the
    // later sessions start from.
    Outcome first = Armada({"--autoplay", "1", "--quiet"});
    ASSERT_EQ(first.status, 0) << first.err;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((scratch.path() / "data" / "storage.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would wait until the first write
    // and leave the file free for the session under test.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Execute returns only when the child has ended, so the lock is held for the whole session.
    // The 20 milliseconds keep the wait at each save short.
    Outcome locked = Armada({"--autoplay", "1", "--quiet", "--lock-timeout", "20"});
    // Ends the transaction without a change and frees the lock, which the last session needs in
    // order to save.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(locked.status, 3) << locked.err;
    EXPECT_NE(locked.err.find("progress could not be saved: "), std::string::npos) << locked.err;
    EXPECT_NE(locked.err.find("locked"), std::string::npos) << locked.err;
    EXPECT_NE(locked.out.find("   1     2 "), std::string::npos) << "the level is played all the same\n" << locked.out;

    // Must print the same row as the locked session, since both start from the store the first
    // session left. Had the locked one saved, this one would begin further on.
    Outcome after = Armada({"--autoplay", "1", "--quiet"});
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_NE(after.out.find("   1     2 "), std::string::npos) << "the locked session saved nothing\n" << after.out;
}

// The checker prints each problem once, then their number; any problem makes the status 1.
TEST_F(CommandLineTest, TheContentCheckCountsTheDistinctProblems) {
    TestSupport::TempDir content;
    // Works on a copy, so the broken files never touch the source tree.
    fs::copy(fs::path(TARN_SOURCE_DIR) / "content", content.path(), fs::copy_options::recursive);
    // Three problems in one template that many objects of the shipped scenes may use, and one in
    // a scene of its own.
    content.Write("Templates/Broken.json",
                  R"({"name": "Broken", "colour": 1, "components": [{"$type": "NoSuchType"}, {"$type": "Tarn.Gameplay.Health", "_maxPoint": 3}]})");
    // The template is used three times, so a checker that reported per use would repeat its
    // problems. The fourth object has one of its own, found at /objects/3 because indices start at
    // 0.
    content.Write("Scenes/Extra.json",
                  R"({"objects": [{"template": "Broken"}, {"template": "Broken"}, {"template": "Broken"}, {"name": "X", "colour": 2}]})");
    Outcome run = Armada({"--check-content", content.str()});
    EXPECT_EQ(run.status, 1) << run.err;
    std::vector<std::string> lines;
    std::istringstream in(run.err);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    const std::string summary = lines.back();
    // With the summary taken off, each remaining line must be one problem, so their number can be
    // compared with the one it states.
    lines.pop_back();
    EXPECT_EQ(summary, "Content in " + content.str() + ": " + std::to_string(lines.size()) + " problems.") << run.err;
    // Three from Broken.json and one from Extra.json, so the shipped content itself must add none.
    EXPECT_EQ(lines.size(), 4u) << run.err;
    // adjacent_find compares neighbours only, so equal lines have to be brought together first.
    std::vector<std::string> sorted = lines;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a problem printed twice:\n" << run.err;
    for (const char* e : {"Broken.json: /colour: unknown object property", "Broken.json: /components/0/$type",
                          "Broken.json: /components/1/_maxPoint: unknown field", "Extra.json: /objects/3/colour: unknown object property"}) {
        // Counts instead of searching, so each problem must be on exactly one line.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(e) != std::string::npos; }), 1)
            << e << "\n" << run.err;
    }
}

// A start scene that cannot be read stops the run with its reason: at once headless, after the
// picture (which shows the reason) under --screenshot.
TEST_F(CommandLineTest, ABrokenStartSceneExitsWithTwoAndSaysWhy) {
    TestSupport::TempDir content;
    fs::copy(fs::path(TARN_SOURCE_DIR) / "content", content.path(), fs::copy_options::recursive);
    // Replaces the copied Boot scene with one whose only component has an unknown type.
    content.Write("Scenes/Boot.json", R"({"objects": [{"name": "Game", "components": [{"$type": "NoSuchComponent"}]}]})");

    // No --frames is given: the run has to end because of the broken scene, not because a frame
    // count ran out.
    Outcome headless = Armada({"--headless", "--content", content.str()});
    EXPECT_EQ(headless.status, 2);
    // In this regex syntax a dot does not match a line break, so scene, file and component must
    // all be named on one line.
    EXPECT_TRUE(std::regex_search(headless.err, std::regex("armada: the scene 'Boot' cannot be loaded: .*Boot\\.json.*NoSuchComponent")))
        << headless.err;
    EXPECT_EQ(headless.out.find("Ran "), std::string::npos) << headless.out;

    Outcome shot = Armada({"--content", content.str(), "--screenshot", "broken.png"}, true);
    // Comes after the headless half, which has then been checked even on a machine without a
    // display.
    if (NoWindowHere(shot)) GTEST_SKIP() << "no OpenGL window on this machine: " << shot.err;
    EXPECT_EQ(shot.status, 2) << shot.err;
    EXPECT_NE(shot.err.find("NoSuchComponent"), std::string::npos) << shot.err;
    EXPECT_TRUE(fs::exists(scratch.path() / "broken.png"));
}

// The standard pictures, small: every one is written, at the window's shape (the landscape one
// turned), and no two are the same picture.
TEST_F(CommandLineTest, TheGalleryWritesEveryPicture) {
    Outcome run = Armada({"--gallery", "pictures", "--size", "135x240"}, true);
    if (NoWindowHere(run)) GTEST_SKIP() << "no OpenGL window on this machine: " << run.err;
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> seen;
    // Takes the names from the program's own list, so a picture added there is checked here
    // without a change.
    for (const GalleryPicture& picture : GalleryPictures()) {
        SCOPED_TRACE(picture.file);
        const std::string png = Slurp(scratch.path() / "pictures" / picture.file);
        // A PNG begins with an 8-byte signature, then the header chunk's length and type, 4 bytes
        // each. Width is therefore at byte 16 and height at 20, and the reads below need at least
        // 24 bytes.
        ASSERT_GT(png.size(), 24u);
        // Byte 0 of the signature is not a letter; the three after it spell PNG.
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // PNG stores numbers with the high byte first. Each char goes through uint8_t because char
        // may be signed: the 0xF0 of a width of 240 would otherwise widen to 0xFFFFFFF0 and spoil
        // the sum.
        auto be32 = [&png](size_t at) {
            return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
                   (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
        };
        const bool landscape = std::string(picture.file).find("landscape") != std::string::npos;
        EXPECT_EQ(be32(16), landscape ? 240u : 135u);
        EXPECT_EQ(be32(20), landscape ? 135u : 240u);
        // Compares the whole file with every earlier one, not just with the one before.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), png), 0) << "the same picture as an earlier one";
        seen.push_back(png);
        EXPECT_NE(run.out.find(picture.file), std::string::npos) << run.out;
    }
}

// ./run.sh with its set-up and build replaced by stand-ins that talk on stdout: their lines reach
// stderr only, and the game runs where the caller is.
TEST_F(CommandLineTest, RunShKeepsStdoutForTheGameAndTheCallersFolder) {
    TestSupport::TempDir repo;
    fs::copy_file(fs::path(TARN_SOURCE_DIR) / "run.sh", repo.path() / "run.sh");
    repo.Write("scripts/setup.sh", "echo 'Setting up: all packages present'\n");
    repo.Write("scripts/build.sh", "echo \"[1/1] Linking CXX executable bin/armada into $1\"\n");
    fs::create_directories(repo.path() / "build/bin");
    // Only set-up and build are replaced: the link leads to the real executable.
    fs::create_symlink(TARN_ARMADA, repo.path() / "build/bin/armada");
    // Kept apart from the copied repository, so that relative paths reveal which folder the game
    // ran in.
    const fs::path caller = scratch.path() / "caller";
    fs::create_directories(caller);

    Outcome run = Execute({"bash", (repo.path() / "run.sh").string(), "--data-dir", "saves", "--frames", "2", "--screenshot", "shot.png"},
                      caller, scratch, true);
    if (NoWindowHere(run)) GTEST_SKIP() << "no OpenGL window on this machine: " << run.err;
    ASSERT_EQ(run.status, 0) << run.err;
    // Anchored at both ends: a single set-up or build line on stdout would fail it.
    EXPECT_TRUE(std::regex_search(run.out, std::regex("^Wrote shot\\.png after 2 frames\\.\\n$"))) << run.out;
    EXPECT_NE(run.err.find("Setting up"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("[1/1] Linking"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(caller / "shot.png"));
    EXPECT_TRUE(fs::is_directory(caller / "saves"));
    // Together with the two checks above, this shows that the script did not move the game into
    // its own folder.
    EXPECT_FALSE(fs::exists(repo.path() / "shot.png"));

    // With TARN_RUN_LOG the set-up and build lines go to that file instead.
    Outcome logged = Execute({"env", "TARN_RUN_LOG=" + (scratch.path() / "run.log").string(), "bash", (repo.path() / "run.sh").string(),
                          "--version"},
                         caller, scratch);
    // The variable is passed through env because Execute quotes every word, and a shell takes a
    // quoted NAME=value for a command name, not an assignment.
    ASSERT_EQ(logged.status, 0) << logged.err;
    EXPECT_EQ(logged.err, "");
    EXPECT_TRUE(std::regex_search(logged.out, std::regex("^armada "))) << logged.out;
    EXPECT_NE(Slurp(scratch.path() / "run.log").find("Setting up"), std::string::npos);
}

}  // namespace
