#include "window/sun_moon.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>
#include <QWhatsThis>
#include <functional>
#include <optional>
#include <string_view>

#include "output/day_record.h"
#include "text/number_text.h"
#include "ui_input_panel.h"
#include "ui_result_fields.h"
#include "ui_sun_moon.h"
#include "version/version.h"
#include "window/about/version.h"
#include "window/altitude_chart_window.h"
#include "window/child_windows.h"
#include "window/date_fields.h"
#include "window/date_popup.h"
#include "window/day_details_window.h"
#include "window/design_look.h"
#include "window/field_look.h"
#include "window/file_actions.h"
#include "window/fixed_column_grid.h"
#include "window/help/html_hlp.h"
#include "window/input_panel.h"
#include "window/month_calendar.h"
#include "window/place_controller.h"
#include "window/planner_window.h"
#include "window/result_fields.h"
#include "window/run_controller.h"
#include "window/settings_store.h"

namespace nuvelo {

namespace {

// The designed caption, its version from the project's version; 2008.10 is the designed release month.
const QString kWindowCaption = QStringLiteral("nuvelo Ver " NUVELO_VERSION " 2008.10");

}  // namespace

TForm1::TForm1(const QStringList& parameters, WindowServices services, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      services_(std::move(services)),
      errors_(services_, this),
      help_(std::make_unique<HtmlHlp>(QCoreApplication::applicationDirPath(),
                                      [this](QWidget* owner, const QString& caption, const QString& text) {
                                        if (services_.ShowError) services_.ShowError(owner, caption, text);
                                      })),
      about_(std::make_unique<TForm2>(nullptr)) {
  ui_->setupUi(this);
  Ui::InputPanel& inputs = ui_->Panel1->Controls();
  settings_ = std::make_unique<SettingsStore>(run_, errors_);
  dates_ = std::make_unique<DateFields>(inputs, run_.DateCodeText, this);
  places_ = std::make_unique<PlaceController>(
      inputs, *ui_, *settings_, services_, errors_,
      PlaceMenus::Handlers{[this](std::size_t index) { ApplySavedPlace(static_cast<int>(index)); },
                           [this](StartPlace start, const std::string& name) { SetStartPlace(start, name); },
                           [this] { PlacesDialogClick(); }},
      this);
  DayHost& host = *this;
  children_ = std::make_unique<ChildWindows>(host, services_, settings_->DialogFolder(), this);
  runs_ = std::make_unique<RunController>(*ui_->Results, *ui_->StringGrid1, *dates_, *places_, *children_, run_,
                                          services_, this);
  files_ = std::make_unique<FileActions>(*ui_, *runs_, *places_, *settings_, run_, services_, errors_, this);
  ApplyWindowLook(*this, ui_->Panel1, ui_->Panel2);
  ApplyFieldLook(inputs, ui_->Results->Fields());
  ApplyGridLook(*ui_->StringGrid1);
  ConnectHandlers();
  F1_Create(parameters);
}

TForm1::~TForm1() { F1Destroy(); }

// ---------------------------------------------------------------------------------------------------
// Start-up

void TForm1::F1_Create(const QStringList& parameters) {
  QStringList problems;
  // A step that can fail reports into `problems` and the sequence goes on without it, so that the
  // window always opens complete; all problems show in one error box at the end.
  const auto step = [&](const std::function<void()>& body) {
    if (const std::optional<QString> problem = ErrorBox::Caught(body)) problems << *problem;
  };
  Ui::InputPanel& inputs = ui_->Panel1->Controls();

  places_->ApplyCommandLine(parameters, problems);
  std::vector<std::string> fileProblems;
  settings_->Load(fileProblems);
  for (const std::string& problem : fileProblems) problems << QString::fromStdString(problem);
  places_->ShowSettings();
  {
    const QSignalBlocker blocker(ui_->ShowRekichu);
    ui_->ShowRekichu->setChecked(settings_->Settings().ShowRekichu);
  }
  children_->MonthCalendar().SetRekichuShown(settings_->Settings().ShowRekichu);

  places_->ListPlaces();
  ComboBox1Change();
  {
    const QSignalBlocker blocker(inputs.ComboBox2);
    inputs.ComboBox2->setCurrentIndex(2);
  }
  ComboBox2Change();
  // Start-up parameters name the place themselves; without them the setting chooses it.
  if (parameters.isEmpty()) places_->ApplyStartPlace();

  // Today's date from the system clock.
  const QDate today = QDate::currentDate();
  dates_->ShowStartDate({today.year(), today.month(), today.day()});

  // The second reading of the inputs reads the same fields; after a failed first one it is left out,
  // so that its problem is reported once.
  step([&] {
    runs_->ShowStartDay();
    ReadInputs();
  });
  run_.DecimalsMode = false;
  ApplyRememberedOptions();
  setWindowTitle(kWindowCaption);
  FitGridColumns(*ui_->StringGrid1);
  helpFileName_ = QStringLiteral("nuvelo.chm");

  if (!problems.isEmpty()) errors_.Show(problems.join(QLatin1Char('\n')));
  // 起動時に今日を計算する: the day of the fields, as "実行" computes it.
  if (settings_->Settings().ComputeToday) Button1Click();
}

void TForm1::F1Destroy() { settings_->Save(); }

void TForm1::ApplyRememberedOptions() {
  const PlaceSettings& settings = settings_->Settings();
  if (!settings.RememberOptions) return;
  Ui::InputPanel& inputs = ui_->Panel1->Controls();
  const int item = inputs.ComboBox2->findText(QString::fromStdString(GeneralDecimalText(settings.MoonAgeHour)));
  if (item >= 0) inputs.ComboBox2->setCurrentIndex(item);
  (settings.Decimals ? inputs.RadioButton2 : inputs.RadioButton1)->setChecked(true);
  run_.DecimalsMode = settings.Decimals;
}

void TForm1::ConnectHandlers() {
  Ui::InputPanel& inputs = ui_->Panel1->Controls();
  connect(inputs.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(ui_->O1, &QAction::triggered, this, &TForm1::O1Click);
  connect(ui_->M1, &QAction::triggered, this, &TForm1::M1Click);
  connect(ui_->Y1, &QAction::triggered, this, &TForm1::Y1Click);
  connect(ui_->D1, &QAction::triggered, this, &TForm1::D1Click);
  connect(ui_->M2, &QAction::triggered, this, &TForm1::M2Click);
  connect(ui_->Y2, &QAction::triggered, this, &TForm1::Y2Click);
  connect(ui_->C1, &QAction::triggered, this, &TForm1::C1Click);
  connect(ui_->T1, &QAction::triggered, this, &TForm1::T1Click);
  connect(ui_->ShowDayDetails, &QAction::triggered, this, &TForm1::ShowDayDetailsClick);
  connect(ui_->ShowPlanner, &QAction::triggered, this, &TForm1::ShowPlannerClick);
  connect(ui_->Q1, &QAction::triggered, this, &TForm1::Q1Click);
  connect(ui_->H1, &QAction::triggered, this, &TForm1::H1Click);
  connect(ui_->V1, &QAction::triggered, this, &TForm1::V1Click);
  // F1 asks for help while this window is active (the about box answers no help request).
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &TForm1::F1Help);
  connect(inputs.UpDown1, &UpDown::Clicked, this, &TForm1::UpDown1Click);
  connect(inputs.UpDown2, &UpDown::Clicked, this, &TForm1::UpDown2Click);
  connect(inputs.UpDown3, &UpDown::Clicked, this, &TForm1::UpDown3Click);
  // Every pick of a place applies it, also a pick of the row already selected, which changes no index
  // but replaces what was typed into the place fields. A selection made in code applies through the
  // index change. (A pick of another row runs the handler for both; it sets the same texts twice.)
  connect(inputs.ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox1Change);
  connect(inputs.ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  connect(inputs.ComboBox2, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox2Change);
  connect(inputs.RadioButton1, &QRadioButton::clicked, this, &TForm1::RadioButton1Click);
  connect(inputs.RadioButton2, &QRadioButton::clicked, this, &TForm1::RadioButton2Click);

  // Daily use: the date button and its popup, 今日, the grid, the saved places and the start options.
  connect(inputs.DateButton, &QToolButton::clicked, this, &TForm1::DateButtonClick);
  connect(&dates_->Popup(), &DatePopup::DateClicked, this, [this](QDate date) {
    ChooseDate({date.year(), date.month(), date.day()});
  });
  connect(&dates_->Popup(), &DatePopup::DateTyped, this, &TForm1::ChooseDateText);
  connect(&dates_->Popup(), &DatePopup::TodayClicked, this, &TForm1::TodayClick);
  connect(ui_->TodayAction, &QAction::triggered, this, &TForm1::TodayClick);
  connect(ui_->ClearGridAction, &QAction::triggered, this, &TForm1::ClearGridClick);
  connect(ui_->FindMunicipality, &QAction::triggered, this, &TForm1::FindMunicipalityClick);
  connect(ui_->RegisteredPlaces, &QAction::triggered, this, &TForm1::PlacesDialogClick);
  connect(ui_->RememberOptions, &QAction::toggled, this, &TForm1::SetRememberOptions);
  connect(ui_->ComputeTodayAtStart, &QAction::toggled, this, &TForm1::SetComputeToday);
  connect(ui_->ShowRekichu, &QAction::toggled, this, &TForm1::SetRekichuShown);
  // A place typed into the fields is the spare row's place as soon as it differs from the row's; once
  // typed, the fields hold it in decimal degrees and metres.
  for (QLineEdit* field : {inputs.Memo4, inputs.Memo5, inputs.Memo6}) {
    connect(field, &QLineEdit::textEdited, this, [this] { errors_.Guard([&] { places_->FollowTypedPlace(); }); });
    connect(field, &QLineEdit::editingFinished, this, [this] { errors_.Guard([&] { places_->TakeTypedPlace(); }); });
  }
  FixedColumnGrid* grid = ui_->StringGrid1;
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(grid), static_cast<QAbstractItemView*>(grid->FixedColumn())}) {
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { ShowGridRow(index.row()); });
  }
}

void TForm1::ReadInputs() { runs_->ReadInputs(); }

// ---------------------------------------------------------------------------------------------------
// Runs, files and child windows

void TForm1::Button1Click() {
  errors_.Guard([&] { runs_->RunDay(); });
}

void TForm1::O1Click() {
  errors_.Guard([&] { runs_->RunMenu(RunKind::Day); });
}

void TForm1::M1Click() {
  errors_.Guard([&] { runs_->RunMenu(RunKind::Month); });
}

void TForm1::Y1Click() {
  errors_.Guard([&] { runs_->RunMenu(RunKind::Year); });
}

void TForm1::D1Click() { WriteRun(RunKind::Day, FileFormat::Export); }

void TForm1::M2Click() { WriteRun(RunKind::Month, FileFormat::Export); }

void TForm1::Y2Click() { WriteRun(RunKind::Year, FileFormat::Export); }

void TForm1::WriteRun(RunKind kind, FileFormat format) {
  errors_.Guard([&] { files_->Export(kind, format); });
}

void TForm1::PrintRun(RunKind kind) {
  errors_.Guard([&] { files_->Print(kind); });
}

void TForm1::C1Click() {
  errors_.Guard([&] { children_->MonthCalendar().Open(); });
}

void TForm1::T1Click() {
  errors_.Guard([&] { children_->AltitudeChart().Open(); });
}

void TForm1::ShowPlannerClick() {
  errors_.Guard([&] { children_->Planner().Open(); });
}

void TForm1::ShowDayDetailsClick() {
  errors_.Guard([&] { children_->DayDetails().Open(); });
}

void TForm1::ShowGridRow(int row) {
  errors_.Guard([&] { runs_->ShowGridRow(row); });
}

void TForm1::ClearGridClick() {
  errors_.Guard([&] { runs_->ClearGrid(); });
}

const DisplayedDay* TForm1::LastDisplayedDay() const { return runs_->Displayed(); }

DisplayedDay TForm1::FieldsDay(bool computed) { return runs_->FieldsDay(computed); }

// ---------------------------------------------------------------------------------------------------
// Menus "終了(&Q)" and "ヘルプ(&H)", and help requests

void TForm1::Q1Click() { close(); }

void TForm1::H1Click() {
  errors_.Guard([&] { help_->HtmlHelpShow(this, helpFileName_, HtmlHlp::kDisplayTopic, 0); });
}

bool TForm1::F1Help() {
  // The window carries help context 10; its controls carry none, so a request asks for the focused
  // control's context 0, which opens the default topic.
  errors_.Guard([&] { help_->HtmlHelpShow(this, helpFileName_, HtmlHlp::kHelpContext, 0); });
  return true;
}

void TForm1::V1Click() {
  errors_.Guard([&] { about_->ShowAbout(); });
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
// Inputs: the date, the place and the options

void TForm1::UpDown1Click(UpDown::Direction direction) {
  errors_.Guard([&] { dates_->Step(DateSpinner::Year, direction); });
}

void TForm1::UpDown2Click(UpDown::Direction direction) {
  errors_.Guard([&] { dates_->Step(DateSpinner::Month, direction); });
}

void TForm1::UpDown3Click(UpDown::Direction direction) {
  errors_.Guard([&] { dates_->Step(DateSpinner::Day, direction); });
}

int TForm1::LimitDayToMonth(int month) { return dates_->LimitDayToMonth(month); }

void TForm1::DateButtonClick() { dates_->ShowPopup(); }

void TForm1::ChooseDate(const CalendarDate& date) {
  errors_.Guard([&] { dates_->Choose(date); });
}

void TForm1::ChooseDateText(const QString& text) {
  errors_.Guard([&] { dates_->Choose(std::string_view(text.toStdString())); });
}

void TForm1::TodayClick() {
  const QDate today = QDate::currentDate();
  ChooseDate({today.year(), today.month(), today.day()});
}

void TForm1::ComboBox1Change() {
  errors_.Guard([&] { places_->ShowSelectedPlace(); });
}

void TForm1::ComboBox2Change() {
  errors_.Guard([&] {
    Ui::InputPanel& inputs = ui_->Panel1->Controls();
    run_.MoonAgeHour = ParseNumber(inputs.ComboBox2->currentText().toStdString(), "月齢算定時刻");
    ui_->Results->Fields().Label20->setText(QString::fromStdString(MoonAgeHourLabel(run_.MoonAgeHour)));
  });
}

void TForm1::RadioButton1Click() { run_.DecimalsMode = false; }

void TForm1::RadioButton2Click() { run_.DecimalsMode = true; }

void TForm1::PlacesDialogClick() {
  errors_.Guard([&] { places_->EditSavedPlaces(); });
}

void TForm1::FindMunicipalityClick() {
  errors_.Guard([&] { places_->FindMunicipality(); });
}

void TForm1::ApplySavedPlace(int index) {
  errors_.Guard([&] { places_->ApplySavedPlace(index); });
}

void TForm1::SetStartPlace(StartPlace start, const std::string& savedName) { places_->SetStartPlace(start, savedName); }

void TForm1::SetRememberOptions(bool remember) {
  settings_->Settings().RememberOptions = remember;
  settings_->Save();
}

void TForm1::SetComputeToday(bool compute) {
  settings_->Settings().ComputeToday = compute;
  settings_->Save();
}

void TForm1::SetRekichuShown(bool shown) {
  settings_->Settings().ShowRekichu = shown;
  settings_->Save();
  children_->MonthCalendar().SetRekichuShown(shown);
}

// ---------------------------------------------------------------------------------------------------
// What the window shows, for its tests and its parts

const DayResult& TForm1::Result() const { return runs_->Result(); }
const GridModel& TForm1::Grid() const { return runs_->Grid(); }
int TForm1::GridRow() const { return runs_->GridRow(); }
int TForm1::DaysInMonth() const { return dates_->DaysInMonth(); }
const std::string& TForm1::StationName() const { return places_->StationName(); }
const MonthCalendarWindow& TForm1::MonthCalendarView() const { return children_->MonthCalendar(); }
const AltitudeChartWindow& TForm1::AltitudeChartView() const { return children_->AltitudeChart(); }
const DayDetailsWindow& TForm1::DayDetailsView() const { return children_->DayDetails(); }
const std::vector<SavedPlace>& TForm1::SavedPlaces() const { return settings_->Places(); }
const PlaceSettings& TForm1::Settings() const { return settings_->Settings(); }
const QString& TForm1::DialogFolder() const { return *settings_->DialogFolder(); }
DatePopup& TForm1::DatePicker() const { return dates_->Popup(); }

}  // namespace nuvelo
