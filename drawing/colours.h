#pragma once

#include <QColor>

namespace nuvelo {

// The colours the drawings share, so that the calendar, the month sheet and the altitude chart speak
// alike: text, Sundays and Saturdays, the moon's phases (and its curve), solar terms and seasonal days,
// eclipses (their line in the calendar, their span in the altitude chart), the planets (their events in
// the calendar, their curves in the altitude chart), and the thin rules of tables.
inline const QColor kInkColour(0x20, 0x20, 0x20);
inline const QColor kSundayColour(0xc6, 0x28, 0x28);
inline const QColor kSaturdayColour(0x1f, 0x5f, 0xbf);
inline const QColor kPhaseColour(0x6a, 0x1b, 0x9a);
inline const QColor kTermColour(0x2e, 0x7d, 0x32);
inline const QColor kEclipseColour(0xb2, 0x58, 0x00);
inline const QColor kSkyEventColour(0x00, 0x69, 0x7c);
inline const QColor kRuleColour(0xa0, 0xa8, 0xb4);

}  // namespace nuvelo
