/*
 * Gives a test its own terminal on a fresh temporary directory, with a clock and UI that the
 * fixture owns and puts into whatever services the test passes. UseServices builds a new terminal,
 * so call it before changing settings or keeping a reference from t().
 */
#include "support/test_terminal.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quorim::testing {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "quorim-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, hence the writable string.
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ + "/";
}

TempDir::~TempDir() {
  // With an error code a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TestTerminal::TestTerminal(const DateTimeParts& now) : clock(now) { UseServices({}); }

void TestTerminal::UseServices(Services services) {
  services.computerClock = &clock;
  services.ui = &ui;
  terminal = std::make_unique<Terminal>(services);
  ui.Bind(terminal.get());
  terminal->settings.DataDirectory = dir.path();
}

void TestTerminal::StartClock() {
  terminal->clock.ClockStarted = false;
  AdvanceClock(*terminal);
}

}  // namespace quorim::testing
