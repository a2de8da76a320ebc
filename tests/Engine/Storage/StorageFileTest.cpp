/*
 * Checks how the storage layer picks its folder, creates its file and reacts when that file is
 * damaged, foreign, read-only, out of room or locked. The tests drive Storage, SaveStore and
 * Preferences, whose static calls share one data folder and one file, and then look at the result
 * from outside, through a raw SQLite connection or as plain bytes. Closing the storage before the
 * file is altered or compared matters, because the next store call then opens it afresh. Settings
 * that outlive a test, such as environment variables, the folder, the size limit and the lock
 * timeout, are put back by guard objects or by hand.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/StorageDatabase.h"
#include "Engine/Storage/StorageError.h"
#include "Engine/Storage/TemporaryDataFolder.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a caller that compares contents has to
// rule out the empty result first.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Truncation makes the new bytes the whole content even when the old file was longer, and the
// stream is flushed and closed by its destructor before the caller goes on.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Opening creates the file when there is none, which the case with another program's tables relies
// on, and one call may carry several statements separated by semicolons. A failed ASSERT returns
// from this helper only; the calling test records the failure and continues.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Gives the first column of the first row as text, so numbers compare as strings such as "1"; a
// query without rows gives an empty string. EXPECT is used because ASSERT cannot return from a
// function that has a result.
std::string RawValue(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string result;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    if (statement && sqlite3_step(statement) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The text belongs to the statement, so it has to be copied into the result before this call.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        // The old value is copied because the pointer from getenv may stop being valid once the
        // variable changes.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* _name;
    // Empty means the variable was not set at all, which the destructor restores differently from
    // a variable set to an empty text.
    std::optional<std::string> _old;
};

TEST(StorageFolderTest, TheDefaultFolderFollowsXdgDataHomeThenHome) {
    EnvVar home("HOME", "/home/player");
    {
        EnvVar xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(Storage::DefaultDataFolder(), fs::path("/data/xdg/armada"));
    }
    // An empty or relative XDG_DATA_HOME counts as not set, so the folder under HOME is used.
    for (const char* ignored : {"", "relative/data"}) {
        EnvVar xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(Storage::DefaultDataFolder(), fs::path("/home/player/.local/share/armada")) << ignored;
    }
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Storage::DefaultDataFolder(), fs::path("/home/player/.local/share/armada"));

    Storage::SetAppName("armada-tools");
    EXPECT_EQ(Storage::DefaultDataFolder(), fs::path("/home/player/.local/share/armada-tools"));
    // The application name is shared by the whole process, so it goes back to the default before
    // later tests ask for a folder.
    Storage::SetAppName(Storage::DefaultAppName);
    // Each of these would not name a single subfolder of its own; a refused name leaves the
    // current one in place, as the next check shows.
    for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_THROW(Storage::SetAppName(bad), ArgumentError) << bad;
    EXPECT_EQ(Storage::AppName(), "armada");
}

TEST(StorageFolderTest, AnOverrideIsMadeAbsoluteAndAnEmptyOneRestoresTheDefault) {
    EnvVar home("HOME", "/home/player");
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    // The override in force is remembered and set again at the end, because the empty path below
    // clears it.
    fs::path before = Storage::DataFolderOverride();
    // The part "saves/.." cancels out, which leaves "run1" under the current directory; neither
    // folder has to exist.
    Storage::SetDataFolder("saves/../run1");
    EXPECT_EQ(Storage::DataFolder(), fs::current_path() / "run1");
    EXPECT_EQ(Storage::FilePath(), fs::current_path() / "run1" / "storage.db");
    Storage::SetDataFolder("");
    EXPECT_EQ(Storage::DataFolder(), fs::path("/home/player/.local/share/armada"));
    Storage::SetDataFolder(before);
    EXPECT_FALSE(Storage::IsOpen());  // nothing here opened a file
}

TEST(StorageFolderTest, TemporaryFoldersNestRestoreAndCleanUp) {
    Application app;
    fs::path outerPath, innerPath;
    {
        TemporaryDataFolder outer;
        outerPath = outer.Path();
        SaveStore::Save("where", "outer");
        {
            TemporaryDataFolder inner;
            innerPath = inner.Path();
            EXPECT_NE(innerPath, outerPath);
            EXPECT_EQ(Storage::DataFolder(), innerPath);
            EXPECT_FALSE(SaveStore::KeyExists("where"));
            SaveStore::Save("where", "inner");
        }
        EXPECT_FALSE(fs::exists(innerPath));
        // The inner folder gives back the override it found, here the outer folder, and not the
        // default one.
        EXPECT_EQ(Storage::DataFolder(), outerPath);
        EXPECT_EQ(SaveStore::Load("where", ""), "outer");
    }
    EXPECT_FALSE(fs::exists(outerPath));
    EXPECT_FALSE(Storage::IsOpen());
}

class StorageFileTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the temporary folder goes first, while the
    // application is still alive.
    Application app;  // the storage file belongs to the running application
    TemporaryDataFolder folder;
};

TEST_F(StorageFileTest, FirstUseCreatesTheFolderAndAWriteAheadLoggedFile) {
    fs::path nested = folder.Path() / "a" / "b";
    Storage::SetDataFolder(nested);
    // Choosing a folder touches nothing on disk; opening creates both missing levels.
    EXPECT_FALSE(fs::exists(nested));
    Storage::Open();
    EXPECT_TRUE(Storage::IsOpen());
    SaveStore::Save("k", 1);
    Storage::Close();
    fs::path file = nested / "storage.db";
    ASSERT_TRUE(fs::exists(file));
    // SQLite records write-ahead logging in the file itself, so this separate connection sees the
    // mode the store chose.
    EXPECT_EQ(RawValue(file, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(RawValue(file, "PRAGMA application_id"), std::to_string(StorageDatabase::ApplicationId));
    EXPECT_EQ(RawValue(file, "SELECT count(*) FROM save_values"), "1");
}

TEST_F(StorageFileTest, SwitchingFoldersSwitchesFiles) {
    fs::path a = folder.Path() / "a", b = folder.Path() / "b";
    Storage::SetDataFolder(a);
    SaveStore::Save("PassedLevels", 1);
    Preferences::SetInt("Money", 100);
    Storage::SetDataFolder(b);
    EXPECT_FALSE(SaveStore::KeyExists("PassedLevels"));
    EXPECT_FALSE(Preferences::HasKey("Money"));
    SaveStore::Save("PassedLevels", 2);
    // Going back to the first folder needs no explicit close: the save store and the preferences
    // both change files with the folder.
    Storage::SetDataFolder(a);
    EXPECT_EQ(SaveStore::Load("PassedLevels", 0), 1);
    EXPECT_EQ(Preferences::GetInt("Money"), 100);
}

struct Damage {
    const char* name;
    // Receives the path of a file that does not exist yet, and must leave a file there with the
    // storage closed.
    std::function<void(const fs::path& file)> apply;
    const char* problem;  // part of the message
};

// A store with enough rows to fill several pages, written back into the main file.
void FillStore() {
    // 400 values of 100 bytes are about 40,000 bytes, roughly ten pages of 4096, so the cases
    // below can overwrite the third page or cut the file after it with data still missing.
    for (int i = 0; i < 400; ++i) SaveStore::Save("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
    Storage::Close();
}

// Every kind of damage gets a folder of its own and two attempts to use the file. Both must fail
// with a message naming the file and the problem, leave the storage closed and change no byte of
// the file.
TEST_F(StorageFileTest, ADamagedOrForeignFileIsReportedAndLeftAsItIs) {
    const Damage cases[] = {
        {"text file",
         [](const fs::path& file) {
             std::string text;
             for (int i = 0; i < 200; ++i) text += "this is not a database\n";
             WriteFile(file, text);
         },
         "is damaged or is not a storage file"},
        {"overwritten page",
         [](const fs::path& file) {
             FillStore();
             std::string bytes = ReadFile(file);
             ASSERT_GT(bytes.size(), 4096u * 4);
             for (size_t i = 4096 * 2; i < 4096 * 3; ++i) bytes[i] = char(0xA5);
             WriteFile(file, bytes);
         },
         "is damaged"},
        {"truncated",
         [](const fs::path& file) {
             FillStore();
             fs::resize_file(file, 4096 * 3);
         },
         "is damaged"},
        {"another program's database",
         [](const fs::path& file) { RawSql(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);"); },
         "is not a storage file of this program"},
        {"newer schema",
         [](const fs::path& file) {
             // The file is first made by the store itself, so the version number is the one thing
             // wrong with it.
             SaveStore::Save("k", 1);
             Storage::Close();
             RawSql(file, "PRAGMA user_version = 7");
         },
         "newer version"},
        {"missing table",
         [](const fs::path& file) {
             SaveStore::Save("k", 1);
             Storage::Close();
             RawSql(file, "DROP TABLE preferences");
         },
         "tables are missing"},
        {"a symbolic link to another file",
         [](const fs::path& file) {
             const fs::path target = file.parent_path() / "elsewhere.txt";
             WriteFile(target, "someone else's file\n");
             // ReadFile follows the link, so the comparison of bytes below watches the file the
             // link points to.
             fs::create_symlink(target, file);
         },
         "cannot be opened"},
        {"right table names, wrong columns",
         [](const fs::path& file) {
             SaveStore::Save("k", 1);
             Storage::Close();
             // The message lists name, type, not-null flag and primary key position: a key
             // declared without NOT NULL reads "key TEXT 0 1".
             RawSql(file, "DROP TABLE save_values; CREATE TABLE save_values(key TEXT PRIMARY KEY, value BLOB)");
         },
         "the table save_values has the columns \"key TEXT 0 1, value BLOB 0 0\""},
        {"right columns, not strict",
         [](const fs::path& file) {
             SaveStore::Save("k", 1);
             Storage::Close();
             RawSql(file, "DROP TABLE preferences; CREATE TABLE preferences(key BLOB PRIMARY KEY NOT NULL, "
                          "type TEXT NOT NULL, value ANY) WITHOUT ROWID");
         },
         "the table preferences is not a strict table without row ids"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDataFolder own;
        // The path is asked for after the case's own folder exists, since it follows the current
        // override.
        fs::path file = Storage::FilePath();
        c.apply(file);
        ASSERT_FALSE(Storage::IsOpen());
        // Only the main file is compared: a failed open may leave SQLite's side files behind.
        const std::string before = ReadFile(file);
        // Without this, a missing file would compare equal to itself as two empty strings and the
        // case would prove nothing.
        ASSERT_FALSE(before.empty());
        // The first attempt opens explicitly, the second lets a save open the file; the second
        // also shows that the first failure left nothing half open.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                if (attempt == 0)
                    Storage::Open();
                else
                    SaveStore::Save("PassedLevels", 1);
                ADD_FAILURE() << "opened";
            } catch (const StorageError& e) {
                std::string message = e.what();
                EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
                EXPECT_NE(message.find(c.problem), std::string::npos) << message;
            }
            EXPECT_FALSE(Storage::IsOpen());
            EXPECT_EQ(ReadFile(file), before);
        }
    }
}

// The process may write files of at most `bytes` bytes while this lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_old);
        // By default SIGXFSZ ends the process; with the signal ignored, the oversized write fails
        // with an error that the store can report.
        _oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        // Only the soft limit is lowered. The hard limit stays, because an ordinary process could
        // not raise it again afterwards.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler, so no write can exceed the low limit while the
        // signal may be fatal again.
        setrlimit(RLIMIT_FSIZE, &_old);
        signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    sighandler_t _oldHandler;
};

TEST_F(StorageFileTest, AWriteThatCannotReachTheDiskRaisesAndLosesNothing) {
    SaveStore::Save("PassedLevels", 4);
    SaveStore::Save("botPos0", std::vector<Vec3>{{1, 2, 3}});
    Preferences::SetInt("Money", 300);
    // The value is 4 MiB and the limit below is 1 MiB, so it cannot fit however the database lays
    // it out.
    const std::string big(4 << 20, 'x');
    {
        FileSizeLimit full(1 << 20);
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                SaveStore::Save("huge", big);
                ADD_FAILURE() << "saved past the limit";
            } catch (const StorageError& e) {
                std::string message = e.what();
                EXPECT_NE(message.find("Could not save key \"huge\" in the save store"), std::string::npos) << message;
                EXPECT_NE(message.find(Storage::FilePath().string()), std::string::npos) << message;
            }
            // This one replaces an existing key, so the old number 300 must survive the failed
            // overwrite.
            EXPECT_THROW(Preferences::SetText("Money", big), StorageError);
        }
        EXPECT_FALSE(SaveStore::KeyExists("huge"));
        EXPECT_EQ(Preferences::GetInt("Money"), 300);
    }
    // Once there is room again the same connection writes, and everything older is still there.
    SaveStore::Save("after", 1);
    Storage::Close();
    EXPECT_EQ(RawValue(Storage::FilePath(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(SaveStore::Load("PassedLevels", 0), 4);
    EXPECT_EQ(SaveStore::Load("botPos0", std::vector<Vec3>{}), (std::vector<Vec3>{{1, 2, 3}}));
    EXPECT_EQ(Preferences::GetInt("Money"), 300);
    EXPECT_FALSE(SaveStore::KeyExists("huge"));
    EXPECT_EQ(SaveStore::Load("after", 0), 1);
}

TEST_F(StorageFileTest, AReadOnlyFileIsRefusedAndKept) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    SaveStore::Save("PassedLevels", 4);
    // Closing settles the file's content before it is read for comparison and its permissions
    // change.
    Storage::Close();
    fs::path file = Storage::FilePath();
    const std::string before = ReadFile(file);
    fs::permissions(file, fs::perms::owner_read);
    // The folder also loses its write permission, so SQLite cannot create side files next to the
    // database; read and execute still let it be entered.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    try {
        SaveStore::Save("PassedLevels", 5);
        ADD_FAILURE() << "wrote to a read-only file";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    // Write permission on the folder is needed again for the load below and for removing the
    // temporary folder.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(SaveStore::Load("PassedLevels", 0), 4);
}

}  // namespace

namespace {

// Another process holding the write lock: a write waits the configured time, then fails and
// changes nothing; once the lock is free, writing works again.
TEST_F(StorageFileTest, AWriteLockHeldElsewhereFailsAfterTheTimeoutAndLosesNothing) {
    SaveStore::Save("k", int32_t(1));
    Storage::SetLockTimeout(50);
    // The destructor restores the default timeout even when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { Storage::SetLockTimeout(StorageDatabase::DefaultLockTimeoutMs); }
    } restore;
    Storage::Close();  // the timeout applies from the next open
    EXPECT_EQ(Storage::LockTimeout(), 50);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Storage::FilePath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without writing anything. With write-ahead
    // logging readers are not blocked, so the loads below still work while the lock is held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            SaveStore::Transaction([] {
                SaveStore::Save("k", int32_t(2));
                SaveStore::Save("j", int32_t(2));
            });
            ADD_FAILURE() << "wrote through another process's lock";
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(SaveStore::Load("k", 0), 1);

    // A player action runs to its end all the same; only its saving is lost, and said so after.
    int steps = 0;
    try {
        SaveStore::Action([&] {
            ++steps;
            SaveStore::Save("k", int32_t(2));
            ++steps;
            SaveStore::Transaction([&] { SaveStore::Save("j", int32_t(2)); });
            ++steps;
        });
        ADD_FAILURE() << "an action saved through another process's lock";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
    }
    // Three steps mean that neither the save nor the nested transaction threw inside the action;
    // the error came only when the action as a whole was saved.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(SaveStore::Load("k", 0), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    SaveStore::Save("k", int32_t(3));
    // Reopening makes the checks read what reached the file.
    Storage::Close();
    EXPECT_EQ(SaveStore::Load("k", 0), 3);
    EXPECT_FALSE(SaveStore::KeyExists("j"));
    EXPECT_THROW(Storage::SetLockTimeout(-1), ArgumentError);
}

}  // namespace
