// A fresh folder of the test's own under the system's temporary folder, removed with the object.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace bungeo::test {

struct TempFolder {
  std::filesystem::path path;

  // Tests run side by side in processes of their own: the process, the test's name and a random
  // number keep their folders apart.
  explicit TempFolder(const std::string& prefix) {
    std::string name = prefix + "-" + std::to_string(::getpid());
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
      name += "-" + std::string(info->name());
    name += "-" + std::to_string(std::random_device{}());
    for (char& c : name)
      if (c == '/') c = '_';  // a parameterised test's name holds a slash
    path = std::filesystem::temp_directory_path() / name;
    fresh();
  }
  ~TempFolder() {
    std::error_code ignored;  // a destructor does not throw
    std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Empties the folder (a test that starts over from no files).
  void fresh() const {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  std::string str() const { return path.string(); }
};

}  // namespace bungeo::test
