// bungeo-board: the game's online leaderboards. Scores of the mini-games are replayed before they
// count; the other boards are held to the bounds of the game's rules.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "api.h"
#include "minigames/fish_chain.h"
#include "replay.h"
#include "store.h"

namespace {

// Little is allowed inside a signal handler, so it only sets this flag; the watcher thread in run
// sees it and calls stop() from ordinary code.
std::atomic<bool> stopping{false};
void on_signal(int) { stopping = true; }

constexpr const char* kUsage =
    "usage: bungeo-board [--db sqlite:PATH | --db postgresql://...] [--listen HOST] [--port N]\n"
    "                    [--threads N] [--replays N] [--ticket-seconds S] [--rate-address R] [--burst-address B]\n"
    "                    [--rate-token R] [--burst-token B] [--max-body BYTES] [--trusted-proxy ADDR]\n"
    "                    [--allow-origin ORIGIN]...  (a web page that may call the board, e.g. https://game.example)\n"
    "                    [--replay-processes]  (each contest replayed in a child process, not a thread)\n";

// The replay worker: one contest's press frames on stdin as a JSON list, its score on stdout.
int replay_worker() {
  // The whole list must be on one line. Input that is not an array exits with 2; an element that
  // is not a number throws, and main turns that into exit code 1.
  std::string line;
  std::getline(std::cin, line);
  const nlohmann::json presses = nlohmann::json::parse(line, nullptr, false);
  if (!presses.is_array()) return 2;
  std::vector<long long> frames;
  for (const auto& f : presses) frames.push_back(f.get<long long>());
  std::cout << nlohmann::json{{"score", board::replay_contest(frames)}}.dump() << "\n";
  return 0;
}

// The catches of the first n casts with a fishing ticket's seed, as a JSON list.
int fish_tool(const char* seed, const char* n) {
  // One generator serves all n casts, so the third catch depends on the two before it, while i
  // starts at 0 for each. Zero or a negative n prints [].
  bungeo::Random r;
  r.randomize(std::stoull(seed));
  nlohmann::json out = nlohmann::json::array();
  for (int k = std::stoi(n); k > 0; --k) {
    double i = 0;
    out.push_back(static_cast<long long>(bungeo::fish_chain(r, i, [] {})));
  }
  std::cout << out.dump() << "\n";
  return 0;
}

}  // namespace

int run(int argc, char** argv) {
  std::string db = "sqlite:bungeo-board.db", host = "127.0.0.1";
  int port = 8088;
  // hardware_concurrency may return 0 when the count is unknown; max turns that into 4 threads
  // here and 1 replay below. Two cores give 4 and 2.
  int threads = static_cast<int>(std::max(4u, std::thread::hardware_concurrency()));
  int replays = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  board::Options options;
  bool replay_processes = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // This mode and --fish return from inside the loop, before a store is opened or a port bound.
    if (a == "--replay-contest") return replay_worker();
    if (a == "--fish" && i + 2 < argc) return fish_tool(argv[i + 1], argv[i + 2]);
    if (a == "--replay-processes") {
      replay_processes = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Flags without a value are dealt with above, so whatever gets here takes the next argument.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "bungeo-board: %s needs a value\n%s", a.c_str(), kUsage);
      return 2;
    }
    const std::string v = argv[++i];
    try {
      if (a == "--db")
        db = v;
      else if (a == "--listen")
        host = v;
      else if (a == "--port")
        port = std::stoi(v);
      else if (a == "--threads")
        threads = std::stoi(v);
      else if (a == "--replays")
        replays = std::stoi(v);
      else if (a == "--ticket-seconds")
        options.ticket_seconds = std::stod(v);
      else if (a == "--rate-address")
        options.rate_per_address = std::stod(v);
      else if (a == "--burst-address")
        options.burst_per_address = std::stod(v);
      else if (a == "--rate-token")
        options.rate_per_token = std::stod(v);
      else if (a == "--burst-token")
        options.burst_per_token = std::stod(v);
      else if (a == "--max-body")
        options.max_body = std::stoul(v);
      else if (a == "--trusted-proxy")
        options.trusted_proxy = v;
      else if (a == "--allow-origin")
        options.allowed_origins.push_back(v);
      else {
        std::fprintf(stderr, "bungeo-board: unknown option %s\n%s", a.c_str(), kUsage);
        return 2;
      }
    } catch (const std::exception&) {
      std::fprintf(stderr, "bungeo-board: %s: not a number: %s\n", a.c_str(), v.c_str());
      return 2;
    }
  }

  // The store, verifier, service and server are declared in this order so that they are destroyed
  // in reverse: the service holds references to the first two, and the server's handlers hold a
  // pointer to the service.
  std::unique_ptr<board::Store> store;
  try {
    store = board::open_store(db, threads);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "{\"level\":\"fatal\",\"event\":\"open\",\"message\":%s}\n",
                 nlohmann::json(e.what()).dump().c_str());
    return 1;
  }
  board::ProcessVerifier verifier("/proc/self/exe", replays, replay_processes);
  board::Service service(*store, verifier, options);
  httplib::Server server;
  // httplib takes ownership of the pool and deletes it.
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  server.set_tcp_nodelay(true);  // answers go out whole at once, not after a delayed acknowledgement
  // A silent client holds one of the pool's threads while it is waited for; the timeouts give the
  // thread back after ten seconds without progress.
  server.set_read_timeout(10);
  server.set_write_timeout(10);
  service.install(server);

  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  // Writing to a connection the client has closed would otherwise raise SIGPIPE and end the
  // process; ignored, the write just fails.
  signal(SIGPIPE, SIG_IGN);

  // Binding is separate from listening so that a taken port is reported before the "listening"
  // line and before the watcher exists: returning with an unjoined thread would terminate the
  // program.
  if (!server.bind_to_port(host, port)) {
    std::fprintf(stderr, "{\"level\":\"fatal\",\"event\":\"listen\",\"message\":\"cannot listen on %s:%d\"}\n",
                 host.c_str(), port);
    return 1;
  }
  std::thread watcher([&] {
    while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
  });
  std::fprintf(stderr, "{\"level\":\"info\",\"event\":\"listening\",\"host\":\"%s\",\"port\":%d,\"db\":\"%s\"}\n",
               host.c_str(), port, db.rfind("sqlite:", 0) == 0 ? "sqlite" : "postgresql");
  server.listen_after_bind();
  // listen returns once the workers have answered the requests in hand.
  stopping = true;
  // stopping is set above even without a signal: if listening ends by itself, the watcher would
  // otherwise keep looping and join would not return.
  watcher.join();
  std::fprintf(stderr, "{\"level\":\"info\",\"event\":\"stopped\"}\n");
  return 0;
}

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "{\"level\":\"fatal\",\"message\":%s}\n", nlohmann::json(e.what()).dump().c_str());
    return 1;
  }
}
