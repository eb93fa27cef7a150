#pragma once
// Reading a period of a data folder for the usage report: the week files
// (each read once, as the journal has them), the log and the member names.
// Reads only; a terminal may run on the folder meanwhile.
#include <functional>
#include <string>
#include <vector>

#include "core/file_ops.h"
#include "tools/usage_counts.h"

namespace quorim {

// A week file and the days of the period it holds, in order.
struct PeriodFile {
  std::string name;
  int year = 0, week = 0;
  std::vector<YearDay> days;
};
std::vector<PeriodFile> PeriodFiles(YearDay from, YearDay to);

// Told before each week file is read: how many were read before, of how many.
using UsageProgress = std::function<void(std::size_t done, std::size_t total, const PeriodFile& next)>;

// Counts the period of the folder (ending in "/"). False, and why, when a
// file that is there cannot be read; missing files count as free.
bool ReadUsage(const std::string& folder, YearDay from, YearDay to, ReportMoment now, UsageFigures& figures,
               std::string& error, const UsageProgress& progress = {}, FileOps& files = PosixFiles());

}  // namespace quorim
