#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Services/AnalyticsService.h"

namespace Engine {

struct AnalyticsEvent {
    std::string time;  // UTC, "2024-06-11T08:30:05.125Z"
    std::string name;
    EventParameters parameters;
};

// Appends every event as one JSON line to analytics.jsonl in the data folder:
//   {"time":"2024-06-11T08:30:05.125Z","event":"level_start","parameters":{"level_number":"1",...}}
// Parameters keep their order; a name given twice keeps its first place and takes the last value,
// as a map would. Lines are written and synced to disk by Flush, so a flushed event survives a
// crash; a failed write is logged once (until a write succeeds again), keeps its events for the
// next Flush and leaves the file holding whole lines only.
class LocalAnalytics final : public AnalyticsService {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    // Events kept in memory while writes fail; the oldest go first beyond this.
    static constexpr size_t MaxPending = 10000;
    // Reported events remembered for tests and the debug overlay.
    static constexpr size_t HistoryLength = 256;

    // Seconds since the Unix epoch; the system clock unless a test gives its own.
    using Clock = std::function<double()>;

    // With an empty file, the data folder's analytics.jsonl at the time of each Flush.
    explicit LocalAnalytics(std::filesystem::path file = {}, Clock clock = {});
    // Writes what is still buffered.
    ~LocalAnalytics() override;

    void Report(std::string_view eventName, const EventParameters& parameters) override;
    void Flush() override;

    std::filesystem::path FilePath() const;
    size_t PendingCount() const { return _pending.size(); }
    // The most recent reported events, oldest first.
    const std::deque<AnalyticsEvent>& History() const { return _history; }
    size_t DroppedCount() const { return _dropped; }

    // The JSON line of one event (without the line feed).
    static std::string ToJsonLine(const AnalyticsEvent& event);
    // "2024-06-11T08:30:05.125Z" for seconds since the epoch.
    static std::string UtcText(double secondsSinceEpoch);

private:
    bool Append(const std::string& text, std::string& error);

    std::filesystem::path _file;
    Clock _clock;
    std::deque<std::string> _pending;
    std::deque<AnalyticsEvent> _history;
    size_t _dropped = 0;
    bool _failureLogged = false;
};

}  // namespace Engine
