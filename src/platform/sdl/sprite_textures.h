#pragma once
// The sprites' pictures as textures: one texture per sprite strip (split into pages of whole
// frames only where the strip is wider than the renderer allows, as on many phones).
//
// A strip becomes a texture when it is first wanted, not at start: the window asks for the
// pictures of entities as they appear (want), a worker thread reads them, and they become
// textures between frames; a sprite drawn before its picture is ready is read at once. A strip
// not drawn for kIdleSeconds is let go again. The textures hold as many pixels as the canvas
// draws: at one pixel per canvas unit when the canvas is drawn at 480 x 850 or smaller, at the
// art's own resolution (twice that) when it is drawn larger; a change of the canvas's scale
// across that line lets every strip go, to be made again at the new resolution. At one pixel per
// unit, a strip drawn anything but upright at its own size on whole pixels (scaled, turned, between
// pixels) is made again at the art's resolution and stays so: the linear filter then makes the
// same pixels of it as before, where the smaller picture would be blurrier at its edges.
// A strip of large frames, or one read from a file a frame (the book's pages), holds a page for
// each frame drawn only; one drawn as a row (several of its frames in one canvas frame) has the
// frames either side of the row read ahead by the worker, so that turning a page waits for no
// picture.
#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/sprites.h"
#include "platform/sdl/sdl_handles.h"

namespace bungeo::sdl {

class SpriteTextures {
 public:
  static constexpr double kIdleSeconds = 30;
  // Strips whose frames' trim rectangles hold at most this share of their pixels are held trimmed:
  // each frame's trim rectangle with a pixel around it (what the linear filter reads beside the
  // rectangle's edge), side by side.
  static constexpr double kTrimmedShare = 0.75;

  SpriteTextures(SDL_Renderer* renderer, const SpriteBank& bank, std::string assets_dir)
      : renderer_(renderer), bank_(bank), assets_dir_(std::move(assets_dir)) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // Loads the strip of every sprite in the bank that has none yet, here and now; a picture that
  // cannot be read is reported on stderr and that sprite draws nothing. Returns how many failed.
  int load_all();
  // Gives a sprite its strip from pixels made in code (tests, benchmarks). The surface is copied
  // and kept as it is, at any canvas scale, and never let go.
  bool set_strip(int sprite, SDL_Surface* strip);
  // After the renderer lost its textures: every strip is made again when next wanted.
  void reload();

  // The window's start: a worker thread reads the pictures asked for, so that no frame waits for
  // a picture it was told about ahead of time.
  void start_background_load();
  // Reads a sprite's picture (the file of its first frame) at the art's own size, for adopt();
  // safe on any thread, before there is a renderer. nullptr with a message on failure.
  static SDL_Surface* read_ahead(const SpriteBank& bank, const std::string& assets_dir, int sprite, std::string& error);
  // Takes a picture read ahead (after start_background_load, at the canvas scale in force) as if
  // the worker had read it: it becomes a texture when first drawn, or between frames. Dropped when
  // the sprite's picture is already on its way or made.
  void adopt(int sprite, Handle<SDL_Surface> rgba);
  // The picture of this sprite will be drawn soon: the worker reads it (nothing when it is a
  // texture already or on its way).
  void want(int sprite, int frame = 0);
  // Between frames: makes textures of the pictures the worker has read, for up to
  // `budget_seconds`, and lets go of the strips not drawn for kIdleSeconds. True when nothing
  // asked for is still waiting.
  bool upload_ready(double budget_seconds);
  // Lets go of the strips not drawn for kIdleSeconds (upload_ready does it too; this is for frames
  // that come late, with no time between them). Looks at most once a second.
  void release_idle();
  // Waits until the worker has read everything asked for so far (tests, benchmarks).
  void finish_reads();

  // The canvas's pixels per canvas unit (the resolution follows it), and the time in seconds at
  // a frame's start (what was drawn when).
  void set_pixels_per_unit(double pixels_per_unit);
  void set_now(double now) { now_ = now; }

  struct Frame {
    SDL_Texture* texture = nullptr;
    // The frame's place in the texture, in pixels. Of a strip held trimmed only the frame's trim
    // rectangle (SpriteInfo::trim) and a pixel around it are there: draw no more of it.
    SDL_Rect src{};
    bool opaque = false;  // no pixel of it is transparent: drawn at full alpha it needs no blending
  };
  // nullptr texture when the sprite has no picture. `aligned`: drawn upright at its own size with
  // its corner on a whole pixel of a canvas of one pixel per unit.
  Frame frame(int sprite, int frame, bool aligned = false);

  // What the textures hold now: bytes of pixels (4 a pixel) and strips (reports, benchmarks).
  size_t texture_bytes() const;
  int strips_held() const;
  // A line for each strip held: its sprite, bytes, pages and resolution.
  std::string describe() const;
  // True while strips are made at one pixel per canvas unit.
  bool at_unit_scale() const { return unit_scale_; }

 private:
  // A strip whose frames are this large holds only the frames drawn, one page each (the field's
  // backgrounds: one of five is shown).
  static constexpr size_t kFramePageBytes = 1 << 20;
  struct Page {
    Handle<SDL_Texture> texture;
    int first = 0, count = 0;  // frames on this page
    double last_drawn = 0;
    bool opaque = false;  // every pixel of the page is opaque
    // Of a page holding its frames' trim rectangles only: where each frame's corner would lie in
    // the texture (outside it, often). Empty: the frames side by side, whole.
    std::vector<SDL_Point> corners;
  };
  struct Strip {
    std::vector<Page> pages;
    int frame_w = 0, frame_h = 0;  // pixels
    Handle<SDL_Surface> source;    // kept only for strips made in code, to survive a reload
    double last_drawn = 0;
    bool unit = false;       // made at one pixel per canvas unit
    bool per_frame = false;  // a page a frame, only for the frames drawn
    double row_at = -1;      // the canvas frame it was last drawn in, and the frames drawn there
    int row_lo = 0, row_hi = 0;
  };
  // The page of frames [first, first + count) of `rgba` (frame `first` at x = `x0`), trimmed:
  // nullptr when trimming would not save enough or the strip has no trim rectangles.
  SDL_Surface* trimmed_page(const SpriteInfo& info, SDL_Surface* rgba, int x0, int first, int count, int frame_w,
                            int frame_h, std::vector<SDL_Point>& corners) const;
  // Builds from pixels already converted to RGBA (prepare_pixels).
  // `frame`: the frame a strip of large frames makes its page for; `single`: `rgba` is that frame
  // alone (read from its own file).
  bool build_prepared(int sprite, SDL_Surface* rgba, int frame = 0, bool single = false);
  // A strip held a page a frame gets the page of another frame: the one the worker read ahead, or
  // read here and now.
  void add_frame(int sprite, int frame);
  // Builds the page of one frame from its pixels, beside the strip's other pages.
  bool put_page(int sprite, int frame, SDL_Surface* rgba);
  // A strip held a page a frame and drawn as a row (several of its frames in one canvas frame,
  // like the book's pages): the worker reads the frames either side of the row ahead.
  void read_ahead_pages();
  // The pages the worker has read ahead become textures, for up to `budget_seconds`.
  void upload_pages(double start, double budget_seconds);
  // Reads a sprite's picture and prepares its pixels at the given resolution; safe on any thread.
  // nullptr on failure.
  // A sprite with a file a frame reads `frame`'s file only.
  SDL_Surface* read_prepared(int sprite, bool unit_scale, std::string& error, int frame = 0) const;
  // A picture at the art's size made at one pixel per unit when `unit_scale` asks for it (the
  // result may be `rgba` itself); nullptr on failure.
  SDL_Surface* fit(int sprite, SDL_Surface* rgba, bool unit_scale) const;
  // The file holding `frame` of the sprite's picture.
  std::string picture_path(int sprite, int frame) const;
  // Whether the sprite's strip is to be made at one pixel per unit (under the lock, or on the
  // renderer's thread while no worker runs).
  bool wants_unit(size_t i) const { return unit_scale_ && !(i < full_.size() && full_[i]); }
  void release(size_t i);
  void forget_all(bool unit_scale);
  // The reading: each sprite's state, the queue, and the worker.
  enum class Load { kIdle, kQueued, kReading, kRead, kDone };
  void worker();
  void ensure(int sprite, int frame);
  void stop_worker();
  void reset_states();
  std::mutex mutex_;
  std::condition_variable asked_;  // something was queued (or the worker must stop)
  std::condition_variable read_;   // a picture was read
  std::deque<int> queue_;
  std::vector<Load> load_;
  std::vector<Handle<SDL_Surface>> ready_;  // read by the worker, not yet a texture
  std::vector<int> ready_frame_;            // ... of which frame, for a picture with a file a frame
  std::vector<std::string> load_error_;
  std::vector<uint8_t> done_;    // this thread's own copy of "is a texture", read at every draw
  std::vector<uint8_t> full_;    // drawn unaligned: always made at the art's own resolution
  std::vector<int> want_frame_;  // the frame an entity showed when its picture was asked for
  // Single frames of strips held a page a frame, read ahead by the worker (sprite, frame).
  struct PageAsk {
    Load load = Load::kQueued;
    bool unit = false;  // at one pixel per unit
    Handle<SDL_Surface> rgba;
  };
  std::map<std::pair<int, int>, PageAsk> page_asks_;
  std::deque<std::pair<int, int>> page_queue_;
  int waiting_ = 0;  // queued, being read or read, not yet a texture
  bool stop_ = false;
  bool background_ = false;    // start_background_load was called
  bool reads_itself_ = false;  // no worker: upload_ready reads the queued pictures
  std::thread thread_;

  SDL_Renderer* renderer_;
  const SpriteBank& bank_;
  std::string assets_dir_;
  std::vector<Strip> strips_;
  bool unit_scale_ = false;  // strips are made at one pixel per canvas unit
  double now_ = 0;
  double last_release_scan_ = 0;
};

}  // namespace bungeo::sdl
