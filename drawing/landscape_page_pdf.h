#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>
#include <string>

namespace nuvelo {

// One landscape A4 page (12 mm margins, 300 dpi) as the bytes of a PDF file, painted by `paint` into the
// page's printable rectangle: the way a chart or a picture that fills one page is saved.
// Given:    the document's title; the routine that paints the page, the same one the screen uses.
// Returned: the file's bytes.
// Errors:   FileError where the page cannot be painted.
std::string LandscapePagePdf(const QString& title, const std::function<void(QPainter&, const QRectF&)>& paint);

}  // namespace nuvelo
