#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The engine's log. Lines go to the console sink (stderr) unless the log is switched off;
// capture sinks see every line written while the log is on.
namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
// Writes the exception's kind and message; used at every callback boundary of the frame loop.
void Exception(const std::exception& error);
void Exception(std::string_view context, const std::exception& error);

void SetEnabled(bool enabled);
bool IsEnabled();

// Mirrors lines to stderr; on by default, off in tests that expect errors.
void SetConsoleOutput(bool enabled);
// The lowest level that reaches stderr (Info by default); sinks still see every line.
void SetConsoleLevel(LogLevel lowest);

using Sink = std::function<void(const LogEntry&)>;
// Returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);

const char* LevelName(LogLevel level);
}  // namespace Log

// Collects log lines while alive; the usual tool of tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::vector<std::string> Messages(LogLevel level) const;
    // Number of lines of that level that contain the fragment.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    int _id;
};

}  // namespace Engine
