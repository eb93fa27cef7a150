// The week slot record and the reading of one day from a week file. Input: a
// month-first date line, then the bytes of that day's part of its week file.
// Properties: every whole record packs back to its own bytes; the day reads
// record by record, slots past the end of the file free, slot 48 untouched;
// the file name is always "week" + four digits + ".dat".
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "core/day_board.h"
#include "fuzz/fuzz_support.h"

namespace quorim::fuzz {
namespace {

constexpr int kSize = kWeekSlotRecordSize;

bool SameRecord(const WeekSlotRecord& a, const WeekSlotRecord& b) {
  return a.Players == b.Players && a.Status == b.Status && a.Texts == b.Texts;
}

std::string Pack(const WeekSlotRecord& r) {
  std::string out(kSize, '\0');
  PackWeekSlotRecord(r, reinterpret_cast<unsigned char*>(out.data()));
  return out;
}

WeekSlotRecord Unpack(const std::string& bytes, std::size_t at) {
  return UnpackWeekSlotRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}

// The day's bytes at the day's place in the file; the days before are a hole.
void WriteDayPart(const std::string& path, long long offset, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  FUZZ_REQUIRE(fd >= 0);
  FUZZ_REQUIRE(::ftruncate(fd, offset) == 0);
  FUZZ_REQUIRE(::pwrite(fd, bytes.data(), bytes.size(), offset) ==
               static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

DayBoard& Board() {
  static DayBoard day;
  return day;
}

}  // namespace
}  // namespace quorim::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim;
  using namespace quorim::fuzz;
  std::string_view rest = AsText(data, size);
  const std::string date = TakeLine(rest);
  const std::string bytes(rest);
  const int whole = static_cast<int>(bytes.size() / kSize);

  for (int s = 0; s < whole; ++s) {
    FUZZ_REQUIRE(Pack(Unpack(bytes, s * kSize)) == bytes.substr(s * kSize, kSize));
  }

  const std::string name = WeekFileBaseName(date);
  FUZZ_REQUIRE(name.size() == 12 && name.compare(0, 4, "week") == 0 &&
               name.compare(8, 4, ".dat") == 0 &&
               name.find_first_not_of("0123456789", 4) == 8);
  const int first = FirstRecordOfDay(date);
  FUZZ_REQUIRE(first >= 1 && first <= 6 * 48 + 1 && (first - 1) % 48 == 0);

  const std::string path = ScratchFolder() + name;
  WriteDayPart(path, static_cast<long long>(first - 1) * kSize, bytes);
  DayBoard& day = Board();
  WeekSlotRecord marker;
  marker.Players[16] = 4242;
  marker.Texts[3][5] = 'x';
  for (int s = 0; s <= 48; ++s) day[s] = marker;
  std::string error;
  FUZZ_REQUIRE(ReadDayFromDirectory(ScratchFolder(), date, day, error));
  for (int s = 0; s < 48; ++s) {
    if (s < whole) FUZZ_REQUIRE(SameRecord(day[s], Unpack(bytes, s * kSize)));
    else FUZZ_REQUIRE(SameRecord(day[s], WeekSlotRecord::Free()));
  }
  FUZZ_REQUIRE(SameRecord(day[48], marker));
  ::unlink(path.c_str());
  return 0;
}
