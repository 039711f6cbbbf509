#pragma once
// The sprites' pictures as textures: one texture per sprite strip (split into pages of whole
// frames only where the strip is wider than the renderer allows, as on many phones).
#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sprites.h"
#include "platform/sdl/sdl_handles.h"

namespace bungeo::sdl {

class SpriteTextures {
 public:
  SpriteTextures(SDL_Renderer* renderer, const SpriteBank& bank, std::string assets_dir)
      : renderer_(renderer), bank_(bank), assets_dir_(std::move(assets_dir)) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // Loads the strip of every sprite in the bank that has none yet; a picture that cannot be read
  // is reported on stderr and that sprite draws nothing. Returns how many failed.
  int load_all();
  // Gives a sprite its strip from pixels made in code (tests, benchmarks). The surface is copied.
  bool set_strip(int sprite, SDL_Surface* strip);
  // After the renderer lost its textures: loads everything again.
  void reload();

  // The window's start: the pictures are read and prepared on a worker thread, so that the first
  // frame shows at once. Textures are made on the renderer's thread, by upload_ready between
  // frames, or at once by frame() for a sprite drawn before its turn (waiting for the worker if it
  // is reading that very picture). Decoded pixels are freed as soon as they are a texture.
  void start_background_load();
  // Makes textures of the pictures the worker has ready, for up to `budget_seconds`; true when
  // every picture is a texture.
  bool upload_ready(double budget_seconds);

  struct Frame {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};  // the frame inside the texture, in pixels
  };
  // nullptr texture when the sprite has no picture.
  Frame frame(int sprite, int frame);

 private:
  struct Page {
    Handle<SDL_Texture> texture;
    int first = 0, count = 0;  // frames on this page
  };
  struct Strip {
    std::vector<Page> pages;
    int frame_w = 0, frame_h = 0;  // pixels
    Handle<SDL_Surface> source;    // kept only for strips made in code, to survive a reload
  };
  bool build(int sprite, SDL_Surface* strip);
  // Builds from pixels already converted to RGBA (prepare_pixels).
  bool build_prepared(int sprite, SDL_Surface* rgba);
  // Reads a sprite's picture and prepares its pixels; safe on any thread. nullptr on failure.
  SDL_Surface* read_prepared(int sprite, std::string& error) const;
  // The background load: each sprite's state, and the worker.
  enum class Load { kPending, kReading, kRead, kDone };
  void worker();
  void ensure(int sprite);
  void stop_worker();
  std::mutex mutex_;
  std::condition_variable read_;   // a picture was read
  std::condition_variable taken_;  // a read picture was taken (or the worker must stop)
  static constexpr int kMaxWaiting = 3;
  int waiting_ = 0;  // read, not yet taken
  std::vector<Load> load_;
  std::vector<Handle<SDL_Surface>> ready_;  // read by the worker, not yet a texture
  std::vector<std::string> load_error_;
  std::vector<uint8_t> done_;  // this thread's own copy of "is a texture", read at every draw
  bool stop_ = false;
  bool reads_itself_ = false;  // no worker: upload_ready reads the pending pictures
  std::thread thread_;

  SDL_Renderer* renderer_;
  const SpriteBank& bank_;
  std::string assets_dir_;
  std::vector<Strip> strips_;
};

}  // namespace bungeo::sdl
