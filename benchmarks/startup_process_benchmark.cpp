// The terminal program started for real (-platform offscreen) on a demo data
// folder until its board is painted, beside an empty 640 x 480 widget program
// built the same way: time to the first paint, the resident memory at its
// peak (from wait4), and the CPU an idle board uses with the touch reader
// polling. Both programs report their first paint on standard output
// (QUORIM_FIRST_PAINT).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// The demo data folder of quorim-data make-demo, removed at the end.
class DemoData {
 public:
  DemoData() : data_(root_.path() + "data/") {
    const std::string command = std::string(QUORIM_DATA_PROGRAM) + " --data " + data_ + " make-demo >/dev/null";
    if (std::system(command.c_str()) != 0) std::abort();
  }
  const std::string& data() const { return data_; }

 private:
  TempFolder root_;
  std::string data_;
};

std::string DemoFolder() {
  static const DemoData demo;
  return demo.data();
}

struct Child {
  pid_t pid = -1;
  int out = -1;  // its standard output
};

Child Start(const std::vector<std::string>& args, const char* firstPaint) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) std::abort();
  Child child;
  child.pid = fork();
  if (child.pid < 0) std::abort();
  if (child.pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(pipeFds[1], 1);
    dup2(null, 2);
    setenv("QUORIM_FIRST_PAINT", firstPaint, 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  child.out = pipeFds[0];
  return child;
}

// Blocks until the child has written its first-paint line.
void AwaitFirstPaint(const Child& child) {
  std::string got;
  char buffer[256];
  while (got.find("first paint\n") == std::string::npos) {
    const ssize_t n = read(child.out, buffer, sizeof buffer);
    if (n <= 0) std::abort();  // ended without painting
    got.append(buffer, static_cast<std::size_t>(n));
  }
}

// Peak resident memory in MB once the child has ended.
double AwaitEnd(Child& child) {
  int status = 0;
  rusage usage{};
  if (wait4(child.pid, &status, 0, &usage) != child.pid) std::abort();
  close(child.out);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::vector<std::string> TerminalArgs() {
  return {QUORIMCLIENT_PROGRAM, "--data", DemoFolder(), "-platform", "offscreen"};
}

std::vector<std::string> EmptyWindowArgs() { return {EMPTY_WINDOW_PROGRAM, "-platform", "offscreen"}; }

void ColdStart(benchmark::State& state, const std::vector<std::string>& args) {
  double rss = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    Child child = Start(args, "exit");
    AwaitFirstPaint(child);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    rss += AwaitEnd(child);
  }
  state.counters["rss_mb"] = rss / static_cast<double>(state.iterations());
}

void BM_ColdStartToBoardPainted(benchmark::State& state) { ColdStart(state, TerminalArgs()); }
BENCHMARK(BM_ColdStartToBoardPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ColdStartEmptyWindow(benchmark::State& state) { ColdStart(state, EmptyWindowArgs()); }
BENCHMARK(BM_ColdStartEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// CPU time of every thread of the process, in nanoseconds.
double CpuNanoseconds(pid_t pid) {
  double total = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream in(task.path() / "schedstat");
    double onCpu = 0;
    if (in >> onCpu) total += onCpu;
  }
  return total;
}

// Share of one core used while the program sits idle after its first paint.
void IdleCpu(benchmark::State& state, const std::vector<std::string>& args) {
  constexpr double kSettleSeconds = 2, kWatchSeconds = 20;
  double percent = 0;
  for (auto _ : state) {
    Child child = Start(args, "print");
    AwaitFirstPaint(child);
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    const double before = CpuNanoseconds(child.pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kWatchSeconds));
    const double used = CpuNanoseconds(child.pid) - before;
    const double elapsed = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    percent = 100.0 * used / elapsed;
    state.SetIterationTime(elapsed / 1e9);
    kill(child.pid, SIGTERM);
    AwaitEnd(child);
  }
  state.counters["cpu_percent"] = percent;
}

void BM_IdleCpuBoard(benchmark::State& state) { IdleCpu(state, TerminalArgs()); }
BENCHMARK(BM_IdleCpuBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IdleCpuEmptyWindow(benchmark::State& state) { IdleCpu(state, EmptyWindowArgs()); }
BENCHMARK(BM_IdleCpuEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
