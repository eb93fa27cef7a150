// The ini reader and writer. Input: a section line, a key line, a value line,
// then the file. Properties: a write changes the key's line or adds lines in
// the right place and leaves every other byte as it was; the written key reads
// back as written; every other key reads as before; writing twice changes
// nothing more; refused names leave the file alone.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/ini_file.h"
#include "fuzz/fuzz_support.h"

namespace quorim::fuzz {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

// One line of the file as stored: its text and its line ending.
struct Line {
  std::string text, eol;
  std::string Raw() const { return text + eol; }
};

// Lines end in CR LF, LF or a bare CR, as the terminal reads them.
std::vector<Line> Lines(const std::string& file) {
  std::vector<Line> lines;
  for (std::size_t at = 0; at < file.size();) {
    const std::size_t end = file.find_first_of("\r\n", at);
    Line line;
    line.text = file.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::size_t next = file.size();
    if (end != std::string::npos) {
      line.eol = file.compare(end, 2, "\r\n") == 0 ? "\r\n" : file.substr(end, 1);
      next = end + line.eol.size();
    }
    at = next;
    lines.push_back(line);
  }
  return lines;
}

// "[name]" lines; a missing "]" takes the rest of the line.
bool IsHeader(const std::string& text, std::string& name) {
  std::string t = Trim(text);
  if (t.empty() || t[0] != '[') return false;
  std::size_t close = t.find(']');
  name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

bool IsKeyLine(const std::string& text, std::string& key) {
  std::string t = Trim(text);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  std::size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(t.substr(0, eq));
  return true;
}

bool ValidName(const std::string& name, const char* forbidden) {
  return !name.empty() && Trim(name) == name && name.find_first_of(forbidden) == std::string::npos;
}

std::string Unquote(const std::string& v) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

constexpr const char* kAbsentA = "\x01 absent";
constexpr const char* kAbsentB = "\x02 absent";

bool Present(const std::string& path, const std::string& section, const std::string& key) {
  return ReadIniValue(path, section, key, kAbsentA) != kAbsentA ||
         ReadIniValue(path, section, key, kAbsentB) != kAbsentB;
}

// Where a key that is missing from an existing section goes: after the last
// line of the section's first block that is not blank. -1 without the section.
int InsertionPoint(const std::vector<Line>& lines, const std::string& section) {
  int header = -1;
  int last = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    std::string name;
    if (IsHeader(lines[i].text, name)) {
      if (header >= 0) break;
      if (SameName(name, section)) header = last = i;
      continue;
    }
    if (header >= 0 && !Trim(lines[i].text).empty()) last = i;
  }
  return header < 0 ? -1 : last + 1;
}

void CheckWrite(const std::string& path, const std::string& section, const std::string& key,
                const std::string& value, const std::string& before) {
  const bool valid = ValidName(section, "]\r\n") && ValidName(key, "=\r\n") && key[0] != '[' &&
                     key[0] != ';';
  const std::vector<Line> old = Lines(before);

  // Every other key of the file, and what it reads before the write.
  std::vector<std::pair<std::pair<std::string, std::string>, std::string>> others;
  std::string current;
  bool inSection = false;
  for (const Line& line : old) {
    std::string name;
    if (IsHeader(line.text, name)) {
      current = name;
      inSection = true;
    } else if (inSection && IsKeyLine(line.text, name) && others.size() < 16 &&
               !(SameName(current, section) && SameName(name, key))) {
      others.push_back({{current, name}, ReadIniValue(path, current, name, kAbsentA)});
    }
  }
  const bool existed = valid && Present(path, section, key);

  bool written = WriteIniValue(path, section, key, value);
  FUZZ_REQUIRE(written == valid);
  std::string after = ReadWholeFile(path);
  if (!valid) {
    FUZZ_REQUIRE(after == before);
    return;
  }

  const std::string stored = value.substr(0, value.find_first_of("\r\n"));
  FUZZ_REQUIRE(ReadIniValue(path, section, key, kAbsentA) ==
               Unquote(Trim(stored)).substr(0, 255));
  for (const auto& [name, was] : others) {
    FUZZ_REQUIRE(ReadIniValue(path, name.first, name.second, kAbsentA) == was);
  }

  const std::vector<Line> now = Lines(after);
  if (existed) {
    // The key's own line got the new value; nothing else moved.
    FUZZ_REQUIRE(now.size() == old.size());
    int changed = 0;
    for (std::size_t i = 0; i < old.size(); ++i) {
      if (now[i].Raw() == old[i].Raw()) continue;
      ++changed;
      std::string name;
      FUZZ_REQUIRE(IsKeyLine(old[i].text, name) && SameName(name, key));
      FUZZ_REQUIRE(now[i].text == old[i].text.substr(0, old[i].text.find('=') + 1) + stored);
      FUZZ_REQUIRE(now[i].eol == old[i].eol);
    }
    FUZZ_REQUIRE(changed <= 1);
  } else {
    const std::string eol = !old.empty() && !old[0].eol.empty() ? old[0].eol : "\r\n";
    std::vector<Line> added;
    int at = InsertionPoint(old, section);
    if (at < 0) {
      at = static_cast<int>(old.size());
      if (!old.empty() && !Trim(old.back().text).empty()) added.push_back({"", eol});
      added.push_back({"[" + section + "]", eol});
    }
    added.push_back({key + "=" + stored, eol});
    std::vector<Line> want(old.begin(), old.begin() + at);
    // A last line without ending gets one.
    if (!want.empty() && want.back().eol.empty()) want.back().eol = eol;
    want.insert(want.end(), added.begin(), added.end());
    want.insert(want.end(), old.begin() + at, old.end());
    std::string wantText;
    for (const Line& line : want) wantText += line.Raw();
    FUZZ_REQUIRE(after == wantText);
  }

  FUZZ_REQUIRE(WriteIniValue(path, section, key, value));
  FUZZ_REQUIRE(ReadWholeFile(path) == after);
}

}  // namespace
}  // namespace quorim::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim::fuzz;
  std::string_view rest = AsText(data, size);
  std::string section = TakeLine(rest);
  std::string key = TakeLine(rest);
  std::string value = TakeLine(rest);
  const std::string before(rest);
  const std::string path = ScratchFolder() + "quorim.ini";
  WriteWholeFile(path, before);
  FUZZ_REQUIRE(quorim::ReadIniValue(path, section, key, std::string(300, 'd')).size() <= 255);
  CheckWrite(path, section, key, value, before);
  return 0;
}
