#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The difficulty report over plays: the sweep's lines (runs.jsonl) or the game's own analytics
// files (their level_start and level_finish lines). A "run" is one seed of a sweep, or one
// analytics file (one player's device).
struct PlayRecord {
    std::string run;        // "seed 7", or the analytics file
    std::string where;      // "file:line" it was read from
    int play = 0;           // order of the play within its run
    int level = 0;
    std::string result;     // "won", "lost" or "timeout"
    bool money = false;     // whether the coins below are known (sweep lines only)
    int64_t coinsStart = 0;
    int64_t coinsEnd = 0;
    int64_t cheapestUnit = 0;
    double seconds = 0;
};

struct BrokenLine {
    std::string where;  // "file:line"
    std::string why;
};

struct ReportInput {
    std::vector<PlayRecord> plays;
    std::map<int, int> starts;        // level_start lines per level (analytics only)
    std::map<int, int> leaves;        // level_finish lines of a level left unfinished
    int lines = 0;                    // lines read, blank ones left out
    std::vector<BrokenLine> broken;
};

// Reads the lines of one file into `into`. A line that is not a play (or a level start) of
// either kind is counted and named in `broken`; nothing stops the reading.
void ReadReportLines(std::string_view text, const std::string& source, ReportInput& into);

inline constexpr int kStuckLosses = 5;        // losses of one level in a row that make a seed stuck
inline constexpr int kAttemptsToPass = 6;     // the attempts within which every level should be passed

struct LevelFigures {
    int level = 0;
    int runs = 0;               // runs that played the level
    int started = 0;            // level_start lines (analytics)
    int plays = 0;
    int wins = 0;
    int firstTryWins = 0;
    int passed = 0;             // runs that won it
    int passedWithin = 0;       // runs that won it within kAttemptsToPass attempts
    double firstTryWinRate = 0;  // firstTryWins / runs
    double passedWithinRate = 0; // passedWithin / runs
    double meanAttempts = 0;     // attempts to pass over the runs that passed
    int p95Attempts = 0;         // nearest-rank 95th percentile of those
    bool money = false;          // whether coins are known for its plays
    double meanCoinsStart = 0;
    double meanSeconds = 0;      // game seconds per play
    double totalSeconds = 0;
    int leaves = 0;              // finishes that left the level unfinished (analytics)
    std::vector<std::string> stuck;  // runs that lost it kStuckLosses times in a row, short of a unit's price
};

struct DifficultyReport {
    std::vector<LevelFigures> levels;       // by level, ascending
    std::vector<double> meanCoinsByPlay;    // mean coins at the start of play k+1 over the runs with money
    int runs = 0;
    int plays = 0;
    int lines = 0;
    std::vector<BrokenLine> broken;
};

DifficultyReport Summarise(const ReportInput& input);

// The table printed by armada --report.
std::string ReportTable(const DifficultyReport& report);
std::string ReportJson(const DifficultyReport& report);
std::string ReportCsv(const DifficultyReport& report);
// XHTML with inline SVG charts and no scripts: win rate and attempts per level, coins over plays.
std::string ReportHtml(const DifficultyReport& report);
