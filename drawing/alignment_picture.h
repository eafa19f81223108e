#pragma once

#include <QString>
#include <string>
#include <vector>

#include "planner/alignments.h"

class QPainter;
class QRectF;

namespace nuvelo {

// What the planner's picture shows: the target's top where the observer sees it, and the body's disc at
// each minute of its path across it, the passage's minute drawn filled.
struct AlignmentPicture {
  QString Title;  // the place, the target and the date
  QString TargetName;
  SightLine Line;
  Alignment Passage;
  std::vector<PathPoint> Path;  // BodyPathAround the passage
};

// Draws the picture into `target`: azimuth across and altitude upwards on one scale (degrees), centred on
// the target's top, so that the discs keep their true size; the target as a peak with its top marked and
// named, the body's disc at every minute with the time at every other one, a scale of degrees along the
// foot and the side, and the title. The one routine for the screen, a PDF page and the printer.
void PaintAlignmentPicture(QPainter& painter, const QRectF& target, const AlignmentPicture& picture);

// The picture on one A4 landscape page, as the bytes of a PDF file. Throws FileError when the page cannot
// be drawn.
std::string AlignmentPicturePdf(const AlignmentPicture& picture);

}  // namespace nuvelo
