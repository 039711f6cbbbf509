#pragma once
// Sprites as the game sees them: frames, size, origin and a collision mask, all in canvas units.
// Loaded from the asset manifest; both backends share this description, the window backend adds
// textures of its own.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace bungeo {

struct Mask {
  enum class Kind { kRect, kAlpha };
  Kind kind = Kind::kRect;
  // Bounds of the set area (inclusive left/top, exclusive right/bottom), in sprite units.
  int left = 0, top = 0, right = 0, bottom = 0;
  // For alpha masks: one bit per unit, row-major, width * height.
  std::vector<uint8_t> bits;
  bool test(int u, int v, int width) const;

  // Counts of set units (a summed-area table over the units `test` can answer for), so that a
  // region without a set unit is rejected in one look-up. Built by SpriteBank::add; alpha masks
  // only, a rectangle answers from its bounds.
  std::vector<uint32_t> area{};
  int area_width = 0, area_height = 0;
  void prepare(int width, int height);
  // Whether `test` is true for any unit of columns u0..u1 and rows v0..v1 (inclusive). An alpha
  // mask that was never prepared answers true, so that callers fall back to testing points.
  bool any(int u0, int v0, int u1, int v1) const;
};

// A rectangle of a frame in sprite units, inclusive left/top, exclusive right/bottom.
struct FrameRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const FrameRect&, const FrameRect&) = default;
};

struct SpriteInfo {
  std::string name;
  std::string file;  // relative to the assets folder
  int frames = 1;
  int width = 1, height = 1;
  double scale = 1;  // image pixels per canvas unit
  double xorigin = 0, yorigin = 0;
  Mask mask;
  // Where not empty, the same picture as one file a frame (the web page's large strips, so that
  // the first screen downloads only the frames it shows). Relative to the assets folder.
  std::vector<std::string> frame_files;
  // Each frame's visible part with a transparent margin of a unit (the art build measures it):
  // drawing only that rectangle, at its place in the frame, gives the same pixels as drawing the
  // whole frame. Empty: every frame is drawn whole.
  std::vector<FrameRect> trims;
  // Per frame: 1 where no pixel of it is transparent. Empty: none is opaque.
  std::vector<uint8_t> opaque;
  // Per frame, where not empty: rectangles side by side, none overlapping, that hold what the
  // trim rectangle holds in less area (a stall's frame: its awning, two posts and counter).
  std::vector<std::vector<FrameRect>> pieces;
  FrameRect trim(int frame) const {
    if (frame >= 0 && frame < static_cast<int>(trims.size())) return trims[static_cast<size_t>(frame)];
    return {0, 0, width, height};
  }
  const std::vector<FrameRect>* pieces_of(int frame) const {
    if (frame < 0 || frame >= static_cast<int>(pieces.size()) || pieces[static_cast<size_t>(frame)].empty())
      return nullptr;
    return &pieces[static_cast<size_t>(frame)];
  }
  bool frame_opaque(int frame) const {
    return frame >= 0 && frame < static_cast<int>(opaque.size()) && opaque[static_cast<size_t>(frame)] != 0;
  }
};

class SpriteBank {
 public:
  // Reads sprites.json (and the masks it names) from an assets folder; false with a message on failure.
  bool load(const std::string& assets_dir, std::string& error);
  int add(SpriteInfo info);
  // -1 when no sprite has that name.
  int find(const std::string& name) const;
  const SpriteInfo* get(int id) const {
    return id >= 0 && id < static_cast<int>(sprites_.size()) ? &sprites_[id] : nullptr;
  }
  int size() const { return static_cast<int>(sprites_.size()); }

 private:
  std::vector<SpriteInfo> sprites_;
  std::unordered_map<std::string, int> by_name_;
};

// Reads a whole file from the assets folder. Plain file reads by default; a backend whose assets
// live inside an app package (a phone) installs its own reader at start.
bool read_asset_file(const std::string& path, std::string& out);
using AssetReader = bool (*)(const std::string& path, std::string& out);
void set_asset_reader(AssetReader reader);

}  // namespace bungeo
