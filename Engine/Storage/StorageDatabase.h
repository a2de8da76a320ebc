#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class StorageDatabase;

// The two key-value tables that share the storage file.
enum class StoreKind { Save, Preferences };

// One use of a cached prepared statement: parameters are bound, the statement is stepped, and it
// is reset with its bindings cleared when this goes away, so no value outlives the call.
class StorageStatement {
public:
    StorageStatement(StorageDatabase& database, sqlite3_stmt* statement, const char* action,
                     StoreKind store, std::string_view key);
    ~StorageStatement();
    StorageStatement(StorageStatement&& other) noexcept;
    StorageStatement(const StorageStatement&) = delete;
    StorageStatement& operator=(const StorageStatement&) = delete;
    StorageStatement& operator=(StorageStatement&&) = delete;

    // Bytes go in as blobs, so keys and text with any content (NUL included) compare exactly.
    void BindBytes(int index, std::string_view bytes);
    void BindText(int index, std::string_view text);
    void BindInt(int index, int64_t value);
    void BindReal(int index, double value);
    void BindNull(int index);

    // True while rows come; throws StorageError naming the action, the key and the file.
    bool Step();

    enum class Column { Integer, Real, Text, Blob, Null };
    Column TypeOf(int column) const;
    int64_t Int(int column) const;
    double Real(int column) const;
    std::string_view Bytes(int column) const;

    StoreKind Store() const { return _store; }
    std::string_view Key() const { return _key; }
    const StorageDatabase& Database() const { return _database; }

private:
    [[noreturn]] void Fail(int code) const;
    std::string FailureMessage(int code) const;
    void Check(int code) const;

    StorageDatabase& _database;
    sqlite3_stmt* _statement;
    const char* _action;
    StoreKind _store;
    std::string_view _key;
};

// The open storage file: write-ahead log, a full sync on every commit, the schema checked on open.
// Opening never creates anything over a file it cannot read as its own.
class StorageDatabase {
public:
    // Marks files written by this engine, so a foreign SQLite file is refused instead of extended.
    static constexpr int32_t ApplicationId = 0x5441524E;
    static constexpr int32_t SchemaVersion = 1;

    static constexpr int DefaultLockTimeoutMs = 2000;

    // `lockTimeoutMs`: how long a write waits for another process's write lock before it fails.
    explicit StorageDatabase(std::filesystem::path file, int lockTimeoutMs = DefaultLockTimeoutMs);
    ~StorageDatabase();
    StorageDatabase(const StorageDatabase&) = delete;
    StorageDatabase& operator=(const StorageDatabase&) = delete;

    const std::filesystem::path& File() const { return _file; }

    // Each write is one statement in autocommit mode, so each is its own transaction.
    StorageStatement Upsert(StoreKind store, std::string_view key);   // ?2 type, ?3 value
    StorageStatement Select(StoreKind store, std::string_view key);   // columns: type, value
    bool Exists(StoreKind store, std::string_view key);
    void Delete(StoreKind store, std::string_view key);
    void DeleteAll(StoreKind store);

    // Runs `writes` as one transaction: its writes land together, or, when it throws, none of
    // them does and the exception goes on. A call made inside `writes` is part of the outer
    // one, and when it fails only its own writes are taken back.
    void RunTransaction(const std::function<void()>& writes);
    // Runs one player action's `writes` as one transaction, and runs them to their end whatever
    // the file does: when the transaction cannot begin (the write lock is held past the timeout)
    // or a write fails in it (a full disk), the remaining writes are skipped, everything is taken
    // back, and the first failure is raised as StorageError once `writes` has returned. The
    // game's own state, changed by `writes` as it goes, is thus never left half-changed by a
    // storage failure. Inside another transaction it is part of that one.
    void RunAction(const std::function<void()>& writes);

    // True while RunTransaction's writes run.
    bool InTransaction() const { return _transactionDepth > 0; }

    // Commit faults, for the crash tests: every commit of every storage file in this process is
    // numbered from 1 (a write outside a transaction is a commit of its own). From commit number
    // `first` on (0: never), each commit is refused and rolled back, as if the process had been
    // killed before that commit reached the disk, and the write raises StorageError. Setting it
    // restarts the numbering.
    static void FailCommitsFrom(uint64_t first);
    // Commits attempted since the last FailCommitsFrom, refused ones included.
    static uint64_t CommitCount();

    // "save store" / "preference store", for messages.
    static const char* StoreName(StoreKind store);
    std::string ErrorMessage() const;

private:
    sqlite3_stmt* Prepared(const char* sql);
    void Initialise();
    [[noreturn]] void FailOpen(std::string_view problem);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    std::unordered_map<std::string_view, sqlite3_stmt*> _statements;
    int _transactionDepth = 0;
    int _lockTimeoutMs;
    // Inside RunAction: write failures are kept in _deferredFailure instead of raised, and once
    // one has happened (or the transaction could not begin) writes are skipped.
    bool _deferring = false;
    bool _discarding = false;
    std::string _deferredFailure;

    friend class StorageStatement;
};

}  // namespace Engine
