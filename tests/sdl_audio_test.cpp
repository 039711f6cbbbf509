// Sounds whose files come after the start (the web page downloads them while the game runs), and
// sounds asked for before the device opens (the window opens it after its first picture), on SDL's
// dummy audio driver with the game's own sound files.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/audio.h"
#include "temp_folder.h"

namespace bungeo::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMusic = "sound0";
constexpr const char* kChunk = "sound_Panpare";

// An assets folder whose sounds.json lists the game's music and one sound, with no files yet.
struct LateSounds {
  TempFolder dir{"bungeo-audio"};
  sdl::SdlAudio audio;

  LateSounds() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(dir.path / "sounds");
    std::ofstream(dir.path / "sounds.json") << R"({"sounds": [
      {"name": "sound0", "file": "sounds/sound0.wav", "music": true},
      {"name": "sound_Panpare", "file": "sounds/sound_Panpare.wav", "music": false}]})";
    audio.open(dir.path.string(), true);
  }
  // The file arrives whole, as the page writes it; `empty`: the page could not download it.
  void arrives(const char* name, bool empty = false) {
    const std::string file = std::string("sounds/") + name + ".wav";
    if (empty)
      std::ofstream(dir.path / file, std::ios::binary);
    else
      fs::copy_file(fs::path(BUNGEO_ASSETS_DIR) / file, dir.path / file);
  }
  static bool chunk_playing() { return sdl::mixer_calls()->Playing(-1) > 0; }
};

TEST(SdlAudioLate, ALoopedMusicAskedBeforeItsFileStartsWhenItComesUnlessStoppedMeanwhile) {
  struct Case {
    const char* name;
    bool stopped_before, paused_when_it_comes, empty_file;
    bool playing_after;
  };
  const Case cases[] = {
      {"comes", false, false, false, true},
      {"stopped before it came", true, false, false, false},
      {"came while the game was in the background", false, true, false, true},
      {"could not be downloaded", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LateSounds s;
    s.audio.play(kMusic, true);
    EXPECT_TRUE(s.audio.is_playing(kMusic));  // as the sound switch sees it
    EXPECT_FALSE(sdl::mixer_calls()->PlayingMusic());
    if (c.stopped_before) s.audio.stop(kMusic);
    if (c.paused_when_it_comes) s.audio.pause_all();
    s.arrives(kMusic, c.empty_file);
    s.audio.poll();
    if (c.paused_when_it_comes) {
      EXPECT_FALSE(sdl::mixer_calls()->PlayingMusic());
      s.audio.resume_all();
      s.audio.poll();
    }
    EXPECT_EQ(sdl::mixer_calls()->PlayingMusic() != 0, c.playing_after);
    EXPECT_EQ(s.audio.is_playing(kMusic), c.playing_after);
  }
}

TEST(SdlAudioLate, ASoundPlayedOnceBeforeItsFileCameIsSkippedAndPlaysWhenAskedAfter) {
  LateSounds s;
  s.audio.play(kChunk, false);
  EXPECT_FALSE(LateSounds::chunk_playing());
  EXPECT_FALSE(s.audio.is_playing(kChunk));
  s.arrives(kChunk);
  s.audio.poll();
  EXPECT_FALSE(LateSounds::chunk_playing());  // the skipped one is not played late
  s.audio.play(kChunk, false);
  EXPECT_TRUE(LateSounds::chunk_playing());
  EXPECT_TRUE(s.audio.is_playing(kChunk));
  // The music, still to come, is not held up by the other sound.
  s.audio.play(kMusic, true);
  EXPECT_FALSE(sdl::mixer_calls()->PlayingMusic());
}

// The window opens the sound device after its first picture: a loop the game started before that
// counts as playing and sounds from then on; one it stopped meanwhile stays silent.
TEST(SdlAudio, LoopsAskedForBeforeTheDeviceOpensPlayWhenItOpens) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped before the device opened" : "still asked for");
    sdl::SdlAudio audio;
    audio.read_list(BUNGEO_ASSETS_DIR);
    audio.play("sound0", true);  // the music
    if (stopped) audio.stop("sound0");
    EXPECT_EQ(audio.is_playing("sound0"), !stopped);
    audio.open_device();
    ASSERT_NE(sdl::mixer_calls(), nullptr) << sdl::mixer_error();
    EXPECT_EQ(sdl::mixer_calls()->PlayingMusic() != 0, !stopped);
    EXPECT_EQ(audio.is_playing("sound0"), !stopped);
  }
}

}  // namespace
}  // namespace bungeo::test
