/*
 * Builds a complete demonstration folder: week files, member file, sound, an imitation 1-Wire bus
 * and quorim.ini. WriteDemoData first decides whether the folder may be written at all; for a
 * reset, OnlyDemoData must agree before RemoveDemoDays deletes anything. Members and bookings are
 * then put together in memory, since the bookings change the member records, and only after that
 * do files get written. Each helper that can fail returns false with a message in error, which
 * ends the run.
 */
#include "tools/demo_data.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "core/calendar.h"
#include "core/chime_wave.h"
#include "core/configuration.h"
#include "core/cp1252.h"
#include "core/data_files.h"
#include "core/file_replace.h"
#include "core/member_record.h"
#include "core/save_journal.h"
#include "core/setting_list.h"
#include "core/touch_id.h"
#include "tools/demo_bookings.h"

namespace quorim {
namespace {

namespace fs = std::filesystem;

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may reach the disk only at the close, so a failing fclose counts as a failed
  // write.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) error = "cannot write " + path;
  return ok;
}

// True when the folder's quorim.ini is the untouched sample; a missing or unreadable one is not.
bool HoldsSampleIni(const std::string& base) {
  std::string ini, error;
  unsigned mode = 0;
  bool existed = false;
  // The whole text must be equal, so a single changed setting makes the folder count as somebody's
  // own.
  return ReadWholeFile(base + kIniFileName, ini, mode, existed, error, PosixFiles()) &&
         ini == SampleIniText();
}

MemberRecord Record(const DemoMember& d) {
  // The record is wiped first, so that fields not set below hold their cleared values. Dates in a
  // member record are day first.
  MemberRecord m;
  WipeMember(m);
  SetField(m.Name, d.name);
  SetField(m.TouchId, d.touchId);
  SetField(m.SecretCode, d.code);
  m.Kind = static_cast<int16>(d.kind);
  m.ValidFrom = "01-01-2020";
  m.ValidUntil = "31-12-2030";
  m.TurnLimit = static_cast<int16>(d.turnLimit);
  m.PlayDays = d.kind == kCoach || d.kind == kEvent ? 127 : 0;
  m.FixedDay = static_cast<int16>(d.fixedDay);
  m.FixedSlot = static_cast<int16>(d.fixedSlot);
  return m;
}

std::string IniText(const std::string& backupDirectory, int year) {
  const std::string y = std::to_string(year);
  const char* eol = "\r\n";
  std::string s;
  // Each element is spelled out as a std::string because the braced list must have one element
  // type for the loop to compile.
  for (const std::string& line :
       {std::string("[Settings]"), std::string("KEYBOARD=BE"), std::string("HOST="),
        std::string("CLIENT=FALSE"), std::string("ENABLE_MANAGMENT=FALSE"), std::string("PORT=4000"),
        std::string("LOGLEVEL=9"), std::string("DISABLE_TOUCH=FALSE"), std::string("INTERNET=FALSE"),
        "BACKUP_DIR=" + backupDirectory, std::string(""), std::string("[Datum]"), "SEIZOEN_BEGIN=01-04-" + y,
        "SEIZOEN_EINDE=30-09-" + y, "JAAR_EINDE=31-12-" + y}) {
    s += line + eol;
  }
  return s;
}

std::string BookingListing(const std::vector<DemoBooking>& bookings) {
  std::string out = "\nbookings:\n";
  for (const DemoBooking& b : bookings) {
    char line[96];
    // Slot 39 on court 0 prints as "19:30 court 1". The temporary strings behind c_str() live
    // until the call ends.
    std::snprintf(line, sizeof line, "  %s %02d:%02d court %d: member %d%s%s\n",
                  SwapDayMonth(b.monthFirst).c_str(), b.slot / 2, b.slot % 2 ? 30 : 0, b.court + 1, b.holder,
                  IsConfirmed(static_cast<int16>(b.status)) ? ", confirmed" : "",
                  b.fellow ? (" with member " + std::to_string(b.fellow)).c_str() : "");
    out += line;
  }
  return out;
}

// A reset may write over demo data only: every member of the folder's member
// file is a demo member by number and name; without a member file, nothing but
// the untouched sample quorim.ini.
bool OnlyDemoData(const std::string& base, const std::vector<DemoMember>& demo, std::string& error) {
  std::error_code ec;
  // Without a member file there are no names to compare, so one week file, or a quorim.ini that is
  // not the sample, is enough to refuse.
  if (!fs::exists(base + kMemberFileName, ec)) {
    bool weekFiles = false;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec))
      weekFiles = weekFiles || IsWeekFileName(it->path().filename().string());
    if (weekFiles || !HoldsSampleIni(base)) {
      error = base + " holds a terminal's data without demo members; nothing written";
      return false;
    }
    return true;
  }
  // The full table is kept on the heap rather than the stack.
  auto members = std::make_unique<MemberTable>();
  if (!ReadMemberFile(base + kMemberFileName, *members, error)) return false;
  for (int n = 1; n <= kMaxMember; ++n) {
    const MemberRecord& m = (*members)[n];
    if (m.Kind == 0) continue;
    bool known = false;
    // Number and name must both match, so a demo member who was renamed or moved to another number
    // also stops the reset. The stored name is trimmed before the comparison.
    for (const DemoMember& d : demo) known = known || (d.number == n && TrimRight(m.Name) == d.name);
    if (!known) {
      error = base + kMemberFileName + " holds member " + std::to_string(n) + " (" +
              Cp1252ToUtf8(TrimRight(m.Name)) + "), not a demo member; nothing written";
      return false;
    }
  }
  return true;
}

// What a reset removes: days and saves of the old demo, so that nothing of it
// is read or replayed over the new files.
bool RemoveDemoDays(const std::string& base, std::string& error) {
  std::error_code ec;
  // The paths are gathered before anything is removed, so the folder does not change while it is
  // being walked. The journal is listed without a check because fs::remove does not treat a
  // missing file as an error.
  std::vector<fs::path> gone{fs::path(base) / kJournalFileName};
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec))
    if (IsWeekFileName(it->path().filename().string())) gone.push_back(it->path());
  for (const fs::path& p : gone) {
    fs::remove(p, ec);
    if (ec) {
      error = "cannot remove " + p.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

// Lays out columns of 8, 18, 10 and 7 characters, the last one open; a text too wide for its
// column still gets one space after it.
std::string Listing(const std::vector<DemoMember>& members) {
  std::string out = "number  name              kind      code   touch id\n";
  for (const DemoMember& d : members) {
    std::string name = Cp1252ToUtf8(d.name);
    // Pad by characters, not bytes, so accented names line up.
    std::size_t chars = 0;
    // UTF-8 continuation bytes are skipped: "Renée Peeters" is 14 bytes but 13 characters, and so
    // gets 5 spaces.
    for (unsigned char c : name) chars += (c & 0xC0) != 0x80;
    char head[16];
    std::snprintf(head, sizeof head, "%-8d", d.number);
    std::string kind = KindCaption(d.kind);
    out += head + name + std::string(chars < 18 ? 18 - chars : 1, ' ') + kind +
           std::string(kind.size() < 10 ? 10 - kind.size() : 1, ' ') + d.code +
           std::string(d.code.size() < 7 ? 7 - d.code.size() : 1, ' ') +
           (d.touchId.empty() ? "-" : TouchIdText(d.touchId)) + "\n";
  }
  return out;
}

// Dallas/Maxim CRC-8 of a ROM code, as the probe reports it.
unsigned char RomCrc(const unsigned char* bytes, int n) {
  unsigned char crc = 0;
  for (int i = 0; i < n; ++i) {
    unsigned char b = bytes[i];
    // Works from the lowest bit up, so the polynomial appears in its reversed form, 0x8C. The
    // single byte 01 gives 5E.
    for (int bit = 0; bit < 8; ++bit) {
      const bool mix = ((crc ^ b) & 1) != 0;
      crc >>= 1;
      if (mix) crc ^= 0x8C;
      b >>= 1;
    }
  }
  return crc;
}

// A folder that looks like the kernel's 1-Wire bus, with the demo keys present
// but not touched: writing a key's name into w1_master_slaves touches it.
bool WriteFakeTouchBus(const std::string& base, const std::vector<DemoMember>& members, std::string& error) {
  const std::string root = base + "w1/";
  std::error_code ec;
  fs::create_directories(root + "w1_bus_master1", ec);
  if (ec) {
    error = "cannot create " + root + ": " + ec.message();
    return false;
  }
  // This is the text the kernel shows when no device is on the bus, so the terminal starts with no
  // key touched.
  if (!WriteWholeFile(root + "w1_bus_master1/w1_master_slaves", "not found.\n", error)) return false;
  for (const DemoMember& d : members) {
    // Members without a key have an empty touchId and get no device folder.
    if (d.touchId.size() != 6) continue;
    // A ROM code is eight bytes: the family code 01, the six identity bytes and the CRC over those
    // seven.
    unsigned char rom[8] = {0x01};
    for (int i = 0; i < 6; ++i) rom[1 + i] = static_cast<unsigned char>(d.touchId[i]);
    rom[7] = RomCrc(rom, 7);
    char name[32];
    // The kernel writes the serial number with its highest byte first, so the identity bytes are
    // reversed: 11 22 33 44 55 66 becomes 01-665544332211.
    std::snprintf(name, sizeof name, "01-%02x%02x%02x%02x%02x%02x", rom[6], rom[5], rom[4], rom[3], rom[2],
                  rom[1]);
    fs::create_directories(root + name, ec);
    if (ec || !WriteWholeFile(root + name + "/id", std::string(reinterpret_cast<char*>(rom), 8), error)) {
      // When WriteWholeFile failed it has already set its message; this one is for a folder that
      // could not be created.
      if (error.empty()) error = "cannot create " + root + name;
      return false;
    }
  }
  // Points the terminal's touch settings at the imitation bus.
  return WriteWholeFile(base + "touch.ini",
                        "[TMEX]\r\nDefaultPortNum=1\r\nDefaultPortType=1\r\nSysfsRoot=" + root + "\r\n",
                        error);
}

}  // namespace

// The numbers matter beyond this list: DemoBookings names holders and fellow players by them, and
// WriteDemoData packs only the members listed here.
std::vector<DemoMember> DemoMembers() {
  // The length is given because the bytes include zeros, at which a plain C string would end.
  const std::string key1("\x4A\x33\x00\x00\x0C\x7E", 6);
  const std::string key2("\x4A\x33\x00\x00\x0D\x5B", 6);
  // Values follow the field order of DemoMember, so the -1 of member 8 only repeats the default
  // turn limit to reach the fixed day and slot. The name of member 9 is joined from two parts
  // because in one literal the "e" would be read as another hex digit of \xE9.
  return {
      {1, "Beheerder", kManager, "1111", key1},
      {2, "Jens Jeugd", kYouth, "2222", ""},
      {3, "Lotte Lesgever", kCoach, "3333", ""},
      {4, "Marc Lid", kMember, "4444", key2},
      {5, "Dirk Daglid", kDayMember, "5555", ""},
      {6, "Clubfeest", kEvent, "6666", ""},
      {7, "Bea Beurtenkaart", kMember, "7777", "", 10},
      // Wednesday 19:00 until the demo bookings give her a fixed hour beside now.
      {8, "Vera Vast Uur", kMember, "8888", "", -1, 4, 38},
      {9, std::string("Ren\xE9") + "e Peeters", kMember, "9999", ""},
  };
}

DemoResult WriteDemoData(const std::string& directory, const DateTimeParts& now, DemoWrite mode,
                         std::string& listing, std::string& error) {
  std::error_code ec;
  fs::path dir = fs::absolute(fs::path(directory), ec);
  // If no absolute path can be had, the directory is used as given.
  if (ec) dir = directory;
  std::string base = dir.string();
  // File names are appended directly to base, so it must end in a slash.
  if (base.empty() || base.back() != '/') base += '/';
  // A folder with any data of a terminal is never written over.
  const std::vector<DemoMember> members = DemoMembers();
  const std::string existing = FirstTerminalDataFile(base);
  if (!existing.empty() && mode == DemoWrite::New) {
    error = base + existing + " already exists; nothing written (make-demo --reset rewrites demo data)";
    return DemoResult::AlreadyThere;
  }
  // Only a reset gets here with existing data. The check must come before the removal below, or a
  // refusal would already have cost the folder its days.
  if (!existing.empty() && !OnlyDemoData(base, members, error)) return DemoResult::AlreadyThere;
  if (!existing.empty() && !RemoveDemoDays(base, error)) return DemoResult::Failed;
  const std::string backup = base + "usb-stick/";
  // Creating this subfolder also creates the demo folder itself when it is missing.
  fs::create_directories(backup, ec);
  if (ec) {
    error = "cannot create " + backup + ": " + ec.message();
    return DemoResult::Failed;
  }
  auto table = std::make_unique<MemberTable>();
  for (const DemoMember& d : members) (*table)[d.number] = Record(d);
  const std::vector<DemoBooking> bookings = DemoBookings(now);
  std::map<std::string, std::string> weekFiles;
  // Needs the records filled in above and must run before they are packed, or the reservations,
  // fixed hour and played dates would not reach the member file.
  ApplyDemoBookings(bookings, *table, weekFiles);
  // Room for every possible number; those without a demo member stay zero bytes. Member n starts
  // at (n - 1) * kMemberRecordSize, so member 1 is at offset 0.
  std::string file(static_cast<std::size_t>(kMaxMember) * kMemberRecordSize, '\0');
  for (const DemoMember& d : members) {
    PackMemberRecord((*table)[d.number],
                     reinterpret_cast<unsigned char*>(file.data()) + (d.number - 1) * kMemberRecordSize);
  }
  for (const auto& [name, bytes] : weekFiles) {
    if (!WriteWholeFile(base + name, bytes, error)) return DemoResult::Failed;
  }
  // The chain stops at the first failure and writes quorim.ini last, after the files it goes with.
  if (!WriteWholeFile(base + kMemberFileName, file, error) ||
      !WriteWholeFile(base + "TRAIN2.WAV", ChimeWaveBytes(), error) ||
      !WriteFakeTouchBus(base, members, error) ||
      !WriteWholeFile(base + kIniFileName, IniText(backup, now.year), error)) {
    return DemoResult::Failed;
  }
  listing = Listing(members) + BookingListing(bookings);
  return DemoResult::Written;
}

}  // namespace quorim
