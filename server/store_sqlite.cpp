// The embedded store: one SQLite file in WAL mode with synchronous commits. Writes go through one
// connection, one at a time; reads through a small pool of read-only connections, which in WAL
// mode read the last commit while a write goes on, so a rank read never queues behind a post.
// A read of several statements is one read transaction (one snapshot). Every statement is
// prepared once per connection and kept.
#include <sqlite3.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include "store.h"

namespace board {

namespace {

// Keeps the board's accounts, tickets, posts and best scores in an SQLite file. Writing methods
// hold write_mu_ and use writer_, while reading methods borrow a connection through Reading; both
// get their statements from Connection::query() as a short-lived Query. post() updates scores and
// buckets together, and rank_of() depends on that agreement when it combines the bucket counts
// with a scan of scores. Scope order matters throughout: a Query has to end before the Reading or
// lock that protects its connection.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts(id INTEGER PRIMARY KEY, nickname TEXT NOT NULL,
  token_hash TEXT NOT NULL UNIQUE, created_at REAL NOT NULL, play_time REAL NOT NULL);
CREATE TABLE IF NOT EXISTS tickets(id TEXT PRIMARY KEY, account INTEGER NOT NULL, game TEXT NOT NULL,
  seed INTEGER NOT NULL, expires_at REAL NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS posts(account INTEGER NOT NULL, post_id TEXT NOT NULL, board TEXT NOT NULL,
  score REAL NOT NULL, verified INTEGER NOT NULL, at REAL NOT NULL, PRIMARY KEY(account, post_id));
CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, account INTEGER NOT NULL, score REAL NOT NULL,
  verified INTEGER NOT NULL, at REAL NOT NULL, PRIMARY KEY(board, account));
CREATE INDEX IF NOT EXISTS scores_rank ON scores(board, score, account);
CREATE TABLE IF NOT EXISTS buckets(board TEXT NOT NULL, bucket INTEGER NOT NULL, n INTEGER NOT NULL,
  PRIMARY KEY(board, bucket));
)";

// Owns one compiled statement. Copying is forbidden because two owners would finalize the same
// handle.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) {
    // The persistent flag tells SQLite that the statement will be kept for long and reused often.
    // On failure SQLite leaves st_ null, so the throw leaks nothing.
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st_, nullptr) != SQLITE_OK)
      throw StoreUnavailable(std::string("sqlite prepare: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() { return st_; }

 private:
  sqlite3_stmt* st_ = nullptr;
};

// One use of a prepared statement: bound, stepped, reset at the end of its scope.
class Query {
 public:
  Query(sqlite3* db, sqlite3_stmt* st) : db_(db), st_(st) {}
  // A statement that has been stepped must be reset before it can be bound again, and an
  // unfinished SELECT would keep its read snapshot open. Clearing the bindings frees the copied
  // texts and keeps old values out of the next use.
  ~Query() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  // Parameters are numbered from 1, while the column getters below count from 0. Callers cast int
  // and bool to int64_t because a plain int would be ambiguous between this overload and the one
  // for double.
  Query& bind(int i, int64_t v) {
    sqlite3_bind_int64(st_, i, v);
    return *this;
  }
  Query& bind(int i, double v) {
    sqlite3_bind_double(st_, i, v);
    return *this;
  }
  Query& bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the string need not live until
    // step().
    sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True means a row is ready to read, false that the statement has finished. Everything else
  // throws, including a constraint violation or a lock that outlasted the busy timeout. An INSERT
  // or UPDATE takes effect only here, not when it is bound.
  bool step() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreUnavailable(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  int64_t i64(int c) { return sqlite3_column_int64(st_, c); }
  double real(int c) { return sqlite3_column_double(st_, c); }
  std::string text(int c) {
    // The text is fetched before its byte count, since sqlite3_column_text may convert the value
    // and change its length. A null column gives an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, c))) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_;
};

// One connection and its prepared statements.
class Connection {
 public:
  Connection(const std::string& path, int flags) {
    // NOMUTEX turns off SQLite's own locking of the connection, so no two threads may use it at
    // once. write_mu_ ensures this for the writer and the idle list for the readers.
    if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      // SQLite usually hands out a handle even when opening fails, and the destructor does not run
      // after a throwing constructor, so it is closed here. The message is copied first because it
      // belongs to the handle.
      sqlite3_close(db_);
      throw StoreUnavailable("sqlite open " + path + ": " + why);
    }
    // A statement that meets a lock held through another connection retries for up to 5 seconds
    // before it fails.
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Connection() {
    // sqlite3_close refuses to close a connection that still has prepared statements, and the map
    // would otherwise be destroyed only after this body.
    statements_.clear();
    sqlite3_close(db_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* db() { return db_; }
  // The SQL text is the cache key, so values belong in bindings; SQL built with values in it would
  // grow the map without bound. Two live Query objects with the same text on one connection would
  // share one statement and disturb each other.
  Query query(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) it = statements_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
    return Query(db_, it->second->get());
  }
  void exec_cached(const std::string& sql) { query(sql).step(); }
  void exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      const std::string why = err ? err : "unknown";
      sqlite3_free(err);
      throw StoreUnavailable("sqlite: " + why);
    }
  }

 private:
  sqlite3* db_ = nullptr;
  std::map<std::string, std::unique_ptr<Statement>> statements_;
};

// A read-only connection of the pool, held for one read and given back at the end of its scope;
// the statements between begin() and the end of the scope see one snapshot.
class Reading {
 public:
  // Blocks without a time limit until a connection is idle, so the pool needs at least one. A
  // thread should not take a second Reading while it holds one, as it could end up waiting for
  // itself.
  Reading(std::mutex& mu, std::condition_variable& freed, std::vector<Connection*>& idle)
      : mu_(mu), freed_(freed), idle_(idle) {
    std::unique_lock lock(mu_);
    freed_.wait(lock, [&] { return !idle_.empty(); });
    c_ = idle_.back();
    idle_.pop_back();
  }
  ~Reading() {
    // The transaction must end before the connection goes back, or the next holder's BEGIN would
    // fail and reads would stay on the old snapshot. The plain C call is used because a destructor
    // must not throw.
    if (in_transaction_) sqlite3_exec(c_->db(), "COMMIT", nullptr, nullptr, nullptr);
    {
      std::lock_guard lock(mu_);
      idle_.push_back(c_);
    }
    freed_.notify_one();
  }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;
  void begin() {
    // A plain BEGIN is deferred: the snapshot is fixed by the first read after it, not by this
    // line. The flag is set only once BEGIN has succeeded.
    c_->exec_cached("BEGIN");
    in_transaction_ = true;
  }
  Connection& operator*() { return *c_; }
  Connection* operator->() { return c_; }

 private:
  std::mutex& mu_;
  std::condition_variable& freed_;
  std::vector<Connection*>& idle_;
  Connection* c_ = nullptr;
  bool in_transaction_ = false;
};

class SqliteStore final : public Store {
 public:
  SqliteStore(const std::string& path, int readers) : writer_(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    // WAL mode is recorded in the file, so the readers opened below find it set; synchronous
    // applies to this connection alone, the only one that writes.
    writer_.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    writer_.exec(kSchema);
    // The readers come after the schema because a read-only connection can create neither the file
    // nor its tables. readers_ owns the connections and idle_ only points to them.
    for (int i = 0; i < readers; ++i) {
      readers_.push_back(std::make_unique<Connection>(path, SQLITE_OPEN_READONLY));
      idle_.push_back(readers_.back().get());
    }
  }

  int64_t create_account(const std::string& nickname, const std::string& token_hash, double now,
                         double play_time) override {
    std::lock_guard lock(write_mu_);
    Query q = writer_.query("INSERT INTO accounts(nickname, token_hash, created_at, play_time) VALUES(?, ?, ?, ?)");
    q.bind(1, nickname).bind(2, token_hash).bind(3, now).bind(4, play_time).step();
    // The last row id belongs to the connection, so it must be read while the lock still keeps
    // other inserts out. It equals the account's id because an INTEGER PRIMARY KEY is the rowid
    // itself.
    return sqlite3_last_insert_rowid(writer_.db());
  }

  std::optional<Account> account_by_token(const std::string& token_hash) override {
    // Declared before the Query so that it is destroyed after it: the statement is reset while
    // this thread still holds the connection. The other reads follow the same order.
    Reading r = read();
    Query q = r->query("SELECT id, nickname, created_at, play_time FROM accounts WHERE token_hash = ?");
    q.bind(1, token_hash);
    if (!q.step()) return std::nullopt;
    return Account{q.i64(0), q.text(1), q.real(2), q.real(3)};
  }

  void create_ticket(const Ticket& t) override {
    std::lock_guard lock(write_mu_);
    Query q = writer_.query("INSERT INTO tickets(id, account, game, seed, expires_at, used) VALUES(?, ?, ?, ?, ?, 0)");
    // SQLite integers are signed, so a seed of 2^64 - 1 is stored as -1; ticket() reverses the
    // cast.
    q.bind(1, t.id).bind(2, t.account).bind(3, t.game).bind(4, static_cast<int64_t>(t.seed)).bind(5, t.expires_at);
    q.step();
  }

  std::optional<Ticket> ticket(const std::string& id) override {
    Reading r = read();
    Query q = r->query("SELECT id, account, game, seed, expires_at, used FROM tickets WHERE id = ?");
    q.bind(1, id);
    if (!q.step()) return std::nullopt;
    return Ticket{q.text(0), q.i64(1), q.text(2), static_cast<uint64_t>(q.i64(3)), q.real(4), q.i64(5) != 0};
  }

  PostResult post(const Post& p) override {
    std::lock_guard lock(write_mu_);
    // IMMEDIATE takes the write lock at the start. A deferred transaction would begin with the
    // duplicate check as a reader and could fail at its first write if another process had
    // committed in between.
    writer_.exec_cached("BEGIN IMMEDIATE");
    try {
      PostResult r = post_in_transaction(p);
      // A duplicate also takes the COMMIT path, but has written nothing. A COMMIT that throws ends
      // in the handler below, like a failure inside the post.
      writer_.exec_cached(r.outcome == PostOutcome::kTicketRefused ? "ROLLBACK" : "COMMIT");
      return r;
    } catch (...) {
      // The result is ignored on purpose, so that a failed rollback does not replace the exception
      // being passed on.
      sqlite3_exec(writer_.db(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  std::vector<Entry> top(const std::string& board, int n) override {
    Reading r = read();
    Query q = r->query(
        "SELECT s.account, a.nickname, s.score, s.verified FROM scores s JOIN accounts a ON a.id = s.account "
        "WHERE s.board = ? ORDER BY s.score DESC, s.account DESC LIMIT ?");
    q.bind(1, board).bind(2, static_cast<int64_t>(n));
    std::vector<Entry> out;
    while (q.step()) {
      Entry e{0, q.i64(0), q.text(1), q.real(2), q.i64(3) != 0};
      // Compares with the previous entry only, which works because the rows come sorted from the
      // top: scores 50, 50, 30 get ranks 1, 1, 3.
      e.rank = out.empty() ? 1 : (e.score == out.back().score ? out.back().rank : static_cast<int64_t>(out.size()) + 1);
      out.push_back(e);
    }
    return out;
  }

  std::optional<Entry> entry(const std::string& board, int64_t account) override {
    Reading r = read();
    // The entry and the two parts of its rank are separate statements; without one snapshot a post
    // between them could count a player twice or not at all.
    r.begin();
    return entry_of(*r, board, account);
  }

  std::vector<Entry> around(const std::string& board, int64_t account, int k) override {
    Reading r = read();
    r.begin();
    std::optional<Entry> me = entry_of(*r, board, account);
    if (!me) return {};
    std::vector<Entry> above, below;
    {
      Query q = r->query(
          "SELECT s.account, a.nickname, s.score, s.verified FROM scores s JOIN accounts a ON a.id = s.account "
          "WHERE s.board = ? AND (s.score, s.account) > (?, ?) ORDER BY s.score ASC, s.account ASC LIMIT ?");
      q.bind(1, board).bind(2, me->score).bind(3, account).bind(4, static_cast<int64_t>(k));
      while (q.step()) above.push_back({0, q.i64(0), q.text(1), q.real(2), q.i64(3) != 0});
    }
    {
      Query q = r->query(
          "SELECT s.account, a.nickname, s.score, s.verified FROM scores s JOIN accounts a ON a.id = s.account "
          "WHERE s.board = ? AND (s.score, s.account) < (?, ?) ORDER BY s.score DESC, s.account DESC LIMIT ?");
      q.bind(1, board).bind(2, me->score).bind(3, account).bind(4, static_cast<int64_t>(k));
      while (q.step()) below.push_back({0, q.i64(0), q.text(1), q.real(2), q.i64(3) != 0});
    }
    // "above" was read nearest first so that LIMIT keeps the closest entries. With k = 2 and the
    // player at 50 it may hold 60, 70, and reversing it gives 70, 60, 50 and then the lower ones.
    std::vector<Entry> out(above.rbegin(), above.rend());
    out.push_back(*me);
    out.insert(out.end(), below.begin(), below.end());
    // Players tied with this one share the rank already known; the others are ranked one by one in
    // the same snapshot.
    for (Entry& e : out) e.rank = e.score == me->score ? me->rank : rank_of(*r, board, e.score);
    return out;
  }

  int64_t post_count() override {
    Reading r = read();
    Query q = r->query("SELECT count(*) FROM posts");
    q.step();
    return q.i64(0);
  }

  void ping() override {
    Reading r = read();
    Query q = r->query("SELECT 1");
    q.step();
  }

 private:
  Reading read() { return Reading(read_mu_, freed_, idle_); }

  PostResult post_in_transaction(const Post& p) {
    {
      Query q = writer_.query("SELECT score, verified FROM posts WHERE account = ? AND post_id = ?");
      q.bind(1, p.account).bind(2, p.post_id);
      // Must precede the ticket check: a resent post names a ticket that is already spent, yet has
      // to get its first answer.
      if (q.step()) return {PostOutcome::kDuplicate, q.real(0), q.i64(1) != 0};
    }
    if (!p.ticket.empty()) {
      Query q =
          writer_.query("UPDATE tickets SET used = 1 WHERE id = ? AND account = ? AND used = 0 AND expires_at > ?");
      q.bind(1, p.ticket).bind(2, p.account).bind(3, p.now).step();
      // sqlite3_changes reports on the latest write of this connection, so it has to be read
      // before the next one. Zero means that the id, owner, unused state or expiry did not match.
      if (sqlite3_changes(writer_.db()) != 1) return {PostOutcome::kTicketRefused, 0, false};
    }
    {
      Query q =
          writer_.query("INSERT INTO posts(account, post_id, board, score, verified, at) VALUES(?, ?, ?, ?, ?, ?)");
      q.bind(1, p.account).bind(2, p.post_id).bind(3, p.board).bind(4, p.score);
      q.bind(5, static_cast<int64_t>(p.verified)).bind(6, p.now).step();
    }
    std::optional<double> old;
    {
      Query q = writer_.query("SELECT score FROM scores WHERE board = ? AND account = ?");
      q.bind(1, p.board).bind(2, p.account);
      if (q.step()) old = q.real(0);
    }
    // Only a strictly higher score replaces the entry; a tie keeps the earlier time and verified
    // flag. The post itself has been stored either way.
    if (!old || p.score > *old) {
      Query q = writer_.query(
          "INSERT INTO scores(board, account, score, verified, at) VALUES(?, ?, ?, ?, ?) "
          "ON CONFLICT(board, account) DO UPDATE SET score = excluded.score, verified = excluded.verified, "
          "at = excluded.at");
      q.bind(1, p.board).bind(2, p.account).bind(3, p.score).bind(4, static_cast<int64_t>(p.verified)).bind(5, p.now);
      q.step();
      // Uses the score read before the upsert. An improvement from 50 to 1003 takes one from
      // bucket 50 and adds one to bucket 317, so a board's counts still sum to its rows in scores.
      if (old) count_bucket(p.board, score_bucket(*old), -1);
      count_bucket(p.board, score_bucket(p.score), 1);
    }
    return {PostOutcome::kRecorded, p.score, p.verified};
  }

  // Adds d to the count, creating the row for a bucket's first score. A bucket that empties stays
  // with n = 0, which does not affect the sums.
  void count_bucket(const std::string& board, int64_t bucket, int64_t d) {
    Query q = writer_.query(
        "INSERT INTO buckets(board, bucket, n) VALUES(?, ?, ?) "
        "ON CONFLICT(board, bucket) DO UPDATE SET n = n + excluded.n");
    q.bind(1, board).bind(2, bucket).bind(3, d).step();
  }

  static std::optional<Entry> entry_of(Connection& c, const std::string& board, int64_t account) {
    Query q = c.query(
        "SELECT s.account, a.nickname, s.score, s.verified FROM scores s JOIN accounts a ON a.id = s.account "
        "WHERE s.board = ? AND s.account = ?");
    q.bind(1, board).bind(2, account);
    if (!q.step()) return std::nullopt;
    Entry e{0, q.i64(0), q.text(1), q.real(2), q.i64(3) != 0};
    e.rank = rank_of(c, board, e.score);
    return e;
  }

  // 1 + the entries with a higher score: whole buckets above from their counts, the rest of the
  // score's own bucket from the index.
  static int64_t rank_of(Connection& c, const std::string& board, double score) {
    // For a score of 1003 the bucket is 317, covering 1000 up to but not including 1008. Buckets
    // from 318 up are summed from their counts, and the second query counts the scores above 1003
    // and below bucket_floor(318) = 1008. With 5 players in higher buckets and one at 1006, the
    // rank is 5 + 1 + 1 = 7.
    const int64_t b = score_bucket(score);
    int64_t above = 0;
    {
      Query q = c.query("SELECT COALESCE(SUM(n), 0) FROM buckets WHERE board = ? AND bucket > ?");
      q.bind(1, board).bind(2, b).step();
      above = q.i64(0);
    }
    Query q = c.query("SELECT count(*) FROM scores WHERE board = ? AND score > ? AND score < ?");
    q.bind(1, board).bind(2, score).bind(3, bucket_floor(b + 1)).step();
    return above + q.i64(0) + 1;
  }

  std::mutex write_mu_;
  Connection writer_;  // under write_mu_
  std::vector<std::unique_ptr<Connection>> readers_;
  std::mutex read_mu_;
  std::condition_variable freed_;
  std::vector<Connection*> idle_;  // under read_mu_
};

}  // namespace

// Throws StoreUnavailable if the file cannot be opened or the schema fails.
std::unique_ptr<Store> open_sqlite_store(const std::string& path, int readers) {
  return std::make_unique<SqliteStore>(path, readers);
}

}  // namespace board
