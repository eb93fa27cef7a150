#pragma once
// Reading a CSV file as spreadsheets write it: RFC 4180 quoting, comma or
// semicolon (whichever the header line uses), UTF-8 (with or without its
// byte-order mark) or Windows-1252. Every field comes out in Windows-1252,
// the terminal's own code page.
#include <string>
#include <string_view>
#include <vector>

namespace quorim {

enum class CsvEncoding { Utf8, Windows1252 };

struct CsvRecord {
  int line = 0;  // where the record starts, from 1
  std::vector<std::string> fields;
};

struct CsvProblem {
  int line = 0;
  std::string text;
};

struct CsvDocument {
  CsvEncoding encoding = CsvEncoding::Utf8;
  char separator = ',';
  std::vector<CsvRecord> records;  // the header first; empty lines left out
  std::vector<CsvProblem> problems;
};

// A file that is valid UTF-8 is read as UTF-8, any other as Windows-1252.
// Problems (an unclosed quote, text after a closing quote, a character
// Windows-1252 cannot hold) name their line; the record is then left out.
CsvDocument ReadCsv(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

}  // namespace quorim
