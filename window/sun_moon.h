#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "almanac/period_runs.h"
#include "almanac/places.h"
#include "almanac/run_description.h"
#include "form/saved_places.h"
#include "core/calc_state.h"
#include "core/day_result.h"
#include "drawing/altitude_chart.h"
#include "form/date_step.h"
#include "form/user_store.h"
#include "output/run_files.h"
#include "window/grid_model.h"
#include "window/up_down.h"
#include "window/window_services.h"

namespace Ui {
class TForm1;
}

namespace nuvelo {

class AltitudeChartWindow;
class DayDetailsWindow;
class DatePopup;
class HtmlHlp;
class SpinnerKeys;
class MonthCalendarWindow;
class PlaceMenus;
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

  // Daily use.
  // The date button beside the date fields: the calendar popup, whose choice comes to ChooseDate or
  // ChooseDateText. A chosen date (also 今日, a day clicked in the month calendar, a grid row) goes
  // into the date fields and the spinners as a spinner click leaves them; a year outside 2000 to 2100
  // or a text that is no date is refused in the error box and the fields stay.
  void DateButtonClick();
  void ChooseDate(const CalendarDate& date);
  void ChooseDateText(const QString& text);
  void TodayClick();
  // A double click on a filled grid row: its date becomes the chosen date, and the result fields, the
  // heading and the altitude chart show the row's day at its run's place and options, computed again
  // for nothing and leaving the grid as it is.
  void ShowGridRow(int row);
  // "表示 → 一覧を消去": empties the grid, after asking when it holds more than a month of rows.
  void ClearGridClick();
  // "観測地 → 登録地…": the place dialog over the places as saved now; the change it makes is merged
  // into the saved places of the user's configuration folder, and a place it applies is applied as
  // ApplySavedPlace does.
  void PlacesDialogClick();
  // A saved place from "観測地": its fields and its name through the spare row.
  void ApplySavedPlace(int index);
  // "観測地 → 起動時の観測地": the place of the next start without start-up parameters, whether the
  // moon-age hour and the decimals mode are remembered too, and whether the window computes today at
  // the start place when it opens (起動時に今日を計算する).
  void SetStartPlace(StartPlace start, const std::string& savedName = {});
  void SetRememberOptions(bool remember);
  void SetComputeToday(bool compute);
  const std::vector<SavedPlace>& SavedPlaces() const { return savedPlaces_; }
  const PlaceSettings& Settings() const { return settings_; }
  // The folder every file dialog of the program opens in.
  const QString& DialogFolder() const { return *dialogFolder_; }
  DatePopup& DatePicker() const { return *datePopup_; }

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
  // The menu run of `kind`, keeping the computed dates for a file (and the records in RecordText); a
  // date where the sun or the moon never reaches an event's altitude is met as `unreached` says.
  std::vector<DayResult> RunKeepingDays(RunKind kind, UnreachedEvent unreached = UnreachedEvent::Fail);
  std::optional<QString> ChooseExportFile(const QString& datePart, FileFormat format);
  // The place fields as typed, and the run's place, hour and decimals mode as the files name them.
  PlaceTexts TypedPlace() const;
  RunDescription Description() const;
  // The month calendar and the altitude chart, when shown, move to the run's last displayed day.
  void FollowRun();
  // Shows the fields of shownDay_ with its heading.
  void ShowResultFields();
  // Shows the day's named day and time in the solar-term field, with the precise minute in its tooltip.
  void ShowSolarTerm(const DayResult& day);
  // The day of the date and place fields with the fields' place and options, computed afresh.
  DisplayedDay DayOfFields();
  static AltitudeChart ChartOf(const DisplayedDay& day);
  static void ShowDetailsOf(const DisplayedDay& day, DayDetailsWindow& window);
  void JoinDateCodeText();

  // Daily use.
  void ConnectDailyHandlers();
  // The place fields as typed: angles and elevations typed otherwise than in decimals shown in
  // decimals (ShowDecimalPlace), then FollowTypedPlace.
  void TakeTypedPlace();
  // When the place fields no longer hold the selected row's place, the place is the typed one: the
  // selector moves to the spare row, keeping the typed fields, and the spare row's own name returns.
  void FollowTypedPlace();
  PlaceTexts OwnPlaceOfSelection() const;
  // Selects the spare row under `name` with `place` in the place fields.
  void ApplyPlaceThroughSpareRow(const std::string& name, const PlaceTexts& place);
  void SetSpareRowName(const std::string& name);
  // The proposed file name's place: a saved place's whole name, or NameStem of the row's name.
  QString PlaceStem() const;
  void LoadUserFiles(QStringList& problems);
  void ApplyStartPlace();
  void ApplyRememberedOptions();
  // Saves the change from savedPlaces_ to `places`, merged into the places as saved now, and shows
  // the places saved.
  void StoreSavedPlaces(const std::vector<SavedPlace>& places);
  void StoreSettings() noexcept;
  void RebuildPlaceMenus();
  void RememberUsedPlace();
  // The folder for the next file dialog: the last one used, or the user's Documents folder.
  QString StartFolder() const;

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
  // Where every file dialog opens: the user's Documents folder, then the last folder chosen in any of
  // them (the chart window's included), kept in the settings.
  std::shared_ptr<QString> dialogFolder_ = std::make_shared<QString>();

  // The help wrapper and the about box are windows of their own, not owned by this one's widgets.
  std::unique_ptr<HtmlHlp> help_;
  std::unique_ptr<TForm2> about_;

  // The month calendar and the altitude chart are windows of their own beside this one.
  std::unique_ptr<MonthCalendarWindow> monthCalendar_;
  std::unique_ptr<AltitudeChartWindow> altitudeChart_;
  std::unique_ptr<DayDetailsWindow> dayDetails_;

  GridModel* grid_;                        // shown by StringGrid1, a FixedColumnGrid
  std::vector<GridRowTexts> pendingRows_;  // the rows of the running run, shown when it ends
  std::vector<DayResult> pendingDays_;     // their days, kept by the grid for ShowGridRow
  // The dates of a run that writes a file, with their records; a run for the window shows its rows only.
  std::optional<std::vector<DayResult>> keptDays_;
  // The day of the running run whose fields are to be shown (a day run's date, each month's last day):
  // the fields are set once, when the run ends or fails.
  std::optional<DayResult> shownDay_;
  // The last displayed day with the place and options of its run, for the chart and the calendar.
  std::optional<DisplayedDay> displayed_;

  // Daily use.
  UserStore store_;
  std::vector<SavedPlace> savedPlaces_;  // as saved when last read or written
  PlaceSettings settings_;
  PlaceSettings storedSettings_;  // this window's settings as last read or written
  PlaceMenus* placeMenus_ = nullptr;
  std::string spareName_;            // the spare row's own name (the table's, or the command line's)
  std::optional<SavedPlace> spare_;  // the place the spare row holds under its name, when one was applied
  DatePopup* datePopup_ = nullptr;
  SpinnerKeys* spinnerKeys_ = nullptr;
};

}  // namespace nuvelo
