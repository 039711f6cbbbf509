#include "replay.h"

#include "core/game_state.h"
#include "game/definition.h"
#include "minigames/o_daehye.h"
#include "platform/headless/host.h"

namespace board {

namespace {
// Where the replayed presses land: on the play field, clear of the menu button.
constexpr double kPressX = 240, kPressY = 600;
}  // namespace

double replay_contest(const std::vector<long long>& presses) {
  // The replay's save files are thrown away with it: written, never forced to the disk.
  bungeo::headless::Host host(bungeo::game_definition(), {"", "", 1, &bungeo::unsynced_file_ops()});
  host.start();
  for (int k = 0; k < 400 && host.world().room() != "play"; ++k) host.frames(1);
  auto* d = host.world().create<bungeo::o_daehye>(0, 0);
  if (!d) return 0;
  const long long c = host.world().frame_number();
  // Press d of the contest lands in its frame d; a press in frame 0 came before the contest began.
  for (long long at : presses) {
    if (at < 1) continue;
    host.frames(c + at - 1 - host.world().frame_number());
    host.press(kPressX, kPressY);
    host.frames(1);
    host.release();
  }
  // The count is final once the run is over (frame 1195 is the last that counts).
  host.frames(c + 1200 - host.world().frame_number());
  return d->touch;
}

}  // namespace board
