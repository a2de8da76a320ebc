/*
 * Turns a file name written in content into a path under the content folder and reads that file
 * within a byte limit. Resolve judges the name, while Problem and Read judge the file through the
 * same StatProblem, so checking and reading give the same reasons. Check runs Resolve and then
 * Problem and collects text, where Resolve and Read throw ContentError. Read does not call
 * Resolve, so the folder rule holds only for paths that came from there.
 */
#include "Engine/Content/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <system_error>

#include "Engine/Content/Assets.h"
#include "Engine/Content/detail/ContentFiles.h"
#include "Engine/Core/Error.h"

namespace Engine::ContentFile {

namespace fs = std::filesystem;

namespace {

std::string StatProblem(const struct stat& st, size_t maxBytes) {
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    // The limit itself is allowed: with maxBytes 100, a file of 100 bytes passes and one of 101 is
    // refused.
    if (uint64_t(st.st_size) > maxBytes)
        return "the file has " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
               " allowed";
    return {};
}

[[noreturn]] void Refuse(const std::string& what, const std::string& problem) {
    throw ContentError(what + ": " + problem);
}

}  // namespace

fs::path Resolve(std::string_view name) {
    const std::string text(name);
    if (text.empty()) Refuse("\"\"", "an empty file name");
    // The C file functions end a path at the first NUL, so the file opened would not be the one
    // named. The message shows only the part before it.
    if (text.find('\0') != std::string::npos) Refuse("\"" + text.substr(0, text.find('\0')) + "\"", "a file name with a NUL in it");
    const fs::path relative(text);
    if (relative.is_absolute()) Refuse(text, "a content file must be named relative to the content folder");
    // Compares whole steps of the path: "a/../b" is refused even though it stays inside, while
    // "a..b" passes.
    for (const fs::path& part : relative)
        if (part == "..") Refuse(text, "a content file name may not climb out with \"..\"");
    const fs::path folder = Assets::ContentFolder().empty() ? fs::current_path() : fs::path(Assets::ContentFolder());
    const fs::path path = folder / relative;
    if (!Content::IsInsideFolder(path, folder)) Refuse(path.string(), "the file lies outside the content folder");
    return path;
}

std::string Problem(const fs::path& path, size_t maxBytes) {
    struct stat st {};
    // stat follows symbolic links, so the type and size are those of the file a link leads to.
    if (::stat(path.c_str(), &st) != 0) return std::string("can't read the file (") + std::strerror(errno) + ")";
    return StatProblem(st, maxBytes);
}

void Check(std::string_view field, std::string_view name, size_t maxBytes, std::vector<std::string>& problems) {
    // An unset field is no problem here, although Resolve refuses an empty name.
    if (name.empty()) return;
    try {
        const fs::path path = Resolve(name);
        if (std::string problem = Problem(path, maxBytes); !problem.empty())
            problems.push_back(std::string(field) + ": " + path.string() + ": " + problem);
    } catch (const ContentError& e) {
        problems.push_back(std::string(field) + ": " + e.what());
    }
}

std::string Read(const fs::path& path, size_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) Refuse(path.string(), std::string("can't open the file (") + std::strerror(errno) + ")");
    // Closes the descriptor on every way out, including the exceptions Refuse throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks the open descriptor, not the path, so the file that is checked is the one that is read
    // even if the path is replaced in between.
    if (::fstat(fd, &st) != 0) Refuse(path.string(), std::string("can't read the file (") + std::strerror(errno) + ")");
    if (std::string problem = StatProblem(st, maxBytes); !problem.empty()) Refuse(path.string(), problem);
    std::string bytes(size_t(st.st_size), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        // One read may deliver less than asked: of 10 bytes the first may bring 4, and the next
        // then asks for 6 at offset 4. The buffer keeps the checked size, so a file that grows
        // meanwhile can't exceed the limit.
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Refuse(path.string(), std::string("can't read the file (") + std::strerror(errno) + ")");
        if (n == 0) break;  // shortened while reading
        got += size_t(n);
    }
    // Cuts off the zero bytes left at the end when the file turned out shorter than its checked
    // size.
    bytes.resize(got);
    return bytes;
}

}  // namespace Engine::ContentFile
