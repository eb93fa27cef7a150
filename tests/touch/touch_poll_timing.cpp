// CPU cost of the touch reader's polling: 300 polls, a minute's worth at one
// poll per 200 ms, on a fake w1 tree (or a real one with --root).
//
//   touch_poll_timing [--polls N] [--paced] [--root DIR]
//
// --paced sleeps 200 ms between polls, so the run takes as long as the
// terminal would; the CPU figure then includes the timer wake-ups.
#include <time.h>
#include <unistd.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fake_w1_tree.h"
#include "terminal/terminal.h"
#include "touch/sysfs_touch_library.h"
#include "touch/touch_reader.h"

using namespace quorim;
using namespace quorim::testing;

namespace {

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double RusageCpuSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  auto seconds = [](const timeval& tv) {
    return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6;
  };
  return seconds(ru.ru_utime) + seconds(ru.ru_stime);
}

struct Figures {
  double cpu, rusage;
};

Figures Measure(Terminal& t, int polls, bool paced) {
  double c0 = ProcessCpuSeconds(), r0 = RusageCpuSeconds();
  for (int i = 0; i < polls; ++i) {
    PollTouchReader(t);
    if (paced) usleep(200 * 1000);
  }
  return {ProcessCpuSeconds() - c0, RusageCpuSeconds() - r0};
}

void Report(const char* what, const Figures& f, int polls) {
  std::printf("%-34s %8.3f ms CPU (rusage %7.3f ms)  %6.2f us/poll  %.4f %% of 60 s\n", what,
              f.cpu * 1e3, f.rusage * 1e3, f.cpu * 1e6 / polls, f.cpu / 60.0 * 100.0 * 300 / polls);
}

}  // namespace

int main(int argc, char** argv) {
  int polls = 300;
  bool paced = false;
  std::string root;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--polls") && i + 1 < argc) polls = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--paced")) paced = true;
    else if (!std::strcmp(argv[i], "--root") && i + 1 < argc) root = argv[++i];
    else {
      std::fprintf(stderr, "usage: %s [--polls N] [--paced] [--root DIR]\n", argv[0]);
      return 2;
    }
  }

  TempDir dir;
  bool fake = root.empty();
  FakeW1Tree tree(fake ? dir.path() + "w1" : root);
  std::string key = RomBytes({0x01, 0x4A, 0x33, 0x00, 0x00, 0x0C, 0x7E, 0x5D});
  std::string probe = RomBytes({0x81, 0x6F, 0x2B, 0x1A, 0x00, 0x00, 0x00, 0x3C});
  std::string keyName, probeName;
  if (fake) {
    tree.AddMaster(1);
    keyName = tree.AddDevice(key);
    probeName = tree.AddDevice(probe);
  }

  SysfsTouchLibrary lib(tree.root());
  Services services;
  services.touch = &lib;
  Terminal t(services);
  t.settings.DataDirectory = dir.path();
  OpenTouchReader(t);
  if (t.touch.TouchSession < 1) {
    std::fprintf(stderr, "no session on bus master 1 under %s\n", tree.root().c_str());
    return 1;
  }
  std::printf("%d polls%s, root %s\n", polls, paced ? " at 200 ms" : "", tree.root().c_str());

  if (!fake) {
    Report("given tree", Measure(t, polls, paced), polls);
  } else {
    tree.SetSlaves(1, {});
    Report("empty bus (\"not found.\")", Measure(t, polls, paced), polls);
    tree.SetSlaves(1, {probeName});
    Report("probe chip 0x81 only", Measure(t, polls, paced), polls);
    // A held key: the first poll starts a login, the rest are ignored.
    tree.SetSlaves(1, {probeName, keyName});
    Report("key held on the probe", Measure(t, polls, paced), polls);
  }
  CloseTouchReader(t);
  return 0;
}
