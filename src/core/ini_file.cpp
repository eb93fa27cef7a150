#include "core/ini_file.h"

#include <sys/stat.h>
#include <cerrno>

#include <cstdio>
#include <vector>

#include "core/file_replace.h"

namespace quorim {
namespace {

constexpr std::size_t kMaxValue = 255;

struct Line {
  std::string text;  // without its line ending
  std::string eol;   // "\r\n", "\n", "\r" or "" for a last line without one
};

enum class LineKind { Section, Key, Other };

struct Parsed {
  LineKind kind = LineKind::Other;
  std::string name;   // section or key name, blanks removed
  std::string value;  // key lines: the value, blanks removed
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

Parsed Parse(const std::string& text) {
  Parsed p;
  std::string t = Trim(text);
  if (t.empty() || t[0] == ';') return p;
  if (t[0] == '[') {
    std::size_t close = t.find(']');
    p.kind = LineKind::Section;
    p.name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return p;
  }
  std::size_t eq = t.find('=');
  if (eq == std::string::npos) return p;
  p.kind = LineKind::Key;
  p.name = Trim(t.substr(0, eq));
  p.value = Trim(t.substr(eq + 1));
  return p;
}

// False when the file exists but cannot be read; a missing file has no lines.
bool LoadLines(const std::string& path, std::vector<Line>& lines) {
  lines.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return errno == ENOENT;
  std::string all;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) return false;
  // A line ends at CR LF, at LF or at a bare CR, as the profile functions
  // read it; each line keeps its own ending so it is written back unchanged.
  std::size_t at = 0;
  while (at < all.size()) {
    std::size_t end = all.find_first_of("\r\n", at);
    Line line;
    if (end == std::string::npos) {
      line.text = all.substr(at);
      at = all.size();
    } else {
      line.text = all.substr(at, end - at);
      const bool crLf = all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n';
      line.eol = crLf ? "\r\n" : std::string(1, all[end]);
      at = end + line.eol.size();
    }
    lines.push_back(std::move(line));
  }
  return true;
}

// Index of the first key line of that name inside a section of that name.
struct Found {
  int section = -1;      // header of the first matching section
  int lastContent = -1;  // last non-blank line of that section
  int key = -1;
};

Found Find(const std::vector<Line>& lines, const std::string& section, const std::string& key) {
  Found f;
  bool inside = false;
  bool firstBlock = false;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    Parsed p = Parse(lines[i].text);
    if (p.kind == LineKind::Section) {
      inside = SameName(p.name, section);
      firstBlock = inside && f.section < 0;
      if (firstBlock) f.section = f.lastContent = i;
      continue;
    }
    if (!inside) continue;
    if (firstBlock && !Trim(lines[i].text).empty()) f.lastContent = i;
    if (p.kind == LineKind::Key && SameName(p.name, key)) {
      f.key = i;
      return f;
    }
  }
  return f;
}

std::string Unquote(const std::string& v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// A file that holds the club key is for its owner only.
constexpr unsigned kSecretFileMode = 0600;

bool HoldsLinkKey(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    const Parsed p = Parse(line.text);
    if (p.kind == LineKind::Key && SameName(p.name, "LINK_KEY") && !Unquote(p.value).empty()) return true;
  }
  return false;
}

// The new file replaces the old one whole (file_replace.h), keeping its mode.
bool ReplaceFile(const std::string& path, const std::vector<Line>& lines) {
  std::string content;
  for (const Line& line : lines) content += line.text + line.eol;
  std::string error;
  if (HoldsLinkKey(lines)) return ReplaceWholeFileWithMode(path, content, kSecretFileMode, error);
  return ReplaceWholeFile(path, content, error);
}

bool ValidName(const std::string& name, const char* forbidden) {
  std::string t = Trim(name);
  if (t.empty() || t != name) return false;
  return name.find_first_of(forbidden) == std::string::npos;
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IniValues::Load(const std::string& path) {
  entries_.clear();
  std::vector<Line> lines;
  if (!LoadLines(path, lines)) return false;
  // Keys before the first section belong to none and are never found.
  bool inSection = false;
  std::string section;
  for (const Line& line : lines) {
    Parsed p = Parse(line.text);
    if (p.kind == LineKind::Section) {
      inSection = true;
      section = p.name;
    } else if (p.kind == LineKind::Key) {
      entries_.push_back({section, p.name, Unquote(p.value), inSection});
    }
  }
  return true;
}

std::string IniValues::Value(const std::string& section, const std::string& key,
                             const std::string& defaultText) const {
  // The first key of that name in any section of that name, as Find has it.
  for (const Entry& e : entries_) {
    if (e.inSection && SameName(e.section, section) && SameName(e.key, key))
      return e.value.substr(0, kMaxValue);
  }
  return defaultText.substr(0, kMaxValue);
}

std::vector<std::string> IniValues::SectionsOtherThan(const std::string& key,
                                                      const std::string& section) const {
  std::vector<std::string> found;
  for (const Entry& e : entries_) {
    if (SameName(e.key, key) && !(e.inSection && SameName(e.section, section)))
      found.push_back(e.inSection ? "[" + e.section + "]" : std::string());
  }
  return found;
}

std::string ReadIniValue(const std::string& path, const std::string& section, const std::string& key,
                         const std::string& defaultText) {
  IniValues values;
  values.Load(path);
  return values.Value(section, key, defaultText);
}

bool WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value) {
  if (!ValidName(section, "]\r\n") || !ValidName(key, "=\r\n") || key[0] == '[' || key[0] == ';') {
    return false;
  }
  // A line break in a value would start a new line of the file.
  std::string stored = value.substr(0, value.find_first_of("\r\n"));
  std::vector<Line> lines;
  if (!LoadLines(path, lines)) return false;
  std::string eol = !lines.empty() && !lines.front().eol.empty() ? lines.front().eol : "\r\n";

  Found f = Find(lines, section, key);
  if (f.key >= 0) {
    std::string& text = lines[f.key].text;
    text = text.substr(0, text.find('=') + 1) + stored;
  } else {
    int after = f.section >= 0 ? f.lastContent : static_cast<int>(lines.size()) - 1;
    std::vector<Line> added;
    if (f.section < 0) {
      if (!lines.empty() && !Trim(lines.back().text).empty()) added.push_back({"", eol});
      added.push_back({"[" + section + "]", eol});
    }
    added.push_back({key + "=" + stored, eol});
    // A last line that ends in CR keeps that CR as text, not as half of the ending.
    if (after >= 0 && lines[after].eol.empty())
      lines[after].eol = lines[after].text.back() == '\r' ? "\r\n" : eol;
    lines.insert(lines.begin() + (after + 1), added.begin(), added.end());
  }
  return ReplaceFile(path, lines);
}

}  // namespace quorim
