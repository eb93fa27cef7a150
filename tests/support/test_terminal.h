#pragma once
// A fresh terminal on a temporary data directory with a manual clock and a
// scripted UI. The directory is removed afterwards.
#include <memory>
#include <string>

#include "core/computer_clock.h"
#include "support/scripted_ui.h"
#include "terminal/terminal.h"

namespace quorim::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }  // ends in "/"
  std::string File(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// Whole file as bytes; empty when missing.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

struct TestTerminal {
  explicit TestTerminal(const DateTimeParts& now = {2013, 4, 10, 9, 5, 0});
  TempDir dir;
  ManualClock clock;
  ScriptedUi ui;
  std::unique_ptr<Terminal> terminal;
  Terminal& t() { return *terminal; }
  // A new terminal that also has these services; the clock, the UI and the
  // data directory stay this fixture's.
  void UseServices(Services services);
  // Starts the software clock from the manual clock (local mode).
  void StartClock();
};

}  // namespace quorim::testing
