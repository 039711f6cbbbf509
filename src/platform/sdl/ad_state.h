#pragma once
// The stand-in interstitial's life: asked for, fetched a short while later when the network is up,
// shown once. Times are seconds of any steady clock; no SDL here.
#include <string>

namespace bungeo::sdl {

class InterstitialState {
 public:
  static constexpr double kFetchSeconds = 2;

  // Starts a fetch, unless one is ready or on its way already; offline nothing starts.
  void load(double now, bool online) {
    settle(now, online);
    if (state_ != State::kNone || !online) return;
    state_ = State::kLoading;
    ready_at_ = now + kFetchSeconds;
  }
  std::string status(double now, bool online) {
    settle(now, online);
    switch (state_) {
      case State::kReady:
        return "Ready";
      case State::kLoading:
        return "Loading";
      case State::kNone:
        break;
    }
    return "Not ready";
  }
  // Takes the ready interstitial; false when none is ready.
  bool show(double now, bool online) {
    settle(now, online);
    if (state_ != State::kReady) return false;
    state_ = State::kNone;
    return true;
  }

 private:
  enum class State { kNone, kLoading, kReady };
  // A fetch that ends while the network is down fails, as a real one would.
  void settle(double now, bool online) {
    if (state_ == State::kLoading && now >= ready_at_) state_ = online ? State::kReady : State::kNone;
  }
  State state_ = State::kNone;
  double ready_at_ = 0;
};

}  // namespace bungeo::sdl
