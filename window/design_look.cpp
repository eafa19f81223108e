#include "window/design_look.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QMainWindow>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "output/day_record.h"
#include "window/field_look.h"

namespace nuvelo {

namespace {

// Blank pixels left and right of a grid cell's text, inside the style's own margin.
constexpr int kCellPadding = 1;

}  // namespace

void ApplyWindowLook(QMainWindow& window, QWidget* inputPanel, QWidget* resultPanel) {
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
  window.setFont(DesignFont(kProportionalFont, 12));
  window.resize(640, 460);

  // The panels' colours through their palettes: a style sheet would hand the painting of every field
  // inside them to the much slower style-sheet style.
  const std::pair<QWidget*, QColor> panels[] = {{inputPanel, QColor(0xa6, 0xca, 0xf0)},
                                                {resultPanel, QColor(0xc0, 0xdc, 0xc0)}};
  for (const auto& [panel, colour] : panels) {
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
  }
}

void ApplyGridLook(QTableView& grid) {
  grid.setFont(DesignFont(kProportionalFont, 12));
  grid.verticalHeader()->hide();
  grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The design's row height of 16 pixels, below the header's own minimum for the font.
  grid.verticalHeader()->setMinimumSectionSize(16);
  grid.verticalHeader()->setDefaultSectionSize(16);
  grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grid.horizontalHeader()->setHighlightSections(false);
  grid.setWordWrap(false);
  // The design's column widths leave little room around the texts: no margin and no ellipsis.
  grid.setTextElideMode(Qt::ElideNone);
  grid.setStyleSheet(QStringLiteral("QTableView::item { padding: 0px %1px; }").arg(kCellPadding));
  grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  grid.setSelectionMode(QAbstractItemView::SingleSelection);
  grid.setMinimumHeight(120);
}

void FitGridColumns(QTableView& grid) {
  // The widest cells in both styles, with the cell's margins on both sides and the grid line.
  const std::array<GridRowTexts, 2> styles = WidestGridRows();
  // Measured as the cells lay their texts out: in fractions of a pixel, rounded up.
  const QFontMetricsF metrics(grid.font());
  const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1 + kCellPadding) +
                      (grid.showGrid() ? 1 : 0);
  // The digits of a proportional font differ in width: every digit is measured as the widest one.
  QChar widestDigit = QLatin1Char('0');
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
      widestDigit = QLatin1Char(digit);
  }
  for (int column = 0; column < kGridColumnCount; ++column) {
    const auto c = static_cast<std::size_t>(column);
    int width = std::max(GridColumnWidths[c], grid.horizontalHeader()->sectionSizeHint(column));
    for (const GridRowTexts& texts : styles) {
      QString text = QString::fromStdString(texts[c]);
      for (QChar& character : text) {
        if (character.isDigit()) character = widestDigit;
      }
      width = std::max(width, static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + margins);
    }
    grid.setColumnWidth(column, width);
  }
}

void ApplyReadingTableLook(QTableView& table) {
  table.horizontalHeader()->setStretchLastSection(true);
  table.setEditTriggers(QAbstractItemView::NoEditTriggers);
  table.setSelectionBehavior(QAbstractItemView::SelectRows);
  table.setWordWrap(false);
  table.setAlternatingRowColors(true);
}

}  // namespace nuvelo
