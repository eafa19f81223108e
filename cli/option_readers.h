#pragma once

#include <string_view>

#include "cli/option_table.h"

namespace nuvelo {

// The readers of nuvelo-cli's options with a value, each the `Read` of its row in the option table:
// they check the value and set it in the reading's options, and throw InputError with the option's name
// and the value when it cannot be used.
void ReadStationOption(OptionReading& r, std::string_view option, std::string_view value);
void ReadLongitude(OptionReading& r, std::string_view option, std::string_view value);
void ReadLatitude(OptionReading& r, std::string_view option, std::string_view value);
void ReadElevation(OptionReading& r, std::string_view option, std::string_view value);
void ReadPlaceName(OptionReading& r, std::string_view option, std::string_view value);
void ReadTarget(OptionReading& r, std::string_view option, std::string_view value);
void ReadTargetLongitude(OptionReading& r, std::string_view option, std::string_view value);
void ReadTargetLatitude(OptionReading& r, std::string_view option, std::string_view value);
void ReadTargetHeight(OptionReading& r, std::string_view option, std::string_view value);
void ReadBody(OptionReading& r, std::string_view option, std::string_view value);
void ReadPlace(OptionReading& r, std::string_view option, std::string_view value);
void ReadFind(OptionReading& r, std::string_view option, std::string_view value);
void ReadPlaces(OptionReading& r, std::string_view option, std::string_view value);
void ReadDay(OptionReading& r, std::string_view option, std::string_view value);
void ReadMonth(OptionReading& r, std::string_view option, std::string_view value);
void ReadYear(OptionReading& r, std::string_view option, std::string_view value);
void ReadYears(OptionReading& r, std::string_view option, std::string_view value);
void ReadHour(OptionReading& r, std::string_view option, std::string_view value);
void ReadEncoding(OptionReading& r, std::string_view option, std::string_view value);
void ReadOutput(OptionReading& r, std::string_view option, std::string_view value);
void ReadFormat(OptionReading& r, std::string_view option, std::string_view value);
void ReadPdf(OptionReading& r, std::string_view option, std::string_view value);
void ReadStations(OptionReading& r, std::string_view option, std::string_view value);
void ReadOutFolder(OptionReading& r, std::string_view option, std::string_view value);
void ReadJobs(OptionReading& r, std::string_view option, std::string_view value);

}  // namespace nuvelo
