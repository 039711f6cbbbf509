#include <algorithm>
#include <cmath>

#include "store.h"

namespace board {

std::unique_ptr<Store> open_sqlite_store(const std::string& path, int readers);
std::unique_ptr<Store> open_pg_store(const std::string& conninfo, int connections);

std::unique_ptr<Store> open_store(const std::string& url, int connections) {
  // SQLite: one writer and a few readers (one file, one machine: more readers than cores gain nothing).
  if (url.rfind("sqlite:", 0) == 0) return open_sqlite_store(url.substr(7), std::clamp(connections / 2, 2, 4));
  if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) return open_pg_store(url, connections);
  if (url.rfind("postgresql:", 0) == 0) return open_pg_store(url.substr(11), connections);  // key=value form
  throw std::invalid_argument("--db takes sqlite:PATH, postgresql://... or postgresql:KEY=VALUE ...");
}

namespace {
constexpr int kSteps = 64;       // buckets per doubling, and whole-number buckets below 64
constexpr double kTop = 4.0e18;  // scores above share the last bucket
}  // namespace

int64_t score_bucket(double score) {
  if (!(score > 0)) return 0;
  const uint64_t v = static_cast<uint64_t>(std::floor(std::fmin(score, kTop)));
  if (v < kSteps) return static_cast<int64_t>(v);
  int e = 63;
  while (!(v >> e)) --e;  // e >= 6: the leading bit
  const uint64_t m = (v >> (e - 6)) & (kSteps - 1);
  return kSteps + static_cast<int64_t>(e - 6) * kSteps + static_cast<int64_t>(m);
}

double bucket_floor(int64_t bucket) {
  if (bucket < kSteps) return static_cast<double>(bucket);
  const int64_t e = (bucket - kSteps) / kSteps + 6;
  const int64_t m = (bucket - kSteps) % kSteps;
  if (e >= 62) return INFINITY;
  return std::ldexp(static_cast<double>(kSteps + m), static_cast<int>(e - 6));
}

}  // namespace board
