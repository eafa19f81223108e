#pragma once

class QLineEdit;

namespace nuvelo {

// Shows a longitude or latitude typed in 度分秒 or with full-width digits in decimal degrees, and an
// elevation typed with full-width digits or a unit in metres (AngleFieldText, ElevationFieldText); a
// field that holds a decimal number, or a text that is none of these, keeps its text.
void ShowDecimalPlace(QLineEdit* longitude, QLineEdit* latitude, QLineEdit* elevation);

}  // namespace nuvelo
