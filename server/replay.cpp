#include "replay.h"

#include "core/game_state.h"
#include "game/definition.h"
#include "minigames/o_daehye.h"
#include "platform/headless/host.h"

namespace board {

namespace {
// Where the replayed presses land: on the play field, clear of the menu button.
constexpr double kPressX = 240, kPressY = 600;

// The replay's save files are thrown away with it: written, never flushed to the disk.
class ThrowawayFiles final : public bungeo::FileOps {
 public:
  int read(const std::string& path, size_t max_bytes, std::string& out) override {
    return sys_.read(path, max_bytes, out);
  }
  int create_temp(const std::string& path, int& fd, std::string& temp_path) override {
    return sys_.create_temp(path, fd, temp_path);
  }
  int write(int fd, const char* data, size_t size, size_t& written) override {
    return sys_.write(fd, data, size, written);
  }
  int fsync(int /*fd*/) override { return 0; }
  int close(int fd) override { return sys_.close(fd); }
  int rename(const std::string& from, const std::string& to) override { return sys_.rename(from, to); }
  int fsync_dir(const std::string& /*dir*/) override { return 0; }
  int unlink(const std::string& path) override { return sys_.unlink(path); }
  int make_dirs(const std::string& dir) override { return sys_.make_dirs(dir); }

 private:
  bungeo::FileOps& sys_ = bungeo::system_file_ops();
};
}  // namespace

double replay_contest(const std::vector<long long>& presses) {
  ThrowawayFiles files;
  bungeo::headless::Host host(bungeo::game_definition(), {"", "", 1, &files});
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
