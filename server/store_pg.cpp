// The store of a deployment that outgrows one machine: PostgreSQL through libpqxx, a small pool
// of connections, every statement prepared on each connection when it opens.
#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>

#include "store.h"

namespace board {

namespace {

// Keeps accounts, tickets, posts and best scores in PostgreSQL. Each public method hands a lambda
// to run(), which borrows a pooled connection, lets the lambda open its own transaction, and puts
// the connection or its free slot back afterwards. Two tables serve the ranking: scores holds one
// best row per player and board, and buckets counts those rows per score range. post() changes
// both in the same transaction, because rank_in() adds bucket counts to a short scan of scores and
// would give wrong ranks if they drifted apart.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts(id BIGSERIAL PRIMARY KEY, nickname TEXT NOT NULL,
  token_hash TEXT NOT NULL UNIQUE, created_at DOUBLE PRECISION NOT NULL, play_time DOUBLE PRECISION NOT NULL);
CREATE TABLE IF NOT EXISTS tickets(id TEXT PRIMARY KEY, account BIGINT NOT NULL, game TEXT NOT NULL,
  seed BIGINT NOT NULL, expires_at DOUBLE PRECISION NOT NULL, used BOOLEAN NOT NULL DEFAULT FALSE);
CREATE TABLE IF NOT EXISTS posts(account BIGINT NOT NULL, post_id TEXT NOT NULL, board TEXT NOT NULL,
  score DOUBLE PRECISION NOT NULL, verified BOOLEAN NOT NULL, at DOUBLE PRECISION NOT NULL,
  PRIMARY KEY(account, post_id));
CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, account BIGINT NOT NULL, score DOUBLE PRECISION NOT NULL,
  verified BOOLEAN NOT NULL, at DOUBLE PRECISION NOT NULL, PRIMARY KEY(board, account));
CREATE INDEX IF NOT EXISTS scores_rank ON scores(board, score, account);
CREATE TABLE IF NOT EXISTS buckets(board TEXT NOT NULL, bucket BIGINT NOT NULL, n BIGINT NOT NULL,
  PRIMARY KEY(board, bucket));
)";

// entry_of() reads these columns by position, so their order here and the indexes there must
// change together. The macro relies on adjacent string literals being joined, hence the trailing
// space.
#define BOARD_ENTRY_COLUMNS \
  "SELECT s.account, a.nickname, s.score, s.verified FROM scores s JOIN accounts a ON a.id = s.account "

// The names are the keys passed to exec_prepared(). ticket_use tests and spends the ticket in a
// single UPDATE, so its affected row count tells whether the ticket was good; a ticket whose
// expires_at equals the post's time is already refused. "above" sorts ascending so that its LIMIT
// keeps the entries nearest the player, not the best of the board. SUM over BIGINT yields NUMERIC,
// hence the cast in rank_buckets, and COALESCE turns the null sum of no rows into 0.
constexpr std::pair<const char*, const char*> kStatements[] = {
    {"account_new",
     "INSERT INTO accounts(nickname, token_hash, created_at, play_time) VALUES($1, $2, $3, $4) RETURNING id"},
    {"account_by_token", "SELECT id, nickname, created_at, play_time FROM accounts WHERE token_hash = $1"},
    {"account_lock", "SELECT id FROM accounts WHERE id = $1 FOR UPDATE"},
    {"ticket_new", "INSERT INTO tickets(id, account, game, seed, expires_at) VALUES($1, $2, $3, $4, $5)"},
    {"ticket_get", "SELECT id, account, game, seed, expires_at, used FROM tickets WHERE id = $1"},
    {"ticket_use", "UPDATE tickets SET used = TRUE WHERE id = $1 AND account = $2 AND NOT used AND expires_at > $3"},
    {"post_get", "SELECT score, verified FROM posts WHERE account = $1 AND post_id = $2"},
    {"post_new", "INSERT INTO posts(account, post_id, board, score, verified, at) VALUES($1, $2, $3, $4, $5, $6)"},
    {"score_get", "SELECT score FROM scores WHERE board = $1 AND account = $2"},
    {"score_put",
     "INSERT INTO scores(board, account, score, verified, at) VALUES($1, $2, $3, $4, $5) "
     "ON CONFLICT(board, account) DO UPDATE SET score = excluded.score, verified = excluded.verified, at = "
     "excluded.at"},
    {"bucket_add",
     "INSERT INTO buckets(board, bucket, n) VALUES($1, $2, $3) "
     "ON CONFLICT(board, bucket) DO UPDATE SET n = buckets.n + excluded.n"},
    {"rank_buckets", "SELECT COALESCE(SUM(n), 0)::BIGINT FROM buckets WHERE board = $1 AND bucket > $2"},
    {"rank_in_bucket", "SELECT count(*) FROM scores WHERE board = $1 AND score > $2 AND score < $3"},
    {"top", BOARD_ENTRY_COLUMNS "WHERE s.board = $1 ORDER BY s.score DESC, s.account DESC LIMIT $2"},
    {"entry", BOARD_ENTRY_COLUMNS "WHERE s.board = $1 AND s.account = $2"},
    {"above", BOARD_ENTRY_COLUMNS
     "WHERE s.board = $1 AND (s.score, s.account) > ($2, $3) ORDER BY s.score ASC, s.account ASC LIMIT $4"},
    {"below", BOARD_ENTRY_COLUMNS
     "WHERE s.board = $1 AND (s.score, s.account) < ($2, $3) ORDER BY s.score DESC, s.account DESC LIMIT $4"},
    {"post_count", "SELECT count(*) FROM posts"},
    {"ping", "SELECT 1"},
};

// Leaves the rank at 0; the caller has to fill it in, since the row does not carry it.
Entry entry_of(const pqxx::row& r) {
  return Entry{0, r[0].as<int64_t>(), r[1].as<std::string>(), r[2].as<double>(), r[3].as<bool>()};
}

class PgStore final : public Store {
 private:
  std::optional<Entry> entry_in(pqxx::transaction_base& w, const std::string& board, int64_t account) {
    const pqxx::result r = w.exec_prepared("entry", board, account);
    if (r.empty()) return std::nullopt;
    Entry e = entry_of(r[0]);
    e.rank = rank_in(w, board, e.score);
    return e;
  }

  // One plus the number of strictly higher scores, so equal scores get the same rank. For a score
  // of 200 the bucket is 164, which spans 200 up to but not including 202: rank_buckets counts the
  // players in buckets 165 and up, and rank_in_bucket counts the scores above 200 and below
  // bucket_floor(165) = 202. The exclusive upper bound keeps a score of 202 from being counted
  // twice.
  static int64_t rank_in(pqxx::transaction_base& w, const std::string& board, double score) {
    const int64_t b = score_bucket(score);
    const int64_t above = w.exec_prepared("rank_buckets", board, b)[0][0].as<int64_t>();
    const int64_t inside = w.exec_prepared("rank_in_bucket", board, score, bucket_floor(b + 1))[0][0].as<int64_t>();
    return above + inside + 1;
  }

  // Runs f on a connection of the pool; a lost connection is dropped (the next use opens a new
  // one) and the request answers "unavailable".
  template <class F>
  auto run(F&& f) {
    std::unique_ptr<pqxx::connection> c = checkout();
    try {
      // A null pointer from checkout() means a slot was taken for a new connection. An idle
      // connection found closed is replaced under the slot it already holds, so the pool's count
      // stays right.
      if (!c || !c->is_open()) c = connect();
      // The transaction is local to f, so it has ended by the time the connection goes back to the
      // pool. The result is stored in a variable, which is why lambdas with nothing to report
      // return 0 instead of void.
      auto result = f(*c);
      checkin(std::move(c));
      return result;
    } catch (const pqxx::broken_connection& e) {
      // This handler must stand before the one for pqxx::failure, the base class of
      // broken_connection. Passing null gives the slot back, also when connect() itself failed;
      // otherwise the pool would shrink with each lost connection.
      checkin(nullptr);
      throw StoreUnavailable(std::string("postgresql connection: ") + e.what());
    } catch (const pqxx::failure& e) {
      // A failed statement, such as a unique violation, leaves the session usable: the transaction
      // was rolled back while the exception unwound, so an open connection returns to the pool
      // with its prepared statements. The caller still sees StoreUnavailable.
      checkin(c && c->is_open() ? std::move(c) : nullptr);
      throw StoreUnavailable(std::string("postgresql: ") + e.what());
    } catch (...) {
      checkin(nullptr);
      throw;
    }
  }

  // Prepared statements belong to one session, so a connection must pass through here before any
  // exec_prepared() call.
  std::unique_ptr<pqxx::connection> connect() {
    auto c = std::make_unique<pqxx::connection>(conninfo_);
    for (const auto& [name, sql] : kStatements) c->prepare(name, sql);
    return c;
  }

  // Idle connections plus free slots plus borrowed connections equal the pool size. With a size of
  // 4, one idle and two borrowed, one slot is left. An idle connection is preferred to opening
  // another, and the wait has no time limit.
  std::unique_ptr<pqxx::connection> checkout() {
    std::unique_lock lock(mu_);
    free_.wait(lock, [&] { return slots_ > 0 || !idle_.empty(); });
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return c;
    }
    // The slot is taken under the lock but the connection is opened by run() after the lock is
    // released, so a slow connect does not hold up other threads.
    --slots_;
    return nullptr;
  }

  void checkin(std::unique_ptr<pqxx::connection> c) {
    {
      std::lock_guard lock(mu_);
      if (c)
        idle_.push_back(std::move(c));
      else
        ++slots_;
    }
    // Each checkin frees exactly one place, an idle connection or a slot, so waking one waiter is
    // enough.
    free_.notify_one();
  }

  std::string conninfo_;
  std::mutex mu_;
  std::condition_variable free_;
  int slots_;  // connections that may still be opened
  std::vector<std::unique_ptr<pqxx::connection>> idle_;

 public:
  // A size of zero or less becomes 1, as checkout() would otherwise wait forever. An error while
  // connecting or running the schema leaves the constructor as an exception, so no store object
  // results.
  PgStore(std::string conninfo, int connections)
      : conninfo_(std::move(conninfo)), slots_(connections > 0 ? connections : 1) {
    run([](pqxx::connection& c) {
      pqxx::work w(c);
      // SET LOCAL lasts until the end of this transaction. It silences the notices that IF NOT
      // EXISTS raises for tables already there.
      w.exec("SET LOCAL client_min_messages = warning");
      w.exec(kSchema);
      w.commit();
      return 0;
    });
  }

  int64_t create_account(const std::string& nickname, const std::string& token_hash, double now,
                         double play_time) override {
    return run([&](pqxx::connection& c) {
      pqxx::work w(c);
      const pqxx::result r = w.exec_prepared("account_new", nickname, token_hash, now, play_time);
      w.commit();
      // The result holds its own data, so the id can be read after the commit.
      return r[0][0].as<int64_t>();
    });
  }

  std::optional<Account> account_by_token(const std::string& token_hash) override {
    return run([&](pqxx::connection& c) -> std::optional<Account> {
      pqxx::read_transaction w(c);
      const pqxx::result r = w.exec_prepared("account_by_token", token_hash);
      if (r.empty()) return std::nullopt;
      return Account{r[0][0].as<int64_t>(), r[0][1].as<std::string>(), r[0][2].as<double>(), r[0][3].as<double>()};
    });
  }

  void create_ticket(const Ticket& t) override {
    run([&](pqxx::connection& c) {
      pqxx::work w(c);
      // BIGINT is signed, so seeds from 2^63 up are stored as negative numbers: 2^64 - 1 goes in
      // as -1, and ticket() casts it back to the same seed.
      w.exec_prepared("ticket_new", t.id, t.account, t.game, static_cast<int64_t>(t.seed), t.expires_at);
      w.commit();
      return 0;
    });
  }

  std::optional<Ticket> ticket(const std::string& id) override {
    return run([&](pqxx::connection& c) -> std::optional<Ticket> {
      pqxx::read_transaction w(c);
      const pqxx::result r = w.exec_prepared("ticket_get", id);
      if (r.empty()) return std::nullopt;
      const pqxx::row row = r[0];
      return Ticket{row[0].as<std::string>(), row[1].as<int64_t>(),
                    row[2].as<std::string>(), static_cast<uint64_t>(row[3].as<int64_t>()),
                    row[4].as<double>(),      row[5].as<bool>()};
    });
  }

  PostResult post(const Post& p) override {
    return run([&](pqxx::connection& c) -> PostResult {
      pqxx::work w(c);
      // One post of a player at a time: the duplicate check and the best score stay exact.
      w.exec_prepared("account_lock", p.account);
      const pqxx::result seen = w.exec_prepared("post_get", p.account, p.post_id);
      // The duplicate check comes before the ticket: a repeated post names a ticket that its first
      // sending already spent, and would be refused instead of getting the first answer. Returning
      // without commit rolls the transaction back, which also releases the account lock.
      if (!seen.empty()) return {PostOutcome::kDuplicate, seen[0][0].as<double>(), seen[0][1].as<bool>()};
      if (!p.ticket.empty()) {
        const pqxx::result used = w.exec_prepared("ticket_use", p.ticket, p.account, p.now);
        // No row changes when the ticket is unknown, belongs to another account, is used or has
        // expired; the caller cannot tell these apart.
        if (used.affected_rows() != 1) return {PostOutcome::kTicketRefused, 0, false};
      }
      w.exec_prepared("post_new", p.account, p.post_id, p.board, p.score, p.verified, p.now);
      const pqxx::result old = w.exec_prepared("score_get", p.board, p.account);
      // An equal score does not replace the entry, so the time and verified flag of the earlier
      // one stay.
      if (old.empty() || p.score > old[0][0].as<double>()) {
        w.exec_prepared("score_put", p.board, p.account, p.score, p.verified, p.now);
        // Moves the player between buckets to match score_put. Going from 40 to 200 takes one from
        // bucket 40 and adds one to bucket 164; a first score only adds. The old row must be read
        // before score_put overwrites it.
        if (!old.empty()) w.exec_prepared("bucket_add", p.board, score_bucket(old[0][0].as<double>()), -1);
        w.exec_prepared("bucket_add", p.board, score_bucket(p.score), 1);
      }
      w.commit();
      return {PostOutcome::kRecorded, p.score, p.verified};
    });
  }

  std::vector<Entry> top(const std::string& board, int n) override {
    return run([&](pqxx::connection& c) {
      pqxx::read_transaction w(c);
      std::vector<Entry> out;
      for (const pqxx::row& r : w.exec_prepared("top", board, n)) {
        Entry e = entry_of(r);
        // Ties keep the rank of the entry before them and the next lower score skips ahead: 90,
        // 80, 80, 70 get 1, 2, 2, 4. This holds because the list starts at the top of the board.
        e.rank =
            out.empty() ? 1 : (e.score == out.back().score ? out.back().rank : static_cast<int64_t>(out.size()) + 1);
        out.push_back(e);
      }
      return out;
    });
  }

  std::optional<Entry> entry(const std::string& board, int64_t account) override {
    return run([&](pqxx::connection& c) {
      pqxx::read_transaction w(c);
      return entry_in(w, board, account);
    });
  }

  std::vector<Entry> around(const std::string& board, int64_t account, int k) override {
    return run([&](pqxx::connection& c) {
      pqxx::read_transaction w(c);
      std::optional<Entry> me = entry_in(w, board, account);
      if (!me) return std::vector<Entry>{};
      std::vector<Entry> out;
      const pqxx::result above = w.exec_prepared("above", board, me->score, account, k);
      // The rows come nearest first, so they are appended in reverse to make the list run from
      // best to worst.
      for (auto it = above.rbegin(); it != above.rend(); ++it) out.push_back(entry_of(*it));
      out.push_back(*me);
      for (const pqxx::row& r : w.exec_prepared("below", board, me->score, account, k)) out.push_back(entry_of(r));
      // Entries tied with the player reuse the known rank; each other one costs the two queries of
      // rank_in().
      for (Entry& e : out) e.rank = e.score == me->score ? me->rank : rank_in(w, board, e.score);
      return out;
    });
  }

  int64_t post_count() override {
    return run([](pqxx::connection& c) {
      pqxx::read_transaction w(c);
      return w.exec_prepared("post_count")[0][0].as<int64_t>();
    });
  }

  void ping() override {
    run([](pqxx::connection& c) {
      pqxx::read_transaction w(c);
      w.exec_prepared("ping");
      return 0;
    });
  }
};

}  // namespace

std::unique_ptr<Store> open_pg_store(const std::string& conninfo, int connections) {
  return std::make_unique<PgStore>(conninfo, connections);
}

}  // namespace board
