/*
 * Turns messages and exceptions into entries and hands them to stderr and to the registered sinks.
 * The level functions and both exception writers end in one internal writer, which reads the
 * switches and the sink list from a single shared state. Exceptions caught without a type are
 * rethrown to recover it before they are written. A capture object is a sink that stays registered
 * as long as the object lives.
 */
#include "Engine/Log/Log.h"

#include "Engine/Log/Guarded.h"

#include <cstdio>
#include <typeinfo>
#include <unistd.h>

#include "Engine/Core/Error.h"

namespace Engine {
namespace {

struct LogState {
    bool enabled = true;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view message) {
    auto& s = State();
    if (!s.enabled) return;
    LogEntry entry{level, std::string(message)};
    if (s.console && level >= s.consoleLevel) {
        // Indexed by the level's number, so order and count must match LogLevel: Warning is 1 and
        // prints yellow.
        static const char* colours[] = {"", "\033[33m", "\033[31m", "\033[35m"};
        // Asked once, at the first console line; redirected output gets no escape codes.
        static const bool tty = isatty(2) != 0;
        std::fprintf(stderr, "%s[%s] %s%s\n", tty ? colours[int(level)] : "", Log::LevelName(level),
                     entry.message.c_str(), tty ? "\033[0m" : "");
    }
    // Sinks may add or remove sinks; walk a copy of the ids.
    auto sinks = s.sinks;
    // The copy holds the callables too: a sink removed during the walk still gets this entry, one
    // added waits for the next.
    for (auto& [id, sink] : sinks) sink(entry);
}

}  // namespace

namespace Log {

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

void Exception(const std::exception& error) {
    std::string kind = "Exception";
    // Spelled out in full because plain Error would find the logging function here.
    if (auto* e = dynamic_cast<const Engine::Error*>(&error)) kind = e->Kind();
    Write(LogLevel::Exception, kind + ": " + error.what());
}

void Exception(std::string_view context, const std::exception& error) {
    std::string kind = "Exception";
    if (auto* e = dynamic_cast<const Engine::Error*>(&error)) kind = e->Kind();
    Write(LogLevel::Exception, std::string(context) + ": " + kind + ": " + error.what());
}

void CurrentException(std::string_view context) noexcept {
    try {
        try {
            // Rethrowing recovers the type; with no exception in flight it would end in
            // std::terminate.
            throw;
        } catch (const std::exception& e) {
            Exception(context, e);
        } catch (...) {
            Write(LogLevel::Exception, std::string(context) + ": a non-standard exception");
        }
    } catch (...) {
        // A sink that throws while reporting a failure must not take the frame loop down.
    }
}

void StoredException(std::string_view context, const std::exception_ptr& error) noexcept {
    if (!error) return;
    try {
        // Puts the stored exception in flight, as CurrentException needs.
        std::rethrow_exception(error);
    } catch (...) {
        CurrentException(context);
    }
}

void SetEnabled(bool enabled) { State().enabled = enabled; }
bool IsEnabled() { return State().enabled; }
void SetConsoleOutput(bool enabled) { State().console = enabled; }
void SetConsoleLevel(LogLevel lowest) { State().consoleLevel = lowest; }

int AddSink(Sink sink) {
    auto& s = State();
    // Ids count up and are not reused, so a stale id cannot remove a later sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](auto& p) { return p.first == id; });
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

}  // namespace Log

LogCapture::LogCapture() {
    // The sink keeps this object's address, so the destructor must unregister it.
    _id = Log::AddSink([this](const LogEntry& e) { _entries.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(_id); }

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& e : _entries)
        if (e.level == level) out.push_back(e.message);
    return out;
}

// Counts lines, not occurrences; the default empty fragment is found in every message, so it
// counts the whole level.
int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (auto& e : _entries)
        if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& e : _entries)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace Engine
