#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "almanac/period_runs.h"
#include "core/day_result.h"
#include "form/saved_places.h"
#include "output/run_files.h"
#include "window/day_host.h"
#include "window/error_box.h"
#include "window/grid_model.h"
#include "window/up_down.h"
#include "window/window_services.h"

namespace Ui {
class TForm1;
}

namespace nuvelo {

class AltitudeChartWindow;
class ChildWindows;
class DateFields;
class DatePopup;
class DayDetailsWindow;
class FileActions;
class HtmlHlp;
class MonthCalendarWindow;
class PlaceController;
class RunController;
class SettingsStore;
class TForm2;

// The main window: date, place and option inputs on the left, the results of the last displayed day
// and the grid of every computed day on the right, and the menus that run a day, a month or a year and
// write it to a file. It holds the designed handlers and hands each job to a part of its own: the date
// fields (DateFields), the place and the saved places (PlaceController), the settings (SettingsStore),
// the runs, the grid and the displayed day (RunController), the files and the printer (FileActions),
// and the child windows (ChildWindows), which reach it only as their DayHost.
//
// Every handler runs its step through the window's ErrorBox: what the step throws is shown in one
// error box captioned "nuvelo", and the window goes on with the state reached.
class TForm1 : public QMainWindow, private DayHost {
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
  // "表示(&D)" → "撮影プラン": the planner window.
  void ShowPlannerClick();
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
  const DayResult& Result() const;
  const GridModel& Grid() const;
  int GridRow() const;
  int DaysInMonth() const;
  const std::string& StationName() const;
  const QString& HelpFileName() const { return helpFileName_; }
  const HtmlHlp& Help() const { return *help_; }
  const TForm2& About() const { return *about_; }
  const MonthCalendarWindow& MonthCalendarView() const;
  const AltitudeChartWindow& AltitudeChartView() const;
  const DayDetailsWindow& DayDetailsView() const;

  // Daily use.
  // The date button beside the date fields: the calendar popup, whose choice comes to ChooseDate or
  // ChooseDateText. A chosen date (also 今日, a day clicked in the month calendar, a grid row) goes
  // into the date fields and the spinners as a spinner click leaves them; a year outside 2000 to 2100
  // or a text that is no date is refused in the error box and the fields stay.
  void DateButtonClick();
  void ChooseDate(const CalendarDate& date) override;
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
  // "観測地 → 市区町村から探す…": a municipality found by name, applied as a saved place.
  void FindMunicipalityClick();
  // A saved place from "観測地": its fields and its name through the spare row.
  void ApplySavedPlace(int index);
  // "観測地 → 起動時の観測地": the place of the next start without start-up parameters, whether the
  // moon-age hour and the decimals mode are remembered too, and whether the window computes today at
  // the start place when it opens (起動時に今日を計算する).
  void SetStartPlace(StartPlace start, const std::string& savedName = {});
  void SetRememberOptions(bool remember);
  void SetComputeToday(bool compute);
  // "表示 → 月間カレンダーに暦注を表示する": whether the month calendar shows the 暦注, kept in the settings.
  void SetRekichuShown(bool shown);
  const std::vector<SavedPlace>& SavedPlaces() const;
  const PlaceSettings& Settings() const;
  // The folder every file dialog of the program opens in.
  const QString& DialogFolder() const;
  DatePopup& DatePicker() const;

 protected:
  bool event(QEvent* event) override;

 private:
  // The start-up sequence, before the window is shown.
  void F1_Create(const QStringList& parameters);
  void F1Destroy();
  void ApplyRememberedOptions();
  void ConnectHandlers();
  void ReadInputs();

  // The main window as its child windows see it.
  const DisplayedDay* LastDisplayedDay() const override;
  DisplayedDay FieldsDay(bool computed) override;

  std::unique_ptr<Ui::TForm1> ui_;
  WindowServices services_;
  RunState run_;  // the run's options and date code, shared by the parts
  ErrorBox errors_;
  QString helpFileName_;

  // The help wrapper and the about box are windows of their own, not owned by this one's widgets.
  std::unique_ptr<HtmlHlp> help_;
  std::unique_ptr<TForm2> about_;

  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<DateFields> dates_;
  std::unique_ptr<PlaceController> places_;
  std::unique_ptr<ChildWindows> children_;
  std::unique_ptr<RunController> runs_;
  std::unique_ptr<FileActions> files_;
};

}  // namespace nuvelo
