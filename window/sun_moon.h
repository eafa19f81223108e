#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/date_step.h"
#include "almanac/period_runs.h"
#include "almanac/places.h"
#include "almanac/run_description.h"
#include "core/calc_state.h"
#include "core/day_result.h"
#include "output/run_files.h"
#include "window/grid_model.h"
#include "drawing/altitude_chart.h"
#include "window/up_down.h"
#include "window/window_services.h"

namespace Ui {
class TForm1;
}

namespace nuvelo {

class AltitudeChartWindow;
class DayDetailsWindow;
class HtmlHlp;
class MonthCalendarWindow;
class TForm2;

// The main window: date, place and option inputs on the left, the results of the last displayed day
// and the grid of every computed day on the right, and the menus that run a day, a month or a year and
// write it to a file. It owns the calculation state, the day's result, the run state and the grid.
//
// Every handler catches what its step throws and shows it in one error box captioned "nuvelo"; the
// window then goes on with the state reached.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // `parameters`: the command line without the program name (station index, place name, longitude,
  // latitude, elevation). The start-up sequence runs here; a bad parameter is reported in one error box
  // and left out.
  explicit TForm1(const QStringList& parameters, WindowServices services = PlatformWindowServices(),
                  QWidget* parent = nullptr);
  ~TForm1() override;

  // Runs: "実行" and "表示(&D)" (day, month, year).
  void Button1Click();
  void O1Click();
  void M1Click();
  void Y1Click();
  // "書出(&W)" (day, month, year): the same runs, written to a file chosen in the save dialog.
  void D1Click();
  void M2Click();
  void Y2Click();
  // "表示(&D)": the month calendar and the day's altitude chart, windows of their own that follow the
  // runs (the month and the last displayed day of each run, at its place).
  void C1Click();
  void T1Click();
  // "表示(&D)" → "その日の詳細": the details of the last displayed day at its place (twilights, golden and
  // blue hours, day length, dark hours, the moon's lit fraction), a window of its own that follows the runs.
  void ShowDayDetailsClick();
  // "書出(&W)" beside the export file: the same runs written as a CSV file for spreadsheets (day, month,
  // year), the almanac's moon phases, solar terms and seasonal days of the period as an iCalendar file
  // (day, month, year), the month sheets as a PDF file (month, year), and the month sheets printed
  // (month, year). Each menu item (ExportCsvDay … PrintYear) comes here through one table.
  void WriteRun(RunKind kind, FileFormat format);
  void PrintRun(RunKind kind);
  // "終了(&Q)".
  void Q1Click();
  // "ヘルプ(&H)": the help file at its default topic; "バージョン情報(&V)": the about box.
  void H1Click();
  void V1Click();
  // Every help request of the window (F1, the title bar's help button).
  bool F1Help();

  // Input handlers.
  void UpDown1Click(UpDown::Direction direction);
  void UpDown2Click(UpDown::Direction direction);
  void UpDown3Click(UpDown::Direction direction);
  int LimitDayToMonth(int month);
  void ComboBox1Change();
  void ComboBox2Change();
  void RadioButton1Click();
  void RadioButton2Click();

  const RunState& Run() const { return run_; }
  const DayResult& Result() const { return result_; }
  const GridModel& Grid() const { return *grid_; }
  int GridRow() const { return gridRow_; }
  int DaysInMonth() const { return daysInMonth_; }
  const std::string& StationName() const { return stationName_; }
  const QString& HelpFileName() const { return helpFileName_; }
  const HtmlHlp& Help() const { return *help_; }
  const TForm2& About() const { return *about_; }
  const MonthCalendarWindow& MonthCalendarView() const { return *monthCalendar_; }
  const AltitudeChartWindow& AltitudeChartView() const { return *altitudeChart_; }
  const DayDetailsWindow& DayDetailsView() const { return *dayDetails_; }

 protected:
  bool event(QEvent* event) override;

 private:
  // A displayed day with the place and options of its run, for the chart and the calendar.
  struct DisplayedDay {
    CalcState Place;  // the observer and the date
    DayResult Day;
    std::string StationName;
    PlaceTexts Typed;
    double MoonAgeHour = 12.0;
  };

  // The start-up sequence, before the window is shown.
  void F1_Create(const QStringList& parameters);
  void F1Destroy();
  void ApplyCommandLine(const QStringList& parameters, QStringList& problems);
  void ShowStartupDate();
  void SetUpGrid();
  void ApplyDesignLook();
  void ConnectHandlers();

  // Runs `step`, catching everything it throws into the error box.
  template <typename Step>
  void Guarded(Step&& step) noexcept;
  void ShowError(const QString& text) noexcept;

  void ReadInputs();
  // The date the spinners hold: what the fields show, with a clicked spinner already moved.
  CalendarDate SpinnerDate() const;
  // Shows a date in the three fields and the spinners, limits the day spinner to its month and
  // joins DateCodeText.
  void ShowDate(const DateStep& step);
  void RunMenu(RunKind kind);
  void RunInWindow(RunKind kind);
  void OutputDayToWindow(const DayResult& result, RunState& run);
  // Where the rows of the run about to start come from, as their tooltip says: the place name, the
  // place fields as typed, the moon-age hour and the decimals mode.
  QString RunOrigin() const;
  // Shows the run's rows in the grid, scrolled to the first of them.
  void FlushGridRows(const QString& origin);
  // The files of "書出(&W)".
  void Export(RunKind kind, FileFormat format = FileFormat::Export);
  void Print(RunKind kind);
  // The menu run of `kind`, keeping the computed dates for a file (and the records in RecordText).
  std::vector<DayResult> RunKeepingDays(RunKind kind);
  std::optional<QString> ChooseExportFile(const QString& datePart, FileFormat format);
  // The place fields as typed, and the run's place, hour and decimals mode as the files name them.
  PlaceTexts TypedPlace() const;
  RunDescription Description() const;
  // The month calendar and the altitude chart, when shown, move to the run's last displayed day.
  void FollowRun();
  // Shows the fields of shownDay_ with its heading.
  void ShowResultFields();
  static AltitudeChart ChartOf(const DisplayedDay& day);
  static void ShowDetailsOf(const DisplayedDay& day, DayDetailsWindow& window);
  void JoinDateCodeText();

  std::unique_ptr<Ui::TForm1> ui_;
  WindowServices services_;

  CalcState state_;
  DayResult result_;
  RunState run_;
  StationTableRows stationTable_;
  CommandLinePlace commandLinePlace_;
  std::string stationName_;
  int daysInMonth_ = 31;
  int gridRow_ = 1;
  QString helpFileName_;
  QString exportFolder_;  // where the save dialog opens: the current folder, then the last export's

  // The help wrapper and the about box are windows of their own, not owned by this one's widgets.
  std::unique_ptr<HtmlHlp> help_;
  std::unique_ptr<TForm2> about_;

  // The month calendar and the altitude chart are windows of their own beside this one.
  std::unique_ptr<MonthCalendarWindow> monthCalendar_;
  std::unique_ptr<AltitudeChartWindow> altitudeChart_;
  std::unique_ptr<DayDetailsWindow> dayDetails_;

  GridModel* grid_;  // shown by StringGrid1, a FixedColumnGrid
  std::vector<GridRowTexts> pendingRows_;  // the rows of the running run, shown when it ends
  // The dates of a run that writes a file, with their records; a run for the window shows its rows only.
  std::optional<std::vector<DayResult>> keptDays_;
  // The day of the running run whose fields are to be shown (a day run's date, each month's last day):
  // the fields are set once, when the run ends or fails.
  std::optional<DayResult> shownDay_;
  // The last displayed day with the place and options of its run, for the chart and the calendar.
  std::optional<DisplayedDay> displayed_;
};

}  // namespace nuvelo
