/*
 * Holds the settings as one constant table and writes the sample quorim.ini from it. SettingList
 * gives callers a view of the table itself, while SampleIniText walks the same rows in order and
 * has AddComment turn each explanation into comment lines above its key. The order of the rows is
 * therefore the order of the sample, and a new row appears in both without further code. Only the
 * introduction at the top of the sample is fixed text.
 */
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
    SettingEntry{"Settings", "CARD_READER", "",
                 "Local mode: the contactless card reader. PCSC: a PC/SC reader through pcscd;\n"
                 "EVDEV:/dev/input/by-id/...: a keyboard-wedge reader at that input device. Empty: none."},
    SettingEntry{"Settings", "CARD_READER_NAME", "",
                 "PCSC: the reader to watch, its name as pcscd gives it or its start. Empty: the first."},
    SettingEntry{"Settings", "CARD_NUMBER", "",
                 "EVDEV: HEX when the wedge reader types its numbers in hexadecimal; anything else: decimal."},
    SettingEntry{"Settings", "CARD_WITH_CODE", "FALSE",
                 "TRUE: after a card the keypad asks for the member's secret code."},
    SettingEntry{"Settings", "HTTP_PORT", "",
                 "Local mode and quorim-server: the port of the live board page (read-only, on the\n"
                 "club's network). Empty: no page."},
    SettingEntry{"Settings", "HTTP_NAMES", "FALSE",
                 "TRUE: the page shows the players' names as the board does; otherwise a booked court\n"
                 "shows its kind and \"Bezet\"."},
    SettingEntry{"Settings", "HTTP_ALLOW", "",
                 "Who may open the page, in the form of ALLOW. Empty: this machine and the private\n"
                 "address ranges."},
    SettingEntry{"Settings", "LIGHTS_MQTT", "",
                 "Local mode and quorim-server: the MQTT broker of the court lights as host:port\n"
                 "(no port: 1883). Empty: no court lights."},
    SettingEntry{"Settings", "LIGHTS_TOPIC", "quorim/court/%c/light",
                 "The topic of each court's light; %c stands for the court 1..4."},
    SettingEntry{"Settings", "LIGHTS_ON", "ON", "The payload for a light on."},
    SettingEntry{"Settings", "LIGHTS_OFF", "OFF", "The payload for a light off."},
    SettingEntry{"Settings", "LIGHTS_LAT", "",
                 "The club's position in decimal degrees, north and east positive (e.g. 50.85 and\n"
                 "4.35); needed with LIGHTS_MQTT."},
    SettingEntry{"Settings", "LIGHTS_LON", "", ""},
    SettingEntry{"Settings", "LIGHTS_GRACE", "5",
                 "Minutes a court's light stays on after its last booking ends (0..240)."},
    SettingEntry{"Datum", "SEIZOEN_BEGIN", "",
                 "Season start, season end and year end (dd-mm-yyyy), for the member screen."},
    SettingEntry{"Datum", "SEIZOEN_EINDE", "", ""},
    SettingEntry{"Datum", "JAAR_EINDE", "", ""},
};

// Writes each line of the comment behind "; ", so "a\nb" becomes the two lines "; a" and "; b". An
// empty comment writes nothing: LIGHTS_LON then stands directly under LIGHTS_LAT and shares the
// explanation above it, as the later dates do with SEIZOEN_BEGIN.
void AddComment(std::string& out, const std::string& comment) {
  std::size_t at = 0;
  while (at < comment.size()) {
    std::size_t end = comment.find('\n', at);
    // The last line has no '\n' after it. Without this, end + 1 would wrap round from npos to 0
    // and the loop would start again from the first line without end.
    if (end == std::string::npos) end = comment.size();
    out += "; " + comment.substr(at, end - at) + "\n";
    // Steps over the '\n' itself. After the last line this lies past the end of the text, which
    // stops the loop.
    at = end + 1;
  }
}

}  // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it and nothing is copied.
std::span<const SettingEntry> SettingList() { return kSettings; }

std::string SampleIniText() {
  // These lines are not made from the table: when the keys that the settings dialog rewrites
  // change, the names here must be changed by hand.
  std::string out =
      "; quorim.ini: the settings of a Quorim terminal or club server.\n"
      "; Every setting stands here with its default; a missing key means the same.\n"
      "; Names match in any case; TRUE and KWIX must be written in capitals.\n"
      "; The settings dialog rewrites KEYBOARD, LOGLEVEL, DISABLE_TOUCH, INTERNET and\n"
      "; the three dates and keeps every other line as it is.\n";
  // The section of the row before; empty at first, so that the first row writes its header.
  std::string section;
  for (const SettingEntry& e : kSettings) {
    // A header is written whenever the section differs from that of the row before. The rows of a
    // section must therefore stand together in the table: a "Settings" row placed after the
    // "Datum" rows would open a second [Settings]. Because section is a std::string, this compares
    // the text and not the pointers.
    if (section != e.section) {
      section = e.section;
      out += "\n[" + section + "]\n";
    }
    AddComment(out, e.comment);
    // The value goes out exactly as the table has it, without quotes or escapes: SCALE gives
    // "SCALE=1" and an empty default such as that of PORT gives "PORT=".
    out += std::string(e.key) + "=" + e.value + "\n";
  }
  return out;
}

}  // namespace quorim
