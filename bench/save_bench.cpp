// Reading and writing a save with many keys the game does not know (a damaged or tampered file):
// the time for 2N keys must be twice that for N, never four times, since every per-second save
// reads its file again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../tests/sim_files.h"
#include "engine/storage.h"

namespace {

using namespace bungeo;

std::string file_with_keys(int n) {
  std::string text = "[sys]\nm=\"12.5\"\nkey=\"99\"\n";
  // Short lines: 80k keys stay within the 1 MiB the reader takes whole.
  for (int i = 0; i < n; ++i) text += "e" + std::to_string(i) + "=\"" + std::to_string(i % 10) + "\"\n";
  return text;
}

// One per-second save on the file as the game does it: open (read and index), write "m" and
// "key", close (write the whole file back). In memory, so the disk's speed does not hide it.
void BM_SaveWithExtraKeys(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  test::SimFiles fs;
  fs.put("/save/bread.ini", file_with_keys(n));
  Storage s("/save");
  s.set_file_ops(&fs);
  double m = 0;
  for (auto _ : state) {
    s.open("bread.ini");
    s.write_real("sys", "m", m += 1);
    s.write_real("sys", "key", m * 7);
    s.close();
  }
  state.SetComplexityN(n);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file_with_keys(n).size()));
}
BENCHMARK(BM_SaveWithExtraKeys)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The reader alone, first key standing, for the start screen.
void BM_ParseExtraKeys(benchmark::State& state) {
  const std::string text = file_with_keys(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(IniDocument::parse(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseExtraKeys)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A main file of 1 MB: the game's keys and about 870 KB of keys it does not know (a damaged or
// tampered file the game must keep as it is).
std::string file_of_one_mb() {
  std::string text = "[sys]\ncheck=\"0\"\nm=\"12.5\"\nkey=\"99\"\nbread=\"20\"\n";
  for (int i = 0; text.size() < 1000000; ++i) text += "e" + std::to_string(i) + "=\"" + std::to_string(i % 10) + "\"\n";
  return text;
}

// The per-second save written in the caller (as headless runs do), on a real folder with the
// system's file operations (fsync included): open, write "m" and "key", close. The game keeps
// what it last read and wrote, so the file is not read again.
void BM_PerSecondSaveOneMegabyte(benchmark::State& state) {
  const std::string dir = std::filesystem::temp_directory_path() / ("bungeo-bench-save-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/bread.ini", std::ios::binary) << file_of_one_mb();
  Storage s(dir);
  double m = 0;
  for (auto _ : state) {
    s.open("bread.ini");
    s.write_real("sys", "m", m += 1);
    s.write_real("sys", "key", m * 7);
    s.close();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PerSecondSaveOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same save as the window makes it, with the writer thread: the main thread's part alone
// (open, write "m" and "key", hand the new text over), in real time. Arg 0: the writer has
// finished the previous save (the per-second case; the wait for it is not timed); arg 1: it is
// still writing (saves back to back).
void BM_PerSecondSaveOneMegabyteInBackground(benchmark::State& state) {
  const bool idle = state.range(0) == 0;
  const std::string dir =
      std::filesystem::temp_directory_path() / ("bungeo-bench-save-bg-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/bread.ini", std::ios::binary) << file_of_one_mb();
  {
    Storage s(dir);
    s.write_in_background();
    double m = 0;
    for (auto _ : state) {
      s.open("bread.ini");
      s.write_real("sys", "m", m += 1);
      s.write_real("sys", "key", m * 7);
      s.close();
      if (idle) {
        state.PauseTiming();
        s.flush();
        state.ResumeTiming();
      }
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PerSecondSaveOneMegabyteInBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its reference in the same run: the same save when the file is read back and parsed every time
// (a storage of its own each second, as before the game kept its copy).
void BM_PerSecondSaveOneMegabyteReadBack(benchmark::State& state) {
  const std::string dir =
      std::filesystem::temp_directory_path() / ("bungeo-bench-save-back-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/bread.ini", std::ios::binary) << file_of_one_mb();
  double m = 0;
  for (auto _ : state) {
    Storage s(dir);
    s.open("bread.ini");
    s.write_real("sys", "m", m += 1);
    s.write_real("sys", "key", m * 7);
    s.close();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PerSecondSaveOneMegabyteReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
