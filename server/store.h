#pragma once
// The board's storage: accounts, tickets, posts and each player's best score per board. One small
// interface; SQLite and PostgreSQL implement it and pass the same tests.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace board {

// The database cannot answer now (down, locked out, connection lost): the caller answers 503.
struct StoreUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Account {
  int64_t id = 0;
  std::string nickname;
  double created_at = 0;           // wall clock, seconds since the epoch
  double play_time_at_signin = 0;  // the game's play time (minutes) when the account was made
};

struct Ticket {
  std::string id;  // random, hex
  int64_t account = 0;
  std::string game;  // "contest" or "fishing"
  uint64_t seed = 0;
  double expires_at = 0;
  bool used = false;
};

struct Post {
  int64_t account = 0;
  std::string post_id;  // the game's id for this post: a repeat is answered as the first one was
  std::string board;
  double score = 0;
  bool verified = false;
  std::string ticket;  // empty when the post needs none
  double now = 0;
};

enum class PostOutcome { kRecorded, kDuplicate, kTicketRefused };

struct PostResult {
  PostOutcome outcome = PostOutcome::kRecorded;
  double score = 0;  // the score recorded (for a duplicate: the one recorded the first time)
  bool verified = false;
};

struct Entry {
  int64_t rank = 0;  // 1 for the best; equal scores share a rank
  int64_t account = 0;
  std::string nickname;
  double score = 0;
  bool verified = false;
};

class Store {
 public:
  virtual ~Store() = default;
  virtual int64_t create_account(const std::string& nickname, const std::string& token_hash, double now,
                                 double play_time) = 0;
  virtual std::optional<Account> account_by_token(const std::string& token_hash) = 0;
  virtual void create_ticket(const Ticket& t) = 0;
  virtual std::optional<Ticket> ticket(const std::string& id) = 0;
  // In one transaction: a post id seen before answers as it did then; otherwise the ticket (when
  // named) must belong to the account, be unused and unexpired, and is spent; the post is kept and
  // the score becomes the player's entry when it beats the one there.
  virtual PostResult post(const Post& p) = 0;
  virtual std::vector<Entry> top(const std::string& board, int n) = 0;
  virtual std::optional<Entry> entry(const std::string& board, int64_t account) = 0;
  // Up to k entries either side of the player's, best first, the player's own included.
  virtual std::vector<Entry> around(const std::string& board, int64_t account, int k) = 0;
  virtual int64_t post_count() = 0;
  virtual void ping() = 0;  // throws StoreUnavailable when the database does not answer
};

// "sqlite:PATH" or "postgresql://..." / "postgres://..." (a libpq connection string).
std::unique_ptr<Store> open_store(const std::string& url, int connections);

// Ranks are counted per bucket of scores so that a rank read touches a few thousand rows at most:
// below 64 one bucket per whole number, above 64 buckets to a doubling.
int64_t score_bucket(double score);
double bucket_floor(int64_t bucket);  // the smallest score of the bucket

}  // namespace board
