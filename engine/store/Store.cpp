#include "engine/store/Store.h"

#include "engine/core/Math.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Files SQLite keeps next to the database; they travel with it when it is moved aside, so a
// stale log is never replayed into the fresh store.
constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};

constexpr int kLogPagesBeforeFold = 16384;

bool isCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool pathTaken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

Store::Type typeOf(const Store::Value& v) { return static_cast<Store::Type>(v.index() + 1); }

// Floats by their bits: -0 and 0 are different saves.
bool sameValue(const Store::Value& a, const Store::Value& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    return a == b;
}

// SQLite URIs take the path percent-encoded where it holds URI syntax.
std::string uriPath(const fs::path& p) {
    std::string out;
    for (const char c : fs::absolute(p).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            out += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void Store::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void Store::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

Store::Store(Warn warn) : warn_(std::move(warn)) {}

// commit() reports a failed save through warn_ and keeps the writes; only allocation can throw.
Store::~Store() {  // NOLINT(bugprone-exception-escape)
    if (db_) commit();
    // The connection closes (and checkpoints) before another copy may take the file over.
    upsert_.reset();
    remove_.reset();
    removeAll_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::unique_ptr<Store> Store::open(const fs::path& file, Warn warn) {
    if (!warn) warn = [](const std::string& text) { std::cerr << text << '\n'; };
    // The constructor is private so that every store goes through the recovery below.
    std::unique_ptr<Store> store(new Store(std::move(warn)));
    if (file.empty() || file == ":memory:") return store;
    store->file_ = file;

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec && !pathTaken(file)) {
        store->markReadOnly("Store: cannot create " + file.parent_path().string() + " (" + ec.message() +
                            "); progress is kept in memory only");
        return store;
    }
    if (!store->lockFile(file)) {
        store->attachReadOnly(file, "is in use by another running copy of the game");
        return store;
    }
    if (store->attach(file) != OpenResult::NotAStore) return store;
    if (store->moveAside(file)) store->attach(file);
    return store;
}

bool Store::lockFile(const fs::path& file) {
    const fs::path lock = withSuffix(file, ".lock");
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // No lock file on a read-only folder: nobody can write there, so there is nothing to guard.
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return errno != EWOULDBLOCK;
    }
    lockFd_ = fd;
    return true;
}

bool Store::openConnection(const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db_.reset(raw);  // closed even when opening failed
    // Until the file is known to be ours, closing must not checkpoint a log into it or delete
    // that log: a file moved aside keeps exactly what was on disk.
    if (rc == SQLITE_OK) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return rc == SQLITE_OK;
}

Store::OpenResult Store::attach(const fs::path& file) {
    file_ = file;
    OpenResult result =
        openConnection(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) ? checkLayout(true) : OpenResult::Unavailable;
    if (result == OpenResult::Ok && !prepareStatements()) result = OpenResult::Unavailable;
    if (result == OpenResult::Unavailable) {
        const std::string why = db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
        db_.reset();
        attachReadOnly(file, "cannot be written (" + why + ")");
        return result;
    }
    if (result != OpenResult::Ok) {
        db_.reset();
        return result;
    }
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        loadRows();
        db_.reset();
        markReadOnly("Store: " + file.string() + " is read-only; progress was loaded but changes will not be saved");
        return result;
    }
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    loadRows();
    return result;
}

bool Store::attachReadOnly(const fs::path& file, const std::string& why) {
    file_ = file;
    const bool loaded = pathTaken(file) && readOnlyCopy(file);
    db_.reset();
    markReadOnly("Store: " + file.string() + " " + why +
                 (loaded            ? "; progress was loaded but changes will not be saved"
                  : pathTaken(file) ? "; it could not be read either; progress is kept in memory only"
                                    : "; progress is kept in memory only"));
    return loaded;
}

bool Store::readOnlyCopy(const fs::path& file) {
    const auto tryOpen = [this](const std::string& name, int flags) {
        if (!openConnection(name, flags) || checkLayout(false) != OpenResult::Ok) return false;
        loadRows();
        return true;
    };
    // A plain read-only open replays a pending log when SQLite may share memory next to it.
    if (tryOpen(file.string(), SQLITE_OPEN_READONLY)) return true;
    // A read-only file system cannot hold that shared memory: read a private copy of the file
    // and its log, else the file alone (a log left by a killed run is then not seen).
    std::error_code ec;
    if (pathTaken(withSuffix(file, "-wal"))) {
        const fs::path dir = fs::temp_directory_path(ec) / ("lobshot-store-" + std::to_string(::getpid()));
        fs::remove_all(dir, ec);
        const fs::path copy = dir / "store.sqlite3";
        bool ok = fs::create_directories(dir, ec) && fs::copy_file(file, copy, ec) &&
                  fs::copy_file(withSuffix(file, "-wal"), withSuffix(copy, "-wal"), ec);
        ok = ok && tryOpen(copy.string(), SQLITE_OPEN_READWRITE);
        db_.reset();
        fs::remove_all(dir, ec);
        if (ok) return true;
    }
    return tryOpen("file:" + uriPath(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

void Store::markReadOnly(const std::string& why) {
    readOnly_ = true;
    pending_.clear();
    pendingWipe_ = false;
    notSaving_ = why;
    warn_(why);
}

Store::OpenResult Store::checkLayout(bool writable) {
    sqlite3* db = db_.get();
    // Another running copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db, 2000);
    // Busy or I/O errors are not a damaged file: only corruption codes move the file aside.
    const auto failed = [db] { return isCorruption(sqlite3_errcode(db)) ? OpenResult::NotAStore : OpenResult::Unavailable; };

    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr) != SQLITE_OK) return failed();
    Stmt check(raw);
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return failed();
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") return OpenResult::NotAStore;
    check.reset();

    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('store')", -1, &raw, nullptr) != SQLITE_OK) return failed();
    Stmt columns(raw);
    std::vector<std::string> names;
    bool keyIsPrimary = false;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        names.emplace_back(name ? name : "");
        if (names.back() == "key") keyIsPrimary = sqlite3_column_int(columns.get(), 1) == 1;
    }
    if (rc != SQLITE_DONE) return failed();
    columns.reset();

    if (names.empty()) {
        // No table: fine only for a database holding nothing at all (a new or empty file).
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &raw, nullptr) != SQLITE_OK) return failed();
        Stmt count(raw);
        if (sqlite3_step(count.get()) != SQLITE_ROW) return failed();
        if (sqlite3_column_int(count.get(), 0) != 0) return OpenResult::NotAStore;
        count.reset();
        if (!writable) return OpenResult::Ok;  // an empty file to read: nothing in it
        if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    } else if (names != std::vector<std::string>{"key", "type", "value"} || !keyIsPrimary) {
        return OpenResult::NotAStore;
    }
    if (!writable) return OpenResult::Ok;

    // WAL with synchronous=NORMAL: a commit is in the WAL once write() returns, i.e. in the OS
    // page cache, so killing the process loses nothing and the file never corrupts. Only a power
    // cut or kernel crash can drop the latest commits. FULL would fsync on every set, several
    // times the write budget. flush() checkpoints, which does sync.
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) == SQLITE_OK) {
        Stmt mode(raw);
        const auto* name =
            sqlite3_step(mode.get()) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0)) : nullptr;
        const bool wal = name && std::string_view(name) == "wal";
        if (!wal) warn_("Store: " + file_.string() + " cannot use write-ahead logging; writes will be slower");
    }
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // The log is folded into the file by flush() (the engine's pause, quit and timer), not by a
    // save that happens to fill 1000 pages; the bound only guards a store nobody flushes.
    sqlite3_wal_autocheckpoint(db, kLogPagesBeforeFold);
    return OpenResult::Ok;
}

bool Store::prepareStatements() {
    const auto prepare = [this](const char* sql, Stmt& out) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    };
    return prepare("INSERT OR REPLACE INTO store (key, type, value) VALUES (?1, ?2, ?3)", upsert_) &&
           prepare("DELETE FROM store WHERE key = ?1", remove_) && prepare("DELETE FROM store", removeAll_) && prepare("BEGIN", begin_) &&
           prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_);
}

void Store::loadRows() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM store", -1, &raw, nullptr) != SQLITE_OK) {
        warn_("Store: cannot read " + file_.string() + ": " + sqlite3_errmsg(db_.get()));
        return;
    }
    Stmt select(raw);
    sqlite3_stmt* s = select.get();
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const int storage = sqlite3_column_type(s, 2);
        const auto type = static_cast<Type>(sqlite3_column_int(s, 1));
        if (!key) {
            ++skipped;
            continue;
        }
        if (type == Type::Int && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                cache_.emplace(key, static_cast<int>(v));
                continue;
            }
        } else if (type == Type::Float && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            cache_.emplace(key, static_cast<float>(sqlite3_column_double(s, 2)));
            continue;
        } else if (type == Type::Text && storage == SQLITE_TEXT) {
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2))) {
                cache_.emplace(key, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
                continue;
            }
        }
        ++skipped;  // left in the file untouched; a later set of the key replaces it
    }
    if (rc != SQLITE_DONE) warn_("Store: stopped reading " + file_.string() + ": " + sqlite3_errmsg(db_.get()));
    if (skipped > 0) warn_("Store: ignored " + std::to_string(skipped) + " unreadable entries in " + file_.string());
}

bool Store::moveAside(const fs::path& file) {
    fs::path target;
    for (int n = 1;; ++n) {
        target = withSuffix(file, ".corrupt-" + std::to_string(n));
        const auto sideTaken = [&](const char* side) { return pathTaken(withSuffix(target, side)); };
        const bool taken = pathTaken(target) || std::any_of(std::begin(kSideFiles), std::end(kSideFiles), sideTaken);
        if (!taken) break;
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    for (const char* side : kSideFiles) {
        if (ec) break;
        if (pathTaken(withSuffix(file, side))) fs::rename(withSuffix(file, side), withSuffix(target, side), ec);
    }
    if (ec) {
        markReadOnly("Store: " + file.string() + " is not a valid store and could not be moved to " + target.string() + " (" +
                     ec.message() + "); progress is kept in memory only");
        return false;
    }
    warn_("Store: " + file.string() + " is not a valid store; moved it to " + target.string() + " and started with defaults");
    return true;
}

const Store::Value* Store::find(std::string_view key) const {
    const auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

int Store::getInt(std::string_view key, int def) const {
    const int* v = std::get_if<int>(find(key));
    return v ? *v : def;
}

float Store::getFloat(std::string_view key, float def) const {
    const float* v = std::get_if<float>(find(key));
    return v ? *v : def;
}

std::string Store::getString(std::string_view key, std::string_view def) const {
    const std::string* v = std::get_if<std::string>(find(key));
    return v ? *v : std::string(def);
}

bool Store::hasKey(std::string_view key) const { return find(key) != nullptr; }

void Store::setInt(std::string_view key, int value) { set(key, value); }
void Store::setFloat(std::string_view key, float value) { set(key, value); }
void Store::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

int Store::addInt(std::string_view key, int delta, int def) {
    const int value = saturatingAdd(getInt(key, def), delta);
    setInt(key, value);
    return value;
}

void Store::set(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        it = cache_.emplace(std::string(key), std::move(value)).first;
    } else {
        // With nothing pending the file holds what the cache does: the same value again (a level
        // start saving what it read) needs no commit.
        if (pending_.empty() && !pendingWipe_ && sameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    touch(key);
}

void Store::deleteKey(std::string_view key) {
    if (const auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
    touch(key);
}

void Store::deleteAll() {
    cache_.clear();
    if (!db_) return;
    pending_.clear();
    pendingWipe_ = true;
    if (batchDepth_ == 0) commit();
}

void Store::touch(std::string_view key) {
    if (!db_) return;
    if (std::find(pending_.begin(), pending_.end(), key) == pending_.end()) pending_.emplace_back(key);
    if (batchDepth_ == 0) commit();
}

void Store::endBatch() {
    if (--batchDepth_ > 0) return;
    if (!flushWanted_) {
        commit();
        return;
    }
    flushWanted_ = false;
    flush();
}

void Store::flush() {
    if (!db_) return;
    if (batchDepth_ > 0) {
        flushWanted_ = true;
        return;
    }
    // On a full disk the log cannot grow; once checkpointed it starts over in the room it has.
    const bool committed = commit();
    checkpoint();
    if (!committed) commit();
}

void Store::checkpoint() {
    // Writes are committed already; the checkpoint syncs the log and the database to disk.
    const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) warnOnce(rc, "Store: could not flush " + file_.string() + ": " + sqlite3_errmsg(db_.get()));
}

bool Store::commit() {
    if (!db_ || (pending_.empty() && !pendingWipe_)) return true;
    if (step(begin_.get()) && writePending() && step(commit_.get())) {
        pending_.clear();
        pendingWipe_ = false;
        if (!notSaving_.empty()) {
            notSaving_.clear();
            warn_("Store: saving to " + file_.string() + " again");
        }
        return true;
    }
    const int code = sqlite3_extended_errcode(db_.get());
    const std::string message = sqlite3_errmsg(db_.get());
    if (!sqlite3_get_autocommit(db_.get())) step(rollback_.get());
    notSaving_ = "Store: could not save to " + file_.string() + ": " + message +
                 "; progress cannot be saved for now (the changes are kept and retried)";
    warnOnce(code, notSaving_);
    return false;
}

bool Store::writePending() {
    if (pendingWipe_ && !step(removeAll_.get())) return false;
    for (const std::string& key : pending_) {
        const Value* v = find(key);
        if (!v) {
            sqlite3_bind_text(remove_.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!step(remove_.get())) return false;
            continue;
        }
        sqlite3_stmt* s = upsert_.get();
        sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, 2, static_cast<int>(typeOf(*v)));
        if (const int* i = std::get_if<int>(v)) sqlite3_bind_int(s, 3, *i);
        else if (const float* f = std::get_if<float>(v)) sqlite3_bind_double(s, 3, *f);
        else {
            const std::string& text = std::get<std::string>(*v);
            sqlite3_bind_text(s, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        if (!step(s)) return false;
    }
    return true;
}

bool Store::step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    // Resetting keeps the error code of the failed step for the caller.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

void Store::warnOnce(int code, const std::string& text) {
    if (warned_.insert(code & 0xff).second) warn_(text);
}

std::vector<Store::Entry> Store::entries() const {
    std::vector<Entry> out;
    out.reserve(cache_.size());
    for (const auto& [key, value] : cache_) out.push_back({key, typeOf(value), value});
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

nlohmann::json Store::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : cache_) {
        if (const float* f = std::get_if<float>(&value)) {
            // Print the float as written (0.2, not 0.20000000298023224).
            char buf[32];
            const auto end = std::to_chars(buf, buf + sizeof buf, *f).ptr;
            double shortest = 0;
            std::from_chars(buf, end, shortest);
            out[key] = shortest;
        } else {
            std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
        }
    }
    return out;
}

}  // namespace engine
