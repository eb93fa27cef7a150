#pragma once
// Test names for the rows of a table. gtest lists an unnamed row by its index
// and its raw bytes, which change from run to run; a row named by its own words
// ("first row at 14:15") is listed as FirstRowAt14_15 in every run.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace quorim::testing {

// Words joined in CamelCase; numbers that would touch are kept apart by "_".
inline std::string RowName(const std::string& words) {
  std::string name;
  bool wordStart = true;
  for (unsigned char c : words) {
    if (!std::isalnum(c)) {
      wordStart = true;
      continue;
    }
    if (wordStart && !name.empty() && std::isdigit(c) &&
        std::isdigit(static_cast<unsigned char>(name.back())))
      name += '_';
    name += static_cast<char>(wordStart ? std::toupper(c) : c);
    wordStart = false;
  }
  return name;
}

// Generator for INSTANTIATE_TEST_SUITE_P over rows that have a `name`.
struct NameOfRow {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return RowName(info.param.name);
  }
};

}  // namespace quorim::testing
