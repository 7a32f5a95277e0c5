// The process's working folder set to another folder while the object lives.
#pragma once

#include <filesystem>
#include <string>

class TScopedWorkingFolder {
 public:
  explicit TScopedWorkingFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~TScopedWorkingFolder() { std::filesystem::current_path(previous_); }
  TScopedWorkingFolder(const TScopedWorkingFolder&) = delete;
  TScopedWorkingFolder& operator=(const TScopedWorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};
