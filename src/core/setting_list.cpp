#include "core/setting_list.h"

#include <array>

namespace quorim {
namespace {

// New settings: a row here, in the order a technician reads them.
constexpr std::array kSettings{
    SettingEntry{"Settings", "CLIENT", "FALSE",
                 "TRUE: client mode, a terminal of the club server at HOST:PORT that keeps no data of\n"
                 "its own; anything else: local mode, the terminal owns the data in this folder."},
    SettingEntry{"Settings", "HOST", "", "Client mode: the club server's host name or address."},
    SettingEntry{"Settings", "PORT", "",
                 "Client mode: the club server's port. Local mode and quorim-server: the port to\n"
                 "listen on (1..65535); quorim-server needs one."},
    SettingEntry{"Settings", "ENABLE_MANAGMENT", "FALSE",
                 "Client mode: TRUE gives managers the management functions of the menu."},
    SettingEntry{"Settings", "INTERNET", "FALSE",
                 "Local mode: TRUE serves other terminals on PORT (quorim-server always does)."},
    SettingEntry{"Settings", "ALLOW", "",
                 "Who may connect when serving: addresses and address/prefix ranges, IPv4 and IPv6,\n"
                 "comma-separated, e.g. 192.168.10.21, 10.0.5.0/24, fd00::/64. Empty: only this\n"
                 "machine (127.0.0.0/8 and ::1)."},
    SettingEntry{"Settings", "LINK_KEY", "",
                 "The club key of the link between our own terminals and server (TLS), at least 16\n"
                 "characters and the same on all of them; make one with quorim-data make-link-key.\n"
                 "Empty: the plain link. A file holding a key must be readable by its owner only."},
    SettingEntry{"Settings", "PLAY_SYNC", "FALSE",
                 "Client mode, with our own club server only: TRUE also sends confirms, joins and\n"
                 "leaves to the server."},
    SettingEntry{"Settings", "DISABLE_TOUCH", "FALSE",
                 "Local mode: TRUE runs without the touch-key reader (touch.ini sets up the reader)."},
    SettingEntry{"Settings", "KEYBOARD", "BE",
                 "KWIX: the alternative keyboard on the member screen; anything else: BE."},
    SettingEntry{"Settings", "LOGLEVEL", "0",
                 "Entries of Quorim.log whose level is below this are written (0: none, 9: all)."},
    SettingEntry{"Settings", "BACKUP_DIR", "/media/usb/",
                 "The folder of the nightly member backup: a USB stick's mount point."},
    SettingEntry{"Settings", "SCALE", "1",
                 "The size of the board and every dialog: 1 is the 640 x 480 layout, a number scales it\n"
                 "(e.g. 1.5), AUTO fills the screen, the same factor both ways, centred. quorimclient's\n"
                 "--scale takes precedence."},
    SettingEntry{"Datum", "SEIZOEN_BEGIN", "",
                 "Season start, season end and year end (dd-mm-yyyy), for the member screen."},
    SettingEntry{"Datum", "SEIZOEN_EINDE", "", ""},
    SettingEntry{"Datum", "JAAR_EINDE", "", ""},
};

void AddComment(std::string& out, const std::string& comment) {
  std::size_t at = 0;
  while (at < comment.size()) {
    std::size_t end = comment.find('\n', at);
    if (end == std::string::npos) end = comment.size();
    out += "; " + comment.substr(at, end - at) + "\n";
    at = end + 1;
  }
}

}  // namespace

std::span<const SettingEntry> SettingList() { return kSettings; }

std::string SampleIniText() {
  std::string out =
      "; quorim.ini: the settings of a Quorim terminal or club server.\n"
      "; Every setting stands here with its default; a missing key means the same.\n"
      "; Names match in any case; TRUE and KWIX must be written in capitals.\n"
      "; The settings dialog rewrites KEYBOARD, LOGLEVEL, DISABLE_TOUCH, INTERNET and\n"
      "; the three dates and keeps every other line as it is.\n";
  std::string section;
  for (const SettingEntry& e : kSettings) {
    if (section != e.section) {
      section = e.section;
      out += "\n[" + section + "]\n";
    }
    AddComment(out, e.comment);
    out += std::string(e.key) + "=" + e.value + "\n";
  }
  return out;
}

}  // namespace quorim
