/* A library the process crash tests preload (LD_PRELOAD) into the game: it wraps SQLite's
 * default file system layer so that every file sync of the process is counted, and it kills the
 * process with SIGKILL right after a chosen sync has returned. Nothing of the game knows about
 * it; it is built with the tests only and never installed.
 *
 *   TARN_KILL_AT_SYNC=n       kill the process right after sync n (1-based) returned
 *   TARN_KILL_BEFORE_SYNC=1   ... or right before sync n, once its writes were made
 *   TARN_SYNC_COUNT_FILE=path at a normal exit, write the number of syncs made to this file
 */
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* One open file as SQLite sees it. SQLite allocates szOsFile bytes for each file and hands them
   over as a sqlite3_file, so base must stay the first member for the casts between the two types
   to hold. The wrapped layer's own file lives in the same allocation, so it needs no separate
   free. */
typedef struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real; /* the wrapped layer's file, right behind this struct */
} ShimFile;

/* Looked up once in InstallShim, before g_shim becomes the default; every wrapper below forwards
   to it. */
static sqlite3_vfs* g_real;
static sqlite3_vfs g_shim;
/* SQLite reads iVersion to decide whether the shared memory and fetch methods may be called, so a
   file must not claim a higher version than the wrapped one has. */
static sqlite3_io_methods g_methods[3]; /* one per version of the wrapped files' methods */
static unsigned long g_syncs;
static unsigned long g_killAt;
static int g_killBefore;
static const char* g_countFile;

#define REAL(file) (((ShimFile*)(file))->real)

/* A NULL method table on the wrapped file means it never opened, so there is nothing to pass on.
   Clearing the outer table marks this file as closed. */
static int ShimClose(sqlite3_file* f) {
    sqlite3_file* real = REAL(f);
    int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    f->pMethods = NULL;
    return rc;
}
static int ShimRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return REAL(f)->pMethods->xRead(REAL(f), p, n, at); }
static int ShimWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) { return REAL(f)->pMethods->xWrite(REAL(f), p, n, at); }
static int ShimTruncate(sqlite3_file* f, sqlite3_int64 size) { return REAL(f)->pMethods->xTruncate(REAL(f), size); }
/* Counts syncs across all files opened through this layer, whatever their result. With g_killAt 3,
   syncs 1 and 2 pass through; the third runs and the process dies before SQLite learns its result,
   or, with g_killBefore, dies without the wrapped xSync being called. SIGKILL cannot be caught, so
   no exit handler runs and WriteCount leaves no file. */
static int ShimSync(sqlite3_file* f, int flags) {
    ++g_syncs;
    const int kill_now = g_killAt != 0 && g_syncs == g_killAt;
    if (kill_now && g_killBefore) kill(getpid(), SIGKILL);
    int rc = REAL(f)->pMethods->xSync(REAL(f), flags);
    if (kill_now) kill(getpid(), SIGKILL);
    return rc;
}
static int ShimFileSize(sqlite3_file* f, sqlite3_int64* size) { return REAL(f)->pMethods->xFileSize(REAL(f), size); }
static int ShimLock(sqlite3_file* f, int level) { return REAL(f)->pMethods->xLock(REAL(f), level); }
static int ShimUnlock(sqlite3_file* f, int level) { return REAL(f)->pMethods->xUnlock(REAL(f), level); }
static int ShimCheckReservedLock(sqlite3_file* f, int* out) { return REAL(f)->pMethods->xCheckReservedLock(REAL(f), out); }
static int ShimFileControl(sqlite3_file* f, int op, void* arg) { return REAL(f)->pMethods->xFileControl(REAL(f), op, arg); }
static int ShimSectorSize(sqlite3_file* f) { return REAL(f)->pMethods->xSectorSize(REAL(f)); }
static int ShimDeviceCharacteristics(sqlite3_file* f) { return REAL(f)->pMethods->xDeviceCharacteristics(REAL(f)); }
/* The four shared memory wrappers are entered only in the tables for versions 2 and 3, so they are
   reached only when the wrapped file has these methods too. */
static int ShimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return REAL(f)->pMethods->xShmMap(REAL(f), region, size, extend, out);
}
static int ShimShmLock(sqlite3_file* f, int offset, int n, int flags) { return REAL(f)->pMethods->xShmLock(REAL(f), offset, n, flags); }
static void ShimShmBarrier(sqlite3_file* f) { REAL(f)->pMethods->xShmBarrier(REAL(f)); }
static int ShimShmUnmap(sqlite3_file* f, int remove) { return REAL(f)->pMethods->xShmUnmap(REAL(f), remove); }
/* Fetch and unfetch are entered in the version 3 table alone. */
static int ShimFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return REAL(f)->pMethods->xFetch(REAL(f), at, n, out); }
static int ShimUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return REAL(f)->pMethods->xUnfetch(REAL(f), at, p); }

/* Opens the wrapped file in the space behind the ShimFile, then gives the outer file the table
   that matches the wrapped version. */
static int ShimOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    (void)vfs;
    ShimFile* shim = (ShimFile*)file;
    shim->real = (sqlite3_file*)(shim + 1);
    /* Cleared first, so that an open that fails without setting the methods is seen as NULL below
       and not as leftover memory. */
    shim->real->pMethods = NULL;
    int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    const sqlite3_io_methods* real = shim->real->pMethods;
    /* SQLite closes a file whose methods are set, even after a failed open. */
    file->pMethods = real && real->iVersion >= 1 && real->iVersion <= 3 ? &g_methods[real->iVersion - 1] : NULL;
    /* With no outer methods SQLite will not call close, so a wrapped file of an unknown version
       has to be closed here. */
    if (real && !file->pMethods) {
        real->xClose(shim->real);
        return SQLITE_CANTOPEN;
    }
    return rc;
}

/* A directory sync asked for through syncDir happens inside the wrapped layer and does not add to
   g_syncs. */
static int ShimDelete(sqlite3_vfs* v, const char* name, int syncDir) { (void)v; return g_real->xDelete(g_real, name, syncDir); }
static int ShimAccess(sqlite3_vfs* v, const char* name, int flags, int* out) { (void)v; return g_real->xAccess(g_real, name, flags, out); }
static int ShimFullPathname(sqlite3_vfs* v, const char* name, int n, char* out) { (void)v; return g_real->xFullPathname(g_real, name, n, out); }
static void* ShimDlOpen(sqlite3_vfs* v, const char* name) { (void)v; return g_real->xDlOpen(g_real, name); }
static void ShimDlError(sqlite3_vfs* v, int n, char* out) { (void)v; g_real->xDlError(g_real, n, out); }
static void (*ShimDlSym(sqlite3_vfs* v, void* lib, const char* symbol))(void) { (void)v; return g_real->xDlSym(g_real, lib, symbol); }
static void ShimDlClose(sqlite3_vfs* v, void* lib) { (void)v; g_real->xDlClose(g_real, lib); }
static int ShimRandomness(sqlite3_vfs* v, int n, char* out) { (void)v; return g_real->xRandomness(g_real, n, out); }
static int ShimSleep(sqlite3_vfs* v, int micros) { (void)v; return g_real->xSleep(g_real, micros); }
static int ShimCurrentTime(sqlite3_vfs* v, double* out) { (void)v; return g_real->xCurrentTime(g_real, out); }
static int ShimGetLastError(sqlite3_vfs* v, int n, char* out) { (void)v; return g_real->xGetLastError(g_real, n, out); }
static int ShimCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) { (void)v; return g_real->xCurrentTimeInt64(g_real, out); }

static void WriteCount(void) {
    if (!g_countFile) return;
    FILE* out = fopen(g_countFile, "w");
    if (!out) return;
    fprintf(out, "%lu\n", g_syncs);
    fclose(out);
}

/* Runs when the library is loaded, before main, so the layer is in place before the game can open
   a database. */
__attribute__((constructor)) static void InstallShim(void) {
    const char* killAt = getenv("TARN_KILL_AT_SYNC");
    /* Text without a leading number gives 0, which never kills, since the count is already 1 at
       the first sync. */
    g_killAt = killAt ? strtoul(killAt, NULL, 10) : 0;
    const char* before = getenv("TARN_KILL_BEFORE_SYNC");
    g_killBefore = before && strcmp(before, "1") == 0;
    g_countFile = getenv("TARN_SYNC_COUNT_FILE");
    /* Has to come before the registration below: afterwards the default would be the shim itself
       and each call would forward to itself. */
    g_real = sqlite3_vfs_find(NULL);
    if (!g_real) {
        fputs("SyncKillShim: SQLite has no default file system layer\n", stderr);
        abort();
    }
    for (int v = 1; v <= 3; ++v) {
        sqlite3_io_methods* m = &g_methods[v - 1];
        memset(m, 0, sizeof *m);
        m->iVersion = v;
        m->xClose = ShimClose;
        m->xRead = ShimRead;
        m->xWrite = ShimWrite;
        m->xTruncate = ShimTruncate;
        m->xSync = ShimSync;
        m->xFileSize = ShimFileSize;
        m->xLock = ShimLock;
        m->xUnlock = ShimUnlock;
        m->xCheckReservedLock = ShimCheckReservedLock;
        m->xFileControl = ShimFileControl;
        m->xSectorSize = ShimSectorSize;
        m->xDeviceCharacteristics = ShimDeviceCharacteristics;
        if (v >= 2) {
            m->xShmMap = ShimShmMap;
            m->xShmLock = ShimShmLock;
            m->xShmBarrier = ShimShmBarrier;
            m->xShmUnmap = ShimShmUnmap;
        }
        if (v >= 3) {
            m->xFetch = ShimFetch;
            m->xUnfetch = ShimUnfetch;
        }
    }
    memset(&g_shim, 0, sizeof g_shim);
    /* Version 2 covers xCurrentTimeInt64 but not the system call hooks of version 3, which stay
       NULL. */
    g_shim.iVersion = 2;
    /* Room for both files in one allocation: if ShimFile takes 16 bytes and the wrapped file 120,
       SQLite allocates 136 and the wrapped file starts at byte 16. */
    g_shim.szOsFile = (int)sizeof(ShimFile) + g_real->szOsFile;
    g_shim.mxPathname = g_real->mxPathname;
    g_shim.zName = "tarn-sync-kill";
    g_shim.xOpen = ShimOpen;
    g_shim.xDelete = ShimDelete;
    g_shim.xAccess = ShimAccess;
    g_shim.xFullPathname = ShimFullPathname;
    g_shim.xDlOpen = ShimDlOpen;
    g_shim.xDlError = ShimDlError;
    g_shim.xDlSym = ShimDlSym;
    g_shim.xDlClose = ShimDlClose;
    g_shim.xRandomness = ShimRandomness;
    g_shim.xSleep = ShimSleep;
    g_shim.xCurrentTime = ShimCurrentTime;
    g_shim.xGetLastError = ShimGetLastError;
    g_shim.xCurrentTimeInt64 = ShimCurrentTimeInt64;
    /* The 1 makes this the default layer, so databases opened without naming a layer use it.
       SQLite keeps the pointer, which is why g_shim is static. */
    if (sqlite3_vfs_register(&g_shim, 1) != SQLITE_OK) {
        fputs("SyncKillShim: cannot register the file system layer\n", stderr);
        abort();
    }
    atexit(WriteCount);
}
