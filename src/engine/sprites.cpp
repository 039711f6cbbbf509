/*
 * Loads sprite descriptions from a JSON manifest and answers collision queries on their masks.
 * SpriteBank::load fills one SpriteInfo per entry, sets its mask bounds and passes it to add,
 * which builds the mask's count table and stores the sprite under its id. Mask::test looks up a
 * single unit, and Mask::any uses the table to judge a whole region at once. File reads go through
 * one replaceable reader shared by the program.
 */
#include "engine/sprites.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace bungeo {

// The bounds are checked first, and for a rectangle they are the whole answer. Bits are looked up
// only for alpha masks.
bool Mask::test(int u, int v, int width) const {
  if (u < left || u >= right || v < top || v >= bottom) return false;
  if (kind == Kind::kRect) return true;
  // Each row starts on a new byte, with its leftmost unit in the high bit. At width 10 a row takes
  // 2 bytes, so u = 9, v = 1 is byte 3, shifted right by 6.
  const size_t row_bytes = (static_cast<size_t>(width) + 7) / 8;
  const size_t byte = static_cast<size_t>(v) * row_bytes + static_cast<size_t>(u) / 8;
  // Units beyond the end of a short bit file count as unset.
  if (byte >= bits.size()) return false;
  return (bits[byte] >> (7 - (u % 8))) & 1;
}

// Depends on the final bounds, bits and kind, because it counts through test; changing any of them
// later leaves the table stale.
void Mask::prepare(int width, int height) {
  area.clear();
  area_width = area_height = 0;
  if (kind != Kind::kAlpha) return;
  // Bounds set by hand may reach past the image; `test` answers there too, so the table does.
  const int w = std::max({width, right, 0}), h = std::max({height, bottom, 0});
  // The extra row and column of zeros let any subtract at the left and top edges without special
  // cases.
  area.assign(static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1), 0);
  area_width = w, area_height = h;
  const size_t stride = static_cast<size_t>(w) + 1;
  for (int v = 0; v < h; ++v) {
    uint32_t row = 0;
    for (int u = 0; u < w; ++u) {
      // The stride of the bits follows the image width, so test gets width here and not the
      // possibly larger w.
      row += test(u, v, width) ? 1 : 0;
      // This entry counts the set units in rows 0..v and columns 0..u: the count for the rows
      // above plus this row's running total.
      area[(v + 1) * stride + u + 1] = area[v * stride + u + 1] + row;
    }
  }
}

bool Mask::any(int u0, int v0, int u1, int v1) const {
  u0 = std::max(u0, left), v0 = std::max(v0, top);
  u1 = std::min(u1, right - 1), v1 = std::min(v1, bottom - 1);
  if (u0 > u1 || v0 > v1) return false;
  if (kind == Kind::kRect) return true;
  if (area.empty()) return true;
  u0 = std::max(u0, 0), v0 = std::max(v0, 0);
  u1 = std::min(u1, area_width - 1), v1 = std::min(v1, area_height - 1);
  if (u0 > u1 || v0 > v1) return false;
  const size_t stride = static_cast<size_t>(area_width) + 1;
  // Takes the count up to the far corner, removes the part above and the part to the left, and
  // adds back the corner removed twice. For columns 2..3 of row 1 that is area at (row 2, column
  // 4) - (1, 4) - (2, 2) + (1, 2). Unsigned wrap-around on the way cancels out.
  const uint32_t n = area[(v1 + 1) * stride + u1 + 1] - area[v0 * stride + u1 + 1] - area[(v1 + 1) * stride + u0] +
                     area[v0 * stride + u0];
  return n != 0;
}

namespace {
// Binary mode matters because mask bits are read this way too. An empty file succeeds with an
// empty text.
bool read_plain_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}
AssetReader g_reader = read_plain_file;
}  // namespace

bool read_asset_file(const std::string& path, std::string& out) { return g_reader(path, out); }
// A null reader brings back plain file reads, so g_reader can be called without a check.
void set_asset_reader(AssetReader reader) { g_reader = reader ? reader : read_plain_file; }

// The id is the sprite's index in the bank. When a name is added twice, find gives the later
// sprite, and the earlier one is still reachable by its id.
int SpriteBank::add(SpriteInfo info) {
  const int id = static_cast<int>(sprites_.size());
  info.mask.prepare(info.width, info.height);
  by_name_[info.name] = id;
  sprites_.push_back(std::move(info));
  return id;
}

int SpriteBank::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? -1 : it->second;
}

namespace {
// Bounds of the set bits, so that bounding boxes stay tight for alpha masks.
void alpha_bounds(Mask& m, int w, int h) {
  // The bounds start inside out, so the first set bit fixes all four sides. With no set bit they
  // stay that way and are reset to an empty area at the end.
  m.left = w, m.top = h, m.right = 0, m.bottom = 0;
  for (int v = 0; v < h; ++v)
    for (int u = 0; u < w; ++u) {
      const size_t row_bytes = (static_cast<size_t>(w) + 7) / 8;
      const size_t byte = static_cast<size_t>(v) * row_bytes + static_cast<size_t>(u) / 8;
      // Reads the bits directly, since test would reject units by the very bounds being measured.
      if (byte < m.bits.size() && ((m.bits[byte] >> (7 - (u % 8))) & 1)) {
        m.left = std::min(m.left, u), m.top = std::min(m.top, v);
        m.right = std::max(m.right, u + 1), m.bottom = std::max(m.bottom, v + 1);
      }
    }
  if (m.right <= m.left) m.left = m.top = m.right = m.bottom = 0;
}

// A rectangle [left, top, right, bottom] of whole units, kept inside the frame: one reaching past
// it would draw what is not there.
bool frame_rect(const nlohmann::json& t, const SpriteInfo& info, FrameRect& r) {
  if (!t.is_array() || t.size() != 4) return false;
  for (const auto& v : t)
    if (!v.is_number_integer()) return false;
  // In a 32 by 32 frame, [-2, 0, 40, 16] becomes [0, 0, 32, 16].
  r = {std::clamp(t[0].get<int>(), 0, info.width), std::clamp(t[1].get<int>(), 0, info.height),
       std::clamp(t[2].get<int>(), 0, info.width), std::clamp(t[3].get<int>(), 0, info.height)};
  return true;
}
}  // namespace

// Stops at the first bad entry; sprites added before it stay in the bank.
bool SpriteBank::load(const std::string& dir, std::string& error) {
  std::string text;
  if (!read_asset_file(dir + "/sprites.json", text)) {
    error = "cannot read " + dir + "/sprites.json";
    return false;
  }
  // With exceptions turned off, broken JSON comes back as a discarded value.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.contains("sprites")) {
    error = dir + "/sprites.json is not a sprite manifest";
    return false;
  }
  for (const auto& s : doc["sprites"]) {
    SpriteInfo info;
    info.name = s.value("name", "");
    info.file = s.value("file", "");
    info.frames = std::max(1, s.value("frames", 1));
    info.width = std::max(1, s.value("width", 1));
    info.height = std::max(1, s.value("height", 1));
    info.scale = s.value("scale", 1.0);
    info.xorigin = s.value("xorigin", 0.0);
    info.yorigin = s.value("yorigin", 0.0);
    if (s.contains("frame_files")) {
      for (const auto& f : s["frame_files"])
        if (f.is_string()) info.frame_files.push_back(f.get<std::string>());
      // Entries that are not strings were skipped above, so they show up here as a wrong count.
      if (static_cast<int>(info.frame_files.size()) != info.frames) {
        error = "the frame files of " + info.name + " are not one a frame";
        return false;
      }
    }
    if (s.contains("trim")) {
      for (const auto& t : s["trim"]) {
        FrameRect r;
        if (!frame_rect(t, info, r)) {
          error = "a trim rectangle of " + info.name + " is not four whole numbers";
          return false;
        }
        info.trims.push_back(r);
      }
      if (static_cast<int>(info.trims.size()) != info.frames) {
        error = "the trim rectangles of " + info.name + " are not one a frame";
        return false;
      }
    }
    if (s.contains("pieces")) {
      for (const auto& list : s["pieces"]) {
        // Added before the list is read, so that a frame whose entry is not an array still holds
        // its place, with no pieces.
        auto& out = info.pieces.emplace_back();
        for (const auto& t : list.is_array() ? list : nlohmann::json::array()) {
          FrameRect r;
          if (!frame_rect(t, info, r)) {
            error = "a piece of " + info.name + " is not four whole numbers";
            return false;
          }
          out.push_back(r);
        }
      }
      if (static_cast<int>(info.pieces.size()) != info.frames) {
        error = "the pieces of " + info.name + " are not listed a frame each";
        return false;
      }
    }
    if (s.contains("opaque")) {
      // The manifest lists frame numbers, kept here as one flag a frame: with 4 frames, [0, 2, 9]
      // gives 1, 0, 1, 0, and 9 is ignored.
      info.opaque.assign(static_cast<size_t>(info.frames), 0);
      for (const auto& f : s["opaque"])
        if (f.is_number_integer() && f.get<int>() >= 0 && f.get<int>() < info.frames)
          info.opaque[static_cast<size_t>(f.get<int>())] = 1;
    }
    const auto mask = s.value("mask", nlohmann::json::object());
    if (mask.value("kind", "rect") == "alpha") {
      info.mask.kind = Mask::Kind::kAlpha;
      std::string bits;
      if (!read_asset_file(dir + "/" + mask.value("file", ""), bits)) {
        error = "cannot read the mask of " + info.name;
        return false;
      }
      info.mask.bits.assign(bits.begin(), bits.end());
      // Must come before add, whose table is built from these bounds.
      alpha_bounds(info.mask, info.width, info.height);
    } else {
      // Without a mask entry the whole frame collides.
      info.mask.left = mask.value("left", 0);
      info.mask.top = mask.value("top", 0);
      info.mask.right = mask.value("right", info.width);
      info.mask.bottom = mask.value("bottom", info.height);
    }
    add(std::move(info));
  }
  return true;
}

}  // namespace bungeo
