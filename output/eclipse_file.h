#pragma once

#include <string>
#include <vector>

#include "almanac/eclipse_list.h"

namespace nuvelo {

// "2012-05-21T07:34:32": the JST date and time, to the second, of an instant (Julian date, TT)
// (JstSecondOf).
std::string JstSecondText(double terrestrialJulianDate);

// The eclipse list of nuvelo-cli --eclipses, one line per eclipse: the JST date and minute of the
// greatest eclipse, the type, the magnitude, then what the place sees: each contact's name and JST
// minute ("（地平下）" after a contact with the sun below the horizon for a solar eclipse, the moon below
// it for a lunar one), "日の出帯食" or "日の入帯食" for a solar eclipse in progress at sunrise or sunset,
// and the local magnitude of a solar eclipse ((Rs + Rm − d) / 2Rs), with the moon's apparent diameter over
// the sun's ("視直径比") where the place is in the central phase; or "この地点では見えない".
std::string EclipseListText(const std::vector<EclipseAtPlace>& eclipses);

// The same as a JSON array of {"kind": "solar"|"lunar", "type", "greatest" (JST, to the second),
// "magnitude", "local": {"visible", "contacts": [{"name", "time", "altitude"}], "magnitude",
// "diameter_ratio", "obscuration"}}. "diameter_ratio" is null outside a central phase. A lunar eclipse's
// local magnitude is its magnitude (the same everywhere) and its diameter ratio and obscuration null; the altitude is
// the sun's centre for a solar eclipse and the moon's for a lunar one (degrees, no refraction, to 0.1). A solar eclipse
// that does not happen at the place has no contacts and a local magnitude and obscuration of 0.
std::string EclipseJsonText(const std::vector<EclipseAtPlace>& eclipses);

}  // namespace nuvelo
