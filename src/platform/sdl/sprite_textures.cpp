/*
 * Turns the sprites' picture files into textures and hands out, for a sprite and frame, the
 * texture and the rectangle to copy. want() queues a sprite, the worker decodes it into ready_,
 * and upload_ready() makes the texture through ensure() and build_prepared(); frame() takes the
 * same path at once when a draw cannot wait. Files are decoded on either thread, but textures are
 * made only on the drawing side. load_, the queues, ready_ and the page asks are shared under
 * mutex_, while done_ is the drawing side's own record of finished sprites. Textures not drawn for
 * a while are released and read again on demand.
 */
#include "platform/sdl/sprite_textures.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web_page.h"
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bungeo::sdl {

namespace {
// A decoded picture as RGBA; the caller owns the result. The art build has already given the
// transparent pixels at each sprite's edge the colour of their visible neighbours
// (assets/src/art/bled_png.py), so that filtering a scaled or rotated sprite leaves no dark fringe.
// A picture decoded as RGBA already (most are) is taken as it is, without a copy.
SDL_Surface* prepare_pixels(Handle<SDL_Surface> loaded) {
  // release() hands the decoded surface on without freeing it; in the other branch the original is
  // freed when loaded goes out of scope.
  SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(loaded.get())
                          ? loaded.release()
                          : SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  // Later blits must copy pixels as they are. Blending into an empty page would multiply colour by
  // alpha: 200 at alpha 128 would land as about 100.
  SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
  return rgba;
}

// Reads a picture file as RGBA pixels; nullptr on failure (SDL_GetError says why).
SDL_Surface* read_rgba(const std::string& path) {
  // The 1 makes SDL_image close the stream, whether or not the decoding works.
  Handle<SDL_Surface> loaded(IMG_Load_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
  return loaded ? prepare_pixels(std::move(loaded)) : nullptr;
}

// The file holding `frame` of a sprite's picture.
std::string path_of(const SpriteInfo& info, const std::string& assets_dir, int frame) {
  // A strip holds all its frames in one file, so the frame number does not matter here. With a
  // file per frame, a number out of range is clamped to the first or last.
  if (info.frame_files.empty()) return assets_dir + "/" + info.file;
  return assets_dir + "/" + info.frame_files[static_cast<size_t>(std::clamp(frame, 0, info.frames - 1))];
}

// The strip at frame_w x frame_h pixels a frame, each frame filtered on its own so that no frame
// takes colour from its neighbour. At half the size this is the mean of each 2 x 2 block, which
// is what the renderer's linear filter made of the large strip drawn at half size.
SDL_Surface* scaled_strip(SDL_Surface* rgba, int frames, int frame_w, int frame_h) {
  const int from_w = rgba->w / frames;
  // For 4 frames going from 200 to 100 pixels wide, the result is 400 wide, and frame 2 is read
  // from x = 400 and written at x = 200.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, frames * frame_w, frame_h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
  for (int f = 0; f < frames; ++f) {
    SDL_Rect from{f * from_w, 0, from_w, rgba->h};
    SDL_Rect to{f * frame_w, 0, frame_w, frame_h};
    if (SDL_SoftStretchLinear(rgba, &from, out, &to) != 0) {
      SDL_FreeSurface(out);
      return nullptr;
    }
  }
  return out;
}

// Whether every pixel of an RGBA32 surface has alpha 255.
bool all_opaque(SDL_Surface* rgba) {
  // A surface that cannot be locked counts as not opaque, the answer that lets nothing behind it
  // be left out.
  if (SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) != 0) return false;
  bool opaque = true;
  const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h && opaque; ++y) {
    // Rows are stepped by pitch, which may be more than w * 4. RGBA32 is red, green, blue, alpha
    // in byte order on every platform, so alpha is byte 3.
    const uint8_t* row = rows + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  return opaque;
}

void give_memory_back() {
#ifdef __GLIBC__
  // Asks glibc to return free heap pages to the system; with other C libraries the function does
  // nothing.
  malloc_trim(0);
#endif
}

}  // namespace

// The worker runs on this object's members, so it has to be joined before they are destroyed.
SpriteTextures::~SpriteTextures() { stop_worker(); }

void SpriteTextures::stop_worker() {
  {
    // Set under the lock, so that a worker between testing its condition and going to sleep cannot
    // miss the wake-up. The join then waits for a picture being read to finish, and stop_ is
    // cleared so that a new thread can start.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  asked_.notify_all();
  if (thread_.joinable()) thread_.join();
  stop_ = false;
}

// Every sprite of the bank gets its state: done when it has its texture (or no picture at all),
// idle otherwise. Only while no worker runs.
void SpriteTextures::reset_states() {
  const size_t n = static_cast<size_t>(bank_.size());
  strips_.resize(n);
  queue_.clear();
  // Clearing frees pictures that were read but not uploaded; the handles cannot be copied, so
  // assign() is no choice here.
  ready_.clear();
  ready_.resize(n);
  ready_frame_.assign(n, 0);
  load_error_.assign(n, "");
  load_.assign(n, Load::kIdle);
  done_.assign(n, 0);
  // Resized and not refilled: a sprite that once needed the art's own resolution keeps that mark
  // through a reset.
  full_.resize(n, 0);
  want_frame_.assign(n, 0);
  page_asks_.clear();
  page_queue_.clear();
  waiting_ = 0;
  for (size_t i = 0; i < n; ++i)
    if (!strips_[i].pages.empty() || bank_.get(static_cast<int>(i))->file.empty()) load_[i] = Load::kDone, done_[i] = 1;
}

std::string SpriteTextures::picture_path(int sprite, int frame) const {
  return path_of(*bank_.get(sprite), assets_dir_, frame);
}

// Returns the very surface it was given when no scaling is needed, a new one when it is, and
// nullptr when scaling fails. Callers compare the pointers before replacing theirs. A strip of 4
// frames, 800 x 200, for a 100 x 100 sprite becomes 400 x 100.
SDL_Surface* SpriteTextures::fit(int sprite, SDL_Surface* rgba, bool unit_scale) const {
  const SpriteInfo* info = bank_.get(sprite);
  const int frames = info->frame_files.empty() ? info->frames : 1;
  if (unit_scale && rgba->w / frames > info->width && rgba->h > info->height)
    return scaled_strip(rgba, frames, info->width, info->height);
  return rgba;
}

// Runs on the worker without the lock as well as on the drawing side, so it must keep to the bank
// and the folder and stay away from the shared queues. The caller owns the result; on nullptr,
// error names the file.
SDL_Surface* SpriteTextures::read_prepared(int sprite, bool unit_scale, std::string& error, int frame) const {
  const std::string path = picture_path(sprite, frame);
  Handle<SDL_Surface> rgba(read_rgba(path));
  if (rgba)
    if (SDL_Surface* fitted = fit(sprite, rgba.get(), unit_scale); fitted != rgba.get()) rgba.reset(fitted);
  if (!rgba) error = path + ": " + SDL_GetError();
  return rgba.release();
}

// Works from its arguments alone and touches no member. The pixels come back at the file's own
// size, since fitting them is left to adopt().
SDL_Surface* SpriteTextures::read_ahead(const SpriteBank& bank, const std::string& assets_dir, int sprite,
                                        std::string& error) {
  const SpriteInfo* info = bank.get(sprite);
  if (!info || info->file.empty()) {
    error = "no picture";
    return nullptr;
  }
  const std::string path = path_of(*info, assets_dir, 0);
  SDL_Surface* rgba = read_rgba(path);
  if (!rgba) error = path + ": " + SDL_GetError();
  return rgba;
}

// Feeds in a picture decoded elsewhere as if the worker had read it: state kRead and one more in
// waiting_, so the next upload_ready() makes its texture. A picture for a sprite already done,
// queued or being read is dropped.
void SpriteTextures::adopt(int sprite, Handle<SDL_Surface> rgba) {
  const auto i = static_cast<size_t>(sprite);
  if (!rgba || sprite < 0 || i >= load_.size() || done_[i]) return;
  // Only this thread takes a sprite out of kIdle: what is idle now is idle after the scaling too.
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (load_[i] != Load::kIdle) return;
  }
  // Scaled without the lock, so that the worker is not held up meanwhile.
  if (SDL_Surface* fitted = fit(sprite, rgba.get(), wants_unit(i)); fitted != rgba.get()) rgba.reset(fitted);
  if (!rgba) return;  // read again when it is drawn
  std::lock_guard<std::mutex> lock(mutex_);
  ready_[i] = std::move(rgba);
  ready_frame_[i] = 0;
  load_error_[i].clear();
  load_[i] = Load::kRead;
  ++waiting_;
}

void SpriteTextures::start_background_load() {
  stop_worker();
#ifdef __GLIBC__
  // Decoded pictures are large blocks freed as soon as they are textures. glibc would raise its
  // mmap threshold after the first such free and keep the later ones in its heap; a fixed
  // threshold hands every one back to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  // The states may be replaced here because the worker was stopped above and the new one has not
  // started.
  reset_states();
  background_ = true;
#ifdef __EMSCRIPTEN__
  // The web page runs without threads: upload_ready reads the pictures itself, between frames.
  reads_itself_ = true;
#else
  thread_ = std::thread([this] { worker(); });
#endif
}

void SpriteTextures::worker() {
  for (;;) {
    int i = -1, frame = 0;
    bool unit_scale = false;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      asked_.wait(lock, [this] { return stop_ || !queue_.empty() || !page_queue_.empty(); });
      if (stop_) return;
      if (queue_.empty()) {
        // A page read ahead, after every strip asked for.
        const auto key = page_queue_.front();
        page_queue_.pop_front();
        // This reference is used again after the lock was let go. That holds because nobody erases
        // an ask in kReading: release() passes over it, add_frame() waits for kRead and
        // upload_pages() takes only kRead.
        PageAsk& ask = page_asks_[key];
        ask.load = Load::kReading;
        unit_scale = ask.unit;
        lock.unlock();
        std::string error;
        Handle<SDL_Surface> rgba(read_prepared(key.first, unit_scale, error, key.second));
        lock.lock();
        ask.rgba = std::move(rgba);  // on failure none: the frame is read again when drawn, and reported
        ask.load = Load::kRead;
        lock.unlock();
        read_.notify_all();
        continue;
      }
      i = queue_.front();
      queue_.pop_front();
      // Taken off the queue and marked in the same locked step, so finish_reads() cannot see a
      // moment when the sprite is in neither place.
      load_[i] = Load::kReading;
      unit_scale = wants_unit(static_cast<size_t>(i));
      frame = want_frame_[i];
    }
    std::string error;
    SDL_Surface* rgba = read_prepared(i, unit_scale, error, frame);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ready_[i].reset(rgba);
      // Records which frame's file was really read, as the frame asked for may have changed since.
      ready_frame_[i] = frame;
      load_error_[i] = std::move(error);
      load_[i] = Load::kRead;
    }
    read_.notify_all();
  }
}

// Asks for a sprite ahead of its first draw. Repeated calls are cheap: a sprite that is done
// returns before the lock, and one not idle is not queued twice. waiting_ counts it until ensure()
// takes it.
void SpriteTextures::want(int sprite, int frame) {
  if (!background_ || sprite < 0 || sprite >= static_cast<int>(done_.size()) || done_[sprite]) return;
  want_frame_[sprite] = frame;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (load_[sprite] != Load::kIdle) return;
    load_[sprite] = Load::kQueued;
    queue_.push_back(sprite);
    ++waiting_;
  }
  asked_.notify_all();
}

// Makes the sprite's texture now, reading the picture here if the worker has not begun it.
void SpriteTextures::ensure(int sprite, int frame) {
  const auto i = static_cast<size_t>(sprite);
  Handle<SDL_Surface> rgba;
  std::string error;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Already finished, or not a known sprite; done_ is brought into line so that frame() does not
    // ask again.
    if (i >= load_.size() || load_[i] == Load::kDone) {
      if (i < done_.size()) done_[i] = 1;
      return;
    }
    if (load_[i] == Load::kIdle || load_[i] == Load::kQueued) {
      if (load_[i] == Load::kQueued) {
        // Out of the queue, so that the worker does not read the same file too.
        queue_.erase(std::find(queue_.begin(), queue_.end(), sprite));
        --waiting_;
      }
      // Marked done before the lock is let go: from here neither want() nor the worker will take
      // the sprite up while it is read below.
      load_[i] = Load::kDone;
      lock.unlock();
#ifdef __EMSCRIPTEN__
      // Most pictures come while the page already runs: one drawn before it came is waited for (no
      // sprite is drawn missing).
      web_wait_for_file(picture_path(sprite, frame));
#endif
      rgba.reset(read_prepared(sprite, wants_unit(i), error, frame));
    } else {
      // The worker has begun this picture or finished it, so waiting is shorter than reading it a
      // second time.
      read_.wait(lock, [&] { return load_[i] == Load::kRead; });
      load_[i] = Load::kDone;
      rgba = std::move(ready_[i]);
      // With a file per frame, the worker may have read another frame than the one now drawn. The
      // page is filed under the frame it holds, and frame() then adds the missing one.
      if (!bank_.get(sprite)->frame_files.empty()) frame = ready_frame_[i];
      error = std::move(load_error_[i]);
      --waiting_;
    }
  }
  // Set even when the picture fails, so a broken file is reported once and not read again at every
  // draw.
  done_[i] = 1;
  strips_[i].last_drawn = now_;
  if (!rgba || !build_prepared(sprite, rgba.get(), frame, !bank_.get(sprite)->frame_files.empty()))
    std::fprintf(stderr, "bungeo: the picture of sprite %s cannot be loaded: %s\n", bank_.get(sprite)->name.c_str(),
                 rgba ? SDL_GetError() : error.c_str());
}

// Adds one page to a sprite held frame by frame, from the page read ahead if there is one. An ask
// still queued is withdrawn and read here; one being read is waited for.
void SpriteTextures::add_frame(int sprite, int frame) {
  const bool unit = wants_unit(static_cast<size_t>(sprite));
  Handle<SDL_Surface> rgba;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (auto it = page_asks_.find({sprite, frame}); it != page_asks_.end()) {
      if (it->second.load == Load::kQueued) {
        page_queue_.erase(std::find(page_queue_.begin(), page_queue_.end(), it->first));
      } else {
        read_.wait(lock, [&] { return it->second.load == Load::kRead; });
        // A page read at the other resolution would not match the strip's frame size, so it is
        // dropped and the file read again.
        if (it->second.unit == unit) rgba = std::move(it->second.rgba);
      }
      page_asks_.erase(it);
    }
  }
  std::string error;
  if (!rgba) {
#ifdef __EMSCRIPTEN__
    web_wait_for_file(picture_path(sprite, frame));
#endif
    rgba.reset(read_prepared(sprite, unit, error, frame));
  }
  if (!rgba || !put_page(sprite, frame, rgba.get()))
    std::fprintf(stderr, "bungeo: the picture of sprite %s cannot be loaded: %s\n", bank_.get(sprite)->name.c_str(),
                 rgba ? SDL_GetError() : error.c_str());
}

bool SpriteTextures::put_page(int sprite, int frame, SDL_Surface* rgba) {
  Strip& s = strips_[sprite];
  // build_prepared() replaces the strip's whole page list, so the existing pages are set aside and
  // put back behind the new one, also when making it fails.
  std::vector<Page> pages = std::move(s.pages);
  const bool made = build_prepared(sprite, rgba, frame, !bank_.get(sprite)->frame_files.empty());
  if (!made) s.pages.clear();
  for (Page& p : pages) s.pages.push_back(std::move(p));
  return made;
}

void SpriteTextures::read_ahead_pages() {
  bool asked = false;
  for (size_t i = 0; i < strips_.size(); ++i) {
    Strip& s = strips_[i];
    // Only strips held frame by frame, read from a file, and with at least two different frames
    // drawn at the current time qualify. Drawing frames 3 to 6 together asks for 2 and 7, the next
    // to come into view.
    if (!s.per_frame || s.pages.empty() || s.source || s.row_at != now_ || s.row_hi <= s.row_lo) continue;
    const int frames = bank_.get(static_cast<int>(i))->frames;
    for (int f : {s.row_lo - 1, s.row_hi + 1}) {
      if (f < 0 || f >= frames) continue;
      if (std::any_of(s.pages.begin(), s.pages.end(),
                      [&](const Page& p) { return f >= p.first && f < p.first + p.count; }))
        continue;
      const std::pair<int, int> key{static_cast<int>(i), f};
      std::lock_guard<std::mutex> lock(mutex_);
      if (page_asks_.contains(key)) continue;
      page_asks_[key].unit = wants_unit(i);
      page_queue_.push_back(key);
      asked = true;
    }
  }
  if (asked) asked_.notify_all();
}

// Makes textures of the pages read ahead within what is left of upload_ready()'s budget, as start
// is that call's own start. The clock is tested before each page, so the last one may run over.
void SpriteTextures::upload_pages(double start, double budget_seconds) {
  const double per_second = static_cast<double>(SDL_GetPerformanceFrequency());
  while (static_cast<double>(SDL_GetPerformanceCounter()) / per_second - start <= budget_seconds) {
    std::pair<int, int> key;
    PageAsk ask;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = std::find_if(page_asks_.begin(), page_asks_.end(),
                             [](const auto& a) { return a.second.load == Load::kRead; });
      if (it == page_asks_.end()) return;
      key = it->first;
      // Moved out and erased under the lock, so that the texture can be made without holding the
      // worker up.
      ask = std::move(it->second);
      page_asks_.erase(it);
    }
    const Strip& s = strips_[static_cast<size_t>(key.first)];
    const bool held = std::any_of(s.pages.begin(), s.pages.end(), [&](const Page& p) {
      return key.second >= p.first && key.second < p.first + p.count;
    });
    // Kept only while the strip is held at the resolution it was read at.
    if (ask.rgba && !s.pages.empty() && !held && ask.unit == wants_unit(static_cast<size_t>(key.first)))
      put_page(key.first, key.second, ask.rgba.get());
  }
}

// Called between frames: makes textures until the budget is spent, then releases idle ones. True
// means no sprite asked for is still waiting; pages read ahead do not count.
bool SpriteTextures::upload_ready(double budget_seconds) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double per_second = static_cast<double>(SDL_GetPerformanceFrequency());
  int waiting = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting = waiting_;
  }
  for (size_t i = 0; waiting > 0 && i < load_.size(); ++i) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Without a worker a queued sprite is taken as well, and ensure() reads its file here.
      if (load_[i] != Load::kRead && !(reads_itself_ && load_[i] == Load::kQueued)) continue;
#ifdef __EMSCRIPTEN__
      // Between frames only the pictures that have arrived; the rest when they come.
      if (load_[i] != Load::kRead && !web_file_arrived(picture_path(static_cast<int>(i), want_frame_[i]))) continue;
#endif
    }
    ensure(static_cast<int>(i), want_frame_[i]);
    --waiting;
    // Tested after the work, so each call with something ready gets at least one sprite done,
    // however small the budget.
    if (static_cast<double>(SDL_GetPerformanceCounter() - start) / per_second > budget_seconds) break;
  }
  if (thread_.joinable()) {
    read_ahead_pages();
    upload_pages(static_cast<double>(start) / per_second, budget_seconds);
  }
  release_idle();
  std::lock_guard<std::mutex> lock(mutex_);
  return waiting_ == 0;
}

// Blocks until the worker has nothing queued and nothing in hand. The pictures are then read but
// not yet textures; upload_ready() still has to make those.
void SpriteTextures::finish_reads() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!thread_.joinable()) return;
  read_.wait(lock, [this] {
    return queue_.empty() && page_queue_.empty() &&
           std::none_of(load_.begin(), load_.end(), [](Load l) { return l == Load::kReading; }) &&
           std::none_of(page_asks_.begin(), page_asks_.end(),
                        [](const auto& a) { return a.second.load == Load::kReading; });
  });
}

void SpriteTextures::release(size_t i) {
  strips_[i].pages.clear();
  strips_[i].unit = false;
  done_[i] = 0;
  std::lock_guard<std::mutex> lock(mutex_);
  // Back to idle, so the next want() or frame() reads the picture again.
  load_[i] = Load::kIdle;
  // Pages read ahead for it go too (one the worker is reading is dropped when it is read).
  std::erase_if(page_queue_, [&](const auto& key) { return key.first == static_cast<int>(i); });
  std::erase_if(page_asks_,
                [&](const auto& a) { return a.first.first == static_cast<int>(i) && a.second.load != Load::kReading; });
}

void SpriteTextures::release_idle() {
  // One scan per second of now_ is enough, and spares going through all strips at every frame.
  if (now_ - last_release_scan_ < 1) return;
  last_release_scan_ = now_;
  bool any = false;
  for (size_t i = 0; i < strips_.size() && i < done_.size(); ++i) {
    Strip& s = strips_[i];
    // A strip given through set_strip() has no file to be read from again, so it stays.
    if (s.pages.empty() || s.source) continue;
    if (s.per_frame) {
      const size_t before = s.pages.size();
      // Pages of such a strip age one by one; when the last goes, release() puts the sprite back
      // to idle.
      std::erase_if(s.pages, [&](const Page& p) { return now_ - p.last_drawn > kIdleSeconds; });
      any |= s.pages.size() != before;
      if (s.pages.empty()) release(i);
      continue;
    }
    if (now_ - s.last_drawn <= kIdleSeconds) continue;
    release(i);
    any = true;
  }
  if (any) give_memory_back();
}

void SpriteTextures::set_pixels_per_unit(double pixels_per_unit) {
  // At one pixel per canvas unit or less, the art's larger pictures are not needed. The small
  // margin absorbs rounding in the division, while 1.5 keeps the full size.
  const bool unit = pixels_per_unit <= 1.0 + 1e-6;
  if (unit == unit_scale_) return;
  forget_all(unit);
}

// Every strip read from a file goes, to be made again at the resolution now in force.
void SpriteTextures::forget_all(bool unit_scale) {
  // Noted before stop_worker(), since a joined thread is no longer joinable.
  const bool had_worker = thread_.joinable();
  stop_worker();
  unit_scale_ = unit_scale;
  for (Strip& s : strips_)
    if (!s.source) s.pages.clear();
  reset_states();
  give_memory_back();
  if (had_worker) {
    thread_ = std::thread([this] { worker(); });
  }
}

// Loads everything on the calling thread and returns how many sprites ended without a texture. The
// worker is stopped and not started again.
int SpriteTextures::load_all() {
  stop_worker();
  reset_states();
  int failed = 0;
  for (int i = 0; i < bank_.size(); ++i) {
    if (done_[i]) continue;
    ensure(i, 0);
    if (strips_[i].pages.empty()) ++failed;
  }
  return failed;
}

bool SpriteTextures::set_strip(int sprite, SDL_Surface* strip) {
  if (sprite < 0 || sprite >= bank_.size() || !strip) return false;
  strips_.resize(static_cast<size_t>(bank_.size()));
  // The caller keeps its surface; this copy stays as the source from which reload() can build the
  // textures again.
  Handle<SDL_Surface> copy(SDL_ConvertSurfaceFormat(strip, SDL_PIXELFORMAT_RGBA32, 0));
  if (!copy) return false;
  SDL_SetSurfaceBlendMode(copy.get(), SDL_BLENDMODE_NONE);
  if (!build_prepared(sprite, copy.get())) return false;
  strips_[sprite].source = std::move(copy);
  // Under a running worker the states must not be replaced, so they are left as they are.
  if (!thread_.joinable()) reset_states();
  return true;
}

void SpriteTextures::reload() {
  const bool had_worker = thread_.joinable();
  stop_worker();
  std::vector<Handle<SDL_Surface>> sources;
  // Moved out before the strips are cleared, which would free them. Strips with a source are
  // rebuilt from it now, the others read from their files when next needed.
  for (Strip& s : strips_) sources.push_back(std::move(s.source));
  strips_.clear();
  strips_.resize(static_cast<size_t>(bank_.size()));
  for (size_t i = 0; i < sources.size() && i < strips_.size(); ++i)
    if (sources[i]) {
      build_prepared(static_cast<int>(i), sources[i].get());
      strips_[i].source = std::move(sources[i]);
    }
  reset_states();
  if (had_worker) {
    thread_ = std::thread([this] { worker(); });
  }
}

// Packs the visible parts of the frames side by side to save texture memory. nullptr means the
// plain page should be used: no trim for each frame, opaque areas declared, too little saved, or
// no surface.
SDL_Surface* SpriteTextures::trimmed_page(const SpriteInfo& info, SDL_Surface* rgba, int x0, int first, int count,
                                          int frame_w, int frame_h, std::vector<SDL_Point>& corners) const {
  if (static_cast<int>(info.trims.size()) != info.frames || !info.opaque.empty()) return nullptr;
  // The same rounding as the drawing's (SdlTarget::draw_sprite): a unit is frame_w / width pixels.
  const double ppx = static_cast<double>(frame_w) / info.width, ppy = static_cast<double>(frame_h) / info.height;
  auto at = [](double v) { return static_cast<int>(std::lround(v)); };
  std::vector<SDL_Rect> cuts;  // in each frame, its trim rectangle and a pixel around it
  int w = 0, h = 0;
  for (int f = first; f < first + count; ++f) {
    const FrameRect t = info.trims[static_cast<size_t>(f)];
    // The extra pixel on each side is what linear filtering reads beyond the edge. A trim from 10
    // to 50 is cut from 9, 42 pixels wide.
    const int l = at(t.left * ppx) - 1, top = at(t.top * ppy) - 1;
    const SDL_Rect from{l, top, at(t.right * ppx) + 1 - l, at(t.bottom * ppy) + 1 - top};
    cuts.push_back(from);
    w += from.w, h = std::max(h, from.h);
  }
  // Staying within the untrimmed width also keeps the page under the renderer's limit, for which
  // count was chosen.
  if (w > count * frame_w || static_cast<double>(w) * h > kTrimmedShare * count * frame_w * frame_h) return nullptr;
  Handle<SDL_Surface> page(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!page || (SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) != 0)) return nullptr;
  const auto* in = static_cast<const uint8_t*>(rgba->pixels);
  auto* out = static_cast<uint8_t*>(page->pixels);
  corners.clear();
  int x = 0;
  for (int k = 0; k < count; ++k) {
    const SDL_Rect& from = cuts[static_cast<size_t>(k)];
    // Where the frame's own top left corner would lie in the page, possibly outside it. A first
    // frame cut at (9, 4) gets (-9, -4), so its pixel (10, 5) is found at (1, 1).
    corners.push_back({x - from.x, -from.y});
    // Pixels beyond the picture's edge are its edge's, as the filter reads them from the whole strip.
    for (int y = 0; y < from.h; ++y) {
      const int sy = std::clamp(from.y + y, 0, rgba->h - 1);
      for (int i = 0; i < from.w; ++i) {
        const int sx = std::clamp(x0 + k * frame_w + from.x + i, 0, rgba->w - 1);
        std::memcpy(out + static_cast<size_t>(y) * static_cast<size_t>(page->pitch) + static_cast<size_t>(x + i) * 4,
                    in + static_cast<size_t>(sy) * static_cast<size_t>(rgba->pitch) + static_cast<size_t>(sx) * 4, 4);
      }
    }
    x += from.w;
  }
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  return page.release();
}

// Cuts the picture into textures and installs them as the sprite's pages. With single set, rgba
// holds one frame from its own file; otherwise it is the whole strip.
bool SpriteTextures::build_prepared(int sprite, SDL_Surface* rgba, int frame, bool single) {
  const SpriteInfo* info = bank_.get(sprite);
  if (!info) return false;

  Strip strip;
  strip.frame_w = single ? rgba->w : rgba->w / info->frames;
  strip.frame_h = rgba->h;
  // Whole division gives 0 for a strip of 10 pixels and 12 frames. The error is set here because
  // callers print SDL's last one.
  if (strip.frame_w <= 0) {
    SDL_SetError("the strip is narrower than its %d frames", info->frames);
    return false;
  }
  SDL_RendererInfo ri{};
  SDL_GetRendererInfo(renderer_, &ri);
  // A limit of 0 means the renderer names none, and the whole strip may be one texture.
  const int max_w = ri.max_texture_width > 0 ? ri.max_texture_width : rgba->w;
  strip.per_frame =
      info->frames > 1 && (single || static_cast<size_t>(strip.frame_w) * strip.frame_h * 4 >= kFramePageBytes);
  // With frames 200 wide, 12 of them and a limit of 2048, a page takes 10, so there are two pages
  // of 10 and 2 frames.
  const int per_page = strip.per_frame ? 1 : std::max(1, std::min(info->frames, max_w / strip.frame_w));
  for (int first = 0; first < info->frames; first += per_page) {
    // Only the frame asked for is made now; frame() has the others added as they are drawn.
    if (strip.per_frame && first != std::clamp(frame, 0, info->frames - 1)) continue;
    const int count = std::min(per_page, info->frames - first);
    Handle<SDL_Surface> part;
    SDL_Surface* src = rgba;
    std::vector<SDL_Point> corners;
    if (!strip.per_frame) {
      part.reset(trimmed_page(*info, rgba, first * strip.frame_w, first, count, strip.frame_w, strip.frame_h, corners));
      if (part) src = part.get();
    }
    // A page that is the whole picture is uploaded straight from rgba, without a copy.
    if (!part && count != info->frames && !single) {
      part.reset(SDL_CreateRGBSurfaceWithFormat(0, count * strip.frame_w, strip.frame_h, 32, SDL_PIXELFORMAT_RGBA32));
      if (!part) return false;
      SDL_Rect from{first * strip.frame_w, 0, count * strip.frame_w, strip.frame_h};
      SDL_BlitSurface(rgba, &from, part.get(), nullptr);
      src = part.get();
    }
    const bool opaque = all_opaque(src);
    Handle<SDL_Texture> texture(SDL_CreateTextureFromSurface(renderer_, src));
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    strip.pages.push_back({std::move(texture), first, count, now_, opaque, std::move(corners)});
  }
  // The strip is touched only once every page exists, so a failure above leaves its list as it
  // was.
  strips_[sprite].pages = std::move(strip.pages);
  strips_[sprite].per_frame = strip.per_frame;
  strips_[sprite].frame_w = strip.frame_w;
  strips_[sprite].frame_h = strip.frame_h;
  strips_[sprite].last_drawn = now_;
  // True when the texture is smaller than the art. frame() drops such a strip when a draw needs
  // the full resolution; with a scale of 1 there would be nothing finer to read.
  strips_[sprite].unit =
      !strips_[sprite].source && strip.frame_w == info->width && strip.frame_h == info->height && info->scale > 1;
  return true;
}

// Returns a borrowed texture and the frame's rectangle in it, loading on the spot what is missing,
// or an empty Frame when there is none. aligned false means the draw does not map pixel to pixel.
SpriteTextures::Frame SpriteTextures::frame(int sprite, int frame, bool aligned) {
  if (sprite < 0 || sprite >= static_cast<int>(strips_.size())) return {};
  const auto i = static_cast<size_t>(sprite);
  if (!aligned && unit_scale_ && i < full_.size()) {
    // Drawn between pixels, scaled or turned: from now on at the art's own resolution, made here
    // and now, so that this very frame shows it as the large picture would.
    if (!full_[i]) {
      std::lock_guard<std::mutex> lock(mutex_);
      full_[i] = 1;
    }
    if (strips_[i].unit) release(i);
  }
  if (i < done_.size() && !done_[i]) ensure(sprite, frame);
  Strip& s = strips_[sprite];
  s.last_drawn = now_;
  // Collects the lowest and highest frame drawn at this time, from which read_ahead_pages() picks
  // the neighbours.
  if (s.row_at != now_) {
    s.row_at = now_;
    s.row_lo = s.row_hi = frame;
  } else {
    s.row_lo = std::min(s.row_lo, frame), s.row_hi = std::max(s.row_hi, frame);
  }
  // The first pass looks for the page and, if it is missing, has it made; the second looks again.
  // A page that could not be made ends the loop.
  for (int pass = 0; pass < 2; ++pass) {
    for (Page& p : s.pages)
      if (frame >= p.first && frame < p.first + p.count) {
        p.last_drawn = now_;
        const SDL_Point at = p.corners.empty() ? SDL_Point{(frame - p.first) * s.frame_w, 0}
                                               : p.corners[static_cast<size_t>(frame - p.first)];
        return {p.texture.get(), SDL_Rect{at.x, at.y, s.frame_w, s.frame_h}, p.opaque};
      }
    const SpriteInfo* info = bank_.get(sprite);
    if (!s.per_frame || pass > 0 || !info || frame < 0 || frame >= info->frames) break;
    add_frame(sprite, frame);
  }
  return {};
}

// Counts four bytes for each pixel of the textures held, an estimate of what they take.
size_t SpriteTextures::texture_bytes() const {
  size_t bytes = 0;
  for (const Strip& s : strips_)
    for (const Page& p : s.pages) {
      int w = 0, h = 0;
      SDL_QueryTexture(p.texture.get(), nullptr, nullptr, &w, &h);
      bytes += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    }
  return bytes;
}

std::string SpriteTextures::describe() const {
  std::string out;
  for (size_t i = 0; i < strips_.size(); ++i) {
    size_t bytes = 0;
    for (const Page& p : strips_[i].pages) {
      int w = 0, h = 0;
      SDL_QueryTexture(p.texture.get(), nullptr, nullptr, &w, &h);
      bytes += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    }
    // Sprites without a texture get no line.
    if (bytes == 0) continue;
    out += "  " + bank_.get(static_cast<int>(i))->name + " " + std::to_string(bytes) + " bytes, " +
           std::to_string(strips_[i].pages.size()) + " pages, " + (strips_[i].unit ? "1x" : "art's size") + "\n";
  }
  return out;
}

int SpriteTextures::strips_held() const {
  int n = 0;
  for (const Strip& s : strips_) n += s.pages.empty() ? 0 : 1;
  return n;
}

}  // namespace bungeo::sdl
