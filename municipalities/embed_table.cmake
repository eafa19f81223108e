# Writes the C++ source that carries the municipality table's text: cmake -DINPUT=<csv> -DOUTPUT=<cpp> -P
# embed_table.cmake. The text goes in as a raw string literal, byte for byte; the build stops here when
# the file is missing or holds the literal's closing delimiter.
if(NOT EXISTS "${INPUT}")
  message(FATAL_ERROR "The municipality table ${INPUT} is missing.")
endif()
file(READ "${INPUT}" table)
string(FIND "${table}" ")nuvelo_csv\"" delimiter)
if(NOT delimiter EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the text )nuvelo_csv\" that closes the literal.")
endif()
file(WRITE "${OUTPUT}.new" "// Made by municipalities/embed_table.cmake from data/municipalities.csv; do not edit.
#include \"municipalities/municipality_table.h\"

namespace nuvelo {

std::string_view BuiltInMunicipalityCsv() {
  static constexpr char kText[] = R\"nuvelo_csv(${table})nuvelo_csv\";
  return std::string_view(kText, sizeof kText - 1);
}

}  // namespace nuvelo
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
