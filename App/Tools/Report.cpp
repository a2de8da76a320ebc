/*
 * Reads JSON lines about played levels, either sweep results or analytics events, and turns them
 * into difficulty figures per level. ReadReportLines adds records, counters and unusable lines to
 * a ReportInput, which can gather several sources. Summarise then groups the plays by run, walks
 * each run in play order and fills a DifficultyReport. The table, JSON, CSV and HTML writers only
 * read that report, so a new figure is computed in Summarise and then added to the writers that
 * should show it.
 */
#include "App/Tools/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

using nlohmann::json;

namespace {

// Takes 3 and 3.0 but not 3.5. The bound of 9e15 lies just under 2^53, where a double still holds
// each whole number exactly, so the cast loses nothing. `out` is left alone on false.
bool WholeNumber(const json& v, int64_t& out) {
    if (v.is_number_integer()) {
        out = v.get<int64_t>();
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) {
            out = int64_t(d);
            return true;
        }
    }
    return false;
}

// A whole number written as text, as the analytics parameters carry them.
bool WholeText(const json& v, int64_t& out) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    // Eighteen characters always fit in 64 bits, so std::stoll below cannot go out of range.
    if (s.empty() || s.size() > 18) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    // A lone "-" has no digits and would make std::stoll throw.
    if (i == s.size()) return false;
    // Only digits may follow the optional minus, so "+5", " 5" and "5.0" are refused, while "-12"
    // gives -12 and "007" gives 7.
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    out = std::stoll(s);
    return true;
}

// One sweep line; the reason when it is not one.
std::string ReadSweepLine(const json& j, PlayRecord& r) {
    int64_t seed = 0, play = 0, level = 0;
    // The caller has already found "seed". The other keys are tested with contains first, because
    // indexing a const json object by a missing key is undefined in nlohmann::json.
    if (!WholeNumber(j["seed"], seed) || seed < 0) return "no whole \"seed\"";
    if (!j.contains("play") || !WholeNumber(j["play"], play) || play < 1) return "no \"play\" of 1 or more";
    // The upper limit keeps the later cast to int in range.
    if (!j.contains("level") || !WholeNumber(j["level"], level) || level < 1 || level > 1000000) return "no \"level\" of 1 or more";
    if (!j.contains("result") || !j["result"].is_string()) return "no \"result\"";
    r.result = j["result"].get<std::string>();
    if (r.result != "won" && r.result != "lost" && r.result != "timeout") return "result '" + r.result + "' is none of won, lost, timeout";
    // The run is named by its seed and not by its file, so two files with the same seed feed one
    // run, where Summarise drops the repeated plays.
    r.run = "seed " + std::to_string(seed);
    r.play = int(play);
    r.level = int(level);
    int64_t before = 0, after = 0, cheapest = 0;
    // Coins count only when all three keys are present. A line with just one or two of them is
    // still a good line without money, but three keys with a value that is not whole make it
    // broken.
    if (j.contains("coins_before") && j.contains("coins_after") && j.contains("cheapest_unit")) {
        if (!WholeNumber(j["coins_before"], before) || !WholeNumber(j["coins_after"], after) || !WholeNumber(j["cheapest_unit"], cheapest))
            return "coins that are not whole numbers";
        r.money = true;
        r.coinsStart = before;
        r.coinsEnd = after;
        r.cheapestUnit = cheapest;
    }
    if (j.contains("seconds")) {
        // The type is tested first because get<double> throws on a value that is not a number.
        if (!j["seconds"].is_number() || !std::isfinite(j["seconds"].get<double>()) || j["seconds"].get<double>() < 0)
            return "\"seconds\" is not a number of 0 or more";
        r.seconds = j["seconds"].get<double>();
    }
    return "";
}

// "seed 9" before "seed 10": runs named by number sort by the number.
bool NaturalLess(const std::string& a, const std::string& b) {
    // Walks both names together, comparing runs of digits as numbers and other characters one by
    // one. It serves as the order of a std::map, so it has to return false for equal names.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a[i] >= '0' && a[i] <= '9', db = b[j] >= '0' && b[j] <= '9';
        if (da && db) {
            size_t ei = i, ej = j;
            while (ei < a.size() && a[ei] >= '0' && a[ei] <= '9') ++ei;
            while (ej < b.size() && b[ej] >= '0' && b[ej] <= '9') ++ej;
            const std::string_view na = std::string_view(a).substr(i, ei - i), nb = std::string_view(b).substr(j, ej - j);
            // Leading zeros are cut off first, so "007" counts as "7". A number made of zeros
            // alone becomes empty and sorts before the others.
            const size_t za = na.find_first_not_of('0'), zb = nb.find_first_not_of('0');
            const std::string_view ta = za == std::string_view::npos ? "" : na.substr(za);
            const std::string_view tb = zb == std::string_view::npos ? "" : nb.substr(zb);
            // Without leading zeros the longer number is the larger one: "9" against "10" is
            // decided by 1 < 2. Nothing is converted, so long digit runs cannot overflow.
            if (ta.size() != tb.size()) return ta.size() < tb.size();
            if (ta != tb) return ta < tb;
            // Equal numbers: both positions jump past their digits, which may differ in length
            // because of the zeros.
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name has ended, and the one with less left comes first, as in "seed" before "seed 1".
    // With nothing left on either side the result is false.
    return a.size() - i < b.size() - j;
}

// A level known only from starts or leaves has no runs, and its share is 0 instead of a division
// by zero.
double Share(int part, int whole) { return whole > 0 ? double(part) / whole : 0.0; }

// The files carry shares to four decimals and means to two: figures to read, not to the bit.
double Round(double v, int decimals = 4) {
    // For 0.66667 and four decimals: 6666.7 is rounded to 6667 and divided back to 0.6667.
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// Works byte by byte. Bytes of 0x80 and above pass unchanged, which keeps UTF-8 text whole; the
// cast to unsigned char is needed because a signed char would make them negative and so smaller
// than 0x20. A carriage return becomes '?'.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters are not allowed in XML 1.0 text.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') out += '?';
            else out += c;
        }
    }
    return out;
}

// Fixed notation without an exponent; snprintf cuts a text that would not fit the buffer.
std::string Number(double v, int decimals = 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// The chart frame: axes, a title, ticks on the left for 0..top, labels below for the levels.
struct Chart {
    // Sizes are in SVG units. The four margins leave a plot area of 568 by 186 for the data, with
    // the title above it and the labels to the left and below.
    double width = 640, height = 260, left = 56, right = 16, top = 34, bottom = 40;
    double yMax = 1;
    size_t count = 1;  // points along x
    // Points are spread from edge to edge: three of them lie at 56, 340 and 624. A single point
    // goes to the middle, which also avoids dividing by count - 1 = 0.
    double X(size_t i) const {
        const double span = width - left - right;
        return count <= 1 ? left + span / 2 : left + span * double(i) / double(count - 1);
    }
    // SVG's y grows downwards, so values are subtracted from the bottom: 0 lies at 220 and yMax at
    // 34. A value above yMax lands above the frame, so callers choose yMax from their data.
    double Y(double v) const { return height - bottom - (height - top - bottom) * (yMax > 0 ? v / yMax : 0); }
};

// Opens the svg element and leaves it open: the caller adds its shapes on top and must write the
// closing tag. The texts are escaped here, the id is not, so it has to be a plain name.
std::string Axes(const Chart& c, const std::string& id, const std::string& title, const std::string& yUnit,
                 const std::vector<std::string>& xLabels, const std::string& xTitle) {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + id + "\" width=\"" + Number(c.width, 0) + "\" height=\"" +
                    Number(c.height, 0) + "\" viewBox=\"0 0 " + Number(c.width, 0) + " " + Number(c.height, 0) + "\">\n";
    s += "<text x=\"" + Number(c.width / 2, 0) + "\" y=\"20\" text-anchor=\"middle\" class=\"title\">" + Escape(title) + "</text>\n";
    s += "<line x1=\"" + Number(c.left) + "\" y1=\"" + Number(c.Y(0)) + "\" x2=\"" + Number(c.width - c.right) + "\" y2=\"" + Number(c.Y(0)) +
         "\" class=\"axis\"/>\n";
    s += "<line x1=\"" + Number(c.left) + "\" y1=\"" + Number(c.top) + "\" x2=\"" + Number(c.left) + "\" y2=\"" + Number(c.Y(0)) +
         "\" class=\"axis\"/>\n";
    // Five ticks from 0 to yMax; for a yMax of 100 they are 0, 25, 50, 75 and 100.
    for (int k = 0; k <= 4; ++k) {
        const double v = c.yMax * k / 4;
        s += "<line x1=\"" + Number(c.left) + "\" y1=\"" + Number(c.Y(v)) + "\" x2=\"" + Number(c.width - c.right) + "\" y2=\"" +
             Number(c.Y(v)) + "\" class=\"grid\"/>\n";
        s += "<text x=\"" + Number(c.left - 6) + "\" y=\"" + Number(c.Y(v) + 4) + "\" text-anchor=\"end\">" +
             Escape(Number(v, c.yMax >= 10 ? 0 : 1) + yUnit) + "</text>\n";
    }
    // At most about 20 labels along x.
    const size_t every = std::max<size_t>(1, (xLabels.size() + 19) / 20);
    // The step is the label count divided by 20, rounded up: 45 labels give 64 / 20 = 3, so 15 are
    // drawn. Up to 20 labels are all shown.
    for (size_t i = 0; i < xLabels.size(); i += every)
        s += "<text x=\"" + Number(c.X(i)) + "\" y=\"" + Number(c.height - c.bottom + 16) + "\" text-anchor=\"middle\">" +
             Escape(xLabels[i]) + "</text>\n";
    s += "<text x=\"" + Number(c.width / 2, 0) + "\" y=\"" + Number(c.height - 6) + "\" text-anchor=\"middle\">" + Escape(xTitle) +
         "</text>\n";
    return s;
}

// Value i is placed at X(i), the same place as label i, so the values must be in the order of the
// labels and match the chart's count.
std::string Polyline(const Chart& c, const std::vector<double>& values, const std::string& cls) {
    std::string points;
    for (size_t i = 0; i < values.size(); ++i) points += (i ? " " : "") + Number(c.X(i)) + "," + Number(c.Y(values[i]));
    return "<polyline points=\"" + points + "\" class=\"" + cls + "\"/>\n";
}

}  // namespace

// Adds to `into` without clearing it. An object with "event" is taken as analytics, even if it
// also has "seed"; one with only "seed" is a sweep line. A bad line is noted with its place and
// reading goes on.
void ReadReportLines(std::string_view text, const std::string& source, ReportInput& into) {
    // Lives for one call, so numbering starts at 1 again when the same source is read twice, and
    // Summarise then sees the second reading as repeats.
    std::map<std::string, int> playsOf;  // analytics plays counted per file
    size_t at = 0;
    int number = 0;
    // The last line needs no newline: `end` becomes the text's size and `at` moves past it, which
    // ends the loop.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Blank lines count here, so that the place in a message matches an editor's line number,
        // but they are not part of into.lines.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            if (end == text.size()) break;
            continue;
        }
        ++into.lines;
        const std::string where = source + ":" + std::to_string(number);
        auto broken = [&](const std::string& why) { into.broken.push_back({where, why}); };
        // The last argument turns exceptions off: bad text comes back as a discarded value, so one
        // bad line does not stop the reading.
        json j = json::parse(line.begin(), line.end(), nullptr, false);
        if (j.is_discarded()) {
            broken("not JSON");
            continue;
        }
        if (!j.is_object()) {
            broken("not a JSON object");
            continue;
        }
        if (j.contains("event")) {
            if (!j["event"].is_string()) {
                broken("\"event\" is not text");
                continue;
            }
            const std::string event = j["event"].get<std::string>();
            if (event != "level_start" && event != "level_finish") continue;  // other events say nothing about levels
            // The conditional makes a temporary copy, which the const reference keeps alive.
            // Without "parameters" it is a null value, refused by the is_object test below.
            const json& p = j.contains("parameters") ? j["parameters"] : json();
            int64_t level = 0;
            // The level must be text: "3" is accepted, a bare number 3 makes the line broken.
            if (!p.is_object() || !p.contains("level_number") || !WholeText(p["level_number"], level) || level < 1 || level > 1000000) {
                broken(event + " without a level_number of 1 or more");
                continue;
            }
            if (event == "level_start") {
                ++into.starts[int(level)];
                continue;
            }
            const std::string progress = p.contains("progress") && p["progress"].is_string() ? p["progress"].get<std::string>() : "";
            // Leaving a level is counted on its own and makes no play, so it does not use up an
            // attempt in the figures.
            if (progress == "leave") {
                ++into.leaves[int(level)];
                continue;
            }
            const std::string result = p.contains("result") && p["result"].is_string() ? p["result"].get<std::string>() : "";
            if (result != "win" && result != "lose") {
                broken("level_finish with result '" + result + "', neither win nor lose");
                continue;
            }
            PlayRecord r;
            // Analytics lines carry no seed here, so the whole source is treated as one run.
            r.run = source;
            r.where = where;
            // The play number comes from the order of the finished levels: a win, a leave and a
            // loss give plays 1 and 2.
            r.play = ++playsOf[source];
            r.level = int(level);
            // Translated to the sweep's words, because Summarise looks for "won".
            r.result = result == "win" ? "won" : "lost";
            int64_t playtime = 0;
            // A missing or unreadable playtime does not make the line broken; the seconds simply
            // stay as they were.
            if (p.contains("level_playtime") && WholeText(p["level_playtime"], playtime) && playtime >= 0) r.seconds = double(playtime);
            into.plays.push_back(std::move(r));
            continue;
        }
        if (!j.contains("seed")) {
            broken("neither a sweep line (\"seed\") nor an analytics event (\"event\")");
            continue;
        }
        PlayRecord r;
        r.where = where;
        // ReadSweepLine may have filled part of the record before it found the fault. The record
        // is new for each line, so a refused one is dropped whole.
        if (std::string why = ReadSweepLine(j, r); !why.empty()) {
            broken(why);
            continue;
        }
        into.plays.push_back(std::move(r));
    }
}

// Works in three steps: group the plays by run, walk each run and add to the levels' counters,
// then turn the counters into rates and means.
DifficultyReport Summarise(const ReportInput& input) {
    DifficultyReport report;
    report.lines = input.lines;
    report.broken = input.broken;

    // The lists point into input.plays, so the input must not change while they are in use. The
    // natural order also decides the order of the names in each level's stuck list.
    std::map<std::string, std::vector<const PlayRecord*>, bool (*)(const std::string&, const std::string&)> runs(&NaturalLess);
    for (const PlayRecord& p : input.plays) runs[p.run].push_back(&p);

    std::map<int, LevelFigures> levels;
    std::map<int, std::vector<int>> attempts;  // attempts to pass, per level
    std::map<int, double> coinSum;
    std::map<int, int> coinCount;
    std::vector<double> coinsByPlaySum;
    std::vector<int> coinsByPlayCount;

    for (auto& [name, list] : runs) {
        // The sort is stable, so plays with the same number stay in reading order and the one read
        // first is kept.
        std::stable_sort(list.begin(), list.end(), [](const PlayRecord* a, const PlayRecord* b) { return a->play < b->play; });
        // The same play twice (a file given twice, or two sweeps of one seed): only the first counts.
        std::vector<const PlayRecord*> plays;
        for (const PlayRecord* p : list) {
            // After the sort, repeats are neighbours, so comparing with the last play kept is
            // enough. A third copy is also reported against the first.
            if (!plays.empty() && plays.back()->play == p->play) {
                report.broken.push_back({p->where, name + " play " + std::to_string(p->play) + " again (first at " + plays.back()->where + ")"});
                continue;
            }
            plays.push_back(p);
        }
        ++report.runs;
        // These sets belong to one run and let it count at most once per level as seen, passed or
        // stuck, however often the level is played.
        std::set<int> seen, passed, stuck;
        int level = -1, tries = 0, shortLosses = 0;
        for (size_t k = 0; k < plays.size(); ++k) {
            const PlayRecord& p = *plays[k];
            ++report.plays;
            // Tries and short losses are counted over plays in a row on one level: lost, lost, won
            // gives three tries. The starting level of -1 matches no record, since levels begin at
            // 1.
            if (p.level != level) {
                level = p.level;
                tries = 0;
                shortLosses = 0;
            }
            ++tries;
            LevelFigures& f = levels[p.level];
            f.level = p.level;
            ++f.plays;
            f.totalSeconds += p.seconds;
            const bool won = p.result == "won";
            // insert reports true only for the run's first play of this level, so runs counts runs
            // and not plays, and firstTryWins cannot exceed it.
            if (seen.insert(p.level).second) {
                ++f.runs;
                if (won) ++f.firstTryWins;
            }
            if (p.money) {
                f.money = true;
                coinSum[p.level] += double(p.coinsStart);
                ++coinCount[p.level];
                // k is the play's position in its run after repeats are dropped, not its own
                // number. Runs differ in length, so each position keeps its own count, and its
                // mean covers only the runs that got that far with coins known.
                if (coinsByPlaySum.size() <= k) coinsByPlaySum.resize(k + 1, 0), coinsByPlayCount.resize(k + 1, 0);
                coinsByPlaySum[k] += double(p.coinsStart);
                ++coinsByPlayCount[k];
            }
            if (won) {
                ++f.wins;
                // Only the first win on a level gives an attempts figure; later wins on it add to
                // wins alone.
                if (passed.insert(p.level).second) {
                    ++f.passed;
                    if (tries <= kAttemptsToPass) ++f.passedWithin;
                    attempts[p.level].push_back(tries);
                }
                shortLosses = 0;
                continue;
            }
            // Without coins in the line (analytics), the money cannot be told: every loss counts.
            const bool shortOfMoney = !p.money || p.coinsEnd < p.cheapestUnit;
            // The losses must follow one another: a loss with coins for the cheapest unit sets the
            // count back to 0. Ending with 40 coins when the cheapest costs 50 is short, ending
            // with 50 is not.
            shortLosses = shortOfMoney ? shortLosses + 1 : 0;
            // The threshold is tested before the insert, so a run enters the set only once it is
            // stuck, and its name is listed once even if it goes on losing. A later win does not
            // take it off the list.
            if (shortLosses >= kStuckLosses && stuck.insert(p.level).second) f.stuck.push_back(name);
        }
    }
    // A level may have starts or leaves without one finished play. Indexing then creates its
    // entry, so the number has to be set here too.
    for (auto& [level, n] : input.starts) {
        levels[level].level = level;
        levels[level].started = n;
    }
    for (auto& [level, n] : input.leaves) {
        levels[level].level = level;
        levels[level].leaves = n;
    }
    for (auto& [level, f] : levels) {
        // Both rates are shares of runs, not of plays, so runs that never passed the level lower
        // them: 4 first-try wins in 10 runs give 0.4.
        f.firstTryWinRate = Share(f.firstTryWins, f.runs);
        f.passedWithinRate = Share(f.passedWithin, f.runs);
        f.meanSeconds = f.plays > 0 ? f.totalSeconds / f.plays : 0;
        if (coinCount[level] > 0) f.meanCoinsStart = coinSum[level] / coinCount[level];
        std::vector<int>& a = attempts[level];
        // Attempts exist only for runs that passed. If none did, the mean and the percentile keep
        // their initial values, and the mean says nothing about runs that gave up.
        if (!a.empty()) {
            std::sort(a.begin(), a.end());
            double sum = 0;
            for (int t : a) sum += t;
            f.meanAttempts = sum / double(a.size());
            // Nearest rank: the smallest value with at least 95% of the runs at or below it.
            const size_t rank = size_t(std::ceil(0.95 * double(a.size())));
            // With 30 passes the rank is ceil(28.5) = 29, the value at index 28. With 10 it is
            // ceil(9.5) = 10, the largest.
            f.p95Attempts = a[std::max<size_t>(rank, 1) - 1];
        }
        report.levels.push_back(f);
    }
    // A position where no run had coins gives 0, which keeps the later positions in their places.
    for (size_t k = 0; k < coinsByPlaySum.size(); ++k)
        report.meanCoinsByPlay.push_back(coinsByPlayCount[k] > 0 ? coinsByPlaySum[k] / coinsByPlayCount[k] : 0);
    return report;
}

std::string ReportTable(const DifficultyReport& r) {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%d runs, %d plays, %d lines read, %zu broken\n", r.runs, r.plays, r.lines, r.broken.size());
    out += line;
    out += "level  runs plays started first-try  attempts(mean p95) passed<=6  coins@start  seconds stuck\n";
    for (const LevelFigures& f : r.levels) {
        // The text made by Number is a temporary that lives until the end of this statement, so
        // its c_str() is still valid while snprintf reads it. The widths have to follow the
        // heading above.
        std::snprintf(line, sizeof line, "%5d %5d %5d %7d %8.1f%% %10.2f %4d %8.1f%% %12s %8.1f %5zu\n", f.level, f.runs, f.plays, f.started,
                      100 * f.firstTryWinRate, f.meanAttempts, f.p95Attempts, 100 * f.passedWithinRate,
                      f.money ? Number(f.meanCoinsStart).c_str() : "-", f.meanSeconds, f.stuck.size());
        out += line;
    }
    for (const LevelFigures& f : r.levels) {
        if (f.stuck.empty()) continue;
        out += "stuck on level " + std::to_string(f.level) + ":";
        // At most 20 names are written out: with 25 runs stuck, the line ends in "and 5 more".
        for (size_t i = 0; i < f.stuck.size() && i < 20; ++i) out += " " + f.stuck[i] + (i + 1 < f.stuck.size() ? "," : "");
        if (f.stuck.size() > 20) out += " and " + std::to_string(f.stuck.size() - 20) + " more";
        out += "\n";
    }
    for (const BrokenLine& b : r.broken) out += "broken line " + b.where + ": " + b.why + "\n";
    return out;
}

std::string ReportJson(const DifficultyReport& r) {
    // ordered_json keeps keys in the order they are added, so the file reads in the order written
    // here.
    nlohmann::ordered_json j;
    j["runs"] = r.runs;
    j["plays"] = r.plays;
    j["lines"] = r.lines;
    j["broken_lines"] = r.broken.size();
    // Made an array explicitly, so that a report without broken lines writes [] and not null.
    j["broken"] = nlohmann::ordered_json::array();
    for (const BrokenLine& b : r.broken) j["broken"].push_back({{"where", b.where}, {"why", b.why}});
    j["levels"] = nlohmann::ordered_json::array();
    for (const LevelFigures& f : r.levels) {
        nlohmann::ordered_json l;
        l["level"] = f.level;
        l["runs"] = f.runs;
        l["started"] = f.started;
        l["plays"] = f.plays;
        l["wins"] = f.wins;
        l["first_try_wins"] = f.firstTryWins;
        l["first_try_win_rate"] = Round(f.firstTryWinRate);
        l["passed"] = f.passed;
        // The 6 is fixed text here, in the table and in the page, while the count uses
        // kAttemptsToPass, so the names and the constant have to change together.
        l["passed_within_6"] = f.passedWithin;
        l["passed_within_6_rate"] = Round(f.passedWithinRate);
        l["mean_attempts"] = Round(f.meanAttempts);
        l["p95_attempts"] = f.p95Attempts;
        // Null tells a level without coin data apart from one that was really started with 0
        // coins.
        if (f.money)
            l["mean_coins_start"] = Round(f.meanCoinsStart, 2);
        else
            l["mean_coins_start"] = nullptr;
        l["mean_seconds"] = Round(f.meanSeconds, 2);
        l["total_seconds"] = Round(f.totalSeconds, 2);
        l["leaves"] = f.leaves;
        l["stuck"] = f.stuck;
        j["levels"].push_back(std::move(l));
    }
    j["mean_coins_by_play"] = nlohmann::ordered_json::array();
    for (double c : r.meanCoinsByPlay) j["mean_coins_by_play"].push_back(Round(c, 2));
    return j.dump(1) + "\n";
}

// Each row must keep the order of the header. Rates are shares from 0 to 1, not percentages; an
// unknown coin mean is an empty cell, and stuck is the number of runs, not their names. All cells
// are numbers, so nothing needs quoting.
std::string ReportCsv(const DifficultyReport& r) {
    std::string out =
        "level,runs,started,plays,first_try_win_rate,mean_attempts,p95_attempts,passed_within_6_rate,mean_coins_start,mean_seconds,"
        "leaves,stuck\n";
    for (const LevelFigures& f : r.levels) {
        out += std::to_string(f.level) + "," + std::to_string(f.runs) + "," + std::to_string(f.started) + "," + std::to_string(f.plays) +
               "," + Number(f.firstTryWinRate, 4) + "," + Number(f.meanAttempts, 4) + "," + std::to_string(f.p95Attempts) + "," +
               Number(f.passedWithinRate, 4) + "," + (f.money ? Number(f.meanCoinsStart, 2) : "") + "," + Number(f.meanSeconds, 2) + "," +
               std::to_string(f.leaves) + "," + std::to_string(f.stuck.size()) + "\n";
    }
    return out;
}

// Writes one page with its styles and charts inline. It is XHTML, so tags must be closed and text
// from the input goes through Escape.
std::string ReportHtml(const DifficultyReport& r) {
    std::vector<std::string> levelLabels;
    std::vector<double> rates, meanAttempts, p95;
    // Starts at 1 so that the attempts chart has a scale above zero even when no run passed a
    // level.
    double attemptsTop = 1;
    // The four lists are filled together, so index i means the same level in each of them and in
    // the charts.
    for (const LevelFigures& f : r.levels) {
        levelLabels.push_back(std::to_string(f.level));
        rates.push_back(100 * f.firstTryWinRate);
        meanAttempts.push_back(f.meanAttempts);
        p95.push_back(f.p95Attempts);
        attemptsTop = std::max(attemptsTop, double(f.p95Attempts));
    }
    std::string h =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
        "<meta charset=\"UTF-8\"/>\n<title>Difficulty report</title>\n<style>\n"
        "body { font-family: sans-serif; margin: 24px; color: #222; }\n"
        "table { border-collapse: collapse; margin: 12px 0; } td, th { border: 1px solid #bbb; padding: 3px 8px; text-align: right; }\n"
        "svg { display: block; margin: 12px 0; background: #fafafa; border: 1px solid #ddd; }\n"
        "svg text { font-size: 11px; fill: #333; } svg text.title { font-size: 14px; font-weight: bold; }\n"
        ".axis { stroke: #333; } .grid { stroke: #ddd; } .rate { fill: none; stroke: #1f77b4; stroke-width: 2; }\n"
        ".mean { fill: none; stroke: #2ca02c; stroke-width: 2; } .p95 { fill: none; stroke: #d62728; stroke-width: 1.5; stroke-dasharray: 4 3; }\n"
        ".coins { fill: none; stroke: #ff7f0e; stroke-width: 2; } .band { fill: #1f77b4; opacity: 0.08; }\n"
        "</style>\n</head>\n<body>\n<h1>Difficulty report</h1>\n";
    h += "<p>" + std::to_string(r.runs) + " runs, " + std::to_string(r.plays) + " plays, " + std::to_string(r.lines) + " lines read, " +
         std::to_string(r.broken.size()) + " broken.</p>\n";

    // First-try win rate per level, with the target band of the last levels shaded.
    Chart c;
    c.count = std::max<size_t>(1, r.levels.size());
    c.yMax = 100;
    h += Axes(c, "win-rate", "First-try win rate per level", "%", levelLabels, "level");
    // The rectangle starts at the higher value because y grows downwards: Y(70) is 89.8 and Y(40)
    // is 145.6, a height of 55.8. It is written before the line and points, so these are drawn
    // over it.
    h += "<rect class=\"band\" x=\"" + Number(c.left) + "\" y=\"" + Number(c.Y(70)) + "\" width=\"" + Number(c.width - c.left - c.right) +
         "\" height=\"" + Number(c.Y(40) - c.Y(70)) + "\"/>\n";
    if (!rates.empty()) h += Polyline(c, rates, "rate");
    for (size_t i = 0; i < rates.size(); ++i)
        h += "<circle class=\"point\" cx=\"" + Number(c.X(i)) + "\" cy=\"" + Number(c.Y(rates[i])) + "\" r=\"4\" fill=\"#1f77b4\"><title>level " +
             levelLabels[i] + ": " + Number(rates[i]) + "%</title></circle>\n";
    h += "</svg>\n";

    // Attempts to pass: the mean (points) and the 95th percentile (dashed).
    Chart a;
    a.count = c.count;
    // Rounded up to a multiple of 4, because Axes divides the scale into four parts: a top of 5
    // gives 8, with ticks at 0, 2, 4, 6 and 8.
    a.yMax = std::ceil(attemptsTop / 4) * 4;  // whole attempts at every tick
    h += Axes(a, "attempts", "Attempts to pass per level (mean, dashed: 95th percentile)", "", levelLabels, "level");
    if (!p95.empty()) h += Polyline(a, p95, "p95");
    if (!meanAttempts.empty()) h += Polyline(a, meanAttempts, "mean");
    for (size_t i = 0; i < meanAttempts.size(); ++i)
        h += "<circle class=\"point\" cx=\"" + Number(a.X(i)) + "\" cy=\"" + Number(a.Y(meanAttempts[i])) +
             "\" r=\"4\" fill=\"#2ca02c\"><title>level " + levelLabels[i] + ": mean " + Number(meanAttempts[i], 2) + ", p95 " +
             Number(p95[i], 0) + "</title></circle>\n";
    h += "</svg>\n";

    // Coins at the start of each play.
    Chart m;
    m.count = std::max<size_t>(1, r.meanCoinsByPlay.size());
    // Starting at 1 keeps the logarithm below at 0 or more, also when there are no coins at all.
    double most = 1;
    for (double v : r.meanCoinsByPlay) most = std::max(most, v);
    // The step is the largest power of ten not above the maximum, and the scale is rounded up to a
    // multiple of it: 340 gives a step of 100 and a top of 400.
    const double step = std::pow(10.0, std::floor(std::log10(most)));
    m.yMax = std::ceil(most / step) * step;
    std::vector<std::string> playLabels;
    for (size_t k = 0; k < r.meanCoinsByPlay.size(); ++k) playLabels.push_back(std::to_string(k + 1));
    // The axes are drawn even without coin data, and the title then says why the chart is empty.
    h += Axes(m, "coins", r.meanCoinsByPlay.empty() ? "Coins over plays (no coins in these lines)" : "Mean coins at the start of each play",
              "", playLabels, "play");
    if (!r.meanCoinsByPlay.empty()) h += Polyline(m, r.meanCoinsByPlay, "coins");
    h += "</svg>\n";

    h += "<table>\n<tr><th>level</th><th>runs</th><th>plays</th><th>started</th><th>first-try wins</th><th>mean attempts</th>"
         "<th>p95 attempts</th><th>passed within 6</th><th>coins at start</th><th>game seconds</th><th>stuck</th></tr>\n";
    // The cells must follow the order of the headings above. Rates are multiplied by 100 here, as
    // they are kept as shares.
    for (const LevelFigures& f : r.levels)
        h += "<tr><td>" + std::to_string(f.level) + "</td><td>" + std::to_string(f.runs) + "</td><td>" + std::to_string(f.plays) + "</td><td>" +
             std::to_string(f.started) + "</td><td>" + Number(100 * f.firstTryWinRate) + "%</td><td>" + Number(f.meanAttempts, 2) + "</td><td>" +
             std::to_string(f.p95Attempts) + "</td><td>" + Number(100 * f.passedWithinRate) + "%</td><td>" +
             (f.money ? Number(f.meanCoinsStart) : "-") + "</td><td>" + Number(f.meanSeconds) + "</td><td>" + std::to_string(f.stuck.size()) +
             "</td></tr>\n";
    h += "</table>\n";
    for (const LevelFigures& f : r.levels) {
        if (f.stuck.empty()) continue;
        h += "<p>Stuck on level " + std::to_string(f.level) + ":";
        // Unlike the text table, the page lists every name. A run may be named after its source,
        // so the name is escaped.
        for (const std::string& s : f.stuck) h += " " + Escape(s);
        h += "</p>\n";
    }
    // The section is left out when there is nothing to list, so the page has no empty list.
    if (!r.broken.empty()) {
        h += "<h2>Broken lines</h2>\n<ul>\n";
        for (const BrokenLine& b : r.broken) h += "<li>" + Escape(b.where) + ": " + Escape(b.why) + "</li>\n";
        h += "</ul>\n";
    }
    h += "</body>\n</html>\n";
    return h;
}
