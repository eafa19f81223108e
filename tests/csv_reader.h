#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nuvelo::testing_support {

using Row = std::vector<std::string>;

// An RFC 4180 reader, written for the test: fields separated by commas, rows by CR LF, quoted fields
// with doubled quotes inside. Anything else (a bare CR or LF, text after a closing quote) fails.
inline std::vector<Row> ReadCsv(std::string_view text) {
  std::vector<Row> rows;
  Row row;
  std::string field;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      ++i;
      for (;;) {
        if (i >= text.size()) throw std::runtime_error("unterminated quote");
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n' && text[i] != '"') {
        field += text[i++];
      }
    }
    if (i < text.size() && text[i] == ',') {
      row.push_back(field);
      field.clear();
      ++i;
    } else if (text.substr(i, 2) == "\r\n") {
      row.push_back(field);
      field.clear();
      rows.push_back(row);
      row.clear();
      i += 2;
    } else {
      throw std::runtime_error("unexpected byte at " + std::to_string(i));
    }
  }
  if (!row.empty() || !field.empty()) throw std::runtime_error("last row without CR LF");
  return rows;
}

}  // namespace nuvelo::testing_support
