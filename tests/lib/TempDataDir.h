#pragma once
// A fresh data folder for one test: the save store is opened there and closed,
// and the folder removed, afterwards. Also the helpers tests use to read and
// write save files directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/Paths.h"
#include "lib/SaveData.h"

class TempDataDir {
 public:
  TempDataDir() {
    std::random_device entropy;
    dir_ = std::filesystem::temp_directory_path() /
           ("tomokaze-test-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
    std::filesystem::create_directories(dir_);
    eng::Paths::SetDataDir(dir_);
  }
  ~TempDataDir() {
    SaveData::Close();
    eng::Paths::SetDataDir({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  // The game's save store, opened (or reloaded from its file) in this folder.
  SaveDataBase& OpenStore() {
    SaveData::Init(true);
    return *SaveData::Savedatabase();
  }

  const std::filesystem::path& Path() const { return dir_; }
  std::string Slash() const { return dir_.string() + "/"; }
  std::filesystem::path SaveFile() const { return dir_ / SaveData::fileName; }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

 private:
  std::filesystem::path dir_;
};
