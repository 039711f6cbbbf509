/*
 * Turns HTTP requests into calls on the store and the verifier and answers in JSON.
 * Service::install wires it up: a pre-routing step stamps the start time, settles cross-origin
 * questions and charges the address's bucket; the route's handler then authenticates where an
 * account is needed, checks its input and answers through send or fail; last, the logger counts
 * the request in Metrics. When authenticate or body_object returns nullopt, the error answer is
 * already written and the caller just returns. Handlers run on several threads at once, so
 * RateLimiter and Metrics each guard their state with a mutex.
 */
#include "api.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "accounts.h"
#include "board_rules.h"

namespace board {

using nlohmann::json;

namespace {

// Set in the pre-routing step and read in the logger, which httplib runs on the same worker
// thread; a plain global would mix the times of concurrent requests.
thread_local std::chrono::steady_clock::time_point request_start;

constexpr int kTopMax = 100;
constexpr int kAroundMax = 25;

void send(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// The body as a JSON object, or an answer of 400 already written.
std::optional<json> body_object(const httplib::Request& req, httplib::Response& res) {
  if (!valid_utf8(req.body)) {
    fail(res, 400, "bad_body", "the body is not UTF-8");
    return std::nullopt;
  }
  // The false turns off exceptions: broken JSON comes back as a discarded value and gets a 400. A
  // throw would end in guarded as a 503.
  json j = json::parse(req.body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    fail(res, 400, "bad_body", "the body is not a JSON object");
    return std::nullopt;
  }
  return j;
}

bool valid_post_id(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

json entry_json(const Entry& e) {
  // nlohmann builds an object here because each element is a pair starting with a string. me reads
  // "rank" and "score" back out of it.
  return {
      {"rank", e.rank}, {"player", e.account}, {"nickname", e.nickname}, {"score", e.score}, {"verified", e.verified}};
}

// A whole number parameter of the query, clamped; the default when absent or not a number.
int int_param(const httplib::Request& req, const char* name, int fallback, int lo, int hi) {
  if (!req.has_param(name)) return fallback;
  const std::string v = req.get_param_value(name);
  // Six digits at most keep stoi within int. With a range of 1 to 100, "0" gives 1 and "999999"
  // gives 100, but "1000000" and "-5" give the fallback, not the nearest limit.
  if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos) return fallback;
  return std::clamp(std::stoi(v), lo, hi);
}

// Runs a handler; a database that does not answer gives 503, anything unforeseen 503 too, never
// a crash or a 500.
template <class F>
httplib::Server::Handler guarded(F&& f) {
  return [f = std::forward<F>(f)](const httplib::Request& req, httplib::Response& res) {
    try {
      f(req, res);
    } catch (const StoreUnavailable& e) {
      // The replace handler swaps bytes that are not UTF-8 for U+FFFD; the default would throw
      // from inside this catch block and the error would escape guarded.
      std::fprintf(stderr, "{\"level\":\"error\",\"event\":\"store\",\"message\":%s}\n",
                   json(e.what()).dump(-1, ' ', false, json::error_handler_t::replace).c_str());
      res.set_header("Retry-After", "5");
      fail(res, 503, "unavailable", "the database is not answering; try again later");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "{\"level\":\"error\",\"event\":\"handler\",\"message\":%s}\n",
                   json(e.what()).dump(-1, ' ', false, json::error_handler_t::replace).c_str());
      fail(res, 503, "unavailable", "the server could not answer; try again later");
    }
  };
}

}  // namespace

void fail(httplib::Response& res, int status, const std::string& code, const std::string& message) {
  send(res, status, {{"error", code}, {"message", message}});
}

bool RateLimiter::allow(const std::string& key, double now) {
  std::lock_guard lock(mu_);
  // The sweep runs at most once in 60 seconds, so few calls pay for walking the map. Dropping a
  // bucket loses nothing, as a forgotten key starts full: with a rate of 50 and a burst of 200
  // that takes 200 / 50 = 4 idle seconds.
  if (now - swept_ > 60) {
    // Keys idle long enough to be full again are forgotten.
    for (auto it = buckets_.begin(); it != buckets_.end();)
      it = (now - it->second.at) * rate_ >= burst_ ? buckets_.erase(it) : std::next(it);
    swept_ = now;
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  // The refill is worked out when the key is next seen, so no timer is needed; min stops a long
  // idle spell from piling up more than burst_.
  b.tokens = std::min(burst_, b.tokens + (now - b.at) * rate_);
  b.at = now;
  // A refused request costs no token, and the fraction gained so far is kept: at 50 a second, 0.4
  // tokens become 0.9 after 10 ms (refused) and 1.4 after 20 ms (allowed, leaving 0.4).
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

void Metrics::request(int status, double seconds) {
  std::lock_guard lock(mu_);
  ++by_status_[status];
  // i ends at the first bound not below the time: 0.003 s passes 0.001 and 0.0025 and stops at
  // 0.005, index 2. A time over 2.5 s passes all eleven bounds and lands in the extra last slot.
  size_t i = 0;
  while (i < std::size(kBounds) && seconds > kBounds[i]) ++i;
  ++hist_[i];
  seconds_sum_ += seconds;
  ++count_;
}

void Metrics::post(const std::string& board, const std::string& outcome) {
  std::lock_guard lock(mu_);
  ++posts_[{board, outcome}];
}

void Metrics::replay(double seconds) {
  std::lock_guard lock(mu_);
  replay_sum_ += seconds;
  ++replay_count_;
}

std::string Metrics::text() {
  std::lock_guard lock(mu_);
  std::string out;
  char line[256];
  out +=
      "# HELP bungeo_board_requests_total Requests answered, by status.\n# TYPE bungeo_board_requests_total counter\n";
  for (auto [status, n] : by_status_) {
    std::snprintf(line, sizeof line, "bungeo_board_requests_total{status=\"%d\"} %lld\n", status, n);
    out += line;
  }
  out +=
      "# HELP bungeo_board_request_seconds Time to answer a request.\n# TYPE bungeo_board_request_seconds histogram\n";
  // hist_ counts a request in one slot, while Prometheus wants each bucket to include the smaller
  // ones: slots 3, 2, 0 come out as 3, 5, 5.
  long long cumulative = 0;
  for (size_t i = 0; i <= std::size(kBounds); ++i) {
    cumulative += hist_[i];
    if (i < std::size(kBounds))
      std::snprintf(line, sizeof line, "bungeo_board_request_seconds_bucket{le=\"%g\"} %lld\n", kBounds[i], cumulative);
    else
      std::snprintf(line, sizeof line, "bungeo_board_request_seconds_bucket{le=\"+Inf\"} %lld\n", cumulative);
    out += line;
  }
  std::snprintf(line, sizeof line, "bungeo_board_request_seconds_sum %.6f\nbungeo_board_request_seconds_count %lld\n",
                seconds_sum_, count_);
  out += line;
  out +=
      "# HELP bungeo_board_posts_total Score posts, by board and outcome.\n# TYPE bungeo_board_posts_total counter\n";
  for (const auto& [k, n] : posts_) {
    std::snprintf(line, sizeof line, "bungeo_board_posts_total{board=\"%s\",outcome=\"%s\"} %lld\n", k.first.c_str(),
                  k.second.c_str(), n);
    out += line;
  }
  out +=
      "# HELP bungeo_board_replay_seconds Time to replay a submission.\n# TYPE bungeo_board_replay_seconds summary\n";
  std::snprintf(line, sizeof line, "bungeo_board_replay_seconds_sum %.6f\nbungeo_board_replay_seconds_count %lld\n",
                replay_sum_, replay_count_);
  out += line;
  return out;
}

// The limiters are built from options_, not from the parameter, which has been moved from by then.
// Members are initialised in order of declaration, so options_ must stay declared before
// by_address_ and by_token_.
Service::Service(Store& store, Verifier& verifier, Options options)
    : store_(store),
      verifier_(verifier),
      options_(std::move(options)),
      by_address_(options_.rate_per_address, options_.burst_per_address),
      by_token_(options_.rate_per_token, options_.burst_per_token) {
  if (!options_.now) {
    options_.now = [] {
      return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
  }
}

std::string Service::client_address(const httplib::Request& req) const {
  // The header counts only when the connection itself comes from the configured proxy; otherwise a
  // caller could pick the key it is limited under. With no proxy set, the peer's address is used.
  if (!options_.trusted_proxy.empty() && req.remote_addr == options_.trusted_proxy && req.has_header("X-Real-IP"))
    return req.get_header_value("X-Real-IP");
  return req.remote_addr;
}

// The result only decides preflights: install serves other requests either way, and without the
// Allow-Origin header the browser keeps the answer from the page.
bool Service::cross_origin(const httplib::Request& req, httplib::Response& res) const {
  if (!req.has_header("Origin")) return true;  // not a browser's cross-origin call
  const std::string origin = req.get_header_value("Origin");
  // Set before the list is searched, so a refusal carries it as well and a shared cache does not
  // hand one origin's answer to another.
  res.set_header("Vary", "Origin");
  if (std::find(options_.allowed_origins.begin(), options_.allowed_origins.end(), origin) ==
      options_.allowed_origins.end())
    return false;
  res.set_header("Access-Control-Allow-Origin", origin);
  return true;
}

void Service::install(httplib::Server& server) {
  server.set_payload_max_length(options_.max_body);
  server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    request_start = std::chrono::steady_clock::now();
    // Health probes and metric scrapes skip the origin check and the limiter, so frequent polling
    // takes no tokens from its address.
    if (req.path == "/healthz" || req.path == "/metrics") return httplib::Server::HandlerResponse::Unhandled;
    const bool allowed = cross_origin(req, res);
    // Answered before the limiter, so a preflight takes no token from the address.
    if (req.method == "OPTIONS") {
      // A browser's question before a call from a page: only the page's own requests are allowed.
      if (!allowed || req.path.rfind("/v1/", 0) != 0) {
        fail(res, 403, "origin_refused", "this page may not call the board");
        return httplib::Server::HandlerResponse::Handled;
      }
      res.status = 204;
      res.set_header("Access-Control-Allow-Methods", "GET, POST");
      res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
      res.set_header("Access-Control-Max-Age", "600");
      return httplib::Server::HandlerResponse::Handled;
    }
    const double now = options_.now();
    if (!by_address_.allow(client_address(req), now)) {
      res.set_header("Retry-After", "1");
      fail(res, 429, "rate_limited", "too many requests from this address");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, const std::exception_ptr&) {
    fail(res, 503, "unavailable", "the server could not answer; try again later");
  });
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // httplib calls this for error statuses, including those the handlers set themselves; a body
    // means fail already wrote the details, and they must stay.
    if (!res.body.empty()) return;
    switch (res.status) {
      case 404:
        fail(res, 404, "not_found", "no such route");
        break;
      case 413:
        fail(res, 413, "too_large", "the request is larger than the server takes");
        break;
      case 400:
        fail(res, 400, "bad_request", "the request is malformed");
        break;
      default:
        fail(res, res.status, "error", "the request failed");
        break;
    }
  });
  server.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - request_start).count();
    metrics_.request(res.status, seconds);
    // "ms" keeps two decimals: 0.0123456 s becomes 1234.56, rounds to 1235 and prints as 12.35.
    const json line = {{"t", options_.now()},
                       {"method", req.method},
                       {"path", req.path},
                       {"status", res.status},
                       {"ms", std::round(seconds * 1e5) / 100},
                       {"addr", client_address(req)}};
    std::fprintf(stderr, "%s\n", line.dump(-1, ' ', false, json::error_handler_t::replace).c_str());
  });

  server.Post("/v1/accounts", guarded([this](const auto& req, auto& res) { sign_up(req, res); }));
  server.Post("/v1/tickets", guarded([this](const auto& req, auto& res) { ticket(req, res); }));
  server.Post("/v1/scores", guarded([this](const auto& req, auto& res) { post(req, res); }));
  server.Get(R"(/v1/boards/([a-z]+))", guarded([this](const auto& req, auto& res) { top(req, res); }));
  server.Get(R"(/v1/boards/([a-z]+)/me)", guarded([this](const auto& req, auto& res) { me(req, res); }));
  server.Get("/healthz", guarded([this](const auto& req, auto& res) { health(req, res); }));
  server.Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(metrics_.text(), "text/plain; version=0.0.4");
  });
}

std::optional<Account> Service::authenticate(const httplib::Request& req, httplib::Response& res) {
  const std::string h = req.get_header_value("Authorization");
  static constexpr std::string_view kBearer = "Bearer ";
  const std::string token = h.rfind(kBearer, 0) == 0 ? h.substr(kBearer.size()) : std::string();
  // sign_up hands out 32 random bytes as 64 lowercase hex digits, so other shapes are refused
  // without hashing or a store lookup.
  if (token.size() != 64 || token.find_first_not_of("0123456789abcdef") != std::string::npos) {
    fail(res, 401, "unauthorized", "a valid token is needed (Authorization: Bearer TOKEN)");
    return std::nullopt;
  }
  const std::string hash = token_hash(token);
  // Limited before the lookup, so repeated use of one token, known or not, is held back before it
  // reaches the database. The key is the hash, so the limiter keeps no plain tokens.
  if (!by_token_.allow(hash, options_.now())) {
    res.set_header("Retry-After", "1");
    fail(res, 429, "rate_limited", "too many requests for this account");
    return std::nullopt;
  }
  std::optional<Account> a = store_.account_by_token(hash);
  if (!a) fail(res, 401, "unauthorized", "unknown token");
  return a;
}

void Service::sign_up(const httplib::Request& req, httplib::Response& res) {
  std::optional<json> body = body_object(req, res);
  if (!body) return;
  // On a non-const object, [] adds a missing key as null, so an absent nickname fails is_string
  // and gets the 400 without a separate test.
  const json& nick = (*body)["nickname"];
  if (!nick.is_string()) return fail(res, 400, "bad_nickname", "nickname: a string is needed");
  std::string why;
  std::optional<std::string> nickname = normalise_nickname(nick.get<std::string>(), &why);
  if (!nickname) return fail(res, 400, "bad_nickname", why);
  double play_time = 0;
  if (body->contains("play_time")) {
    const json& t = (*body)["play_time"];
    if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0 || t.get<double>() > kMaxPlayTime)
      return fail(res, 400, "bad_play_time", "play_time: minutes, a number from 0");
    play_time = t.get<double>();
  }
  const std::string token = random_hex(32);  // 256 bits
  // Only the hash goes to the store, so the answer below is the one time the token is shown; a
  // client that loses it cannot ask for it again.
  const int64_t id = store_.create_account(*nickname, token_hash(token), options_.now(), play_time);
  send(res, 201, {{"token", token}, {"player", id}, {"nickname", *nickname}});
}

void Service::ticket(const httplib::Request& req, httplib::Response& res) {
  std::optional<Account> a = authenticate(req, res);
  if (!a) return;
  std::optional<json> body = body_object(req, res);
  if (!body) return;
  const json& game = (*body)["game"];
  if (!game.is_string() || (game != "contest" && game != "fishing"))
    return fail(res, 400, "bad_game", "game: \"contest\" or \"fishing\"");
  Ticket t;
  t.id = random_hex(16);
  t.account = a->id;
  t.game = game.get<std::string>();
  // verifier_.contest takes no seed, so a contest ticket stores 0 and the answer leaves the seed
  // out.
  t.seed = t.game == "fishing" ? random_u63() : 0;
  t.expires_at = options_.now() + options_.ticket_seconds;
  store_.create_ticket(t);
  json out = {{"ticket", t.id}, {"game", t.game}, {"expires_in", options_.ticket_seconds}};
  // Sent as a string because many JSON readers use doubles, exact only up to 2^53:
  // 9007199254740993 would be read as 9007199254740992, and the client would play on another seed
  // than the replay.
  if (t.game == "fishing") out["seed"] = std::to_string(t.seed);
  send(res, 201, out);
}

void Service::post(const httplib::Request& req, httplib::Response& res) {
  std::optional<Account> a = authenticate(req, res);
  if (!a) return;
  std::optional<json> body = body_object(req, res);
  if (!body) return;
  // This reference and those taken below stay valid while later [] calls insert missing keys,
  // since nlohmann's json keeps objects in a std::map.
  const json& id = (*body)["id"];
  if (!id.is_string() || !valid_post_id(id.get<std::string>()))
    return fail(res, 400, "bad_id", "id: 1 to 64 letters, digits, - or _");
  const json& board_name = (*body)["board"];
  const BoardKind* kind = board_name.is_string() ? find_board(board_name.get<std::string>()) : nullptr;
  if (!kind) return fail(res, 400, "bad_board", "board: money, touches, time, fishing or contest");
  const json& score = (*body)["score"];
  if (!score.is_number() || !std::isfinite(score.get<double>()) || score.get<double>() < 0)
    return fail(res, 400, "bad_score", "score: a number from 0");

  Post p;
  p.account = a->id;
  p.post_id = id.get<std::string>();
  p.board = kind->name;
  p.score = score.get<double>();
  p.now = options_.now();
  if (kind->replayed) {
    const json& ticket_id = (*body)["ticket"];
    if (!ticket_id.is_string() || ticket_id.get<std::string>().size() != 32)
      return fail(res, 400, "ticket_required", "a score of this board needs a ticket and the inputs that made it");
    // Only ownership and game are checked here; whether the ticket is used up or expired is
    // settled by store_.post, after the replay.
    std::optional<Ticket> t = store_.ticket(ticket_id.get<std::string>());
    if (!t || t->account != a->id || t->game != kind->name)
      return fail(res, 400, "bad_ticket", "the ticket is not one of this player's for this game");
    const json& inputs = (*body)["inputs"];
    if (!inputs.is_object()) return fail(res, 400, "bad_inputs", "inputs: an object");
    const auto started = std::chrono::steady_clock::now();
    const Verdict v =
        kind->name == std::string("contest") ? verifier_.contest(inputs) : verifier_.fishing(t->seed, inputs);
    metrics_.replay(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    if (!v.ok) {
      metrics_.post(p.board, "refused");
      return fail(res, 400, "bad_inputs", v.error);
    }
    // The claim must equal the replayed score exactly, with no tolerance: 12 and 12.0 become the
    // same double and pass, but 12.5 against 12 is refused.
    if (v.score != p.score) {
      metrics_.post(p.board, "refused");
      return fail(res, 400, "score_mismatch", "the inputs give " + json(v.score).dump() + ", not the score claimed");
    }
    p.ticket = t->id;
    p.verified = true;
  } else {
    std::string why;
    if (!within_bounds(*kind, p.score, *a, p.now, &why)) {
      metrics_.post(p.board, "refused");
      return fail(res, 400, "out_of_bounds", why);
    }
  }
  const PostResult r = store_.post(p);
  switch (r.outcome) {
    case PostOutcome::kTicketRefused:
      metrics_.post(p.board, "refused");
      return fail(res, 400, "bad_ticket", "the ticket was used already or has expired");
    case PostOutcome::kDuplicate:
      metrics_.post(p.board, "duplicate");
      // A repeat gets 200 where a new record gets 201, with "recorded" true in both, so a client
      // that lost the first answer can send again. The score is the store's, not p.score.
      return send(res, 200, {{"recorded", true}, {"duplicate", true}, {"score", r.score}, {"verified", r.verified}});
    case PostOutcome::kRecorded:
      metrics_.post(p.board, "recorded");
      return send(res, 201, {{"recorded", true}, {"duplicate", false}, {"score", r.score}, {"verified", r.verified}});
  }
}

void Service::top(const httplib::Request& req, httplib::Response& res) {
  const BoardKind* kind = find_board(req.matches[1].str());
  if (!kind) return fail(res, 404, "no_board", "boards: money, touches, time, fishing, contest");
  const int n = int_param(req, "n", 10, 1, kTopMax);
  json entries = json::array();
  for (const Entry& e : store_.top(kind->name, n)) entries.push_back(entry_json(e));
  send(res, 200, {{"board", kind->name}, {"entries", entries}});
}

void Service::me(const httplib::Request& req, httplib::Response& res) {
  std::optional<Account> a = authenticate(req, res);
  if (!a) return;
  const BoardKind* kind = find_board(req.matches[1].str());
  if (!kind) return fail(res, 404, "no_board", "boards: money, touches, time, fishing, contest");
  const int k = int_param(req, "k", 5, 0, kAroundMax);
  std::vector<Entry> around = store_.around(kind->name, a->id, k);
  // With no entries to show, the answer is still a 200: rank is null and the score key is left
  // out.
  if (around.empty()) return send(res, 200, {{"board", kind->name}, {"rank", nullptr}, {"around", json::array()}});
  json list = json::array();
  json mine;
  for (const Entry& e : around) {
    list.push_back(entry_json(e));
    if (e.account == a->id) mine = entry_json(e);
  }
  send(res, 200, {{"board", kind->name}, {"rank", mine["rank"]}, {"score", mine["score"]}, {"around", list}});
}

void Service::health(const httplib::Request&, httplib::Response& res) {
  // No result is looked at: a failing store shows up only as an exception, which guarded turns
  // into a 503.
  store_.ping();
  send(res, 200, {{"status", "ok"}});
}

}  // namespace board
