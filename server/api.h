#pragma once
// The board's HTTP interface: routes, authentication, limits, errors, logs and metrics.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "store.h"
#include "verify.h"

namespace board {

struct Options {
  double ticket_seconds = 3600;  // a ticket's life
  double rate_per_address = 50;  // requests a second, sustained
  double burst_per_address = 200;
  double rate_per_token = 20;
  double burst_per_token = 60;
  size_t max_body = 64 * 1024;  // bytes
  std::string trusted_proxy;    // the TLS proxy's address: its X-Real-IP names the client
  // Web pages that may call the board from a browser (scheme://host[:port], exactly as the browser
  // sends Origin); none by default. The page sends its token in a header, never a cookie, so the
  // answers allow no credentials.
  std::vector<std::string> allowed_origins;
  std::function<double()> now;  // wall clock, seconds since the epoch
};

// Token buckets by key, refilled continuously.
class RateLimiter {
 public:
  RateLimiter(double rate, double burst) : rate_(rate), burst_(burst) {}
  bool allow(const std::string& key, double now);

 private:
  struct Bucket {
    double tokens;
    double at;
  };
  double rate_, burst_;
  std::mutex mu_;
  std::unordered_map<std::string, Bucket> buckets_;
  double swept_ = 0;
};

class Metrics {
 public:
  void request(int status, double seconds);
  void post(const std::string& board, const std::string& outcome);
  void replay(double seconds);
  std::string text();

 private:
  static constexpr double kBounds[] = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5};
  std::mutex mu_;
  std::map<int, long long> by_status_;
  long long hist_[std::size(kBounds) + 1] = {};
  double seconds_sum_ = 0;
  long long count_ = 0;
  std::map<std::pair<std::string, std::string>, long long> posts_;
  double replay_sum_ = 0;
  long long replay_count_ = 0;
};

class Service {
 public:
  Service(Store& store, Verifier& verifier, Options options);
  void install(httplib::Server& server);
  Metrics& metrics() { return metrics_; }

 private:
  void sign_up(const httplib::Request& req, httplib::Response& res);
  void ticket(const httplib::Request& req, httplib::Response& res);
  void post(const httplib::Request& req, httplib::Response& res);
  void top(const httplib::Request& req, httplib::Response& res);
  void me(const httplib::Request& req, httplib::Response& res);
  void health(const httplib::Request& req, httplib::Response& res);
  std::optional<Account> authenticate(const httplib::Request& req, httplib::Response& res);
  std::string client_address(const httplib::Request& req) const;
  // The CORS headers for a page of an allowed origin; false when the request comes from another.
  bool cross_origin(const httplib::Request& req, httplib::Response& res) const;

  Store& store_;
  Verifier& verifier_;
  Options options_;
  RateLimiter by_address_;
  RateLimiter by_token_;
  Metrics metrics_;
};

// Writes {"error": code, "message": text} with the status.
void fail(httplib::Response& res, int status, const std::string& code, const std::string& message);

}  // namespace board
