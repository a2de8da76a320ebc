/*
 * Keeps typed values in an SQLite file with one table for each store. The constructor checks an
 * existing file before writing to it, sets the log mode and creates the tables if the file is new.
 * Each key operation borrows a cached prepared statement through a StorageStatement, which binds,
 * steps and finally resets it. RunTransaction and RunAction group writes and share
 * _transactionDepth; RunAction also sets _deferring and _discarding, from which Step decides
 * whether a failed write throws, is recorded or is skipped.
 */
#include "Engine/Storage/StorageDatabase.h"

#include <sqlite3.h>

#include <string>

#include "Engine/Storage/StorageError.h"

namespace Engine {

namespace {

// The statements of one table. Where a key is needed it is ?1; upsert also takes the type name as
// ?2 and the value as ?3, and replaces both on an existing key, so saving a key again may change
// its type.
struct StoreSql {
    const char* upsert;
    const char* select;
    const char* exists;
    const char* remove;
    const char* removeAll;
};

// Table names cannot be bound, so each table has its own statement texts; every key and value
// is a bound parameter.
const StoreSql kSql[2] = {
    {"INSERT INTO save_values(key, type, value) VALUES(?1, ?2, ?3) "
     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
     "SELECT type, value FROM save_values WHERE key = ?1",
     "SELECT 1 FROM save_values WHERE key = ?1",
     "DELETE FROM save_values WHERE key = ?1",
     "DELETE FROM save_values"},
    {"INSERT INTO preferences(key, type, value) VALUES(?1, ?2, ?3) "
     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
     "SELECT type, value FROM preferences WHERE key = ?1",
     "SELECT 1 FROM preferences WHERE key = ?1",
     "DELETE FROM preferences WHERE key = ?1",
     "DELETE FROM preferences"},
};

const StoreSql& SqlOf(StoreKind store) { return kSql[store == StoreKind::Save ? 0 : 1]; }

// STRICT refuses a key that is not a blob, and ANY stores a value in the form it was bound. Blob
// keys compare byte by byte, so "Gold" and "gold" are two keys. A column changed here must change
// in kColumns too, or the next launch rejects the file.
const char* kCreateTables[] = {
    "CREATE TABLE save_values(key BLOB PRIMARY KEY NOT NULL, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID",
    "CREATE TABLE preferences(key BLOB PRIMARY KEY NOT NULL, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID",
};

// failFrom is the number of the first commit to refuse; 0 refuses none. With failFrom 3, commits 1
// and 2 pass and those from the third on are rolled back, until FailCommitsFrom restarts the
// count.
struct CommitFaults {
    uint64_t failFrom = 0;
    uint64_t count = 0;
};

CommitFaults& Faults() {
    static CommitFaults faults;
    return faults;
}

constexpr const char* kRefusedCommit = "the commit was refused by the commit fault hook";

// A non-zero return turns the commit into a rollback.
int CountCommit(void*) {
    CommitFaults& faults = Faults();
    ++faults.count;
    return faults.failFrom != 0 && faults.count >= faults.failFrom ? 1 : 0;
}

// The columns of both tables as the open check lists them: name, type, not null, key.
constexpr const char* kColumns = "key BLOB 1 1, type TEXT 1 0, value ANY 0 0";

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

}  // namespace

// ---- StorageStatement ----

StorageStatement::StorageStatement(StorageDatabase& database, sqlite3_stmt* statement, const char* action,
                                   StoreKind store, std::string_view key)
    : _database(database), _statement(statement), _action(action), _store(store), _key(key) {}

// The emptied source skips the reset in its destructor, which would otherwise wipe the bindings of
// the statement just handed over.
StorageStatement::StorageStatement(StorageStatement&& other) noexcept
    : _database(other._database), _statement(other._statement), _action(other._action), _store(other._store),
      _key(other._key) {
    other._statement = nullptr;
}

// The statement belongs to the database's cache, so it is reset for reuse, not finalised.
// Resetting also ends the read that a half-stepped SELECT keeps open.
StorageStatement::~StorageStatement() {
    if (!_statement) return;
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

void StorageStatement::Check(int code) const {
    if (code != SQLITE_OK) Fail(code);
}

void StorageStatement::Fail(int code) const { throw StorageError(FailureMessage(code)); }

// A key with null data, as DeleteAll passes, means no key: the text then reads "Could not delete
// every key of the save store (file): reason". For a refused commit the hook's own text replaces
// SQLite's message.
std::string StorageStatement::FailureMessage(int code) const {
    std::string message = "Could not ";
    message += _action;
    if (_key.data()) {
        message += " key \"";
        message += _key;
        message += "\" in";
    } else {
        message += " of";
    }
    message += " the ";
    message += StorageDatabase::StoreName(_store);
    message += " (";
    message += _database.File().string();
    message += "): ";
    std::string detail = code == SQLITE_CONSTRAINT_COMMITHOOK ? kRefusedCommit : _database.ErrorMessage();
    message += detail.empty() ? sqlite3_errstr(code) : detail;
    return message;
}

// Keys must go in as blobs, because SQLite never finds a text value equal to a blob.
// SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer need not outlive the call.
void StorageStatement::BindBytes(int index, std::string_view bytes) {
    // A null data pointer would bind NULL, so empty values go in as a zero-length blob.
    if (bytes.empty())
        Check(sqlite3_bind_zeroblob(_statement, index, 0));
    else
        Check(sqlite3_bind_blob64(_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
}

// SQLITE_STATIC makes no copy: the text must stay alive and unchanged until the statement has run
// and its binding is cleared or replaced.
void StorageStatement::BindText(int index, std::string_view text) {
    Check(sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void StorageStatement::BindInt(int index, int64_t value) { Check(sqlite3_bind_int64(_statement, index, value)); }
void StorageStatement::BindReal(int index, double value) { Check(sqlite3_bind_double(_statement, index, value)); }
void StorageStatement::BindNull(int index) { Check(sqlite3_bind_null(_statement, index)); }

// Returns true when a row is ready, false when the statement is done or its write was dropped.
// Inside RunAction the first failing write does not throw: its message is kept, and later writes
// return before reaching SQLite, so none of them replaces it. Reads still run and still throw.
bool StorageStatement::Step() {
    const bool write = sqlite3_stmt_readonly(_statement) == 0;
    if (write && _database._discarding) return false;
    int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    if (write && _database._deferring) {
        _database._deferredFailure = FailureMessage(code);
        _database._discarding = true;
        return false;
    }
    Fail(code);
}

// Ask for the type before reading the value: the SQLite getters convert silently, and the reported
// type is undefined after a conversion.
StorageStatement::Column StorageStatement::TypeOf(int column) const {
    switch (sqlite3_column_type(_statement, column)) {
        case SQLITE_INTEGER: return Column::Integer;
        case SQLITE_FLOAT: return Column::Real;
        case SQLITE_TEXT: return Column::Text;
        case SQLITE_BLOB: return Column::Blob;
        default: return Column::Null;
    }
}

int64_t StorageStatement::Int(int column) const { return sqlite3_column_int64(_statement, column); }
double StorageStatement::Real(int column) const { return sqlite3_column_double(_statement, column); }

// The view points into SQLite's memory and ends with the next Step or the statement's destruction.
// SQLite returns a null pointer for a zero-length blob, so an empty value becomes a view with
// non-null data.
std::string_view StorageStatement::Bytes(int column) const {
    const void* data = sqlite3_column_blob(_statement, column);
    int size = sqlite3_column_bytes(_statement, column);
    if (!data || size <= 0) return {"", 0};
    return {static_cast<const char*>(data), size_t(size)};
}

// ---- StorageDatabase ----

void StorageDatabase::FailCommitsFrom(uint64_t first) { Faults() = CommitFaults{first, 0}; }
uint64_t StorageDatabase::CommitCount() { return Faults().count; }

StorageDatabase::StorageDatabase(std::filesystem::path file, int lockTimeoutMs)
    : _file(std::move(file)), _lockTimeoutMs(lockTimeoutMs) {
    // Never through a symbolic link: the saves stay inside the data folder.
    int code = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                               nullptr);
    if (code != SQLITE_OK) FailOpen("cannot be opened");
    // The destructor does not run when a constructor throws, so the connection is released here.
    // After FailOpen _db is already null, which sqlite3_close ignores.
    try {
        Initialise();
    } catch (...) {
        for (auto& [sql, statement] : _statements) sqlite3_finalize(statement);
        sqlite3_close(_db);
        throw;
    }
}

StorageDatabase::~StorageDatabase() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalised
    // ones.
    for (auto& [sql, statement] : _statements) sqlite3_finalize(statement);
    sqlite3_close(_db);
}

std::string StorageDatabase::ErrorMessage() const {
    const char* message = _db ? sqlite3_errmsg(_db) : nullptr;
    return message ? message : "";
}

const char* StorageDatabase::StoreName(StoreKind store) {
    return store == StoreKind::Save ? "save store" : "preference store";
}

// The error text belongs to the connection, so it is read before closing. SQLite answers "not an
// error" when a check here found the problem and no call failed; that text is left out.
void StorageDatabase::FailOpen(std::string_view problem) {
    std::string message = "The storage file \"" + _file.string() + "\" ";
    message += problem;
    std::string detail = ErrorMessage();
    if (!detail.empty() && detail != "not an error") message += " (" + detail + ")";
    message += "; it was left as it is";
    if (_db) {
        sqlite3_close(_db);
        _db = nullptr;
    }
    throw StorageError(message);
}

void StorageDatabase::Initialise() {
    // Without extended codes a refused commit would arrive as plain SQLITE_CONSTRAINT and not
    // match the SQLITE_CONSTRAINT_COMMITHOOK tests.
    sqlite3_extended_result_codes(_db, 1);
    // Another running copy of the game may hold the write lock for the length of one commit.
    sqlite3_busy_timeout(_db, _lockTimeoutMs);
    if (sqlite3_db_readonly(_db, "main") == 1) FailOpen("cannot be written (the file or its folder is read-only)");

    // Runs one fixed statement during opening and returns the first column of its first row.
    auto run = [this](const char* sql) {
        // A failed prepare skips the loop with a null statement, which sqlite3_finalize accepts.
        // On failure the statement is finalised before FailOpen, which could not close the
        // connection otherwise. No row, or a NULL, gives an empty string.
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
        std::string first;
        bool gotRow = false;
        while (code == SQLITE_OK || code == SQLITE_ROW) {
            code = sqlite3_step(statement);
            if (code == SQLITE_ROW && !gotRow) {
                gotRow = true;
                const unsigned char* text = sqlite3_column_text(statement, 0);
                if (text) first = reinterpret_cast<const char*>(text);
            }
        }
        if (code != SQLITE_DONE) {
            sqlite3_finalize(statement);
            if (IsDamage(code)) FailOpen("is damaged or is not a storage file");
            if ((code & 0xff) == SQLITE_BUSY) FailOpen("is locked by another process");
            if ((code & 0xff) == SQLITE_READONLY) FailOpen("cannot be written");
            FailOpen("cannot be read");
        }
        sqlite3_finalize(statement);
        return first;
    };

    // Everything is read and checked before the first write, so a file that is not ours, or is
    // damaged, is left byte for byte as it was.
    if (std::string check = run("PRAGMA quick_check"); check != "ok")
        FailOpen("is damaged (integrity check: " + check + ")");
    // An empty database reports 0 for both. A foreign file with application id 0 but with tables
    // is not fresh, so it goes on to checkOurs instead of receiving new tables.
    auto isFresh = [&] {
        return std::stoi(run("PRAGMA application_id")) == 0 && std::stoi(run("SELECT count(*) FROM sqlite_schema")) == 0;
    };
    auto checkOurs = [&] {
        if (std::stoi(run("PRAGMA application_id")) != ApplicationId) FailOpen("is not a storage file of this program");
        int version = std::stoi(run("PRAGMA user_version"));
        if (version > SchemaVersion)
            FailOpen("was written by a newer version of this program (schema " + std::to_string(version) + ")");
        if (std::stoi(run("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND "
                          "name IN ('save_values', 'preferences')")) != 2)
            FailOpen("is damaged (its tables are missing)");
        // Tables of the right names with other columns would fail on the first load or save.
        for (const char* table : {"save_values", "preferences"}) {
            const std::string name = std::string("'") + table + "'";
            const std::string columns =
                run(("SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" || ' ' || pk, ', ') "
                     "FROM (SELECT * FROM pragma_table_info(" + name + ") ORDER BY cid)").c_str());
            // Both flags are 1 for a table made WITHOUT ROWID and STRICT, and joined as text they
            // read "11"; a plain table gives "00".
            const std::string kind = run(("SELECT wr || strict FROM pragma_table_list(" + name + ")").c_str());
            if (columns != kColumns)
                FailOpen(std::string("is damaged (the table ") + table + " has the columns \"" + columns +
                         "\", not \"" + kColumns + "\")");
            if (kind != "11")
                FailOpen(std::string("is damaged (the table ") + table + " is not a strict table without row ids)");
        }
    };
    bool fresh = isFresh();
    if (!fresh) checkOurs();

    if (run("PRAGMA journal_mode = WAL") != "wal") FailOpen("cannot use a write-ahead log");
    // In WAL mode NORMAL syncs only at checkpoints, so a power cut could take back commits that
    // had already returned; FULL syncs the log on every commit, which is what "saved" promises.
    run("PRAGMA synchronous = FULL");

    if (fresh) {
        // Another first launch may have got there in between; the write lock settles it.
        run("BEGIN IMMEDIATE");
        try {
            if (isFresh()) {
                // The ids and the tables are committed together, so a crash in between leaves a
                // file that still counts as fresh.
                run(("PRAGMA application_id = " + std::to_string(ApplicationId)).c_str());
                run(("PRAGMA user_version = " + std::to_string(SchemaVersion)).c_str());
                for (const char* sql : kCreateTables) run(sql);
            } else {
                checkOurs();
            }
            run("COMMIT");
        } catch (...) {
            // FailOpen may have closed the connection already, which also ended the transaction.
            if (_db) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    // Counted from here on: the commits that create the file are not the program's writes.
    sqlite3_commit_hook(_db, &CountCommit, nullptr);
}

// Compiles each SQL text once and keeps the statement until the database closes. Two live
// StorageStatements for the same text would share it, and the first one destroyed would reset the
// other's; finish with one before asking for the next.
sqlite3_stmt* StorageDatabase::Prepared(const char* sql) {
    auto found = _statements.find(sql);
    if (found != _statements.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK)
        throw StorageError("Could not prepare a statement on the storage file \"" + _file.string() +
                           "\": " + ErrorMessage());
    _statements.emplace(sql, statement);
    return statement;
}

StorageStatement StorageDatabase::Upsert(StoreKind store, std::string_view key) {
    StorageStatement s(*this, Prepared(SqlOf(store).upsert), "save", store, key);
    s.BindBytes(1, key);
    return s;
}

StorageStatement StorageDatabase::Select(StoreKind store, std::string_view key) {
    StorageStatement s(*this, Prepared(SqlOf(store).select), "load", store, key);
    s.BindBytes(1, key);
    return s;
}

bool StorageDatabase::Exists(StoreKind store, std::string_view key) {
    StorageStatement s(*this, Prepared(SqlOf(store).exists), "look up", store, key);
    s.BindBytes(1, key);
    return s.Step();
}

void StorageDatabase::Delete(StoreKind store, std::string_view key) {
    StorageStatement s(*this, Prepared(SqlOf(store).remove), "delete", store, key);
    s.BindBytes(1, key);
    s.Step();
}

void StorageDatabase::DeleteAll(StoreKind store) {
    StorageStatement s(*this, Prepared(SqlOf(store).removeAll), "delete every key", store, {});
    s.Step();
}

// Runs the writes to their end even when saving fails, then raises the first failure. If a
// callback saves A, B and C and B fails, Step keeps B's message and sets _discarding, C is
// skipped, the rollback takes A back, and B's message is thrown.
void StorageDatabase::RunAction(const std::function<void()>& writes) {
    // An inner action joins the outer transaction. It leaves before Mode exists, because Mode
    // would clear the flags the outer action still needs.
    if (_transactionDepth > 0 || _discarding) {
        RunTransaction(writes);
        return;
    }
    // Clears both flags on every way out, including a throw from writes; a _discarding left set
    // would make later writes vanish silently.
    struct Mode {
        StorageDatabase& db;
        ~Mode() {
            db._deferring = false;
            db._discarding = false;
        }
    } mode{*this};
    _deferredFailure.clear();
    const int code = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        // The action happens all the same; only its saving is lost.
        const std::string failure = "Could not begin a transaction on the storage file \"" + _file.string() + "\": " +
                                    (code == SQLITE_CONSTRAINT_COMMITHOOK ? std::string(kRefusedCommit) : ErrorMessage());
        // No transaction is open now, so without this flag each write would commit on its own.
        _discarding = true;
        writes();
        throw StorageError(failure);
    }
    _deferring = true;
    ++_transactionDepth;
    try {
        writes();
    } catch (...) {
        --_transactionDepth;
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    --_transactionDepth;
    if (_discarding) {
        // The result is ignored: SQLite may already have rolled back by itself after the failure,
        // as it can on a full disk.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw StorageError(_deferredFailure);
    }
    _deferring = false;
    if (const int commit = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr); commit != SQLITE_OK) {
        const std::string failure = "Could not commit a transaction on the storage file \"" + _file.string() + "\": " +
                                    (commit == SQLITE_CONSTRAINT_COMMITHOOK ? std::string(kRefusedCommit) : ErrorMessage());
        // Autocommit is off only while a transaction is open, which a COMMIT that failed with
        // SQLITE_BUSY leaves behind.
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw StorageError(failure);
    }
}

// Depth 0 opens the real transaction and deeper calls open savepoints inside it, so nothing is
// durable until the outermost COMMIT. A failed write throws out of writes at once, unless an
// enclosing action is deferring failures.
void StorageDatabase::RunTransaction(const std::function<void()>& writes) {
    // Inside an action whose saving already failed: the writes run, and are skipped.
    if (_discarding) {
        writes();
        return;
    }
    auto exec = [this](const char* sql, const char* action) {
        const int code = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            throw StorageError(std::string("Could not ") + action + " a transaction on the storage file \"" +
                               _file.string() + "\": " +
                               (code == SQLITE_CONSTRAINT_COMMITHOOK ? std::string(kRefusedCommit) : ErrorMessage()));
    };
    if (_transactionDepth > 0) {
        // Nested: a savepoint, so that a failure caught by the outer writes takes back only these.
        exec("SAVEPOINT nested", "begin");
        ++_transactionDepth;
        try {
            writes();
        } catch (...) {
            --_transactionDepth;
            // ROLLBACK TO undoes the writes but keeps the savepoint, so RELEASE must follow. Every
            // level uses the same name; SQLite takes the most recent match, which is this level's.
            sqlite3_exec(_db, "ROLLBACK TO nested; RELEASE nested", nullptr, nullptr, nullptr);
            throw;
        }
        --_transactionDepth;
        exec("RELEASE nested", "commit");
        return;
    }
    // IMMEDIATE takes the write lock now, so another copy of the game cannot slip in between.
    exec("BEGIN IMMEDIATE", "begin");
    ++_transactionDepth;
    try {
        writes();
        // Lowered before COMMIT, which is why the catch block tests it: after a failed COMMIT the
        // depth is already 0, after a throw from writes it is still 1.
        --_transactionDepth;
        exec("COMMIT", "commit");
    } catch (...) {
        if (_transactionDepth > 0) --_transactionDepth;
        // After a failed COMMIT SQLite may already have rolled back; then there is nothing to undo.
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace Engine
