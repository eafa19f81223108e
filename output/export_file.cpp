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

}  // namespace nuvelo
