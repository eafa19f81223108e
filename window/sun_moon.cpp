#include "window/sun_moon.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QRadioButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QWhatsThis>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "almanac/almanac_events.h"
#include "almanac/altitude_curves.h"
#include "almanac/day_details.h"
#include "almanac/day_pipeline.h"
#include "almanac/eclipse_list.h"
#include "almanac/inputs.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/time_base.h"
#include "drawing/month_sheet.h"
#include "drawing/month_sheets_pdf.h"
#include "files/atomic_file.h"
#include "form/startup_parameters.h"
#include "form/user_store.h"
#include "output/day_record.h"
#include "output/export_file.h"
#include "output/month_sheets.h"
#include "ui_sun_moon.h"
#include "version/version.h"
#include "window/about/version.h"
#include "window/altitude_chart_window.h"
#include "window/date_popup.h"
#include "window/day_details_window.h"
#include "window/field_look.h"
#include "window/fixed_column_grid.h"
#include "window/help/html_hlp.h"
#include "window/month_calendar.h"
#include "window/place_menus.h"
#include "window/places_dialog.h"
#include "window/spinner_keys.h"
#include "window/tooltips.h"
#include "window/typed_place.h"
#include "window/vector_state.h"

namespace nuvelo {

namespace {

const QString kApplicationTitle = QStringLiteral("nuvelo");
// The designed caption, its version from the project's version; 2008.10 is the designed release month.
const QString kWindowCaption = QStringLiteral("nuvelo Ver " NUVELO_VERSION " 2008.10");
// Blank pixels left and right of a grid cell's text, inside the style's own margin.
constexpr int kCellPadding = 1;

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// The window's single-line fields are read on their first line only.
std::string FirstLine(const QLineEdit* field) { return field->text().section(QLatin1Char('\n'), 0, 0).toStdString(); }

// Shows `text` from its first character (a field scrolls to the end of a text set into it).
void ShowText(QLineEdit* field, const QString& text) {
  field->setText(text);
  field->setCursorPosition(0);
}

// Shows the hourglass for a menu run and puts the default cursor back when the run ends, also when
// it ends with an error.
class HourglassCursor {
 public:
  HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~HourglassCursor() { QApplication::restoreOverrideCursor(); }
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

// The items of "書出(&W)" beside the export file: what each runs and how it writes the run.
struct FileAction {
  QAction* Ui::TForm1::*Action;
  RunKind Kind;
  FileFormat Format;
  bool Printed = false;  // printed instead of written to a file
};

// clang-format off
constexpr FileAction kFileActions[] = {
    {&Ui::TForm1::ExportCsvDay,         RunKind::Day,   FileFormat::Csv},
    {&Ui::TForm1::ExportCsvMonth,       RunKind::Month, FileFormat::Csv},
    {&Ui::TForm1::ExportCsvYear,        RunKind::Year,  FileFormat::Csv},
    {&Ui::TForm1::ExportICalendarDay,   RunKind::Day,   FileFormat::ICalendar},
    {&Ui::TForm1::ExportICalendarMonth, RunKind::Month, FileFormat::ICalendar},
    {&Ui::TForm1::ExportICalendarYear,  RunKind::Year,  FileFormat::ICalendar},
    {&Ui::TForm1::ExportPdfMonth,       RunKind::Month, FileFormat::Pdf},
    {&Ui::TForm1::ExportPdfYear,        RunKind::Year,  FileFormat::Pdf},
    {&Ui::TForm1::PrintMonth,           RunKind::Month, FileFormat::Pdf, true},
    {&Ui::TForm1::PrintYear,            RunKind::Year,  FileFormat::Pdf, true},
};
// clang-format on

// A place name as a part of a file name: without the blanks that fill it, and with the characters a
// file name cannot hold on the desktop's file systems replaced by "_".
QString PlainPlaceStem(const std::string& stationName) {
  QString stem = QString::fromStdString(PlainPlaceName(stationName));
  for (QChar& c : stem) {
    if (QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
  }
  return stem;
}

// The program's own folder in the user's configuration folder: $XDG_CONFIG_HOME/nuvelo, by default
// ~/.config/nuvelo.
std::filesystem::path UserFolder() {
  return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/nuvelo"))
      .toStdString();
}

QStringList ToQStrings(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << QString::fromStdString(text);
  return list;
}

// A grid holding more rows than the longest month is emptied only after the user says so.
constexpr int kRowsClearedWithoutAsking = 31;

StepDirection StepOf(UpDown::Direction direction) {
  return direction == UpDown::Direction::Up ? StepDirection::Up : StepDirection::Down;
}

// The result fields and the result each shows.
struct ResultField {
  QLineEdit* Ui::TForm1::*Control;
  Column Shows;
};

// clang-format off
constexpr ResultField kResultFields[] = {
    {&Ui::TForm1::Memo7, Column::SunRise},
    {&Ui::TForm1::Memo8, Column::SunRiseAzimuth},
    {&Ui::TForm1::Memo9, Column::SunSet},
    {&Ui::TForm1::Memo10, Column::SunSetAzimuth},
    {&Ui::TForm1::Memo11, Column::Dawn},
    {&Ui::TForm1::Memo12, Column::DawnAzimuth},
    {&Ui::TForm1::Memo13, Column::Dusk},
    {&Ui::TForm1::Memo14, Column::DuskAzimuth},
    {&Ui::TForm1::Memo15, Column::SunTransit},
    {&Ui::TForm1::Memo16, Column::SunTransitAltitude},
    {&Ui::TForm1::Memo17, Column::MoonRise},
    {&Ui::TForm1::Memo18, Column::MoonRiseAzimuth},
    {&Ui::TForm1::Memo19, Column::MoonSet},
    {&Ui::TForm1::Memo20, Column::MoonSetAzimuth},
    {&Ui::TForm1::Memo21, Column::MoonTransit},
    {&Ui::TForm1::Memo22, Column::MoonTransitAltitude},
    {&Ui::TForm1::Memo23, Column::MoonAge},
    {&Ui::TForm1::Memo28, Column::TideName},
};
// clang-format on

}  // namespace

TForm1::TForm1(const QStringList& parameters, WindowServices services, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      services_(std::move(services)),
      help_(std::make_unique<HtmlHlp>(QCoreApplication::applicationDirPath(),
                                      [this](QWidget* owner, const QString& caption, const QString& text) {
                                        if (services_.ShowError) services_.ShowError(owner, caption, text);
                                      })),
      about_(std::make_unique<TForm2>(nullptr)),
      monthCalendar_(std::make_unique<MonthCalendarWindow>(services_, this)),
      altitudeChart_(std::make_unique<AltitudeChartWindow>(services_, this)),
      dayDetails_(std::make_unique<DayDetailsWindow>(this)),
      grid_(new GridModel(this)),
      store_(UserFolder()) {
  ui_->setupUi(this);
  ui_->StringGrid1->setModel(grid_);
  ApplyDesignLook();
  ConnectHandlers();
  ConnectDailyHandlers();
  F1_Create(parameters);
}

TForm1::~TForm1() { F1Destroy(); }

// ---------------------------------------------------------------------------------------------------
// Start-up

void TForm1::F1_Create(const QStringList& parameters) {
  QStringList problems;
  // A step that can fail reports into `problems` and the sequence goes on without it, so that the
  // window always opens complete; all problems show in one error box at the end.
  const auto step = [&](auto&& body) {
    try {
      body();
    } catch (const std::exception& error) {
      problems << QString::fromUtf8(error.what());
    }
  };

  stationTable_ = StationTable();
  commandLinePlace_ = CommandLinePlace{};
  ApplyCommandLine(parameters, problems);
  spareName_ = stationTable_[kSpareStation].Name;
  LoadUserFiles(problems);

  // The place selector lists the names of the rows in table order.
  {
    const QSignalBlocker blocker(ui_->ComboBox1);
    ui_->ComboBox1->clear();
    for (const StationRow& row : stationTable_) ui_->ComboBox1->addItem(ToQString(row.Name));
    ui_->ComboBox1->setCurrentIndex(commandLinePlace_.StationIndex);
  }
  ComboBox1Change();
  {
    const QSignalBlocker blocker(ui_->ComboBox2);
    ui_->ComboBox2->setCurrentIndex(2);
  }
  ComboBox2Change();
  // Start-up parameters name the place themselves; without them the setting chooses it.
  if (parameters.isEmpty()) ApplyStartPlace();

  // Today's date from the system clock.
  const QDate today = QDate::currentDate();
  const CalendarDate date{today.year(), today.month(), today.day()};
  const DateTexts texts = DateFieldTexts(date);
  ui_->Memo1->setText(ToQString(texts.Year));
  ui_->Memo2->setText(ToQString(texts.Month));
  ui_->Memo3->setText(ToQString(texts.Day));
  ui_->UpDown1->SetPosition(date.Year);
  ui_->UpDown2->SetPosition(date.Month);
  LimitDayToMonth(date.Month);
  ui_->UpDown3->SetPosition(date.Day);

  // The second reading of the inputs reads the same fields; after a failed first one it is left out,
  // so that its problem is reported once.
  step([&] {
    ShowStartupDate();
    ReadInputs();
  });
  run_.DecimalsMode = false;
  ApplyRememberedOptions();
  setWindowTitle(kWindowCaption);
  SetUpGrid();
  gridRow_ = 1;
  helpFileName_ = QStringLiteral("nuvelo.chm");

  if (!problems.isEmpty()) ShowError(problems.join(QLatin1Char('\n')));
  // 起動時に今日を計算する: the day of the fields, as "実行" computes it.
  if (settings_.ComputeToday) Button1Click();
}

void TForm1::F1Destroy() { StoreSettings(); }

void TForm1::ApplyCommandLine(const QStringList& parameters, QStringList& problems) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(parameters.size()));
  for (const QString& parameter : parameters) texts.push_back(parameter.toStdString());
  const StartupParameters read = ReadStartupParameters(texts, stationTable_);
  commandLinePlace_ = read.Place;
  if (!read.StationName.empty())
    stationTable_[static_cast<std::size_t>(read.Place.StationIndex)].Name = read.StationName;
  for (const std::string& problem : read.Problems) problems << ToQString(problem);
}

void TForm1::ShowStartupDate() {
  JoinDateCodeText();
  ReadInputs();
  ShowText(ui_->Memo24, ToQString(HeadingText(stationName_, result_)));
}

void TForm1::SetUpGrid() {
  // The design's widths, widened where the installed font draws a column's header or its widest text
  // wider than they allow: the widest cells in both styles, with the cell's margins on both sides and
  // the grid line.
  const std::array<GridRowTexts, 2> styles = WidestGridRows();

  QTableView* grid = ui_->StringGrid1;
  // Measured as the cells lay their texts out: in fractions of a pixel, rounded up.
  const QFontMetricsF metrics(grid->font());
  const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1 + kCellPadding) +
                      (grid->showGrid() ? 1 : 0);
  // The digits of a proportional font differ in width: every digit is measured as the widest one.
  QChar widestDigit = QLatin1Char('0');
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
      widestDigit = QLatin1Char(digit);
  }
  for (int column = 0; column < kGridColumnCount; ++column) {
    const auto c = static_cast<std::size_t>(column);
    int width = std::max(GridColumnWidths[c], grid->horizontalHeader()->sectionSizeHint(column));
    for (const GridRowTexts& texts : styles) {
      QString text = ToQString(texts[c]);
      for (QChar& character : text) {
        if (character.isDigit()) character = widestDigit;
      }
      width = std::max(width, static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + margins);
    }
    grid->setColumnWidth(column, width);
  }
}

void TForm1::ApplyDesignLook() {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
  setFont(DesignFont(kProportionalFont, 12));
  resize(640, 460);

  // The panels' colours through their palettes: a style sheet would hand the painting of every field
  // inside them to the much slower style-sheet style.
  const std::pair<QWidget*, QColor> panels[] = {{ui_->Panel1, QColor(0xa6, 0xca, 0xf0)},
                                                {ui_->Panel2, QColor(0xc0, 0xdc, 0xc0)}};
  for (const auto& [panel, colour] : panels) {
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
  }

  ApplyFieldLook(*ui_);

  // The place selector offers its 51 rows and takes no typed text.
  ui_->ComboBox1->setEditable(false);
  ui_->ComboBox1->setMaxVisibleItems(20);

  // The spinners reach one beyond what their fields show, which their handlers wrap; the day spinner
  // allows a month of 31 days until the start-up limits it to the month shown.
  // clang-format off
  const std::pair<UpDown*, SpinnerRange> spinners[] = {
      {ui_->UpDown1, DateSpinnerRange(DateSpinner::Year, 31)},
      {ui_->UpDown2, DateSpinnerRange(DateSpinner::Month, 31)},
      {ui_->UpDown3, DateSpinnerRange(DateSpinner::Day, 31)},
  };
  // clang-format on
  for (const auto& [spinner, range] : spinners) spinner->SetRange(range.Min, range.Max);
  ui_->UpDown1->SetPosition(kFirstYear);
  ui_->UpDown2->SetPosition(1);
  ui_->UpDown3->SetPosition(1);

  QTableView* grid = ui_->StringGrid1;
  grid->setFont(DesignFont(kProportionalFont, 12));
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The design's row height of 16 pixels, below the header's own minimum for the font.
  grid->verticalHeader()->setMinimumSectionSize(16);
  grid->verticalHeader()->setDefaultSectionSize(16);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->setWordWrap(false);
  // The design's column widths leave little room around the texts: no margin and no ellipsis.
  grid->setTextElideMode(Qt::ElideNone);
  grid->setStyleSheet(QStringLiteral("QTableView::item { padding: 0px %1px; }").arg(kCellPadding));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setMinimumHeight(120);
}

void TForm1::ConnectHandlers() {
  connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(ui_->O1, &QAction::triggered, this, &TForm1::O1Click);
  connect(ui_->M1, &QAction::triggered, this, &TForm1::M1Click);
  connect(ui_->Y1, &QAction::triggered, this, &TForm1::Y1Click);
  connect(ui_->D1, &QAction::triggered, this, &TForm1::D1Click);
  connect(ui_->M2, &QAction::triggered, this, &TForm1::M2Click);
  connect(ui_->Y2, &QAction::triggered, this, &TForm1::Y2Click);
  connect(ui_->C1, &QAction::triggered, this, &TForm1::C1Click);
  connect(ui_->T1, &QAction::triggered, this, &TForm1::T1Click);
  connect(ui_->ShowDayDetails, &QAction::triggered, this, &TForm1::ShowDayDetailsClick);
  for (const FileAction& item : kFileActions) {
    connect((*ui_).*item.Action, &QAction::triggered, this, [this, item] {
      if (item.Printed) {
        PrintRun(item.Kind);
      } else {
        WriteRun(item.Kind, item.Format);
      }
    });
  }
  connect(ui_->Q1, &QAction::triggered, this, &TForm1::Q1Click);
  connect(ui_->H1, &QAction::triggered, this, &TForm1::H1Click);
  connect(ui_->V1, &QAction::triggered, this, &TForm1::V1Click);
  // F1 asks for help while this window is active (the about box answers no help request).
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &TForm1::F1Help);
  connect(ui_->UpDown1, &UpDown::Clicked, this, &TForm1::UpDown1Click);
  connect(ui_->UpDown2, &UpDown::Clicked, this, &TForm1::UpDown2Click);
  connect(ui_->UpDown3, &UpDown::Clicked, this, &TForm1::UpDown3Click);
  // Every pick of a place applies it, also a pick of the row already selected, which changes no index
  // but replaces what was typed into the place fields. A selection made in code applies through the
  // index change. (A pick of another row runs the handler for both; it sets the same texts twice.)
  connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox1Change);
  connect(ui_->ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  connect(ui_->ComboBox2, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox2Change);
  connect(ui_->RadioButton1, &QRadioButton::clicked, this, &TForm1::RadioButton1Click);
  connect(ui_->RadioButton2, &QRadioButton::clicked, this, &TForm1::RadioButton2Click);
}

// ---------------------------------------------------------------------------------------------------
// Errors

template <typename Step>
void TForm1::Guarded(Step&& step) noexcept {
  try {
    step();
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowError(QStringLiteral("予期しないエラーのため、処理を中断しました。"));
  }
}

void TForm1::ShowError(const QString& text) noexcept {
  try {
    if (services_.ShowError) services_.ShowError(this, kApplicationTitle, text);
  } catch (...) {
    // Nothing more can be reported; the window goes on.
  }
}

// ---------------------------------------------------------------------------------------------------
// Inputs

void TForm1::ReadInputs() {
  TakeTypedPlace();
  const PlaceTexts place{FirstLine(ui_->Memo4), FirstLine(ui_->Memo5), FirstLine(ui_->Memo6)};
  const DateTexts date{FirstLine(ui_->Memo1), FirstLine(ui_->Memo2), FirstLine(ui_->Memo3)};
  nuvelo::ReadInputs(place, date, state_, result_, run_.DateCodeText);
}

void TForm1::JoinDateCodeText() {
  run_.DateCodeText = FirstLine(ui_->Memo1) + FirstLine(ui_->Memo2) + FirstLine(ui_->Memo3);
}

CalendarDate TForm1::SpinnerDate() const {
  return {ui_->UpDown1->Position(), ui_->UpDown2->Position(), ui_->UpDown3->Position()};
}

void TForm1::ShowDate(const DateStep& step) {
  const SpinnerRange days = DateSpinnerRange(DateSpinner::Day, step.DaysInMonth);
  ui_->UpDown3->SetRange(days.Min, days.Max);
  ui_->UpDown1->SetPosition(step.Date.Year);
  ui_->UpDown2->SetPosition(step.Date.Month);
  ui_->UpDown3->SetPosition(step.Date.Day);
  daysInMonth_ = step.DaysInMonth;
  const DateTexts texts = DateFieldTexts(step.Date);
  ui_->Memo1->setText(ToQString(texts.Year));
  ui_->Memo2->setText(ToQString(texts.Month));
  ui_->Memo3->setText(ToQString(texts.Day));
  JoinDateCodeText();
}

// The spinner has moved its position before it reports the click; the step wraps it and keeps the
// day within the month.
void TForm1::UpDown1Click(UpDown::Direction direction) {
  Guarded([&] { ShowDate(StepDate(SpinnerDate(), DateSpinner::Year, StepOf(direction))); });
}

void TForm1::UpDown2Click(UpDown::Direction direction) {
  Guarded([&] { ShowDate(StepDate(SpinnerDate(), DateSpinner::Month, StepOf(direction))); });
}

void TForm1::UpDown3Click(UpDown::Direction direction) {
  Guarded([&] { ShowDate(StepDate(SpinnerDate(), DateSpinner::Day, StepOf(direction))); });
}

int TForm1::LimitDayToMonth(int month) {
  const DateStep limited = nuvelo::LimitDayToMonth({ui_->UpDown1->Position(), month, ui_->UpDown3->Position()});
  // Only a day that was cut is shown again; the day field is otherwise left as it is.
  if (limited.Date.Day != ui_->UpDown3->Position()) {
    ui_->UpDown3->SetPosition(limited.Date.Day);
    ui_->Memo3->setText(ToQString(DateFieldTexts(limited.Date).Day));
  }
  const SpinnerRange days = DateSpinnerRange(DateSpinner::Day, limited.DaysInMonth);
  ui_->UpDown3->SetRange(days.Min, days.Max);
  daysInMonth_ = limited.DaysInMonth;
  return daysInMonth_;
}

void TForm1::ComboBox1Change() {
  Guarded([&] {
    const int row = ui_->ComboBox1->currentIndex();
    if (row < 0 || row >= kStationCount) return;
    stationName_ = stationTable_[static_cast<std::size_t>(row)].Name;
    const PlaceTexts texts = OwnPlaceOfSelection();
    ui_->Memo4->setText(ToQString(texts.Longitude));
    ui_->Memo5->setText(ToQString(texts.Latitude));
    ui_->Memo6->setText(ToQString(texts.Elevation));
  });
}

void TForm1::ComboBox2Change() {
  Guarded([&] {
    run_.MoonAgeHour = ParseNumber(ui_->ComboBox2->currentText().toStdString(), "月齢算定時刻");
    ui_->Label20->setText(ToQString(MoonAgeHourLabel(run_.MoonAgeHour)));
  });
}

void TForm1::RadioButton1Click() { run_.DecimalsMode = false; }

void TForm1::RadioButton2Click() { run_.DecimalsMode = true; }

// ---------------------------------------------------------------------------------------------------
// Runs

void TForm1::Button1Click() {
  Guarded([&] {
    run_.SingleDayMode = true;
    ReadInputs();
    RunInWindow(RunKind::Day);
  });
}

void TForm1::O1Click() {
  Guarded([&] { RunMenu(RunKind::Day); });
}

void TForm1::M1Click() {
  Guarded([&] { RunMenu(RunKind::Month); });
}

void TForm1::Y1Click() {
  Guarded([&] { RunMenu(RunKind::Year); });
}

void TForm1::RunMenu(RunKind kind) {
  run_.SingleDayMode = kind == RunKind::Day;
  const HourglassCursor hourglass;
  ReadInputs();
  RunInWindow(kind);
}

void TForm1::RunInWindow(RunKind kind) {
  ReadInputs();
  RememberUsedPlace();
  const QString origin = RunOrigin();
  const DayOutput output = [this](const DayResult& result, RunState& run) { OutputDayToWindow(result, run); };
  shownDay_.reset();
  // Painting leaves the vector registers in a state that slows the computation down; clear it first.
  ClearUpperVectorHalves();
  try {
    RunPeriod(kind, {result_.Year, result_.Month, result_.Day}, state_, result_, run_, output);
  } catch (...) {
    // The dates computed before the failure keep their grid rows, and the fields show the last of
    // them that a completed run would have shown.
    ShowResultFields();
    FlushGridRows(origin);
    throw;
  }
  ShowResultFields();
  FlushGridRows(origin);

  if (kind == RunKind::Day) ShowSolarTerm(result_);
  FollowRun();
}

void TForm1::ShowResultFields() {
  if (!shownDay_) return;
  const ColumnTexts fields = ResultFieldsOf(*shownDay_, run_.DecimalsMode);
  for (const auto& [control, column] : kResultFields) {
    ShowText((*ui_).*control, ToQString(fields[static_cast<std::size_t>(column)]));
  }
  // The heading names the day the fields show, also when a later date of the run fails.
  ShowText(ui_->Memo24, ToQString(HeadingText(stationName_, *shownDay_)));

  DisplayedDay displayed{state_, *shownDay_, stationName_, TypedPlace(), run_.MoonAgeHour};
  displayed.Place.DateCode = MakeDateCode(shownDay_->Year, shownDay_->Month, shownDay_->Day);
  displayed.Place.DayCount = ComputeDayCount(displayed.Place.DateCode);
  displayed_ = std::move(displayed);
}

void TForm1::ShowSolarTerm(const DayResult& day) {
  ShowText(ui_->Memo26, ToQString(SolarTermFieldText(day)));
  ui_->Memo26->setToolTip(ToQString(SolarTermFieldToolTip(day, PreciseTermOf(SolarTermLines(day.Year), day))));
}

QString TForm1::RunOrigin() const {
  return ToQString(GridRowOrigin(ToQString(stationName_).trimmed().toStdString(), TypedPlace(), run_.MoonAgeHour,
                                 run_.DecimalsMode));
}

void TForm1::OutputDayToWindow(const DayResult& result, RunState& run) {
  if (keptDays_) {
    OutputDay(result, run);
    keptDays_->push_back(result);
  }
  if (ShowsResultFields(run)) shownDay_ = result;
  // The run handles no window messages while it works, so its rows reach the grid in one insertion
  // when it ends.
  pendingRows_.push_back(GridRowOf(result, run.DecimalsMode));
  pendingDays_.push_back(result);
  ++gridRow_;
}

void TForm1::FlushGridRows(const QString& origin) {
  if (pendingRows_.empty()) return;
  const int firstNewRow = grid_->FilledRowCount();
  auto source = std::make_shared<GridModel::RunSource>(
      GridModel::RunSource{stationName_, TypedPlace(), run_.MoonAgeHour, run_.DecimalsMode});
  grid_->AppendRows(std::move(pendingRows_), origin, std::move(pendingDays_), std::move(source));
  pendingRows_.clear();
  pendingDays_.clear();
  ui_->StringGrid1->scrollTo(grid_->index(firstNewRow, 0), QAbstractItemView::PositionAtTop);
}

// ---------------------------------------------------------------------------------------------------
// Export

void TForm1::D1Click() {
  Guarded([&] { Export(RunKind::Day); });
}

void TForm1::M2Click() {
  Guarded([&] { Export(RunKind::Month); });
}

void TForm1::Y2Click() {
  Guarded([&] { Export(RunKind::Year); });
}

void TForm1::Export(RunKind kind, FileFormat format) {
  FollowTypedPlace();
  const QString datePart = ToQString(ExportDatePart(run_.DateCodeText, kind));
  const std::optional<QString> chosen = ChooseExportFile(datePart, format);
  if (!chosen) {
    if (services_.Beep) services_.Beep();
    return;
  }
  // The target is checked before the run; it is replaced only once the whole run has its records, so
  // a run that fails leaves an existing file as it was.
  ExportFile file(QFile::encodeName(*chosen).toStdString());
  FileOptions options;
  options.ByteOrderMark = true;  // spreadsheet programs on the desktop read UTF-8 CSV by its mark
  options.Stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toStdString();
  options.MakePdf = MonthSheetsPdf;
  options.IcsHolidays = ui_->ICalendarHolidays->isChecked();
  options.IcsEclipses = ui_->ICalendarEclipses->isChecked();
  RunOutput output;
  output.Kind = kind;
  if (NeedsDays(format, options)) {
    output.Days = RunKeepingDays(kind, UnreachedEventsOf(format));
  } else {
    // The almanac's events are the same at every place: the period of the date fields, without a run.
    ReadInputs();
  }
  output.Date = {result_.Year, result_.Month, result_.Day};
  output.Run = Description();
  file.Commit(FileBytes(format, output, options));
}

std::vector<DayResult> TForm1::RunKeepingDays(RunKind kind, UnreachedEvent unreached) {
  keptDays_.emplace();
  run_.Unreached = unreached;
  try {
    RunMenu(kind);
  } catch (...) {
    keptDays_.reset();
    run_.Unreached = UnreachedEvent::Fail;
    throw;
  }
  run_.Unreached = UnreachedEvent::Fail;
  std::vector<DayResult> days = std::move(*keptDays_);
  keptDays_.reset();
  return days;
}

void TForm1::Print(RunKind kind) {
  FollowTypedPlace();
  // The month sheet is laid out for A4 landscape.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QStringLiteral("nuvelo ") + ToQString(ExportDatePart(run_.DateCodeText, kind)));
  if (!services_.ChoosePrinter || !services_.ChoosePrinter(this, printer)) {
    if (services_.Beep) services_.Beep();
    return;
  }
  // Printing into a file goes through the export's writer, whatever output format the dialog chose
  // (a printer's own engine writes a PDF into a file too): the target is checked before the run (a
  // named pipe or a device is refused, never opened), and an existing file is replaced only by a whole
  // PDF, so a full disk keeps it and shows the failure.
  std::optional<ExportFile> file;
  if (!printer.outputFileName().isEmpty()) {
    file.emplace(QFile::encodeName(printer.outputFileName()).toStdString());
  }
  const std::vector<MonthSheet> sheets = MonthSheetsOf(RunKeepingDays(kind), Description());
  if (file) {
    file->Commit(MonthSheetsPdf(sheets));
  } else if (!PaintMonthSheets(printer, sheets)) {
    throw FileError("プリンターに印刷できません。");
  }
}

std::optional<QString> TForm1::ChooseExportFile(const QString& datePart, FileFormat format) {
  const auto text = [](std::string_view view) { return QString::fromUtf8(view.data(), std::ssize(view)); };
  const FileFormatInfo& texts = FileFormatOf(format);
  const QString suffix = text(texts.Extension);
  SaveDialogRequest request;
  request.Title = datePart + text(texts.DialogTitle);
  request.Directory = StartFolder();
  request.FileName = PlaceStem() + datePart;
  request.NameFilters = {text(texts.DialogFilter), QStringLiteral("全てのファイル(*.*)")};
  request.DefaultSuffix = suffix;

  std::optional<QString> chosen = services_.ChooseFile(this, request);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  QString name = *chosen;
  const QString lastPart = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  if (!lastPart.contains(QLatin1Char('.'))) {
    // A name without an extension gets the file type's; the dialog shows the completed name once more
    // to confirm it.
    name += QLatin1Char('.') + suffix;
    request.FileName = name;
    if (!services_.ChooseFile(this, request)) return std::nullopt;
  }
  *dialogFolder_ = QFileInfo(name).absolutePath();
  return name;
}

PlaceTexts TForm1::TypedPlace() const {
  const auto trimmed = [](const QLineEdit* field) { return ToQString(FirstLine(field)).trimmed().toStdString(); };
  return {trimmed(ui_->Memo4), trimmed(ui_->Memo5), trimmed(ui_->Memo6)};
}

RunDescription TForm1::Description() const { return {stationName_, TypedPlace(), run_.MoonAgeHour, run_.DecimalsMode}; }

void TForm1::WriteRun(RunKind kind, FileFormat format) {
  Guarded([&] { Export(kind, format); });
}

void TForm1::PrintRun(RunKind kind) {
  Guarded([&] { Print(kind); });
}

// ---------------------------------------------------------------------------------------------------
// The month calendar and the altitude chart

void TForm1::C1Click() {
  Guarded([&] {
    ClearUpperVectorHalves();
    if (displayed_) {
      const DisplayedDay& d = *displayed_;
      monthCalendar_->ShowMonth(d.Day.Year, d.Day.Month, d.Typed, ToQString(d.StationName), d.MoonAgeHour);
    } else {
      ReadInputs();
      monthCalendar_->ShowMonth(result_.Year, result_.Month, TypedPlace(), ToQString(stationName_), run_.MoonAgeHour);
    }
  });
}

void TForm1::T1Click() {
  Guarded([&] {
    ClearUpperVectorHalves();
    if (!displayed_) {
      const DisplayedDay day = DayOfFields();
      altitudeChart_->SetChart(ChartOf(day), PlaceStem());
    } else {
      altitudeChart_->SetChart(ChartOf(*displayed_), PlainPlaceStem(displayed_->StationName));
    }
    altitudeChart_->show();
    altitudeChart_->raise();
    altitudeChart_->activateWindow();
  });
}

TForm1::DisplayedDay TForm1::DayOfFields() {
  // Before the first run the chart and the details show the day of the date and place fields.
  ReadInputs();
  DisplayedDay day{state_, result_, stationName_, TypedPlace(), run_.MoonAgeHour};
  ComputeDay(day.Place, day.Day, run_.DateCodeText, run_.MoonAgeHour);
  return day;
}

AltitudeChart TForm1::ChartOf(const DisplayedDay& day) {
  return {ComputeAltitudeCurves(day.Place), day.Day,
          ToQString(PlainPlaceName(day.StationName) + "　" + day.Day.DateLabel),
          EclipseHoursOn({day.Day.Year, day.Day.Month, day.Day.Day}, day.Typed)};
}

void TForm1::ShowDayDetailsClick() {
  Guarded([&] {
    ClearUpperVectorHalves();
    ShowDetailsOf(displayed_ ? *displayed_ : DayOfFields(), *dayDetails_);
    dayDetails_->show();
    dayDetails_->raise();
    dayDetails_->activateWindow();
  });
}

void TForm1::ShowDetailsOf(const DisplayedDay& day, DayDetailsWindow& window) {
  // On a copy of the day's state: the details search dates around it.
  CalcState place = day.Place;
  const DayDetails details = ComputeDayDetails(place, day.Day, day.MoonAgeHour);
  const CalendarDate date{day.Day.Year, day.Day.Month, day.Day.Day};
  window.SetDay(ToQString(PlainPlaceName(day.StationName) + "　" + day.Day.DateLabel),
                DayDetailsLines(day.Day, details, day.MoonAgeHour, AlmanacPeriodEvents(RunKind::Day, date)));
}

void TForm1::FollowRun() {
  if (!displayed_) return;
  const DisplayedDay& d = *displayed_;
  if (monthCalendar_->isVisible()) {
    monthCalendar_->SetMonth(d.Day.Year, d.Day.Month, d.Typed, ToQString(d.StationName), d.MoonAgeHour);
  }
  if (altitudeChart_->isVisible()) altitudeChart_->SetChart(ChartOf(d), PlainPlaceStem(d.StationName));
  if (dayDetails_->isVisible()) ShowDetailsOf(d, *dayDetails_);
}

// ---------------------------------------------------------------------------------------------------
// Menus "終了(&Q)" and "ヘルプ(&H)", and help requests

void TForm1::Q1Click() { close(); }

void TForm1::H1Click() {
  Guarded([&] { help_->HtmlHelpShow(this, helpFileName_, HtmlHlp::kDisplayTopic, 0); });
}

bool TForm1::F1Help() {
  // The window carries help context 10; its controls carry none, so a request asks for the focused
  // control's context 0, which opens the default topic.
  Guarded([&] { help_->HtmlHelpShow(this, helpFileName_, HtmlHlp::kHelpContext, 0); });
  return true;
}

void TForm1::V1Click() {
  Guarded([&] { about_->ShowAbout(); });
}

bool TForm1::event(QEvent* event) {
  // The title bar's help button asks for help instead of entering the pointer's "What's This?" mode.
  if (event->type() == QEvent::EnterWhatsThisMode) {
    QWhatsThis::leaveWhatsThisMode();
    F1Help();
    return true;
  }
  return QMainWindow::event(event);
}

// ---------------------------------------------------------------------------------------------------
// Daily use: chosen dates, grid rows shown again, saved places and the start-up place

void TForm1::ConnectDailyHandlers() {
  datePopup_ = new DatePopup(this);
  connect(ui_->DateButton, &QToolButton::clicked, this, &TForm1::DateButtonClick);
  connect(datePopup_, &DatePopup::DateClicked, this, [this](QDate date) {
    ChooseDate({date.year(), date.month(), date.day()});
  });
  connect(datePopup_, &DatePopup::DateTyped, this, &TForm1::ChooseDateText);
  connect(datePopup_, &DatePopup::TodayClicked, this, &TForm1::TodayClick);
  connect(ui_->TodayAction, &QAction::triggered, this, &TForm1::TodayClick);
  connect(ui_->ClearGridAction, &QAction::triggered, this, &TForm1::ClearGridClick);
  connect(ui_->RegisteredPlaces, &QAction::triggered, this, &TForm1::PlacesDialogClick);
  connect(ui_->RememberOptions, &QAction::toggled, this, &TForm1::SetRememberOptions);
  connect(ui_->ComputeTodayAtStart, &QAction::toggled, this, &TForm1::SetComputeToday);
  placeMenus_ =
      new PlaceMenus(ui_->PlacesMenu, ui_->N6, ui_->StartPlaceMenu, {ui_->RememberOptions, ui_->ComputeTodayAtStart},
                     {[this](std::size_t index) { ApplySavedPlace(static_cast<int>(index)); },
                      [this](StartPlace start, const std::string& name) { SetStartPlace(start, name); },
                      [this] { PlacesDialogClick(); }},
                     this);

  // The wheel and the Up and Down keys over a date field or its spinner click the spinner.
  spinnerKeys_ = new SpinnerKeys(this);
  spinnerKeys_->Attach(ui_->Memo1, ui_->UpDown1);
  spinnerKeys_->Attach(ui_->Memo2, ui_->UpDown2);
  spinnerKeys_->Attach(ui_->Memo3, ui_->UpDown3);

  // A place typed into the fields is the spare row's place as soon as it differs from the row's; once
  // typed, the fields hold it in decimal degrees and metres.
  for (QLineEdit* field : {ui_->Memo4, ui_->Memo5, ui_->Memo6}) {
    connect(field, &QLineEdit::textEdited, this, [this] { Guarded([&] { FollowTypedPlace(); }); });
    connect(field, &QLineEdit::editingFinished, this, [this] { Guarded([&] { TakeTypedPlace(); }); });
  }

  auto* grid = static_cast<FixedColumnGrid*>(ui_->StringGrid1);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(grid), static_cast<QAbstractItemView*>(grid->FixedColumn())}) {
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { ShowGridRow(index.row()); });
  }
  connect(monthCalendar_.get(), &MonthCalendarWindow::DayClicked, this, [this](int year, int month, int day) {
    ChooseDate({year, month, day});
  });
  altitudeChart_->SetDialogFolder(dialogFolder_);

  // What the result fields and their labels show.
  for (const auto& [control, column] : kResultFields) ((*ui_).*control)->setToolTip(ColumnToolTip(column));
  ui_->Memo26->setToolTip(ColumnToolTip(Column::TermName));
  // clang-format off
  const std::pair<QWidget*, Column> labels[] = {
      {ui_->Label6, Column::SunRiseAzimuth}, {ui_->Label16, Column::MoonRiseAzimuth},
      {ui_->Label11, Column::SunTransitAltitude}, {ui_->Label19, Column::MoonTransitAltitude},
      {ui_->Label9, Column::Dawn}, {ui_->Label10, Column::Dusk},
  };
  // clang-format on
  for (const auto& [label, column] : labels) label->setToolTip(ColumnToolTip(column));
}

void TForm1::DateButtonClick() {
  datePopup_->ShowBelow(ui_->DateButton,
                        QDate(ui_->UpDown1->Position(), ui_->UpDown2->Position(), ui_->UpDown3->Position()));
}

void TForm1::ChooseDate(const CalendarDate& date) {
  Guarded([&] { ShowDate(ChosenDate(date)); });
}

void TForm1::ChooseDateText(const QString& text) {
  Guarded([&] { ShowDate(ChosenDate(std::string_view(text.toStdString()))); });
}

void TForm1::TodayClick() {
  const QDate today = QDate::currentDate();
  ChooseDate({today.year(), today.month(), today.day()});
}

void TForm1::ShowGridRow(int row) {
  Guarded([&] {
    const DayResult* day = grid_->RowDay(row);
    const GridModel::RunSource* source = grid_->RowSource(row);
    if (day == nullptr || source == nullptr) return;
    const DateStep step = ChosenDate(CalendarDate{day->Year, day->Month, day->Day});
    ShowDate(step);

    const ColumnTexts fields = ResultFieldsOf(*day, source->Decimals);
    for (const auto& [control, column] : kResultFields) {
      ShowText((*ui_).*control, ToQString(fields[static_cast<std::size_t>(column)]));
    }
    ShowText(ui_->Memo24, ToQString(HeadingText(source->StationName, *day)));
    ShowSolarTerm(*day);

    // The chart's place and date from the row's run; the day itself is the row's, not computed again.
    DisplayedDay shown{CalcState{}, *day, source->StationName, source->Typed, source->MoonAgeHour};
    DayResult scratch;
    std::string dateCode;
    nuvelo::ReadInputs(source->Typed, DateFieldTexts(step.Date), shown.Place, scratch, dateCode);
    displayed_ = std::move(shown);
    ClearUpperVectorHalves();
    altitudeChart_->SetChart(ChartOf(*displayed_), PlainPlaceStem(displayed_->StationName));
    altitudeChart_->show();
    altitudeChart_->raise();
    FollowRun();
  });
}

void TForm1::ClearGridClick() {
  Guarded([&] {
    const int rows = grid_->FilledRowCount();
    if (rows == 0) return;
    if (rows > kRowsClearedWithoutAsking) {
      const QString question = QStringLiteral("一覧の %1 行をすべて消去しますか？").arg(rows);
      if (!services_.Confirm || !services_.Confirm(this, kApplicationTitle, question)) return;
    }
    grid_->Clear();
    gridRow_ = 1;
  });
}

PlaceTexts TForm1::OwnPlaceOfSelection() const {
  const int row = ui_->ComboBox1->currentIndex();
  if (row == kSpareStation && spare_) return spare_->Place;
  return StationPlaceTexts(stationTable_, row, commandLinePlace_);
}

void TForm1::TakeTypedPlace() {
  ShowDecimalPlace(ui_->Memo4, ui_->Memo5, ui_->Memo6);
  FollowTypedPlace();
}

void TForm1::FollowTypedPlace() {
  const int row = ui_->ComboBox1->currentIndex();
  if (row < 0 || row >= kStationCount) return;
  if (SamePlace(TypedPlace(), OwnPlaceOfSelection())) return;
  if (row == kSpareStation) {
    // The spare row held a named place; typed over, it is the spare row's own again.
    if (spare_) {
      spare_.reset();
      SetSpareRowName(spareName_);
    }
    return;
  }
  const QSignalBlocker blocker(ui_->ComboBox1);
  ui_->ComboBox1->setCurrentIndex(kSpareStation);
  stationName_ = stationTable_[kSpareStation].Name;
}

void TForm1::SetSpareRowName(const std::string& name) {
  stationTable_[kSpareStation].Name = name;
  ui_->ComboBox1->setItemText(kSpareStation, ToQString(name));
  if (ui_->ComboBox1->currentIndex() == kSpareStation) stationName_ = name;
}

void TForm1::ApplyPlaceThroughSpareRow(const std::string& name, const PlaceTexts& place) {
  spare_ = SavedPlace{name, place};
  SetSpareRowName(name);
  {
    const QSignalBlocker blocker(ui_->ComboBox1);
    ui_->ComboBox1->setCurrentIndex(kSpareStation);
  }
  stationName_ = name;
  ui_->Memo4->setText(ToQString(place.Longitude));
  ui_->Memo5->setText(ToQString(place.Latitude));
  ui_->Memo6->setText(ToQString(place.Elevation));
}

QString TForm1::PlaceStem() const {
  // A place the user named keeps its whole name; the table's rows keep the designed stem.
  if (spare_ && ui_->ComboBox1->currentIndex() == kSpareStation && spare_->Name != spareName_) {
    return PlainPlaceStem(spare_->Name);
  }
  return ToQString(NameStem(stationName_));
}

void TForm1::ApplySavedPlace(int index) {
  Guarded([&] {
    if (index < 0 || index >= static_cast<int>(savedPlaces_.size())) return;
    const SavedPlace& place = savedPlaces_[static_cast<std::size_t>(index)];
    ApplyPlaceThroughSpareRow(place.Name, place.Place);
  });
}

void TForm1::PlacesDialogClick() {
  Guarded([&] {
    // The dialog starts from the places as saved now, also by another window.
    std::vector<std::string> problems;
    savedPlaces_ = store_.ReadPlaces(problems);
    RebuildPlaceMenus();
    if (!problems.empty()) ShowError(ToQStrings(problems).join(QLatin1Char('\n')));
    const PlaceTexts typed = TypedPlace();
    PlacesDialog dialog(
        savedPlaces_, {"", typed.Longitude, typed.Latitude, typed.Elevation},
        settings_.Start == StartPlace::Saved ? settings_.StartName : std::string(),
        [this](QWidget* parent, const QString& text) {
          return services_.Confirm && services_.Confirm(parent, kApplicationTitle, text);
        },
        this);
    if (services_.RunDialog) services_.RunDialog(dialog);
    const int applied = dialog.AppliedIndex();
    if (dialog.Changed()) StoreSavedPlaces(dialog.Places());
    if (dialog.StartChanged()) {
      if (!dialog.StartName().empty()) {
        SetStartPlace(StartPlace::Saved, dialog.StartName());
      } else if (settings_.Start == StartPlace::Saved) {
        SetStartPlace(StartPlace::Designed);
      }
    }
    if (applied >= 0) {
      const SavedPlace& place = dialog.Places()[static_cast<std::size_t>(applied)];
      ApplyPlaceThroughSpareRow(place.Name, place.Place);
    }
  });
}

void TForm1::RebuildPlaceMenus() { placeMenus_->Show(savedPlaces_, settings_); }

void TForm1::SetStartPlace(StartPlace start, const std::string& savedName) {
  settings_.Start = start;
  settings_.StartName = start == StartPlace::Saved ? savedName : std::string();
  RebuildPlaceMenus();
  StoreSettings();
}

void TForm1::SetRememberOptions(bool remember) {
  settings_.RememberOptions = remember;
  StoreSettings();
}

void TForm1::SetComputeToday(bool compute) {
  settings_.ComputeToday = compute;
  StoreSettings();
}

void TForm1::RememberUsedPlace() {
  settings_.LastRow = ui_->ComboBox1->currentIndex();
  settings_.LastName = settings_.LastRow == kSpareStation ? stationName_ : std::string();
  settings_.LastPlace = TypedPlace();
}

void TForm1::LoadUserFiles(QStringList& problems) {
  UserStore::Contents contents = store_.Read();
  savedPlaces_ = std::move(contents.Places);
  settings_ = contents.Settings;
  storedSettings_ = std::move(contents.Settings);
  problems << ToQStrings(contents.Problems);
  *dialogFolder_ = ToQString(settings_.LastFolder);
  RebuildPlaceMenus();
  const QSignalBlocker remember(ui_->RememberOptions);
  ui_->RememberOptions->setChecked(settings_.RememberOptions);
  const QSignalBlocker today(ui_->ComputeTodayAtStart);
  ui_->ComputeTodayAtStart->setChecked(settings_.ComputeToday);
}

void TForm1::ApplyStartPlace() {
  switch (settings_.Start) {
    case StartPlace::Designed: return;
    case StartPlace::Last:
      if (settings_.LastRow != kSpareStation) {
        ui_->ComboBox1->setCurrentIndex(settings_.LastRow);
      } else if (!settings_.LastPlace.Longitude.empty()) {
        ApplyPlaceThroughSpareRow(settings_.LastName.empty() ? spareName_ : settings_.LastName, settings_.LastPlace);
      }
      return;
    case StartPlace::Saved:
      for (std::size_t i = 0; i < savedPlaces_.size(); ++i) {
        if (savedPlaces_[i].Name == settings_.StartName) ApplySavedPlace(static_cast<int>(i));
      }
      return;
  }
}

void TForm1::ApplyRememberedOptions() {
  if (!settings_.RememberOptions) return;
  const int item = ui_->ComboBox2->findText(ToQString(GeneralDecimalText(settings_.MoonAgeHour)));
  if (item >= 0) ui_->ComboBox2->setCurrentIndex(item);
  (settings_.Decimals ? ui_->RadioButton2 : ui_->RadioButton1)->setChecked(true);
  run_.DecimalsMode = settings_.Decimals;
}

void TForm1::StoreSavedPlaces(const std::vector<SavedPlace>& places) {
  // The change from the places as this window knows them, merged into what the file holds now.
  std::vector<std::string> problems;
  savedPlaces_ = store_.SavePlaces(savedPlaces_, places, problems);
  RebuildPlaceMenus();
  if (!problems.empty()) ShowError(ToQStrings(problems).join(QLatin1Char('\n')));
}

void TForm1::StoreSettings() noexcept {
  try {
    settings_.MoonAgeHour = run_.MoonAgeHour;
    settings_.Decimals = run_.DecimalsMode;
    settings_.LastFolder = dialogFolder_->toStdString();
    // Only the choices this window changed are written, into the settings as saved now; nothing is
    // written for a user who changed nothing.
    std::vector<std::string> problems;
    store_.SaveSettings(storedSettings_, settings_, problems);
    storedSettings_ = settings_;
    if (!problems.empty()) ShowError(ToQStrings(problems).join(QLatin1Char('\n')));
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  }
}

QString TForm1::StartFolder() const {
  if (!dialogFolder_->isEmpty() && QFileInfo(*dialogFolder_).isDir()) return *dialogFolder_;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

}  // namespace nuvelo
