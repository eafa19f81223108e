#pragma once

#include <QFont>
#include <QString>

namespace Ui {
class InputPanel;
class ResultFields;
}  // namespace Ui

namespace nuvelo {

// The design's fonts: the proportional one for the window, the grid, the heading and the solar-term
// field, the fixed-pitch one for the values.
inline const QString kProportionalFont = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kFixedFont = QStringLiteral("ＭＳ ゴシック");

QFont DesignFont(const QString& family, int pixels, bool bold = false);

// Gives every text field of the main window the look of its kind:
// - the value fields (the date, the place and every result of the day) the fixed-pitch font,
//   centred;
// - the heading (place and date) a large bold font on lime, without a frame;
// - the solar-term field a larger font without a frame.
// The heading and the solar-term field are wide enough for their longest texts.
void ApplyFieldLook(Ui::InputPanel& inputs, Ui::ResultFields& results);

}  // namespace nuvelo
