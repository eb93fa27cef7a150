/*
 * Writes a day as compact JSON by appending to one string in a fixed key order. DayJson walks the
 * slots and their courts, leaving each court to AppendCourt. Texts pass through JsonString for
 * quotes and escapes, while numbers and booleans are written bare. Commas go before every element
 * but the first, so empty lists stay valid.
 */
#include "web/day_json.h"

#include <cstdio>

namespace quorim {
namespace {

std::string DateOrNull(const std::string& date) { return date.empty() ? "null" : JsonString(date); }

void AppendCourt(std::string& out, const CourtView& court) {
  out += "{\"kind\":" + std::to_string(court.kind);
  out += ",\"confirmed\":";
  out += court.confirmed ? "true" : "false";
  out += ",\"players\":[";
  for (std::size_t i = 0; i < court.players.size(); ++i) {
    if (i > 0) out += ',';
    out += JsonString(court.players[i]);
  }
  out += "]}";
}

}  // namespace

// Slots are half hours from midnight: 19 gives 09:30, and 49 gives 24 % 24 = 0, so 00:30.
std::string SlotTime(int slot) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%s", (slot / 2) % 24, slot % 2 ? "30" : "00");
  return text;
}

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    // Unsigned, because UTF-8 bytes from 0x80 up would be negative in a signed char and be taken
    // for control characters.
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || ch == '<' || ch == '>' || ch == '&' || c == 0x7F) {
      // Control characters, and what could end an element were the JSON ever
      // put into a page.
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  out += '"';
  return out;
}

std::string DayJson(const DayPage& page) {
  std::string out = "{\"date\":" + JsonString(page.date);
  out += ",\"title\":" + JsonString(page.title);
  out += ",\"today\":" + JsonString(page.today);
  out += ",\"previous\":" + DateOrNull(page.previous);
  out += ",\"next\":" + DateOrNull(page.next);
  out += ",\"names\":";
  out += page.names ? "true" : "false";
  out += ",\"slots\":[";
  for (std::size_t i = 0; i < page.slots.size(); ++i) {
    const SlotView& slot = page.slots[i];
    if (i > 0) out += ',';
    out += "{\"slot\":" + std::to_string(slot.slot);
    out += ",\"start\":" + JsonString(SlotTime(slot.slot));
    // A booking lasts two slots, so slot 19 runs from 09:30 to 10:30.
    out += ",\"end\":" + JsonString(SlotTime(slot.slot + 2));
    out += ",\"courts\":[";
    for (std::size_t c = 0; c < slot.courts.size(); ++c) {
      if (c > 0) out += ',';
      AppendCourt(out, slot.courts[c]);
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

}  // namespace quorim
