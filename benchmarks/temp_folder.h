#pragma once
// A fresh folder under TMPDIR ("quorim-bench-XXXXXX") for one benchmark's
// files, removed with all it holds at the end. TMPDIR decides whether syncs
// reach a real disk.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
 public:
  TempFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "quorim-bench-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    path_ = templ + "/";
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // Ends in "/".
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
