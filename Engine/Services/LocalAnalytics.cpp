#include "Engine/Services/LocalAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "Engine/Core/Error.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Storage.h"

namespace Engine {

namespace {

double SystemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string ErrnoText() { return std::strerror(errno); }

// write may take fewer bytes than asked or be interrupted by a signal, so the loop carries on from
// where it stopped. On false, errno holds the cause and part of the data may already be in the
// file.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// A new file's name is only durable once its folder is synced too.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path file, Clock clock)
    : _file(std::move(file)), _clock(clock ? std::move(clock) : Clock(SystemSeconds)) {
    if (_file.empty()) {
        // Resolved now, so that the file stays put for the service's life.
        try {
            _file = Storage::DataFolder() / FileName;
        } catch (const std::exception&) {
            // No data folder: Flush reports it.
        }
    }
}

LocalAnalytics::~LocalAnalytics() {
    // Destructors are noexcept by default, so an exception escaping here would end the program.
    try {
        Flush();
    } catch (...) {
    }
}

std::filesystem::path LocalAnalytics::FilePath() const { return _file; }

std::string LocalAnalytics::UtcText(double secondsSinceEpoch) {
    // Rounding to whole milliseconds comes first, so 1.9996 s becomes 2 s and 0 ms rather than 1 s
    // and 1000 ms.
    auto millis = static_cast<long long>(std::llround(secondsSinceEpoch * 1000.0));
    long long seconds = millis / 1000;
    long long fraction = millis % 1000;
    // Division truncates toward zero, so times before 1970 need a borrow: -0.25 s gives 0 s and
    // -250 ms, which becomes -1 s and 750 ms, printed as 23:59:59.750.
    if (fraction < 0) {
        fraction += 1000;
        seconds -= 1;
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(fraction));
    return text;
}

std::string LocalAnalytics::ToJsonLine(const AnalyticsEvent& event) {
    // ordered_json keeps insertion order; the plain json type would sort the keys.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [name, value] : event.parameters) parameters[name] = value;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = event.time;
    line["event"] = event.name;
    line["parameters"] = std::move(parameters);
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LocalAnalytics::Report(std::string_view eventName, const EventParameters& parameters) {
    if (eventName.empty()) throw ArgumentError("An analytics event needs a name.");
    AnalyticsEvent event{UtcText(_clock()), std::string(eventName), parameters};
    _pending.push_back(ToJsonLine(event));
    // With MaxPending at 10000, the 10001st line pushes out the oldest, which then never reaches
    // the file.
    if (_pending.size() > MaxPending) {
        _pending.pop_front();
        ++_dropped;
    }
    _history.push_back(std::move(event));
    if (_history.size() > HistoryLength) _history.pop_front();
}

void LocalAnalytics::Flush() {
    if (_pending.empty()) return;
    std::string text;
    for (const auto& line : _pending) {
        text += line;
        text += '\n';
    }
    std::string error;
    if (Append(text, error)) {
        _pending.clear();
        _failureLogged = false;
        return;
    }
    if (!_failureLogged) {
        _failureLogged = true;
        Log::Error("Analytics events could not be written to \"" + _file.string() + "\": " + error +
                   ". They are kept for the next flush.");
    }
}

namespace {

// The length of the file's whole lines: up to and including its last newline.
off_t WholeLinesEnd(int fd, off_t size) {
    char buffer[4096];
    off_t end = size;
    while (end > 0) {
        const off_t from = end > off_t(sizeof buffer) ? end - off_t(sizeof buffer) : 0;
        const ssize_t n = ::pread(fd, buffer, size_t(end - from), from);
        if (n != end - from) return size;  // unreadable: leave it as it is
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buffer[i] == '\n') return from + i + 1;
        end = from;
    }
    return 0;
}

}  // namespace

bool LocalAnalytics::Append(const std::string& text, std::string& error) {
    if (_file.empty()) {
        error = "there is no data folder";
        return false;
    }
    std::error_code ec;
    if (_file.has_parent_path()) {
        std::filesystem::create_directories(_file.parent_path(), ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    bool existed = std::filesystem::exists(_file, ec);
    // Never through a symbolic link: the file stays inside the data folder.
    int fd = ::open(_file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = ErrnoText();
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = ErrnoText();
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        ::close(fd);
        return false;
    }
    off_t start = info.st_size;
    // A crash in the middle of an earlier write can leave half a line: it is cut off, so that
    // the file holds whole lines only.
    if (const off_t whole = WholeLinesEnd(fd, start); whole < start) {
        if (::ftruncate(fd, whole) != 0) {
            error = ErrnoText();
            ::close(fd);
            return false;
        }
        Log::Warning("Analytics: removed the unfinished last line (" + std::to_string(start - whole) + " bytes) of \"" +
                     _file.string() + "\"");
        start = whole;
    }
    const std::string& data = text;
    bool ok = WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    if (!ok) {
        error = ErrnoText();
        // Leave no partial line behind for the retry to append to.
        if (::ftruncate(fd, start) == 0) ::fsync(fd);
    }
    ::close(fd);
    if (ok && !existed && _file.has_parent_path()) SyncFolder(_file.parent_path());
    return ok;
}

}  // namespace Engine
