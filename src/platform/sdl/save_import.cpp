/*
 * Takes in a save in two steps: dropped() reads and checks the file and asks, and a yes stores its
 * text; apply() later consumes that text between frames.
 */
#include "platform/sdl/save_import.h"

#include <cstdio>

#include "core/save_transfer.h"

namespace bungeo::sdl {

namespace {
constexpr const char* kAsk = "이 파일의 저장을 불러올까요?#지금의 진행은 bread.ini.before-import로 따로 남겨 둡니다.";
constexpr const char* kRecording = "녹화하는 동안에는 저장을 불러올 수 없어요.";
}  // namespace

void DroppedSave::dropped(const std::string& path, SdlDialogs& dialogs, bool recording) {
  if (recording) {
    dialogs.tell(kRecording);
    return;
  }
  std::string text, error;
  ImportResult r;
  if (!read_transfer_file(path, text, error))
    r = {false, "저장을 불러오지 못했어요. 파일을 읽을 수 없어요.#지금의 진행은 그대로예요.", error};
  else
    r = check_import(text);
  if (!r.ok) {
    std::fprintf(stderr, "bungeo: %s: not imported (%s)\n", path.c_str(), r.detail.c_str());
    dialogs.tell(r.message);
    return;
  }
  // The callback owns the text, because the answer may come after this call has returned. It also
  // holds this, which must outlive the dialog.
  dialogs.ask(kAsk, [this, text = std::move(text)](bool yes) {
    if (yes) accepted_ = text;
  });
}

void DroppedSave::apply(const std::string& save_dir, World& world, SdlDialogs& dialogs,
                        const std::function<void()>& save_first) {
  if (!accepted_) return;
  // Moved out first, so that one yes imports once, whether or not the import succeeds.
  const std::string text = std::move(*accepted_);
  accepted_.reset();
  save_first();
  const ImportResult r = import_saves(save_dir, text);
  std::fprintf(stderr, "bungeo: import into %s: %s\n", save_dir.c_str(), r.detail.c_str());
  if (r.ok) world.restart_now();
  dialogs.tell(r.message);
}

}  // namespace bungeo::sdl
