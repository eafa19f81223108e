#pragma once

class QMainWindow;
class QTableView;
class QWidget;

namespace nuvelo {

// The main window's frame (a title bar with the help button, no maximise button), its font and size,
// and the colours of its two panels.
void ApplyWindowLook(QMainWindow& window, QWidget* inputPanel, QWidget* resultPanel);

// The results grid: the design's font, row height and narrow cell margins, left-aligned headers, whole
// rows selected one at a time, nothing edited.
void ApplyGridLook(QTableView& grid);

// A table the detail windows show for reading: its last column to the table's edge, whole rows
// selected, no text wrapped, rows in alternating colours, nothing edited.
void ApplyReadingTableLook(QTableView& table);

// The design's column widths, widened where the installed font draws a column's header or its widest
// text (in both styles) wider than they allow.
void FitGridColumns(QTableView& grid);

}  // namespace nuvelo
