#include "output/export_file.h"

#include "output/day_record.h"
#include "text/shift_jis.h"

namespace nuvelo {

std::string ExportText(std::string_view recordText) {
  std::string text;
  text.reserve(RecordHeader.size() + recordText.size() + 4);
  text.append(RecordHeader);
  text.append("\r\n");
  text.append(recordText);
  text.append("\r\n");
  return text;
}

std::string ExportDatePart(std::string_view dateCodeText, RunKind kind) {
  const std::size_t length = kind == RunKind::Day ? 8 : kind == RunKind::Month ? 6 : 4;
  return std::string(dateCodeText.substr(0, length));
}

std::string NameStem(std::string_view stationName) {
  const std::string bytes = ToShiftJis(stationName);
  const std::string_view ideographicSpace = "\x81\x40";
  std::string stem = bytes.substr(0, 2);
  for (std::size_t i = 2; i + 1 < bytes.size() && i < 8; i += 2) {
    const std::string_view pair = std::string_view(bytes).substr(i, 2);
    if (pair != ideographicSpace) stem.append(pair);
  }
  return FromShiftJis(stem);
}

}  // namespace nuvelo
