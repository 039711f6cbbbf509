/*
 * Checks submitted inputs first, then plays them again to get the score. A contest takes a slot
 * under mu_, replays its presses in a child process or in this one depending on processes_, and
 * frees the slot whether or not the replay throws. Fishing takes no slot: it seeds one generator
 * and compares each cast with the catch claimed. Refused inputs come back as a Verdict with ok
 * false, while a failing worker raises an exception.
 */
#include "verify.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>

#include "minigames/fish_chain.h"
#include "replay.h"

extern char** environ;

namespace board {

using nlohmann::json;

namespace {

// Whole frame numbers of a JSON array, or an error.
std::string read_frames(const json& list, std::vector<long long>* out) {
  if (!list.is_array()) return "a list of frames is needed";
  if (list.size() > kContestFrames) return "more presses than frames";
  for (const json& f : list) {
    if (!f.is_number_integer()) return "frames are whole numbers";
    out->push_back(f.get<long long>());
  }
  return "";
}

}  // namespace

// Ascending order follows from the gap check, and the window check relies on it: comparing press k
// with the one 20 before it covers 21 presses. With presses every 2 frames from frame 0, index 20
// falls at 40, and 40 - 0 < 60 is refused; with presses every 3 frames it falls at 60 and passes.
std::string check_press_frames(const std::vector<long long>& frames, long long last) {
  for (size_t k = 0; k < frames.size(); ++k) {
    if (frames[k] < 0 || frames[k] > last) return "a press outside the game's frames";
    if (k > 0 && frames[k] < frames[k - 1] + 2) return "presses closer than a release allows";
    // No more than kMaxPressesPerSecond presses in any 60 frames.
    if (k >= kMaxPressesPerSecond && frames[k] - frames[k - kMaxPressesPerSecond] < 60)
      return "more presses a second than a hand can make";
  }
  return "";
}

std::string contest_input_error(const json& inputs, std::vector<long long>* presses) {
  if (!inputs.is_object()) return "inputs: an object";
  // A missing key yields null, which read_frames refuses as not being a list.
  std::string why = read_frames(inputs.value("presses", json()), presses);
  if (why.empty()) why = check_press_frames(*presses, kContestFrames - 1);
  return why.empty() ? "" : "presses: " + why;
}

Verdict ProcessVerifier::contest(const json& inputs) {
  std::vector<long long> presses;
  std::string why = contest_input_error(inputs, &presses);
  if (!why.empty()) return {false, 0, why};
  std::string out;
  {
    std::unique_lock lock(mu_);
    // Waits until fewer than limit_ replays run; every path below must give the slot back, or
    // later callers could wait here forever.
    free_.wait(lock, [&] { return running_ < limit_; });
    ++running_;
  }
  double score = 0;
  try {
    if (processes_)
      why = run_worker(json(presses).dump(), &out);
    else
      score = replay_contest(presses);
  } catch (...) {
    std::lock_guard lock(mu_);
    --running_;
    free_.notify_one();
    throw;
  }
  {
    std::lock_guard lock(mu_);
    --running_;
  }
  free_.notify_one();
  if (!processes_) return {true, score, ""};
  // Thrown and not returned as a refusal, since a failed worker says nothing about the player's
  // inputs.
  if (!why.empty()) throw std::runtime_error("replay: " + why);
  const json r = json::parse(out, nullptr, false);
  if (r.is_discarded() || !r.contains("score")) throw std::runtime_error("replay: no score from the worker");
  return {true, r["score"].get<double>(), ""};
}

Verdict ProcessVerifier::fishing(uint64_t seed, const json& inputs) {
  if (!inputs.is_object()) return {false, 0, "inputs: an object"};
  const json& casts = inputs.value("casts", json());
  if (!casts.is_array() || casts.empty()) return {false, 0, "casts: a list of at least one cast is needed"};
  if (casts.size() > kMaxCasts) return {false, 0, "casts: more than one opening can hold"};
  std::vector<long long> frames;
  std::vector<double> claimed;
  for (const json& c : casts) {
    if (!c.is_object() || !c.contains("frame") || !c["frame"].is_number_integer() || !c.contains("catch") ||
        !c["catch"].is_number_integer())
      return {false, 0, "casts: each is {\"frame\": F, \"catch\": N}"};
    frames.push_back(c["frame"].get<long long>());
    claimed.push_back(c["catch"].get<double>());
  }
  const std::string why = check_press_frames(frames, kMaxFishingFrames);
  if (!why.empty()) return {false, 0, "casts: " + why};
  // The ticket's generator draws the catches, cast after cast, as the panel did.
  bungeo::Random r;
  // Seeded once for the whole list: the draws move the generator on, so a cast has to be checked
  // in its original position.
  r.randomize(seed);
  double best = 0;
  for (size_t k = 0; k < claimed.size(); ++k) {
    double i = 0;
    const double caught = bungeo::fish_chain(r, i, [] {});
    if (caught != claimed[k])
      return {false, 0, "cast " + std::to_string(k + 1) + ": the ticket's seed does not give that catch"};
    // The score is the largest single catch, not the sum: catches 3, 7 and 5 give 7.
    best = std::fmax(best, caught);
  }
  return {true, best, ""};
}

// One child per replay, the headless game's logic in a process of its own: the game keeps its state
// in one record per process, so replays run side by side as processes.
std::string ProcessVerifier::run_worker(const std::string& input, std::string* output) {
  int in[2], out[2];
  // Close-on-exec keeps the parent's pipe ends out of the child; a child holding the write end of
  // its own input would never see it end.
  if (pipe2(in, O_CLOEXEC) != 0) return "pipe";
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return "pipe";
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  char arg0[] = "bungeo-board";
  char arg1[] = "--replay-contest";
  char* argv[] = {arg0, arg1, nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, self_.c_str(), &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  // The parent drops the child's ends, since an open copy of out[1] here would keep the read loop
  // from ever reaching end of file.
  close(in[0]);
  close(out[1]);
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    return std::string("spawn: ") + std::strerror(rc);
  }
  const std::string line = input + "\n";
  const bool wrote = write(in[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
  close(in[1]);
  std::string why = wrote ? "" : "write";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  char buf[4096];
  while (why.empty()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      why = "timed out";
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    const int n = poll(&p, 1, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    // A poll that runs out goes back to the top, where the deadline check ends the loop.
    if (n <= 0) continue;
    const ssize_t got = read(out[0], buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    output->append(buf, static_cast<size_t>(got));
    if (output->size() > 1 << 16) why = "too much output";
  }
  close(out[0]);
  // Killed before the wait, which would otherwise block on a worker that still runs; the wait then
  // reaps the child so no zombie stays.
  if (!why.empty()) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (why.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) why = "the worker failed";
  return why;
}

}  // namespace board
