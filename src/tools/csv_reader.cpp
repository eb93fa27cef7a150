/*
 * Turns the bytes of a CSV file into records of Windows-1252 fields. ReadCsv settles the encoding
 * and the separator first and stores both in the CsvDocument, because Parser reads them from there
 * while it walks the bytes with one shared position and line counter. Fields are split on the raw
 * bytes and converted only once a record is complete. A record that fails adds a problem with its
 * starting line and is left out, and parsing goes on with what follows.
 */
#include "tools/csv_reader.h"

#include <cstdio>

#include "core/cp1252.h"

namespace quorim {
namespace {

// The code point of the sequence at `at` (well-formed, as checked before) and
// its length.
char32_t DecodeUtf8(std::string_view s, std::size_t at, std::size_t& length) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
  const unsigned char lead = b(0);
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  if (lead < 0xE0) {
    length = 2;
    // Each continuation byte adds its low six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    return static_cast<char32_t>(((lead & 0x1F) << 6) | (b(1) & 0x3F));
  }
  if (lead < 0xF0) {
    length = 3;
    return static_cast<char32_t>(((lead & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F));
  }
  length = 4;
  return static_cast<char32_t>(((lead & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) |
                               (b(3) & 0x3F));
}

// A field of a UTF-8 file in Windows-1252; false, with the character that
// has no place there, when it cannot be.
bool Utf8ToCp1252(std::string_view field, std::string& out, char32_t& refused) {
  out.clear();
  for (std::size_t i = 0; i < field.size();) {
    std::size_t length = 1;
    const char32_t code = DecodeUtf8(field, i, length);
    unsigned char byte = 0;
    if (!UnicodeToCp1252(code, byte)) {
      refused = code;
      return false;
    }
    out += static_cast<char>(byte);
    i += length;
  }
  return true;
}

// The separator of the header line: a semicolon when it holds more of them
// than commas (outside quotes).
char HeaderSeparator(std::string_view s) {
  int commas = 0, semicolons = 0;
  bool quoted = false;
  for (char c : s) {
    // A doubled quote inside a quoted field flips this twice, so the state comes out right without
    // looking ahead.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    commas += c == ',';
    semicolons += c == ';';
  }
  // A tie, including a header with neither character, falls to the comma.
  return semicolons > commas ? ';' : ',';
}

class Parser {
 public:
  Parser(std::string_view s, CsvDocument& doc) : s_(s), doc_(doc) {}

  void Run() {
    while (at_ < s_.size()) Record();
  }

 private:
  bool AtLineEnd() const { return at_ < s_.size() && (s_[at_] == '\r' || s_[at_] == '\n'); }
  // CR LF, LF or a lone CR.
  void SkipLineEnd() {
    // CR LF is taken as one line end, so that line_ rises once for it.
    if (s_[at_] == '\r' && at_ + 1 < s_.size() && s_[at_ + 1] == '\n') ++at_;
    ++at_;
    ++line_;
  }
  void SkipRestOfLine() {
    while (at_ < s_.size() && !AtLineEnd()) ++at_;
    if (at_ < s_.size()) SkipLineEnd();
  }

  // Reads one record, which may span several lines when a quoted field holds line ends. After a
  // separator the loop always reads another field, so "a," gives two fields, the second empty.
  void Record() {
    CsvRecord record;
    record.line = line_;
    bool bad = false;
    for (;;) {
      std::string field;
      if (at_ < s_.size() && s_[at_] == '"') {
        if (!Quoted(field, record.line)) {
          bad = true;
          break;
        }
      } else {
        while (at_ < s_.size() && s_[at_] != doc_.separator && !AtLineEnd()) field += s_[at_++];
      }
      record.fields.push_back(std::move(field));
      if (at_ < s_.size() && s_[at_] == doc_.separator) {
        ++at_;
        continue;
      }
      if (at_ < s_.size()) SkipLineEnd();
      break;
    }
    if (bad) return;
    bool empty = true;
    for (const std::string& f : record.fields) empty = empty && f.empty();
    if (empty) return;  // a blank line, or one of separators only
    if (!InCodePage(record)) return;
    doc_.records.push_back(std::move(record));
  }

  // From the opening quote to the separator or line end after the closing one.
  bool Quoted(std::string& field, int startLine) {
    // Steps over the opening quote; from here separators and line ends are plain text until a lone
    // quote closes the field.
    ++at_;
    for (;;) {
      if (at_ >= s_.size()) {
        doc_.problems.push_back({startLine, "a quoted field is not closed"});
        return false;
      }
      const char c = s_[at_];
      if (c == '"') {
        if (at_ + 1 < s_.size() && s_[at_ + 1] == '"') {
          field += '"';
          at_ += 2;
          continue;
        }
        ++at_;
        break;
      }
      // The CR of a CR LF is not counted, as its LF will be; both bytes still go into the field.
      if (c == '\n' || (c == '\r' && !(at_ + 1 < s_.size() && s_[at_ + 1] == '\n'))) ++line_;
      field += c;
      ++at_;
    }
    // Only a separator, a line end or the end of the input may follow the closing quote. Otherwise
    // the rest of the line is dropped, so that the next record starts on a fresh line.
    if (at_ < s_.size() && s_[at_] != doc_.separator && !AtLineEnd()) {
      doc_.problems.push_back({startLine, "text after the closing quote of a field"});
      SkipRestOfLine();
      return false;
    }
    return true;
  }

  // Separators, quotes and line ends are ASCII and never occur inside a multi-byte sequence, so
  // each field cut from valid UTF-8 is itself valid, as DecodeUtf8 requires.
  bool InCodePage(CsvRecord& record) {
    if (doc_.encoding != CsvEncoding::Utf8) return true;
    std::string converted;
    for (std::string& f : record.fields) {
      char32_t refused = 0;
      if (!Utf8ToCp1252(f, converted, refused)) {
        char text[96];
        std::snprintf(text, sizeof text, "the character U+%04X has no Windows-1252 form",
                      static_cast<unsigned>(refused));
        doc_.problems.push_back({record.line, text});
        return false;
      }
      // The swap leaves the old text in converted, which the next conversion clears.
      f.swap(converted);
    }
    return true;
  }

  std::string_view s_;
  CsvDocument& doc_;
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    // The smallest code point that needs this length; a lower result is an overlong form, such as
    // E0 80 80, which decodes to 0.
    char32_t min = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3, min = 0x10000;
    } else {
      return false;
    }
    // This must come before the loop and DecodeUtf8, which read up to s[i + n] without a bounds
    // check.
    if (i + n >= s.size()) return false;  // cut off by the end
    for (std::size_t k = 1; k <= n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    std::size_t length = 0;
    const char32_t code = DecodeUtf8(s, i, length);
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

CsvDocument ReadCsv(std::string_view bytes) {
  CsvDocument doc;
  // Left in place, the mark would become part of the first header field.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  doc.encoding = IsValidUtf8(bytes) ? CsvEncoding::Utf8 : CsvEncoding::Windows1252;
  doc.separator = HeaderSeparator(bytes);
  Parser(bytes, doc).Run();
  return doc;
}

}  // namespace quorim
