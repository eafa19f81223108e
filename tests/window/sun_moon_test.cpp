// The main window driven offscreen through its handlers and widgets. The file chooser, the error box
// and the beep are the tests' own, so nothing blocks.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>

#include "almanac/almanac_events.h"
#include "csv_reader.h"
#include "file_bytes.h"
#include "output/csv_file.h"
#include "output/day_record.h"
#include "record_run.h"
#include "text/shift_jis.h"
#include "window/about/version.h"
#include "window/altitude_chart_window.h"
#include "window/date_popup.h"
#include "window/day_details_window.h"
#include "window/fixed_column_grid.h"
#include "window/fonts.h"
#include "window/help/help_window.h"
#include "window/help/html_hlp.h"
#include "window/month_calendar.h"
#include "window/sun_moon.h"

using nuvelo::TForm1;
using nuvelo::UpDown;

namespace {

// What the window asked of the user, and the answers the test gives.
struct FakeUser {
  struct Error {
    QString caption;
    QString text;
  };
  std::vector<Error> errors;
  std::vector<nuvelo::SaveDialogRequest> dialogs;
  std::deque<std::optional<QString>> answers;  // one per showing of the save dialog
  int beeps = 0;
  // What the print dialog does with the printer; without it the user cancels.
  std::function<bool(QPrinter&)> print;
  // The yes/no questions asked, and the answer given to each.
  std::vector<QString> questions;
  bool answerYes = false;
  // What the user does in a dialog of the window (the saved places); without it the dialog is closed.
  std::function<bool(QDialog&)> dialog;

  nuvelo::WindowServices Services() {
    nuvelo::WindowServices services;
    services.ShowError = [this](QWidget*, const QString& caption, const QString& text) {
      errors.push_back({caption, text});
    };
    services.ChooseFile = [this](QWidget*, const nuvelo::SaveDialogRequest& request) -> std::optional<QString> {
      dialogs.push_back(request);
      if (answers.empty()) return std::nullopt;
      const std::optional<QString> answer = std::move(answers.front());
      answers.pop_front();
      return answer;
    };
    services.Beep = [this] { ++beeps; };
    services.ChoosePrinter = [this](QWidget*, QPrinter& printer) { return print ? print(printer) : false; };
    services.Confirm = [this](QWidget*, const QString&, const QString& text) {
      questions.push_back(text);
      return answerYes;
    };
    services.RunDialog = [this](QDialog& shown) { return dialog ? dialog(shown) : false; };
    return services;
  }
};

QLineEdit* Field(TForm1& form, const char* name) {
  auto* field = form.findChild<QLineEdit*>(QString::fromLatin1(name));
  if (!field) qFatal("no field %s", name);
  return field;
}

UpDown* Spinner(TForm1& form, const char* name) { return form.findChild<UpDown*>(QString::fromLatin1(name)); }
QComboBox* Combo(TForm1& form, const char* name) { return form.findChild<QComboBox*>(QString::fromLatin1(name)); }

// Puts a date into the date fields the way the start-up does: spinner positions, day limit, texts.
// The texts come last: the day limit cuts the day spinner's earlier position (today's day) and
// shows the cut day, which on the 31st would otherwise replace the day put in.
void SetDate(TForm1& form, int year, int month, int day) {
  Spinner(form, "UpDown1")->SetPosition(year);
  Spinner(form, "UpDown2")->SetPosition(month);
  form.LimitDayToMonth(month);
  Spinner(form, "UpDown3")->SetPosition(day);
  Field(form, "Memo1")->setText(QString::asprintf("%.4d", year));
  Field(form, "Memo2")->setText(QString::asprintf("%.2d", month));
  Field(form, "Memo3")->setText(QString::asprintf("%.2d", day));
}

QString DateFields(TForm1& form) {
  return Field(form, "Memo1")->text() + "/" + Field(form, "Memo2")->text() + "/" + Field(form, "Memo3")->text();
}

QByteArray FileBytes(const QString& path) {
  return QByteArray::fromStdString(nuvelo::testing_support::FileBytes(path.toStdString()));
}

QByteArray FixtureBytes(const char* name) {
  return QByteArray::fromStdString(nuvelo::testing_support::FixtureBytes(name));
}

// A menu item of the window by its name.
QAction* Action(TForm1& form, const char* name) {
  QAction* action = form.findChild<QAction*>(QString::fromLatin1(name));
  if (action == nullptr) qFatal("no action %s", name);
  return action;
}

// A configuration folder of the test's own for the saved places and the settings, in place of the
// suite's while it lives.
class ConfigFolder {
 public:
  ConfigFolder() : previous_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path()));
  }
  ~ConfigFolder() { qputenv("XDG_CONFIG_HOME", previous_); }
  QString Path(const QString& name) const { return folder_.path() + "/nuvelo/" + name; }
  QStringList Files() const { return QDir(folder_.path() + "/nuvelo").entryList(QDir::Files, QDir::Name); }
  QString Root() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
  QByteArray previous_;
};

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  file.write(bytes);
}

void Wheel(QWidget* widget, int delta) {
  const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
  QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

// A double click as the platform delivers it to a widget: a click, then the double-click event and
// its release.
void DoubleClick(QWidget* widget, const QPoint& at) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  const QPointF local(at);
  QMouseEvent press(QEvent::MouseButtonDblClick, local, widget->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

template <typename T>
T* Child(QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) qFatal("no child %s", name);
  return child;
}

const char* const kResultFields[] = {"Memo7",  "Memo8",  "Memo9",  "Memo10", "Memo11", "Memo12", "Memo13",
                                     "Memo14", "Memo15", "Memo16", "Memo17", "Memo18", "Memo19", "Memo20",
                                     "Memo21", "Memo22", "Memo23", "Memo26", "Memo28"};

}  // namespace

class SunMoonTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    nuvelo::InstallFontSubstitutes();
    // The platform's file dialog keeps its history in the user's settings; the tests' go to a folder
    // of their own that is removed at the end.
    QVERIFY(settingsFolder_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsFolder_.path()));
  }

  void startUpShowsTokyoTodayAndAnEmptyGrid() {
    FakeUser user;
    TForm1 form({}, user.Services());

    QCOMPARE(form.windowTitle(), QStringLiteral("nuvelo Ver 1.0 2008.10"));
    QCOMPARE(Combo(form, "ComboBox1")->count(), 51);
    QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 0);
    QCOMPARE(Combo(form, "ComboBox1")->currentText(), QStringLiteral("東　京　"));
    QCOMPARE(Field(form, "Memo4")->text(), QStringLiteral("139.741464"));
    QCOMPARE(Field(form, "Memo5")->text(), QStringLiteral(" 35.657694"));
    QCOMPARE(Field(form, "Memo6")->text(), QStringLiteral("0"));
    QCOMPARE(Combo(form, "ComboBox2")->currentText(), QStringLiteral("12"));
    QCOMPARE(form.findChild<QLabel*>("Label20")->text(), QStringLiteral("( 12 時 )"));
    QCOMPARE(form.Run().MoonAgeHour, 12.0);
    QVERIFY(!form.Run().DecimalsMode);

    const QDate today = QDate::currentDate();
    QCOMPARE(DateFields(form), today.toString(QStringLiteral("yyyy/MM/dd")));
    QCOMPARE(QString::fromStdString(form.Run().DateCodeText), today.toString(QStringLiteral("yyyyMMdd")));
    QCOMPARE(Spinner(form, "UpDown3")->Max(), today.daysInMonth() + 1);
    const QString weekdays = QStringLiteral("月火水木金土日");
    QCOMPARE(Field(form, "Memo24")->text(), QStringLiteral("東　京　 ") + today.toString(QStringLiteral("yyyy/MM/dd")) +
                                                QStringLiteral(" （") + weekdays[today.dayOfWeek() - 1] +
                                                QStringLiteral("）"));

    for (const char* name : kResultFields) QVERIFY2(Field(form, name)->text().isEmpty(), name);
    QCOMPARE(form.Grid().rowCount(), 1);  // the empty row below the header
    QCOMPARE(form.Grid().columnCount(), 22);
    for (int column = 0; column < 22; ++column) {
      QCOMPARE(form.Grid().headerData(column, Qt::Horizontal).toString().toStdString(),
               std::string(nuvelo::GridHeaders[static_cast<std::size_t>(column)]));
      // The design widths, or wider where the installed font needs it.
      QVERIFY(form.findChild<QTableView*>("StringGrid1")->columnWidth(column) >=
              nuvelo::GridColumnWidths[static_cast<std::size_t>(column)]);
    }
    QCOMPARE(form.GridRow(), 1);
    QCOMPARE(form.HelpFileName(), QStringLiteral("nuvelo.chm"));
    QVERIFY(user.errors.empty());
  }

  // Every value field (date, place and results) shows its text centred in the fixed-pitch font; the
  // heading and the solar-term field have looks of their own.
  void fieldsHaveTheLookOfTheirKind() {
    FakeUser user;
    TForm1 form({}, user.Services());
    int valueFields = 0;
    for (QLineEdit* field : form.findChildren<QLineEdit*>()) {
      const QString name = field->objectName();
      if (!name.startsWith(QLatin1String("Memo")) || name == QLatin1String("Memo24") ||
          name == QLatin1String("Memo26")) {
        continue;
      }
      ++valueFields;
      QVERIFY2(field->font().family() == QStringLiteral("ＭＳ ゴシック"), qPrintable(name));
      QVERIFY2(field->font().pixelSize() == 13, qPrintable(name));
      QVERIFY2(field->alignment() == Qt::AlignCenter, qPrintable(name));
      QVERIFY2(field->hasFrame(), qPrintable(name));
    }
    QCOMPARE(valueFields, 3 + 3 + 10 + 8);  // date, place, sun, moon with its age and the tide

    QLineEdit* heading = Field(form, "Memo24");
    QCOMPARE(heading->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(heading->font().pixelSize(), 21);
    QVERIFY(heading->font().bold());
    QVERIFY(!heading->hasFrame());
    QVERIFY(heading->alignment() != Qt::AlignCenter);
    QLineEdit* term = Field(form, "Memo26");
    QCOMPARE(term->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(term->font().pixelSize(), 16);
    QVERIFY(!term->font().bold());
    QVERIFY(!term->hasFrame());
    // Both hold their longest texts.
    QVERIFY(heading->minimumWidth() >
            heading->fontMetrics().horizontalAdvance(QStringLiteral("富士山頂 2000/12/28 （水）")));
    QVERIFY(term->minimumWidth() > term->fontMetrics().horizontalAdvance(QStringLiteral("大寒 (時刻：23:59:59)")));
  }

  void commandLineNamesAndPlacesARow_data() {
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("placeFields");
    QTest::addColumn<QStringList>("problems");  // the start of each line of the one error box, in order

    const QStringList typed{"139.74146", "35.65769", "20"};
    const QStringList tokyo{"139.741464", " 35.657694", "0"};
    const QStringList spareRow{"135", "35", "0"};
    QTest::newRow("spare row with coordinates")
        << QStringList{"50", "ABCD", "139.74146", "35.65769", "20"} << 50 << "ABCD　　" << typed << QStringList{};
    QTest::newRow("spare row without coordinates")
        << QStringList{"50", "ABCD"} << 50 << "ABCD　　" << spareRow << QStringList{};
    QTest::newRow("other row keeps its own coordinates")
        << QStringList{"13", "ABCD", "139.74146", "35.65769", "20"} << 13 << "ABCD　　"
        << QStringList{"139.65", "35.85", "0"} << QStringList{};
    QTest::newRow("long name cut to 8 bytes") << QStringList{"49", "富士山頂剣ヶ峰"} << 49 << "富士山頂"
                                              << QStringList{"138.727365", " 35.360628", "3776"} << QStringList{};
    QTest::newRow("odd cut ends with a blank")
        << QStringList{"50", "ABC"} << 50 << "ABC　　 " << spareRow << QStringList{};
    QTest::newRow("index out of range")
        << QStringList{"51", "ABCD"} << 0 << "東　京　" << tokyo
        << QStringList{"コマンドラインの第1パラメータ（観測地の番号）の「51」は 0 から 50 の範囲にありません",
                       "コマンドラインの第2パラメータ（地名）の「ABCD」は、観測地の番号が使えないので"};
    QTest::newRow("index not a number")
        << QStringList{"abc"} << 0 << "東　京　" << tokyo
        << QStringList{"コマンドラインの第1パラメータ（観測地の番号）の「abc」は整数ではありません"};
    QTest::newRow("longitude not a number")
        << QStringList{"50", "ABCD", "east", "35.65769", "20"} << 50 << "ABCD　　" << spareRow
        << QStringList{"コマンドラインの第3パラメータ（経度）の「east」は数値ではありません"};
    QTest::newRow("latitude beyond the pole, reported once")
        << QStringList{"50", "ABCD", "139", "95", "0"} << 50 << "ABCD　　" << spareRow
        << QStringList{"コマンドラインの第4パラメータ（緯度）の「95」は -90 から 90 の範囲にありません。"};
    QTest::newRow("three parameters, three problems")
        << QStringList{"abc", "95", "-5"} << 0 << "東　京　" << tokyo
        << QStringList{"コマンドラインの第1パラメータ（観測地の番号）の「abc」は整数ではありません",
                       "コマンドラインの第2パラメータ（地名）の「95」は",
                       "コマンドラインの第3パラメータ（経度）の「-5」は 0 より大きく 180 以下の範囲にありません"};
    QTest::newRow("name without a Shift-JIS form") << QStringList{"50", "🌙"} << 50 << "予　備  " << spareRow
                                                   << QStringList{"コマンドラインの第2パラメータ（地名）：「🌙」には"};
  }

  void commandLineNamesAndPlacesARow() {
    QFETCH(QStringList, parameters);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QStringList, placeFields);
    QFETCH(QStringList, problems);

    FakeUser user;
    TForm1 form(parameters, user.Services());

    QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), row);
    QCOMPARE(Combo(form, "ComboBox1")->currentText(), name);
    QCOMPARE(QString::fromStdString(form.StationName()), name);
    QCOMPARE((QStringList{Field(form, "Memo4")->text(), Field(form, "Memo5")->text(), Field(form, "Memo6")->text()}),
             placeFields);
    if (problems.isEmpty()) {
      QVERIFY(user.errors.empty());
    } else {
      // One box, one line per problem, each once.
      QCOMPARE(user.errors.size(), std::size_t{1});
      QCOMPARE(user.errors[0].caption, QStringLiteral("nuvelo"));
      const QStringList lines = user.errors[0].text.split(QLatin1Char('\n'));
      QCOMPARE(lines.size(), problems.size());
      for (qsizetype i = 0; i < lines.size(); ++i) QVERIFY2(lines[i].startsWith(problems[i]), qPrintable(lines[i]));
    }
    // The rest of the start-up took place all the same.
    QCOMPARE(DateFields(form), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    QVERIFY(Field(form, "Memo24")->text().startsWith(name));
    QCOMPARE(form.Grid().headerData(2, Qt::Horizontal).toString(), QStringLiteral("　日出"));
    QCOMPARE(Combo(form, "ComboBox2")->currentText(), QStringLiteral("12"));
  }

  void spinnersWrapAndKeepTheDayInTheMonth_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("expected");

    QTest::newRow("year up from 2100") << QDate(2100, 6, 15) << "UpDown1" << true << "2000/06/15";
    QTest::newRow("year down from 2000") << QDate(2000, 6, 15) << "UpDown1" << false << "2100/06/15";
    QTest::newRow("year up") << QDate(2024, 6, 15) << "UpDown1" << true << "2025/06/15";
    QTest::newRow("month up from 12 keeps the year") << QDate(2024, 12, 10) << "UpDown2" << true << "2024/01/10";
    QTest::newRow("month down from 01 keeps the year") << QDate(2024, 1, 10) << "UpDown2" << false << "2024/12/10";
    QTest::newRow("day up from the last day") << QDate(2024, 1, 31) << "UpDown3" << true << "2024/01/01";
    QTest::newRow("day down from 01 in January") << QDate(2024, 1, 1) << "UpDown3" << false << "2024/01/31";
    QTest::newRow("day down from 01 in February 2000") << QDate(2000, 2, 1) << "UpDown3" << false << "2000/02/29";
    QTest::newRow("day down from 01 in February 2100") << QDate(2100, 2, 1) << "UpDown3" << false << "2100/02/28";
    QTest::newRow("year up from 29 February") << QDate(2000, 2, 29) << "UpDown1" << true << "2001/02/28";
    QTest::newRow("month up from 31 January") << QDate(2001, 1, 31) << "UpDown2" << true << "2001/02/28";
    QTest::newRow("month up from 31 March") << QDate(2024, 3, 31) << "UpDown2" << true << "2024/04/30";
  }

  void spinnersWrapAndKeepTheDayInTheMonth() {
    QFETCH(QDate, start);
    QFETCH(QString, spinner);
    QFETCH(bool, up);
    QFETCH(QString, expected);

    FakeUser user;
    TForm1 form({}, user.Services());
    SetDate(form, start.year(), start.month(), start.day());
    UpDown* clicked = Spinner(form, spinner.toLatin1().constData());
    up ? clicked->StepUp() : clicked->StepDown();

    QCOMPARE(DateFields(form), expected);
    QString code = expected;
    QCOMPARE(QString::fromStdString(form.Run().DateCodeText), code.remove(QLatin1Char('/')));
    // The spinner positions follow the fields, and the day spinner's range the month.
    QCOMPARE(Spinner(form, "UpDown1")->Position(), Field(form, "Memo1")->text().toInt());
    QCOMPARE(Spinner(form, "UpDown2")->Position(), Field(form, "Memo2")->text().toInt());
    QCOMPARE(Spinner(form, "UpDown3")->Position(), Field(form, "Memo3")->text().toInt());
    const QDate shown = QDate::fromString(expected, QStringLiteral("yyyy/MM/dd"));
    QCOMPARE(form.DaysInMonth(), shown.daysInMonth());
    QCOMPARE(Spinner(form, "UpDown3")->Max(), shown.daysInMonth() + 1);
    QVERIFY(user.errors.empty());
  }

  void placeAndHourSelectionsFillTheFields() {
    FakeUser user;
    TForm1 form({}, user.Services());
    QComboBox* places = Combo(form, "ComboBox1");

    places->setCurrentIndex(49);
    QCOMPARE(Field(form, "Memo4")->text(), QStringLiteral("138.727365"));
    QCOMPARE(Field(form, "Memo5")->text(), QStringLiteral(" 35.360628"));
    QCOMPARE(Field(form, "Memo6")->text(), QStringLiteral("3776"));
    QCOMPARE(QString::fromStdString(form.StationName()), QStringLiteral("富士山頂"));

    Field(form, "Memo6")->setText(QStringLiteral("12.5"));  // typed; replaced by the next selection
    places->setCurrentIndex(0);
    QCOMPARE(Field(form, "Memo4")->text(), QStringLiteral("139.741464"));
    QCOMPARE(Field(form, "Memo6")->text(), QStringLiteral("0"));

    places->setCurrentIndex(50);
    QCOMPARE(Field(form, "Memo4")->text(), QStringLiteral("135"));
    QCOMPARE(Field(form, "Memo5")->text(), QStringLiteral("35"));
    QCOMPARE(Field(form, "Memo6")->text(), QStringLiteral("0"));

    places->setCurrentIndex(1);  // 145° 35′: the general decimal text cut to 8 characters
    QCOMPARE(Field(form, "Memo4")->text(), QStringLiteral("145.5833"));

    Combo(form, "ComboBox2")->setCurrentIndex(1);
    QCOMPARE(form.findChild<QLabel*>("Label20")->text(), QStringLiteral("( 6 時 )"));
    QCOMPARE(form.Run().MoonAgeHour, 6.0);
    QVERIFY(Field(form, "Memo23")->text().isEmpty());  // the moon age changes only at the next run
    QVERIFY(user.errors.empty());
  }

  void dayRunsFillTheFieldsTheHeadingAndOneGridRowEach() {
    FakeUser user;
    TForm1 form({}, user.Services());
    Field(form, "Memo4")->setText(QStringLiteral("141.3469"));
    Field(form, "Memo5")->setText(QStringLiteral("43.0642"));
    Field(form, "Memo6")->setText(QStringLiteral("30"));
    SetDate(form, 2026, 6, 21);

    form.Button1Click();

    QVERIFY(user.errors.empty());
    // A run for the window makes no records; its export does (exportWritesTheReferenceBytes).
    QVERIFY(form.Run().RecordText.empty());
    // clang-format off
    const std::pair<const char*, const char*> kShown[] = {
        {"Memo7", " 3:54"},  {"Memo8", "  56"},  {"Memo9", "19:19"},  {"Memo10", " 304"}, {"Memo15", "11:36"},
        {"Memo16", "  70"},  {"Memo17", "10:48"}, {"Memo18", "  87"}, {"Memo21", "17:08"}, {"Memo22", "  48"},
        {"Memo23", " 6.0"},  {"Memo28", "小潮"},
    };
    // clang-format on
    for (const auto& [name, text] : kShown) QCOMPARE(Field(form, name)->text(), QString::fromUtf8(text));
    // Coordinates typed over 東京 are not 東京: the place is the spare row's.
    QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 50);
    QCOMPARE(Field(form, "Memo4")->text(), QStringLiteral("141.3469"));
    QCOMPARE(Field(form, "Memo24")->text(), QStringLiteral("予　備   2026/06/21 （日）"));
    QCOMPARE(Field(form, "Memo26")->text(), QStringLiteral("夏至 (時刻：17:26:32)"));
    QCOMPARE(form.Grid().rowCount(), 2);
    QCOMPARE(form.Grid().FilledRow(0)[0], QStringLiteral("2026/06/21"));
    QCOMPARE(form.Grid().FilledRow(0)[2], QStringLiteral("  3:54"));
    QCOMPARE(form.Grid().FilledRow(0)[20], QStringLiteral(" 夏至"));
    QCOMPARE(form.GridRow(), 2);

    // A second day run adds a row below. A date without a named day empties the solar-term field.
    Spinner(form, "UpDown3")->StepUp();
    form.Button1Click();
    QCOMPARE(form.Grid().rowCount(), 3);
    QCOMPARE(form.Grid().FilledRow(1)[0], QStringLiteral("2026/06/22"));
    QCOMPARE(form.Grid().data(form.Grid().index(2, 0)).toString(), QString());
    QCOMPARE(form.Run().DateCodeText, std::string("20260622"));
    QVERIFY(form.Run().RecordText.empty());
    QVERIFY(Field(form, "Memo26")->text().isEmpty());
    QCOMPARE(form.GridRow(), 3);
    QVERIFY(user.errors.empty());
  }

  void monthAndYearRunsShowTheirLastMonthEndInTheFields() {
    FakeUser user;
    TForm1 form({}, user.Services());
    Combo(form, "ComboBox1")->setCurrentIndex(49);
    Combo(form, "ComboBox2")->setCurrentIndex(0);
    SetDate(form, 2024, 5, 15);
    Field(form, "Memo26")->setText(QStringLiteral("before"));
    QSignalSpy moonAgeShown(Field(form, "Memo23"), &QLineEdit::textChanged);

    form.M1Click();

    QVERIFY(user.errors.empty());
    QVERIFY(form.Run().RecordText.empty());  // records are made for exports only
    QCOMPARE(moonAgeShown.count(), 1);
    QCOMPARE(Field(form, "Memo17")->text(), QStringLiteral(" 0:19"));  // 31 May
    QCOMPARE(Field(form, "Memo18")->text(), QStringLiteral(" 102"));
    QCOMPARE(Field(form, "Memo24")->text(), QStringLiteral("富士山頂 2024/05/31 （金）"));
    QCOMPARE(Field(form, "Memo28")->text(), QStringLiteral("小潮"));
    QCOMPARE(Field(form, "Memo26")->text(), QStringLiteral("before"));
    QCOMPARE(form.Run().DateCodeText, std::string("20240531"));
    QCOMPARE(form.Grid().rowCount(), 32);
    QCOMPARE(form.Grid().FilledRow(29)[12], QStringLiteral(" **:**"));  // 30 May: no moonrise
    QCOMPARE(form.Grid().FilledRow(29)[13], QStringLiteral("   ***"));
    QVERIFY(QApplication::overrideCursor() == nullptr);

    SetDate(form, 2100, 6, 10);
    moonAgeShown.clear();
    form.Y1Click();
    QVERIFY(user.errors.empty());
    QCOMPARE(moonAgeShown.count(), 1);  // the fields are set once, for the run's last month end
    QCOMPARE(form.Grid().rowCount(), 32 + 365);
    QCOMPARE(form.Grid().FilledRow(31)[0], QStringLiteral("2100/01/01"));
    QCOMPARE(form.Grid().FilledRow(31 + 364)[0], QStringLiteral("2100/12/31"));
    QCOMPARE(form.Run().DateCodeText, std::string("21001231"));
    QVERIFY(form.Run().RecordText.empty());
    QCOMPARE(form.GridRow(), 1 + 31 + 365);
  }

  void exportWritesTheReferenceBytes_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("typed");  // longitude, latitude, elevation typed over the row's, or none
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("hourItem");
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<QString>("proposedName");
    QTest::addColumn<QString>("fixture");

    QTest::newRow("東京 month with decimals")
        << "M2" << 0 << QStringList{} << QDate(2008, 10, 15) << 2 << true << "東京200810"
        << "tokyo_2008-10_decimals_h12.txt";
    QTest::newRow("富士山頂 month at 0 h")
        << "M2" << 49 << QStringList{} << QDate(2024, 5, 1) << 0 << false << "富士山頂202405"
        << "fujisan_2024-05_h0.txt";
    QTest::newRow("typed place, one day")
        << "D1" << 0 << QStringList{"141.3469", "43.0642", "30"} << QDate(2026, 6, 21) << 2 << false << "予備  20260621"
        << "typed_141.3469_43.0642_30_2026-06-21_h12.txt";
  }

  void exportWritesTheReferenceBytes() {
    QFETCH(QString, command);
    QFETCH(int, row);
    QFETCH(QStringList, typed);
    QFETCH(QDate, date);
    QFETCH(int, hourItem);
    QFETCH(bool, decimals);
    QFETCH(QString, proposedName);
    QFETCH(QString, fixture);

    QTemporaryDir folder;
    FakeUser user;
    TForm1 form({}, user.Services());
    Combo(form, "ComboBox1")->setCurrentIndex(row);
    if (!typed.isEmpty()) {
      Field(form, "Memo4")->setText(typed[0]);
      Field(form, "Memo5")->setText(typed[1]);
      Field(form, "Memo6")->setText(typed[2]);
    }
    Combo(form, "ComboBox2")->setCurrentIndex(hourItem);
    decimals ? form.RadioButton2Click() : form.RadioButton1Click();
    SetDate(form, date.year(), date.month(), date.day());
    form.LimitDayToMonth(date.month());
    Spinner(form, "UpDown3")->StepUp();  // a spinner click writes the date code the command proposes
    Spinner(form, "UpDown3")->StepDown();

    const QString target = folder.filePath(QStringLiteral("out.txt"));
    user.answers.push_back(target);
    command == "D1" ? form.D1Click() : form.M2Click();

    QVERIFY2(user.errors.empty(), user.errors.empty() ? "" : qPrintable(user.errors[0].text));
    QCOMPARE(user.dialogs.size(), std::size_t{1});
    const nuvelo::SaveDialogRequest& dialog = user.dialogs[0];
    const QString datePart = proposedName.right(command == "D1" ? 8 : 6);
    QCOMPARE(dialog.Title, datePart + QStringLiteral("：テキスト保存(デフォルト拡張子：txt)"));
    QCOMPARE(dialog.FileName, proposedName);
    QCOMPARE(dialog.DefaultSuffix, QStringLiteral("txt"));
    QCOMPARE(dialog.NameFilters, (QStringList{"テキスト・ファイル(*.txt)", "全てのファイル(*.*)"}));
    QCOMPARE(FileBytes(target), FixtureBytes(fixture.toUtf8().constData()));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
  }

  void exportThatIsCancelledOrFailsLeavesFilesAlone() {
    QTemporaryDir folder;
    FakeUser user;
    TForm1 form({}, user.Services());
    SetDate(form, 2024, 2, 10);
    const QString existing = folder.filePath(QStringLiteral("kept.txt"));
    {
      QFile file(existing);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("earlier export\r\n");
    }

    // Cancel: a beep, no run, no file.
    form.D1Click();
    QCOMPARE(user.beeps, 1);
    QCOMPARE(form.Grid().rowCount(), 1);

    // A name without an extension gets ".txt" and a second showing; cancelling that also beeps.
    user.answers = {folder.filePath(QStringLiteral("plain")), std::nullopt};
    form.D1Click();
    QCOMPARE(user.beeps, 2);
    QCOMPARE(user.dialogs.back().FileName, folder.filePath(QStringLiteral("plain.txt")));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("plain.txt"))));

    // Confirmed, the completed name is written.
    user.answers = {folder.filePath(QStringLiteral("plain")), folder.filePath(QStringLiteral("ignored"))};
    form.M2Click();
    const QByteArray written = FileBytes(folder.filePath(QStringLiteral("plain.txt")));
    QCOMPARE(written.count('\r'), 1 + 29 + 1);  // header, 29 days of February 2024, end
    QCOMPARE(form.Grid().rowCount(), 1 + 29);

    // A run that fails leaves the existing file as it was, and no temporary file behind.
    Field(form, "Memo6")->setText(QStringLiteral("abc"));
    user.answers = {existing};
    form.D1Click();
    QCOMPARE(user.errors.size(), std::size_t{1});
    QVERIFY2(user.errors[0].text.contains(QStringLiteral("標高（ｍ）の「abc」")), qPrintable(user.errors[0].text));
    QCOMPARE(FileBytes(existing), QByteArray("earlier export\r\n"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"kept.txt", "plain.txt"}));
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // A folder that does not exist: the error box, and nothing is computed.
    Field(form, "Memo6")->setText(QStringLiteral("0"));
    user.answers = {folder.filePath(QStringLiteral("missing/x.txt"))};
    form.D1Click();
    QCOMPARE(user.errors.size(), std::size_t{2});
    QCOMPARE(user.errors[1].caption, QStringLiteral("nuvelo"));
    QCOMPARE(form.Grid().rowCount(), 1 + 29);
  }

  // The other files of "書出(&W)": CSV and PDF of the same run, the almanac's events of the period as
  // an iCalendar file; each proposes the place's name and the date part with its own extension.
  void exportsTheRunAsCsvCalendarAndPdf() {
    QTemporaryDir folder;
    FakeUser user;
    TForm1 form({}, user.Services());
    Combo(form, "ComboBox1")->setCurrentIndex(49);
    Combo(form, "ComboBox2")->setCurrentIndex(0);
    SetDate(form, 2024, 5, 1);
    Spinner(form, "UpDown3")->StepUp();  // a spinner click writes the date code the command proposes
    Spinner(form, "UpDown3")->StepDown();

    const QString csv = folder.filePath(QStringLiteral("sheet.csv"));
    user.answers.push_back(csv);
    Action(form, "ExportCsvMonth")->trigger();
    QVERIFY(user.errors.empty());
    QCOMPARE(user.dialogs.back().FileName, QStringLiteral("富士山頂202405"));
    QCOMPARE(user.dialogs.back().DefaultSuffix, QStringLiteral("csv"));
    const nuvelo::RunDescription fuji{"富士山頂", {"138.727365", "35.360628", "3776"}, 0, false};
    const std::vector<nuvelo::DayResult> days =
        nuvelo::testing_support::DaysOf(nuvelo::RunKind::Month, {2024, 5, 1}, fuji.Place, 0, false);
    QCOMPARE(FileBytes(csv), QByteArray::fromStdString(nuvelo::CsvText(days, fuji, true)));
    QCOMPARE(form.Grid().FilledRowCount(), 31);  // the export's run is shown as a run

    // A name without an extension gets ".ics" and a second showing; the file lists the month's events.
    const QString ics = folder.filePath(QStringLiteral("events"));
    user.answers.push_back(ics);
    user.answers.push_back(ics + QStringLiteral(".ics"));
    Action(form, "ExportICalendarMonth")->trigger();
    QVERIFY(user.errors.empty());
    QCOMPARE(user.dialogs.back().FileName, ics + QStringLiteral(".ics"));
    const QByteArray calendar = FileBytes(ics + QStringLiteral(".ics"));
    QVERIFY(calendar.startsWith("BEGIN:VCALENDAR\r\n"));
    // The month's almanac without its holidays, unless the menu's choice asks for them.
    const std::vector<nuvelo::AlmanacEvent> events = nuvelo::AlmanacMonthEvents(2024, 5);
    const auto holidays = std::count_if(events.begin(), events.end(), [](const nuvelo::AlmanacEvent& e) {
      return e.Kind == nuvelo::AlmanacEventKind::Holiday;
    });
    QCOMPARE(holidays, 4);  // 憲法記念日, みどりの日, こどもの日, 振替休日
    QCOMPARE(static_cast<std::size_t>(calendar.count("BEGIN:VEVENT")), events.size() - 4);
    QCOMPARE(form.Grid().FilledRowCount(), 31);  // the events need no run
    Action(form, "ICalendarHolidays")->setChecked(true);
    user.answers.push_back(ics + QStringLiteral(".ics"));
    Action(form, "ExportICalendarMonth")->trigger();
    QVERIFY(user.errors.empty());
    QCOMPARE(static_cast<std::size_t>(FileBytes(ics + QStringLiteral(".ics")).count("BEGIN:VEVENT")), events.size());

    const QString pdf = folder.filePath(QStringLiteral("year.pdf"));
    user.answers.push_back(pdf);
    Action(form, "ExportPdfYear")->trigger();
    QVERIFY(user.errors.empty());
    const QByteArray sheets = FileBytes(pdf);
    QVERIFY(sheets.startsWith("%PDF"));
    QCOMPARE(sheets.count("/Type /Page\n") + sheets.count("/Type /Page\r") + sheets.count("/Type /Page "), 12);

    // Cancelled: a beep, no run, no file.
    user.answers.push_back(std::nullopt);
    Action(form, "ExportCsvDay")->trigger();
    QCOMPARE(user.beeps, 1);
    QCOMPARE(form.Grid().FilledRowCount(), 31 + 366);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 3);
  }

  // A year at 78°N: the CSV file goes on past the polar nights and the midnight sun with empty values
  // (the grid shows their star markers), as nuvelo-cli's does; the export file still stops at the first
  // such day, with the error box, and writes nothing.
  void exportsAPolarYearAsCsvButNotAsTheExportFile() {
    QTemporaryDir folder;
    FakeUser user;
    TForm1 form({}, user.Services());
    Field(form, "Memo4")->setText(QStringLiteral("139.74"));
    Field(form, "Memo5")->setText(QStringLiteral("78"));
    SetDate(form, 2024, 6, 21);

    const QString csv = folder.filePath(QStringLiteral("polar.csv"));
    user.answers.push_back(csv);
    Action(form, "ExportCsvYear")->trigger();
    QVERIFY2(user.errors.empty(), user.errors.empty() ? "" : qPrintable(user.errors[0].text));
    const QByteArray bytes = FileBytes(csv);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const std::vector<nuvelo::testing_support::Row> rows =
        nuvelo::testing_support::ReadCsv(std::string_view(bytes.constData() + 3, bytes.size() - 3));
    QCOMPARE(rows.size(), std::size_t{367});
    const nuvelo::testing_support::Row& solstice = rows[173];
    QCOMPARE(solstice[0], std::string("2024/06/21"));
    QCOMPARE(solstice[2], std::string());  // 日出
    QCOMPARE(solstice[3], std::string());  // 日出方位
    QVERIFY(!solstice[10].empty());        // 日南中
    QCOMPARE(form.Grid().FilledRowCount(), 366);
    QCOMPARE(form.Grid().FilledRow(172)[2], QStringLiteral(" **:**"));
    QCOMPARE(form.Grid().FilledRow(172)[3], QStringLiteral("   ***"));

    const QString exported = folder.filePath(QStringLiteral("polar.txt"));
    user.answers.push_back(exported);
    form.Y2Click();
    QCOMPARE(user.errors.size(), std::size_t{1});
    QVERIFY2(user.errors[0].text.contains(QStringLiteral("2024/01/01")), qPrintable(user.errors[0].text));
    QVERIFY(!QFile::exists(exported));
  }

  // "印刷(&R)" runs the period and prints its month sheets on the printer the print dialog set up;
  // a cancelled dialog beeps and runs nothing.
  void printsTheMonthSheets() {
    QTemporaryDir folder;
    FakeUser user;
    TForm1 form({}, user.Services());
    SetDate(form, 2024, 2, 10);
    Action(form, "PrintMonth")->trigger();
    QCOMPARE(user.beeps, 1);
    QCOMPARE(form.Grid().FilledRowCount(), 0);

    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    user.print = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(printed);
      return true;
    };
    Action(form, "PrintMonth")->trigger();
    QVERIFY(user.errors.empty());
    QCOMPARE(form.Grid().FilledRowCount(), 29);
    const QByteArray bytes = FileBytes(printed);
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.contains("/FontFile2"));  // the Japanese font goes with the pages
  }

  // 印刷 into a PDF file goes through the export's writer: a disk that fills up (a file-size limit
  // stands in for it) keeps the file that was there and shows the failure; a named pipe is refused
  // before the run, without blocking and without a byte written into it (the test holds a reader so
  // that a writer's open could not block). The chart's 印刷 the same.
  void printingToAPdfFileIsSafe() {
    QTemporaryDir folder;
    FakeUser user;
    TForm1 form({}, user.Services());
    SetDate(form, 2024, 2, 10);
    QString target;
    user.print = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(target);
      return true;
    };

    target = folder.filePath(QStringLiteral("old.pdf"));
    {
      QFile old(target);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("the PDF printed before");
    }
    ::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails with EFBIG instead of ending the test
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const rlimit small{16384, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    Action(form, "PrintMonth")->trigger();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QCOMPARE(user.errors.size(), std::size_t{1});
    QVERIFY2(user.errors[0].text.contains(QStringLiteral("old.pdf")), qPrintable(user.errors[0].text));
    QCOMPARE(FileBytes(target), QByteArray("the PDF printed before"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    target = folder.filePath(QStringLiteral("pipe.pdf"));
    QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
    const int reader = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    Action(form, "PrintMonth")->trigger();
    QCOMPARE(user.errors.size(), std::size_t{2});
    QVERIFY2(user.errors[1].text.contains(QStringLiteral("名前付きパイプ")), qPrintable(user.errors[1].text));
    form.T1Click();
    form.findChild<QPushButton*>(QStringLiteral("ChartPrintButton"))->click();
    QCOMPARE(user.errors.size(), std::size_t{3});
    QVERIFY2(user.errors[2].text.contains(QStringLiteral("名前付きパイプ")), qPrintable(user.errors[2].text));
    char byte = 0;
    QCOMPARE(::read(reader, &byte, 1), ssize_t{0});  // nothing was written into the pipe
    ::close(reader);

    // The chart printed into a file is the chart's PDF.
    target = folder.filePath(QStringLiteral("chart.pdf"));
    form.findChild<QPushButton*>(QStringLiteral("ChartPrintButton"))->click();
    QCOMPARE(user.errors.size(), std::size_t{3});
    QVERIFY(FileBytes(target).startsWith("%PDF"));
  }

  // The month calendar and the altitude chart open from "表示(&D)" and follow each run to its last
  // displayed day, at the run's place.
  void calendarAndChartFollowTheRuns() {
    FakeUser user;
    TForm1 form({}, user.Services());
    SetDate(form, 2024, 3, 20);
    form.C1Click();
    form.T1Click();
    QVERIFY(user.errors.empty());
    QVERIFY(form.MonthCalendarView().isVisible());
    QVERIFY(form.AltitudeChartView().isVisible());
    QCOMPARE(form.MonthCalendarView().Calendar().Month, 3);
    QCOMPARE(form.AltitudeChartView().Chart().Day.Day, 20);
    QCOMPARE(form.AltitudeChartView().Chart().Curves.Hours.size(), std::size_t{289});

    Combo(form, "ComboBox1")->setCurrentIndex(2);  // 札幌
    SetDate(form, 2024, 7, 15);
    form.M1Click();
    QVERIFY(user.errors.empty());
    QCOMPARE(form.MonthCalendarView().Calendar().Month, 7);
    QVERIFY(form.MonthCalendarView().Title().contains(QStringLiteral("札")));
    // The chart shows the day whose fields are shown: the month's last day, at 札幌.
    const nuvelo::DayResult& charted = form.AltitudeChartView().Chart().Day;
    QCOMPARE(charted.Day, 31);
    QCOMPARE(charted.SunRise, form.Result().SunRise);
    QVERIFY(form.AltitudeChartView().Chart().Title.contains(QStringLiteral("札幌")));

    // The chart's own "PDF 保存…": one A4 landscape page with the Japanese font embedded.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
    user.answers.push_back(pdf);
    form.findChild<QPushButton*>(QStringLiteral("ChartPdfButton"))->click();
    QVERIFY(user.errors.empty());
    QCOMPARE(user.dialogs.back().FileName, QStringLiteral("高度札幌20240731"));
    const QByteArray bytes = FileBytes(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.contains("/FontFile2"));
    QVERIFY(bytes.contains("/MediaBox [0 0 842"));
  }

  void badInputShowsOneErrorBoxAndTheWindowGoesOn_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("message");  // a part of the box's text
    QTest::addColumn<bool>("failsBeforeTheRun");

    QTest::newRow("empty longitude") << "Memo4"
                                     << "" << QDate(2024, 5, 9) << "東経（度）の「」は数値ではありません" << true;
    QTest::newRow("letters") << "Memo4"
                             << "abc" << QDate(2024, 5, 9) << "東経（度）の「abc」" << true;
    QTest::newRow("too large") << "Memo4"
                               << "1e999" << QDate(2024, 5, 9) << "東経（度）の「1e999」" << true;
    QTest::newRow("latitude beyond the pole") << "Memo5"
                                              << "95" << QDate(2024, 5, 9) << "北緯（度）の「95」" << true;
    QTest::newRow("negative elevation") << "Memo6"
                                        << "-5" << QDate(2024, 5, 9) << "標高（ｍ）の「-5」は負の値です" << true;
    QTest::newRow("midnight sun at 70°") << "Memo5"
                                         << "70" << QDate(2015, 6, 21) << "2015/06/21" << false;
  }

  void badInputShowsOneErrorBoxAndTheWindowGoesOn() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QString, message);
    QFETCH(bool, failsBeforeTheRun);

    FakeUser user;
    TForm1 form({}, user.Services());
    SetDate(form, date.year(), date.month(), date.day());
    form.Button1Click();
    QCOMPARE(form.Grid().rowCount(), 2);
    const std::string recordsBefore = form.Run().RecordText;
    const QString headingBefore = Field(form, "Memo24")->text();

    const QString kept = Field(form, field.toLatin1().constData())->text();
    Field(form, field.toLatin1().constData())->setText(text);
    form.O1Click();

    QCOMPARE(user.errors.size(), std::size_t{1});
    QCOMPARE(user.errors[0].caption, QStringLiteral("nuvelo"));
    QVERIFY2(user.errors[0].text.contains(message), qPrintable(user.errors[0].text));
    QCOMPARE(form.Grid().rowCount(), 2);  // no row for a date that failed
    QCOMPARE(Field(form, "Memo24")->text(), headingBefore);
    if (failsBeforeTheRun) QCOMPARE(form.Run().RecordText, recordsBefore);
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // Mended, the next run works.
    Field(form, field.toLatin1().constData())->setText(kept);
    form.O1Click();
    QCOMPARE(user.errors.size(), std::size_t{1});
    QCOMPARE(form.Grid().rowCount(), 3);
  }

  // Picking a place from the open list applies it, also when it is the row already selected: what
  // was typed is replaced, and runs and exports use the picked place.
  void pickingThePlaceAgainReplacesTypedCoordinates_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("placeFields");
    QTest::addColumn<QString>("stem");
    QTest::newRow("東京") << 0 << QStringList{"139.741464", " 35.657694", "0"} << "東京";
    QTest::newRow("富士山頂") << 49 << QStringList{"138.727365", " 35.360628", "3776"} << "富士山頂";
  }

  void pickingThePlaceAgainReplacesTypedCoordinates() {
    QFETCH(int, row);
    QFETCH(QStringList, placeFields);
    QFETCH(QString, stem);

    QTemporaryDir folder;
    FakeUser user;
    TForm1 form({}, user.Services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QComboBox* places = Combo(form, "ComboBox1");
    places->setCurrentIndex(row);
    SetDate(form, 2026, 6, 21);
    const QString placeFile = folder.filePath(QStringLiteral("place.txt"));
    user.answers.push_back(placeFile);
    form.D1Click();
    const std::string placeRecords = form.Run().RecordText;
    QVERIFY(!placeRecords.empty());

    // 石垣's coordinates typed over the selected place.
    Field(form, "Memo4")->setText(QStringLiteral("124.1557"));
    Field(form, "Memo5")->setText(QStringLiteral("24.3406"));
    Field(form, "Memo6")->setText(QStringLiteral("5"));
    places->showPopup();
    QTRY_VERIFY(places->view()->isVisible());
    places->view()->setCurrentIndex(places->model()->index(row, 0));
    QTest::keyClick(places->view()->viewport(), Qt::Key_Return);
    QTRY_VERIFY(!places->view()->isVisible());

    QCOMPARE(places->currentIndex(), row);
    QCOMPARE((QStringList{Field(form, "Memo4")->text(), Field(form, "Memo5")->text(), Field(form, "Memo6")->text()}),
             placeFields);
    const QString target = folder.filePath(QStringLiteral("out.txt"));
    user.answers.push_back(target);
    form.D1Click();
    QVERIFY(user.errors.empty());
    QCOMPARE(user.dialogs.back().FileName, stem + QStringLiteral("20260621"));
    QCOMPARE(form.Run().RecordText, placeRecords);
    QCOMPARE(FileBytes(target), FileBytes(placeFile));
  }

  // A year run that fails part-way leaves the heading and the result fields on the same day: the
  // last one whose fields were shown.
  void failingRunLeavesHeadingAndFieldsOnTheSameDay() {
    FakeUser user;
    TForm1 form({}, user.Services());
    Field(form, "Memo4")->setText(QStringLiteral("139.75"));
    Field(form, "Memo5")->setText(QStringLiteral("60"));
    SetDate(form, 2024, 5, 1);
    form.M1Click();  // May 2024 completes at 60° north
    QVERIFY(user.errors.empty());
    QStringList mayFields;
    for (const char* name : kResultFields) mayFields << Field(form, name)->text();
    QCOMPARE(Field(form, "Memo24")->text(), QStringLiteral("予　備   2024/05/31 （金）"));

    // Dawn cannot be computed on 6 June: the heading and the fields stay on 31 May, the last month end.
    Field(form, "Memo23")->setText(QStringLiteral("before"));
    Field(form, "Memo24")->setText(QStringLiteral("before"));
    SetDate(form, 2024, 3, 10);
    form.Y1Click();
    QCOMPARE(user.errors.size(), std::size_t{1});
    QVERIFY2(user.errors[0].text.contains(QStringLiteral("2024/06/06")), qPrintable(user.errors[0].text));
    QCOMPARE(form.Grid().FilledRowCount(), 31 + (31 + 29 + 31 + 30 + 31 + 5));
    QCOMPARE(Field(form, "Memo24")->text(), QStringLiteral("予　備   2024/05/31 （金）"));
    QStringList shown;
    for (const char* name : kResultFields) shown << Field(form, name)->text();
    QCOMPARE(shown, mayFields);

    // At 62° the moon does not rise on 10 January: no month end is shown, so both keep the last day run.
    Field(form, "Memo5")->setText(QStringLiteral("62"));
    SetDate(form, 2024, 3, 20);
    form.Button1Click();
    QCOMPARE(user.errors.size(), std::size_t{1});
    QStringList march;
    for (const char* name : kResultFields) march << Field(form, name)->text();
    form.Y1Click();
    QCOMPARE(user.errors.size(), std::size_t{2});
    QVERIFY2(user.errors[1].text.contains(QStringLiteral("2024/01/10")), qPrintable(user.errors[1].text));
    QCOMPARE(Field(form, "Memo24")->text(), QStringLiteral("予　備   2024/03/20 （水）"));
    shown.clear();
    for (const char* name : kResultFields) shown << Field(form, name)->text();
    QCOMPARE(shown, march);
  }

  void gridRowsSayWhereTheyCameFrom() {
    FakeUser user;
    TForm1 form({}, user.Services());
    Field(form, "Memo4")->setText(QStringLiteral(" 141.3469 "));
    Field(form, "Memo5")->setText(QStringLiteral("43.0642"));
    Field(form, "Memo6")->setText(QStringLiteral("30"));
    Combo(form, "ComboBox2")->setCurrentIndex(1);
    form.RadioButton2Click();
    SetDate(form, 2026, 6, 21);
    form.Button1Click();

    Combo(form, "ComboBox1")->setCurrentIndex(49);
    Combo(form, "ComboBox2")->setCurrentIndex(3);
    form.RadioButton1Click();
    form.M1Click();
    QVERIFY(user.errors.empty());

    const nuvelo::GridModel& grid = form.Grid();
    const auto tip = [&](int row) { return grid.data(grid.index(row, 5), Qt::ToolTipRole).toString(); };
    QCOMPARE(tip(0), QStringLiteral(
                         "予　備（東経 141.3469°、北緯 43.0642°、標高 30 m）\n月齢算定時刻 6 時、小数点以下表示 あり"));
    const QString fuji = QStringLiteral(
        "富士山頂（東経 138.727365°、北緯 35.360628°、標高 3776 m）\n月齢算定時刻 18 時、小数点以下表示 なし");
    QCOMPARE(tip(1), fuji);
    QCOMPARE(tip(30), fuji);
    QCOMPARE(grid.data(grid.index(15, 0), Qt::ToolTipRole).toString(), fuji);  // the date column too
    QVERIFY(!grid.data(grid.index(31, 0), Qt::ToolTipRole).isValid());         // the empty row
  }

  // The date column stays in view when the grid scrolls right, every column is wide enough for its
  // header and its texts, and a run brings its first row into view.
  void gridKeepsTheDateColumnInViewAndShowsNewRows() {
    FakeUser user;
    TForm1 form({}, user.Services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* grid = form.findChild<nuvelo::FixedColumnGrid*>(QStringLiteral("StringGrid1"));
    QVERIFY(grid != nullptr);
    QTableView* fixed = grid->FixedColumn();

    // Widths: the header, and every text of a date with a solar term in both styles, fit their columns.
    for (int column = 0; column < 22; ++column) {
      QVERIFY2(grid->columnWidth(column) >= grid->horizontalHeader()->sectionSizeHint(column),
               qPrintable(grid->model()->headerData(column, Qt::Horizontal).toString()));
    }
    SetDate(form, 2026, 1, 5);
    form.Button1Click();
    form.RadioButton2Click();
    form.Button1Click();
    QCOMPARE(form.Grid().FilledRow(1)[21], QStringLiteral("17:21:24"));
    const QAbstractItemView* view = grid;  // the width the cells' delegate asks for, grid line included
    for (int column = 0; column < 22; ++column) {
      QVERIFY2(view->sizeHintForColumn(column) <= grid->columnWidth(column),
               qPrintable(QStringLiteral("column %1: %2 > %3")
                              .arg(column)
                              .arg(view->sizeHintForColumn(column))
                              .arg(grid->columnWidth(column))));
    }

    // A year run: the grid shows its first row at the top.
    form.RadioButton1Click();
    form.Y1Click();
    QCoreApplication::processEvents();  // the window's event loop: the vertical scroll bar appears
    QCOMPARE(form.Grid().FilledRowCount(), 2 + 365);
    QCOMPARE(grid->rowAt(0), 2);
    QCOMPARE(grid->model()->data(grid->model()->index(grid->rowAt(0), 0)).toString(), QStringLiteral("2026/01/01"));

    // Scrolled right to the end and down: the fixed column covers column 0 alone, at the left edge,
    // beside the rows the table shows; the last column is in view to its last pixel.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    grid->verticalScrollBar()->setValue(100 * 16);
    QVERIFY(grid->horizontalScrollBar()->value() > 0);
    QVERIFY(fixed->isVisible());
    QCOMPARE(fixed->geometry().left(), grid->frameWidth());
    QCOMPARE(fixed->width(), grid->columnWidth(0));
    QCOMPARE(fixed->rowHeight(5), grid->rowHeight(5));
    for (int column = 1; column < 22; ++column) QVERIFY(fixed->isColumnHidden(column));
    const int y = grid->viewport()->height() / 2;
    const QModelIndex left =
        fixed->indexAt(QPoint(2, y + fixed->horizontalHeader()->height() - grid->horizontalHeader()->height()));
    const QModelIndex right = grid->indexAt(QPoint(grid->viewport()->width() - 2, y));
    QCOMPARE(left.column(), 0);
    QCOMPARE(right.column(), 21);
    QCOMPARE(left.row(), right.row());
    QVERIFY(grid->visualRect(right).right() <= grid->viewport()->width() - 1);

    // A day run after it: its row, at the bottom, comes into view; the grid stays scrolled right.
    const int scrolledRight = grid->horizontalScrollBar()->value();
    form.Button1Click();
    QCoreApplication::processEvents();
    const QRect newRow = grid->visualRect(grid->model()->index(2 + 365, 21));
    QVERIFY(grid->viewport()->rect().contains(newRow));
    QCOMPARE(grid->horizontalScrollBar()->value(), scrolledRight);
  }

  // The platform's save dialog and error box are destroyed after each use, cancelled or not.
  void platformDialogsAreDestroyedAfterUse() {
    QTemporaryDir folder;
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const nuvelo::WindowServices services = nuvelo::PlatformWindowServices();
    nuvelo::SaveDialogRequest request;
    request.Title = QStringLiteral("20260621：テキスト保存(デフォルト拡張子：txt)");
    request.Directory = folder.path();
    request.FileName = QStringLiteral("東京20260621");
    request.NameFilters = {QStringLiteral("テキスト・ファイル(*.txt)"), QStringLiteral("全てのファイル(*.*)")};
    request.DefaultSuffix = QStringLiteral("txt");

    int shown = 0;
    const auto answer = [&](std::function<void(QFileDialog&)> act) {
      QTimer::singleShot(0, [&, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        ++shown;
        act(*dialog);
      });
    };
    for (int i = 0; i < 30; ++i) {
      answer([](QFileDialog& dialog) { dialog.reject(); });
      QVERIFY(!services.ChooseFile(&owner, request));
    }
    const QString target = folder.filePath(QStringLiteral("chosen.txt"));
    answer([&](QFileDialog& dialog) {
      dialog.selectFile(target);
      static_cast<QDialog&>(dialog).accept();
    });
    QCOMPARE(services.ChooseFile(&owner, request).value_or(QString()), target);
    QCOMPARE(shown, 31);

    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    services.ShowError(&owner, QStringLiteral("nuvelo"), QStringLiteral("テスト"));

    // The window's own export command, cancelled in the platform's dialog.
    TForm1 form({});
    for (int i = 0; i < 10; ++i) {
      answer([](QFileDialog& dialog) { dialog.reject(); });
      form.D1Click();
    }
    QCOMPARE(shown, 41);
    QCOMPARE(form.Grid().FilledRowCount(), 0);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form.findChildren<QDialog*>().isEmpty());
    QVERIFY(owner.findChildren<QDialog*>().isEmpty());
    for (QWidget* widget : QApplication::allWidgets()) {
      QVERIFY(!qobject_cast<QFileDialog*>(widget) && !qobject_cast<QMessageBox*>(widget));
    }
  }

  // A date typed or picked outside the spinners goes into the fields as a spinner click leaves them:
  // the date code, the spinner positions and the day spinner's range follow; a date outside 2000 to
  // 2100 or a text that is no date is refused in the error box and the fields stay.
  void chosenDatesGoThroughTheSpinnersPath_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");  // the fields, or empty when refused
    QTest::addColumn<QString>("message");   // a part of the error box's text when refused
    QTest::newRow("slashes") << "2040/05/01"
                             << "2040/05/01"
                             << "";
    QTest::newRow("hyphens") << "2040-05-01"
                             << "2040/05/01"
                             << "";
    QTest::newRow("leap day") << "2000/2/29"
                              << "2000/02/29"
                              << "";
    QTest::newRow("last year") << "2100-12-31"
                               << "2100/12/31"
                               << "";
    QTest::newRow("after 2100") << "2101/01/01"
                                << ""
                                << "年は 2000 から 2100 の範囲で";
    QTest::newRow("before 2000") << "1999-12-31"
                                 << ""
                                 << "年は 2000 から 2100 の範囲で";
    QTest::newRow("no such day") << "2100/02/29"
                                 << ""
                                 << "はありません";
    QTest::newRow("no date") << "来週"
                             << ""
                             << "2040/05/01 か 2040-05-01 の形";
  }

  void chosenDatesGoThroughTheSpinnersPath() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QString, message);

    FakeUser user;
    TForm1 form({}, user.Services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    SetDate(form, 2024, 1, 31);
    form.DateButtonClick();
    auto* popup = Child<nuvelo::DatePopup>(form, "DatePopup");
    QTRY_VERIFY(popup->isVisible());
    auto* entry = Child<QLineEdit>(*popup, "DateEntry");
    entry->setText(typed);  // typed as an input method would put it in
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(!popup->isVisible());

    if (expected.isEmpty()) {
      QCOMPARE(user.errors.size(), std::size_t{1});
      QVERIFY2(user.errors[0].text.contains(message), qPrintable(user.errors[0].text));
      QCOMPARE(DateFields(form), QStringLiteral("2024/01/31"));
      return;
    }
    QVERIFY(user.errors.empty());
    QCOMPARE(DateFields(form), expected);
    QCOMPARE(QString::fromStdString(form.Run().DateCodeText), QString(expected).remove(QLatin1Char('/')));
    const QDate shown = QDate::fromString(expected, QStringLiteral("yyyy/MM/dd"));
    QCOMPARE(Spinner(form, "UpDown1")->Position(), shown.year());
    QCOMPARE(Spinner(form, "UpDown2")->Position(), shown.month());
    QCOMPARE(Spinner(form, "UpDown3")->Position(), shown.day());
    QCOMPARE(form.DaysInMonth(), shown.daysInMonth());
    QCOMPARE(Spinner(form, "UpDown3")->Max(), shown.daysInMonth() + 1);
    // The spinners step on from the chosen date.
    Spinner(form, "UpDown3")->StepUp();
    QCOMPARE(DateFields(form), shown.day() == shown.daysInMonth() ? shown.toString("yyyy/MM/01")
                                                                  : shown.addDays(1).toString("yyyy/MM/dd"));
  }

  // The popup's calendar, its 今日 and the menu's 今日; a month calendar day clicked.
  void calendarPopupTodayAndMonthCalendarChooseTheDate() {
    FakeUser user;
    TForm1 form({}, user.Services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    SetDate(form, 2024, 3, 10);
    form.DateButtonClick();
    auto* popup = Child<nuvelo::DatePopup>(form, "DatePopup");
    QTRY_VERIFY(popup->isVisible());
    auto* calendar = Child<QCalendarWidget>(*popup, "DateCalendar");
    QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 10));
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2100, 12, 31));
    // Paging through the months chooses nothing.
    calendar->showNextYear();
    calendar->showNextMonth();
    QVERIFY(popup->isVisible());
    QCOMPARE(DateFields(form), QStringLiteral("2024/03/10"));
    calendar->setSelectedDate(QDate(2025, 4, 30));
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(DateFields(form), QStringLiteral("2025/04/30"));
    QCOMPARE(form.Run().DateCodeText, std::string("20250430"));

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    form.DateButtonClick();
    QTRY_VERIFY(popup->isVisible());
    Child<QPushButton>(*popup, "TodayButton")->click();
    QCOMPARE(DateFields(form), today);
    SetDate(form, 2030, 1, 1);
    Action(form, "TodayAction")->trigger();
    QCOMPARE(DateFields(form), today);

    // A click on the 17th of the month calendar.
    SetDate(form, 2024, 2, 5);
    form.C1Click();
    const nuvelo::MonthCalendarWindow& calendarWindow = form.MonthCalendarView();
    QVERIFY(QTest::qWaitForWindowExposed(const_cast<nuvelo::MonthCalendarWindow*>(&calendarWindow)));
    QWidget* drawing = calendarWindow.MonthCalendarDrawing();
    QTest::mouseClick(drawing, Qt::LeftButton, {}, calendarWindow.DayCell(17).center().toPoint());
    QCOMPARE(DateFields(form), QStringLiteral("2024/02/17"));
    QCOMPARE(form.DaysInMonth(), 29);
    QVERIFY(user.errors.empty());
  }

  // The wheel over a date field or its spinner and the Up and Down keys in a field click the spinner.
  void wheelAndKeysStepTheDateLikeTheSpinner() {
    FakeUser user;
    TForm1 form({}, user.Services());
    SetDate(form, 2024, 1, 31);
    Wheel(Field(form, "Memo2"), 120);  // month up: 31 January becomes 29 February
    QCOMPARE(DateFields(form), QStringLiteral("2024/02/29"));
    QTest::keyClick(Field(form, "Memo1"), Qt::Key_Down);
    QCOMPARE(DateFields(form), QStringLiteral("2023/02/28"));
    QCOMPARE(form.Run().DateCodeText, std::string("20230228"));
    Wheel(Spinner(form, "UpDown3"), -120);
    QCOMPARE(DateFields(form), QStringLiteral("2023/02/27"));
    // A touchpad's small steps add up to one click.
    Wheel(Field(form, "Memo3"), 60);
    QCOMPARE(DateFields(form), QStringLiteral("2023/02/27"));
    Wheel(Field(form, "Memo3"), 60);
    QCOMPARE(DateFields(form), QStringLiteral("2023/02/28"));
    QTest::keyClick(Field(form, "Memo3"), Qt::Key_Up);  // wraps within the month as a click does
    QCOMPARE(DateFields(form), QStringLiteral("2023/02/01"));
    Wheel(Field(form, "Memo1"), -120 * 24);  // 24 notches: 2023 down past 2000 wraps to 2100
    QCOMPARE(DateFields(form), QStringLiteral("2100/02/01"));
    QVERIFY(user.errors.empty());
  }

  // A double click on a grid row shows that row's day as its run showed it, with the chart at the
  // run's place, without a run: the grid stays as it was.
  void doubleClickOnAGridRowShowsItsDay() {
    FakeUser user;
    TForm1 form({}, user.Services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Combo(form, "ComboBox1")->setCurrentIndex(49);
    Combo(form, "ComboBox2")->setCurrentIndex(0);
    form.RadioButton2Click();
    SetDate(form, 2024, 5, 15);
    form.M1Click();
    // Another place, hour and mode afterwards.
    Combo(form, "ComboBox1")->setCurrentIndex(2);
    Combo(form, "ComboBox2")->setCurrentIndex(3);
    form.RadioButton1Click();
    SetDate(form, 2030, 8, 8);
    form.Button1Click();
    QCOMPARE(form.Grid().FilledRowCount(), 32);

    // The same day computed by a run of its own, for comparison.
    FakeUser other;
    TForm1 reference({}, other.Services());
    Combo(reference, "ComboBox1")->setCurrentIndex(49);
    Combo(reference, "ComboBox2")->setCurrentIndex(0);
    reference.RadioButton2Click();
    SetDate(reference, 2024, 5, 4);
    reference.Button1Click();

    auto* grid = form.findChild<nuvelo::FixedColumnGrid*>(QStringLiteral("StringGrid1"));
    const QModelIndex cell = grid->model()->index(3, 4);
    grid->scrollTo(cell);
    DoubleClick(grid->viewport(), grid->visualRect(cell).center());
    QVERIFY(user.errors.empty());
    QCOMPARE(DateFields(form), QStringLiteral("2024/05/04"));
    QCOMPARE(form.Run().DateCodeText, std::string("20240504"));
    for (const char* name : kResultFields) QCOMPARE(Field(form, name)->text(), Field(reference, name)->text());
    QCOMPARE(Field(form, "Memo24")->text(), QStringLiteral("富士山頂 2024/05/04 （土）"));
    QCOMPARE(form.Grid().FilledRowCount(), 32);
    QCOMPARE(form.GridRow(), 33);
    QVERIFY(form.AltitudeChartView().isVisible());
    QCOMPARE(form.AltitudeChartView().Chart().Day.Day, 4);
    QCOMPARE(form.AltitudeChartView().Chart().Day.SunRise, reference.Result().SunRise);
    QVERIFY(form.AltitudeChartView().Chart().Title.contains(QStringLiteral("富士山頂")));
    // The place chosen for the next run stays.
    QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 2);

    // The fixed date column takes the double click too.
    const QModelIndex date = grid->model()->index(1, 0);
    grid->scrollTo(date);
    DoubleClick(grid->FixedColumn()->viewport(), grid->FixedColumn()->visualRect(date).center());
    QCOMPARE(DateFields(form), QStringLiteral("2024/05/02"));
    QCOMPARE(form.AltitudeChartView().Chart().Day.Day, 2);
    // The empty row shows nothing.
    form.ShowGridRow(32);
    QCOMPARE(DateFields(form), QStringLiteral("2024/05/02"));
    QVERIFY(user.errors.empty());
  }

  void clearingTheGridAsksWhenItHoldsMoreThanAMonth() {
    FakeUser user;
    TForm1 form({}, user.Services());
    SetDate(form, 2024, 1, 10);
    form.M1Click();
    Action(form, "ClearGridAction")->trigger();  // 31 rows: no question
    QVERIFY(user.questions.empty());
    QCOMPARE(form.Grid().rowCount(), 1);
    QCOMPARE(form.GridRow(), 1);

    form.M1Click();
    form.Button1Click();
    Action(form, "ClearGridAction")->trigger();
    QCOMPARE(user.questions.size(), std::size_t{1});
    QVERIFY2(user.questions[0].contains(QStringLiteral("32 行")), qPrintable(user.questions[0]));
    QCOMPARE(form.Grid().FilledRowCount(), 32);  // answered no
    user.answerYes = true;
    Action(form, "ClearGridAction")->trigger();
    QCOMPARE(form.Grid().rowCount(), 1);
    QCOMPARE(form.GridRow(), 1);
    form.Button1Click();  // a run after clearing fills the grid from its top
    QCOMPARE(form.Grid().FilledRowCount(), 1);
    QCOMPARE(form.Grid().FilledRow(0)[0], QStringLiteral("2024/01/10"));
  }

  // Coordinates typed over a selected row are not that row's place: the selector moves to the spare
  // row at the first keystroke, keeping what was typed, and every label says so.
  void typedCoordinatesAreTheSpareRowsPlace() {
    ConfigFolder config;
    QTemporaryDir folder;
    FakeUser user;
    TForm1 form({}, user.Services());
    Combo(form, "ComboBox1")->setCurrentIndex(1);  // 根室
    QLineEdit* longitude = Field(form, "Memo4");
    longitude->selectAll();
    QTest::keyClicks(longitude, QStringLiteral("141.3469"));
    QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 50);
    QCOMPARE(longitude->text(), QStringLiteral("141.3469"));
    QCOMPARE(Field(form, "Memo5")->text(), QStringLiteral("43.31666"));  // 根室's latitude, as it was

    form.ChooseDate({2026, 6, 21});
    const QString csv = folder.filePath(QStringLiteral("typed.csv"));
    user.answers.push_back(csv);
    Action(form, "ExportCsvDay")->trigger();
    QVERIFY(user.errors.empty());
    QCOMPARE(user.dialogs.back().FileName, QStringLiteral("予備  20260621"));
    QVERIFY(Field(form, "Memo24")->text().startsWith(QStringLiteral("予　備 ")));
    const QString bytes = QString::fromUtf8(FileBytes(csv));
    QVERIFY(bytes.contains(QStringLiteral("予備")));
    QVERIFY(!bytes.contains(QStringLiteral("根室")));

    // The same values as the row's are the row's place: nothing moves.
    Combo(form, "ComboBox1")->setCurrentIndex(1);
    Field(form, "Memo4")->setText(QStringLiteral("145.58330"));
    form.Button1Click();
    QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 1);
    QVERIFY(Field(form, "Memo24")->text().startsWith(QStringLiteral("根　室　")));
  }

  // 観測地 → 登録地…: every problem of the fields at once, then a place saved, applied under its
  // name everywhere, edited and deleted; the file in the configuration folder follows.
  void savedPlacesAreNamedSavedAppliedEditedAndDeleted() {
    ConfigFolder config;
    QTemporaryDir folder;
    FakeUser user;
    TForm1 form({}, user.Services());
    QString problems;
    user.dialog = [&](QDialog& dialog) {
      Child<QLineEdit>(dialog, "PlaceName")->setText(QString());
      Child<QLineEdit>(dialog, "PlaceLongitude")->setText(QStringLiteral("east"));
      Child<QLineEdit>(dialog, "PlaceLatitude")->setText(QStringLiteral("95"));
      Child<QLineEdit>(dialog, "PlaceElevation")->setText(QStringLiteral("-1"));
      Child<QPushButton>(dialog, "SavePlaceButton")->click();
      problems = Child<QLabel>(dialog, "PlaceProblems")->text();
      Child<QLineEdit>(dialog, "PlaceName")->setText(QStringLiteral("石垣港"));
      Child<QLineEdit>(dialog, "PlaceLongitude")->setText(QStringLiteral("124°9′20.52″"));
      Child<QLineEdit>(dialog, "PlaceLatitude")->setText(QStringLiteral("24 20 26.16"));
      Child<QLineEdit>(dialog, "PlaceElevation")->setText(QStringLiteral("5"));
      Child<QPushButton>(dialog, "SavePlaceButton")->click();
      Child<QPushButton>(dialog, "ApplyPlaceButton")->click();
      return dialog.result() == QDialog::Accepted;
    };
    Action(form, "RegisteredPlaces")->trigger();

    const QStringList lines = problems.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[0].startsWith(QStringLiteral("名前")), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("東経（度）の「east」")), qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(QStringLiteral("北緯（度）の「95」")), qPrintable(lines[2]));
    QVERIFY2(lines[3].startsWith(QStringLiteral("標高（ｍ）の「-1」")), qPrintable(lines[3]));
    QCOMPARE(form.SavedPlaces().size(), std::size_t{1});
    QCOMPARE(FileBytes(config.Path("places.txt")).split('\n').at(1), QByteArray("石垣港\t124.1557\t24.3406\t5"));

    // Applied through the spare row, under its own name in every label.
    QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 50);
    QCOMPARE(Combo(form, "ComboBox1")->currentText(), QStringLiteral("石垣港"));
    QCOMPARE((QStringList{Field(form, "Memo4")->text(), Field(form, "Memo5")->text(), Field(form, "Memo6")->text()}),
             (QStringList{"124.1557", "24.3406", "5"}));
    form.ChooseDate({2026, 6, 21});
    const QString text = folder.filePath(QStringLiteral("ishigaki.txt"));
    user.answers.push_back(text);
    form.D1Click();
    QVERIFY(user.errors.empty());
    QCOMPARE(user.dialogs.back().FileName, QStringLiteral("石垣港20260621"));
    QCOMPARE(Field(form, "Memo24")->text(), QStringLiteral("石垣港 2026/06/21 （日）"));
    QVERIFY(form.Grid()
                .data(form.Grid().index(0, 3), Qt::ToolTipRole)
                .toString()
                .startsWith(QStringLiteral("石垣港（東経 124.1557°")));
    form.T1Click();
    QVERIFY(form.AltitudeChartView().Chart().Title.startsWith(QStringLiteral("石垣港")));

    // Typed over, the place is the spare row's own again; the menu item applies the saved place.
    QLineEdit* elevation = Field(form, "Memo6");
    elevation->selectAll();
    QTest::keyClicks(elevation, QStringLiteral("50"));
    QCOMPARE(Combo(form, "ComboBox1")->currentText(), QStringLiteral("予　備  "));
    QCOMPARE(QString::fromStdString(form.StationName()), QStringLiteral("予　備  "));
    Action(form, "SavedPlace0")->trigger();
    QCOMPARE(QString::fromStdString(form.StationName()), QStringLiteral("石垣港"));
    QCOMPARE(elevation->text(), QStringLiteral("5"));

    // Edited: the selected place takes the fields; then deleted.
    QString selectedName;
    user.dialog = [&](QDialog& dialog) {
      auto* list = Child<QListWidget>(dialog, "PlaceList");
      list->setCurrentRow(0);
      selectedName = Child<QLineEdit>(dialog, "PlaceName")->text();
      Child<QLineEdit>(dialog, "PlaceName")->setText(QStringLiteral("石垣"));
      Child<QLineEdit>(dialog, "PlaceElevation")->setText(QStringLiteral("12 m"));
      Child<QPushButton>(dialog, "SavePlaceButton")->click();
      return false;
    };
    Action(form, "RegisteredPlaces")->trigger();
    QCOMPARE(selectedName, QStringLiteral("石垣港"));
    QCOMPARE(form.SavedPlaces().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(form.SavedPlaces()[0].Name), QStringLiteral("石垣"));
    QCOMPARE(QString::fromStdString(form.SavedPlaces()[0].Place.Elevation), QStringLiteral("12"));
    QCOMPARE(Action(form, "SavedPlace0")->text(), QStringLiteral("石垣"));
    QVERIFY(FileBytes(config.Path("places.txt")).contains("石垣\t124.1557\t24.3406\t12\n"));
    user.dialog = [&](QDialog& dialog) {
      Child<QListWidget>(dialog, "PlaceList")->setCurrentRow(0);
      Child<QPushButton>(dialog, "DeletePlaceButton")->click();
      return false;
    };
    Action(form, "RegisteredPlaces")->trigger();
    QVERIFY(form.SavedPlaces().empty());
    QVERIFY(form.findChild<QAction*>(QStringLiteral("SavedPlace0")) == nullptr);
    QVERIFY(!FileBytes(config.Path("places.txt")).contains("石垣"));
    QVERIFY(user.errors.empty());
  }

  // 観測地 → 市区町村から探す…: 「まつ」, ↓ and Enter pick a town, keyboard only; it is applied through the
  // spare row under its name (the heading, the file names, the CSV file, the chart), at its office with
  // elevation 0 m, whose elevation the user may then type without losing the name.
  void municipalityIsPickedInFourKeystrokes() {
    ConfigFolder config;
    QTemporaryDir folder;
    FakeUser user;
    TForm1 form({}, user.Services());
    QStringList listed;
    QString focusedAfterTyping;
    QString focusedAfterDown;
    user.dialog = [&](QDialog& dialog) {
      dialog.show();
      if (!QTest::qWaitForWindowActive(&dialog)) return false;
      for (const QString key : {QStringLiteral("ま"), QStringLiteral("つ")}) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, key, Qt::NoModifier);
      }
      focusedAfterTyping = QApplication::focusWidget()->objectName();
      const auto* list = Child<QListWidget>(dialog, "MunicipalityMatches");
      for (int row = 0; row < std::min(list->count(), 3); ++row) listed << list->item(row)->text();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      focusedAfterDown = QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      return dialog.result() == QDialog::Accepted;
    };
    Action(form, "FindMunicipality")->trigger();
    QVERIFY2(user.errors.empty(), user.errors.empty() ? "" : qPrintable(user.errors[0].text));
    QCOMPARE(focusedAfterTyping, QStringLiteral("MunicipalityQuery"));
    QCOMPARE(focusedAfterDown, QStringLiteral("MunicipalityMatches"));
    // The readings that start with まつ, in the order of the codes: 北海道 first.
    QCOMPARE(listed, (QStringList{"松前町（北海道）", "松島町（宮城県）", "松伏町（埼玉県）"}));

    QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 50);
    QCOMPARE(Combo(form, "ComboBox1")->currentText(), QStringLiteral("松前町"));
    QCOMPARE((QStringList{Field(form, "Memo4")->text(), Field(form, "Memo5")->text(), Field(form, "Memo6")->text()}),
             (QStringList{"140.1103613", "41.42996802", "0"}));
    QCOMPARE(Combo(form, "ComboBox1")->toolTip(), QStringLiteral("松前町（北海道）、松前町役場から 0.0 km"));
    QVERIFY(form.SavedPlaces().empty());  // kept only when asked

    form.ChooseDate({2026, 6, 21});
    const QString csv = folder.filePath(QStringLiteral("matsumae.csv"));
    user.answers.push_back(csv);
    Action(form, "ExportCsvDay")->trigger();
    QVERIFY(user.errors.empty());
    QCOMPARE(user.dialogs.back().FileName, QStringLiteral("松前町20260621"));
    QCOMPARE(Field(form, "Memo24")->text(), QStringLiteral("松前町 2026/06/21 （日）"));
    const nuvelo::RunDescription matsumae{"松前町", {"140.1103613", "41.42996802", "0"}, 12, false};
    QCOMPARE(FileBytes(csv),
             QByteArray::fromStdString(nuvelo::CsvText(
                 nuvelo::testing_support::DaysOf(nuvelo::RunKind::Day, {2026, 6, 21}, matsumae.Place, 12, false),
                 matsumae, true)));
    form.T1Click();
    QVERIFY(form.AltitudeChartView().Chart().Title.startsWith(QStringLiteral("松前町")));

    // The elevation typed keeps the town; a longitude typed makes the place the spare row's own.
    QLineEdit* elevation = Field(form, "Memo6");
    elevation->selectAll();
    QTest::keyClicks(elevation, QStringLiteral("25"));
    form.Button1Click();
    QCOMPARE(Combo(form, "ComboBox1")->currentText(), QStringLiteral("松前町"));
    QCOMPARE(Field(form, "Memo24")->text(), QStringLiteral("松前町 2026/06/21 （日）"));
    QVERIFY(form.Grid()
                .data(form.Grid().index(1, 3), Qt::ToolTipRole)
                .toString()
                .startsWith(QStringLiteral("松前町（東経 140.1103613°、北緯 41.42996802°、標高 25 m）")));
    QLineEdit* longitude = Field(form, "Memo4");
    longitude->selectAll();
    QTest::keyClicks(longitude, QStringLiteral("140.2"));
    QCOMPARE(Combo(form, "ComboBox1")->currentText(), QStringLiteral("予　備  "));
    QVERIFY(user.errors.empty());
  }

  // Several towns of one name: Enter in the field goes to the list, ↓ and Enter pick the second; kept as a
  // saved place when asked, and asked before a saved place of the same name is replaced. Esc picks none.
  void municipalityOfManyIsPickedInTheListAndKept() {
    ConfigFolder config;
    FakeUser user;
    TForm1 form({}, user.Services());
    const auto pick = [&](const QString& text, int downs, bool keep) {
      user.dialog = [=](QDialog& dialog) {
        dialog.show();
        if (!QTest::qWaitForWindowActive(&dialog)) return false;
        Child<QCheckBox>(dialog, "KeepAsSavedPlace")->setChecked(keep);
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, text, Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int i = 0; i < downs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        if (dialog.isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return dialog.result() == QDialog::Accepted;
      };
      Action(form, "FindMunicipality")->trigger();
    };

    pick(QStringLiteral("府中市"), 1, true);
    QCOMPARE((QStringList{Field(form, "Memo4")->text(), Field(form, "Memo5")->text()}),
             (QStringList{"133.2363889", "34.56833333"}));  // 広島県
    QCOMPARE(form.SavedPlaces().size(), std::size_t{1});
    QCOMPARE(FileBytes(config.Path("places.txt")).split('\n').at(1), QByteArray("府中市\t133.2363889\t34.5683333\t0"));
    QCOMPARE(Action(form, "SavedPlace0")->text(), QStringLiteral("府中市"));

    // 東京都's, under the same name: asked, and replaced on yes.
    user.answerYes = true;
    pick(QStringLiteral("fuchuushi"), 0, true);
    QCOMPARE(user.questions.size(), std::size_t{1});
    QVERIFY2(user.questions[0].contains(QStringLiteral("府中市")), qPrintable(user.questions[0]));
    QCOMPARE(Field(form, "Memo4")->text(), QStringLiteral("139.4777778"));
    QCOMPARE(form.SavedPlaces().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(form.SavedPlaces()[0].Place.Longitude), QStringLiteral("139.4777778"));

    // A unique name is picked by Enter in the field; Esc picks none and leaves the place.
    pick(QStringLiteral("長野県まつもと"), 0, false);
    QCOMPARE(Combo(form, "ComboBox1")->currentText(), QStringLiteral("松本市"));
    user.dialog = [](QDialog& dialog) {
      dialog.show();
      if (!QTest::qWaitForWindowActive(&dialog)) return false;
      QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("な"),
                          Qt::NoModifier);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      return dialog.result() == QDialog::Accepted;
    };
    Action(form, "FindMunicipality")->trigger();
    QCOMPARE(Combo(form, "ComboBox1")->currentText(), QStringLiteral("松本市"));
    QCOMPARE(form.SavedPlaces().size(), std::size_t{1});
    QVERIFY(user.errors.empty());
  }

  // The place selector's tooltip and the day's details say which municipality's office lies nearest a
  // built-in place, typed coordinates and a saved place.
  void placesShowTheirNearestOffice() {
    ConfigFolder config;
    WriteFile(config.Path("places.txt"), "# nuvelo\n石垣港\t124.1557\t24.3406\t5\n");
    FakeUser user;
    TForm1 form({}, user.Services());
    QComboBox* places = Combo(form, "ComboBox1");
    places->setCurrentIndex(49);  // 富士山頂
    QCOMPARE(places->toolTip(), QStringLiteral("山中湖村（山梨県）、山中湖村役場から 13.3 km"));
    QLineEdit* longitude = Field(form, "Memo4");
    QLineEdit* latitude = Field(form, "Memo5");
    latitude->selectAll();
    QTest::keyClicks(latitude, QStringLiteral("35.681236"));
    longitude->selectAll();
    QTest::keyClicks(longitude, QStringLiteral("139.767125"));  // 東京駅
    QCOMPARE(places->toolTip(), QStringLiteral("中央区（東京都）、中央区役所から 1.2 km"));
    form.ShowDayDetailsClick();
    QCOMPARE(
        Child<QLabel>(const_cast<nuvelo::DayDetailsWindow&>(form.DayDetailsView()), "DayDetailsNearestOffice")->text(),
        QStringLiteral("中央区（東京都）、中央区役所から 1.2 km"));
    Action(form, "SavedPlace0")->trigger();
    // 竹富町's office stands by the harbour of 石垣市.
    QCOMPARE(places->toolTip(), QStringLiteral("竹富町（沖縄県）、竹富町役場から 0.2 km"));
    form.Button1Click();
    QVERIFY(Child<QLabel>(const_cast<nuvelo::DayDetailsWindow&>(form.DayDetailsView()), "DayDetailsNearestOffice")
                ->text()
                .startsWith(QStringLiteral("竹富町（沖縄県）")));
    QVERIFY(user.errors.empty());
  }

  // A municipality table that cannot be read: the window starts as ever without the nearest offices,
  // the search says why and that the rest works on, and runs go on.
  void damagedMunicipalityTableIsReportedAndTheRestWorks() {
    FakeUser user;
    nuvelo::WindowServices services = user.Services();
    services.Municipalities = [] {
      return nuvelo::ReadMunicipalityTable(
          "lgcode,prefecture,municipality,kana,latitude,longitude\n202029,長野県,松本市,まつもとし,36.2,north\n");
    };
    TForm1 form({}, services);
    QVERIFY(user.errors.empty());
    QCOMPARE(Combo(form, "ComboBox1")->toolTip(), QString());
    Action(form, "FindMunicipality")->trigger();
    QCOMPARE(user.errors.size(), std::size_t{1});
    QVERIFY2(user.errors[0].text.contains(QStringLiteral("市区町村の表の 2 行目")), qPrintable(user.errors[0].text));
    QVERIFY2(user.errors[0].text.contains(QStringLiteral("これまでどおり使えます")), qPrintable(user.errors[0].text));
    Action(form, "FindMunicipality")->trigger();
    QCOMPARE(user.errors.size(), std::size_t{2});
    form.Button1Click();
    QCOMPARE(user.errors.size(), std::size_t{2});
    QVERIFY(Field(form, "Memo24")->text().startsWith(QStringLiteral("東　京　 ")));
    form.ShowDayDetailsClick();
    QVERIFY(!Child<QLabel>(const_cast<nuvelo::DayDetailsWindow&>(form.DayDetailsView()), "DayDetailsNearestOffice")
                 ->isVisibleTo(const_cast<nuvelo::DayDetailsWindow*>(&form.DayDetailsView())));
  }

  // A damaged places file is reported once, kept whole under another name, and what could be read of
  // it stays saved.
  void damagedPlacesFileIsReportedOnceAndKeptAside() {
    ConfigFolder config;
    const QByteArray damaged = "自宅\t139.7\t35.6\t40\n壊れた行\n";
    WriteFile(config.Path("places.txt"), damaged);
    {
      FakeUser user;
      TForm1 form({}, user.Services());
      QCOMPARE(user.errors.size(), std::size_t{1});
      QVERIFY2(user.errors[0].text.contains(QStringLiteral("壊れていました")), qPrintable(user.errors[0].text));
      QVERIFY2(user.errors[0].text.contains(QStringLiteral("2 行目")), qPrintable(user.errors[0].text));
      QCOMPARE(form.SavedPlaces().size(), std::size_t{1});
      QCOMPARE(QString::fromStdString(form.SavedPlaces()[0].Name), QStringLiteral("自宅"));
      // Start-up goes on: today, 東京.
      QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 0);
    }
    const QStringList files = config.Files();
    QCOMPARE(files.size(), 2);
    QCOMPARE(files[0], QStringLiteral("places.txt"));
    QVERIFY2(files[1].startsWith(QStringLiteral("places.txt.damaged-")), qPrintable(files[1]));
    QCOMPARE(FileBytes(config.Path(files[1])), damaged);
    QVERIFY(FileBytes(config.Path("places.txt")).contains("自宅\t139.7\t35.6\t40\n"));

    FakeUser again;
    TForm1 form({}, again.Services());
    QVERIFY(again.errors.empty());
    QCOMPARE(form.SavedPlaces().size(), std::size_t{1});
  }

  // 起動時の観測地: the last used place, or a saved one, at the next start without start-up
  // parameters; the moon-age hour and the decimals mode with the opt-in.
  void startPlaceAndOptionsAreRememberedWhenChosen() {
    ConfigFolder config;
    {
      FakeUser user;
      TForm1 form({}, user.Services());
      Action(form, "StartLast")->trigger();
      Action(form, "RememberOptions")->trigger();
      Combo(form, "ComboBox1")->setCurrentIndex(49);
      Combo(form, "ComboBox2")->setCurrentIndex(0);
      form.RadioButton2Click();
      Child<QRadioButton>(form, "RadioButton2")->setChecked(true);
      form.Button1Click();
      QVERIFY(user.errors.empty());
    }
    {
      FakeUser user;
      TForm1 form({}, user.Services());
      QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 49);
      QCOMPARE(Field(form, "Memo6")->text(), QStringLiteral("3776"));
      QVERIFY(Field(form, "Memo24")->text().startsWith(QStringLiteral("富士山頂")));
      QCOMPARE(Combo(form, "ComboBox2")->currentText(), QStringLiteral("0"));
      QCOMPARE(form.Run().MoonAgeHour, 0.0);
      QVERIFY(form.Run().DecimalsMode);
      QVERIFY(Child<QRadioButton>(form, "RadioButton2")->isChecked());
      // A typed place is the last used one under the spare row's name.
      Field(form, "Memo4")->setText(QStringLiteral("124.1557"));
      Field(form, "Memo5")->setText(QStringLiteral("24.3406"));
      form.Button1Click();
    }
    {
      FakeUser user;
      TForm1 form({}, user.Services());
      QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 50);
      QCOMPARE(Field(form, "Memo4")->text(), QStringLiteral("124.1557"));
      QCOMPARE(Field(form, "Memo6")->text(), QStringLiteral("3776"));
    }
    {
      // Start-up parameters win over the setting; the options are still remembered.
      FakeUser user;
      TForm1 form({"3"}, user.Services());
      QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 3);
      QVERIFY(form.Run().DecimalsMode);
    }
    WriteFile(config.Path("places.txt"), "自宅\t139.7\t35.6\t40\n");
    {
      FakeUser user;
      TForm1 form({}, user.Services());
      Action(form, "StartSaved0")->trigger();
      Action(form, "RememberOptions")->trigger();  // off again
    }
    FakeUser user;
    TForm1 form({}, user.Services());
    QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 50);
    QCOMPARE(QString::fromStdString(form.StationName()), QStringLiteral("自宅"));
    QVERIFY(Field(form, "Memo24")->text().startsWith(QStringLiteral("自宅 ")));
    QCOMPARE(Combo(form, "ComboBox2")->currentText(), QStringLiteral("12"));
    QVERIFY(!form.Run().DecimalsMode);
    QVERIFY(Action(form, "StartSaved0")->isChecked());
    QVERIFY(user.errors.empty());
  }

  // Every file dialog opens in the Documents folder the first time, then in the folder last chosen
  // in any of them, the chart's PDF included, also after a new start.
  void fileDialogsOpenInDocumentsThenInTheLastFolder() {
    ConfigFolder config;
    QTemporaryDir documents;
    WriteFile(config.Root() + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documents.path()) + "\"\n");
    QTemporaryDir first;
    QTemporaryDir second;
    {
      FakeUser user;
      TForm1 form({}, user.Services());
      SetDate(form, 2024, 7, 31);
      user.answers.push_back(first.filePath(QStringLiteral("day.txt")));
      form.D1Click();
      QCOMPARE(user.dialogs.back().Directory, documents.path());
      user.answers.push_back(std::nullopt);
      Action(form, "ExportCsvMonth")->trigger();
      QCOMPARE(user.dialogs.back().Directory, first.path());
      form.T1Click();
      user.answers.push_back(second.filePath(QStringLiteral("chart.pdf")));
      form.findChild<QPushButton*>(QStringLiteral("ChartPdfButton"))->click();
      QCOMPARE(user.dialogs.back().Directory, first.path());
      QCOMPARE(user.dialogs.back().FileName, QStringLiteral("高度東京20240731"));
      QCOMPARE(form.DialogFolder(), second.path());
      QVERIFY(user.errors.empty());
    }
    FakeUser user;
    TForm1 form({}, user.Services());
    form.D1Click();
    QCOMPARE(user.dialogs.back().Directory, second.path());
  }

  // The longitude and latitude fields take 度分秒 and full-width digits as the place dialog does, the
  // elevation field full-width digits: Enter or a run leaves the decimal text in the field, and the run
  // computes with that text. A decimal text stays as typed.
  void placeFieldsTakeDegreesMinutesSeconds_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("held");
    const QStringList decimal{"141.35", "43.0642", "12"};
    QTest::newRow("marks") << QStringList{"141°21′", "43°3′51.12″", "12"} << decimal;
    QTest::newRow("blanks") << QStringList{"141 21 0", "43 3 51.12", "12"} << decimal;
    QTest::newRow("kanji") << QStringList{"141度21分", "43度3分51.12秒", "12 m"} << decimal;
    QTest::newRow("full-width") << QStringList{"１４１．３５", "４３°３′５１．１２″", "１２"} << decimal;
    QTest::newRow("decimal") << QStringList{"141.350", " 43.0642", "12.0"}
                             << QStringList{"141.350", " 43.0642", "12.0"};
  }

  void placeFieldsTakeDegreesMinutesSeconds() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, held);
    FakeUser user;
    TForm1 form({}, user.Services());
    SetDate(form, 2026, 6, 21);
    const char* const fields[] = {"Memo4", "Memo5", "Memo6"};
    for (int i = 0; i < 3; ++i) Field(form, fields[i])->setText(typed[i]);
    QTest::keyClick(Field(form, "Memo4"), Qt::Key_Return);
    QCOMPARE(Field(form, "Memo4")->text(), held[0]);
    form.Button1Click();
    QVERIFY2(user.errors.empty(), user.errors.empty() ? "" : qPrintable(user.errors[0].text));
    for (int i = 0; i < 3; ++i) QCOMPARE(Field(form, fields[i])->text(), held[i]);
    const std::string records = form.Run().RecordText;

    // The same day with the decimal degrees typed.
    const QStringList decimal{"141.35", "43.0642", "12"};
    for (int i = 0; i < 3; ++i) Field(form, fields[i])->setText(decimal[i]);
    form.Button1Click();
    QCOMPARE(form.Run().RecordText, records);
  }

  // 起動時に今日を計算する: off as designed; chosen, the next start computes today at the start place,
  // so the result fields, the heading and the grid show it at once.
  void computesTodayAtStartWhenChosen() {
    ConfigFolder config;
    {
      FakeUser user;
      TForm1 form({}, user.Services());
      QVERIFY(!Action(form, "ComputeTodayAtStart")->isChecked());
      Action(form, "StartLast")->trigger();
      Combo(form, "ComboBox1")->setCurrentIndex(2);  // 札幌
      form.Button1Click();
      Action(form, "ComputeTodayAtStart")->trigger();
    }
    FakeUser user;
    TForm1 form({}, user.Services());
    QVERIFY(user.errors.empty());
    QVERIFY(Action(form, "ComputeTodayAtStart")->isChecked());
    const QDate today = QDate::currentDate();
    QCOMPARE(form.Grid().FilledRowCount(), 1);
    QCOMPARE(form.Result().Day, today.day());
    QVERIFY(Field(form, "Memo24")->text().startsWith(QStringLiteral("札　幌")));
    for (const char* name : kResultFields) {
      if (QByteArray(name) != "Memo26") QVERIFY2(!Field(form, name)->text().isEmpty(), name);
    }
    form.T1Click();
    QVERIFY(form.AltitudeChartView().Chart().Title.startsWith(QStringLiteral("札幌")));
    QCOMPARE(form.AltitudeChartView().Chart().Day.SunRise, form.Result().SunRise);
  }

  // 月間カレンダーに暦注を表示する: on at first; turned off, the month calendar hides them at once and the
  // next start keeps them hidden.
  void hidesTheRekichuInTheCalendarWhenChosen() {
    ConfigFolder config;
    {
      FakeUser user;
      TForm1 form({}, user.Services());
      QVERIFY(Action(form, "ShowRekichu")->isChecked());
      QVERIFY(form.MonthCalendarView().RekichuShown());
      Action(form, "ShowRekichu")->trigger();
      QVERIFY(!form.MonthCalendarView().RekichuShown());
      QVERIFY(!form.Settings().ShowRekichu);
    }
    FakeUser user;
    TForm1 form({}, user.Services());
    QVERIFY(user.errors.empty());
    QVERIFY(!Action(form, "ShowRekichu")->isChecked());
    QVERIFY(!form.MonthCalendarView().RekichuShown());
    Action(form, "ShowRekichu")->trigger();
    QVERIFY(form.MonthCalendarView().RekichuShown());
  }

  // Two windows on one settings folder: each saves its change into what the other has saved, so no
  // place and no setting of either is lost, and each window's menu shows the places of both.
  void twoWindowsOnOneFolderKeepEachOthersChanges() {
    ConfigFolder config;
    WriteFile(config.Path("places.txt"), "自宅\t139.7\t35.6\t40\n");
    FakeUser first;
    FakeUser second;
    auto a = std::make_unique<TForm1>(QStringList{}, first.Services());
    auto b = std::make_unique<TForm1>(QStringList{}, second.Services());
    const auto addPlace = [](FakeUser& user, TForm1& form, const QString& name, const QString& longitude) {
      user.dialog = [=](QDialog& dialog) {
        Child<QPushButton>(dialog, "NewPlaceButton")->click();
        Child<QLineEdit>(dialog, "PlaceName")->setText(name);
        Child<QLineEdit>(dialog, "PlaceLongitude")->setText(longitude);
        Child<QLineEdit>(dialog, "PlaceLatitude")->setText(QStringLiteral("35"));
        Child<QLineEdit>(dialog, "PlaceElevation")->setText(QStringLiteral("0"));
        Child<QPushButton>(dialog, "SavePlaceButton")->click();
        return false;
      };
      Action(form, "RegisteredPlaces")->trigger();
    };
    const auto names = [](const std::vector<nuvelo::SavedPlace>& places) {
      QStringList list;
      for (const nuvelo::SavedPlace& place : places) list << QString::fromStdString(place.Name);
      return list;
    };
    addPlace(first, *a, QStringLiteral("港"), QStringLiteral("141"));
    addPlace(second, *b, QStringLiteral("岬"), QStringLiteral("142"));
    QCOMPARE(names(b->SavedPlaces()), (QStringList{"自宅", "港", "岬"}));
    // The first window deletes 自宅, which it saw before the second window saved 岬.
    first.dialog = [](QDialog& dialog) {
      Child<QListWidget>(dialog, "PlaceList")->setCurrentRow(0);
      Child<QPushButton>(dialog, "DeletePlaceButton")->click();
      return false;
    };
    Action(*a, "RegisteredPlaces")->trigger();
    QCOMPARE(names(a->SavedPlaces()), (QStringList{"港", "岬"}));
    // Each changes a setting; both close, the second last.
    Action(*a, "StartLast")->trigger();
    Action(*b, "RememberOptions")->trigger();
    a.reset();
    b.reset();
    QVERIFY(first.errors.empty());
    QVERIFY(second.errors.empty());

    FakeUser user;
    TForm1 form({}, user.Services());
    QCOMPARE(names(form.SavedPlaces()), (QStringList{"港", "岬"}));
    QVERIFY(Action(form, "StartLast")->isChecked());
    QVERIFY(Action(form, "RememberOptions")->isChecked());
    QVERIFY(user.errors.empty());
  }

  // 新規, then 登録 under the name of a saved place asks before that place is replaced; いいえ keeps it.
  void savingUnderASavedNameAsksFirst() {
    ConfigFolder config;
    WriteFile(config.Path("places.txt"), "自宅\t139.7\t35.6\t40\n");
    FakeUser user;
    TForm1 form({}, user.Services());
    user.dialog = [&](QDialog& dialog) {
      Child<QPushButton>(dialog, "NewPlaceButton")->click();
      Child<QLineEdit>(dialog, "PlaceName")->setText(QStringLiteral("自宅"));
      Child<QLineEdit>(dialog, "PlaceLongitude")->setText(QStringLiteral("141"));
      Child<QLineEdit>(dialog, "PlaceLatitude")->setText(QStringLiteral("43"));
      Child<QLineEdit>(dialog, "PlaceElevation")->setText(QStringLiteral("0"));
      Child<QPushButton>(dialog, "SavePlaceButton")->click();
      return false;
    };
    Action(form, "RegisteredPlaces")->trigger();
    QCOMPARE(user.questions.size(), std::size_t{1});
    QVERIFY2(user.questions[0].contains(QStringLiteral("「自宅」")), qPrintable(user.questions[0]));
    QCOMPARE(QString::fromStdString(form.SavedPlaces().at(0).Place.Longitude), QStringLiteral("139.7"));
    QVERIFY(FileBytes(config.Path("places.txt")).contains("自宅\t139.7\t35.6\t40\n"));

    user.answerYes = true;
    Action(form, "RegisteredPlaces")->trigger();
    QCOMPARE(user.questions.size(), std::size_t{2});
    QCOMPARE(form.SavedPlaces().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(form.SavedPlaces().at(0).Place.Longitude), QStringLiteral("141"));
    QVERIFY(FileBytes(config.Path("places.txt")).contains("自宅\t141\t43\t0\n"));
    QVERIFY(user.errors.empty());
  }

  // 200,000 saved places: the window opens with all of them, the menus list the first ones and lead
  // to the place dialog for the others, and a start place far down the list is still applied and shown.
  void manySavedPlacesOpenTheWindow() {
    ConfigFolder config;
    constexpr int kPlaces = 200000;
    QByteArray places;
    for (int i = 0; i < kPlaces; ++i) places += "地点" + QByteArray::number(i) + "\t139\t35\t0\n";
    WriteFile(config.Path("places.txt"), places);
    WriteFile(config.Path("settings.txt"), "start_place=saved\nstart_name=地点150000\n");
    FakeUser user;
    TForm1 form({}, user.Services());
    QVERIFY(user.errors.empty());
    QCOMPARE(form.SavedPlaces().size(), std::size_t{kPlaces});
    QCOMPARE(QString::fromStdString(form.StationName()), QStringLiteral("地点150000"));

    const auto named = [&](const QString& prefix) {
      int count = 0;
      for (QAction* action : form.findChildren<QAction*>()) count += action->objectName().startsWith(prefix) ? 1 : 0;
      return count;
    };
    QVERIFY(named(QStringLiteral("SavedPlace")) <= 20);
    QVERIFY(named(QStringLiteral("StartSaved")) <= 21);
    QVERIFY(Action(form, "StartSaved150000")->isChecked());
    // The rest through the place dialog, which lists them all.
    int listed = 0;
    user.dialog = [&](QDialog& dialog) {
      listed = Child<QListWidget>(dialog, "PlaceList")->count();
      return false;
    };
    Action(form, "MorePlaces")->trigger();
    QCOMPARE(listed, kPlaces);
  }

  // A damaged places file of any size is reported in a message of a few lines with the count of the
  // others.
  void largeDamagedPlacesFileIsReportedInAFewLines() {
    ConfigFolder config;
    QByteArray damaged;
    while (damaged.size() < 10'000'000) damaged += "壊れた行\n";
    WriteFile(config.Path("places.txt"), damaged);
    FakeUser user;
    TForm1 form({}, user.Services());
    QCOMPARE(user.errors.size(), std::size_t{1});
    const QString& text = user.errors[0].text;
    QVERIFY2(text.count(QLatin1Char('\n')) <= 10, qPrintable(text.left(2000)));
    QVERIFY2(text.contains(QStringLiteral("1 行目")), qPrintable(text.left(2000)));
    QVERIFY2(text.contains(QStringLiteral("ほか")), qPrintable(text.left(2000)));
    QVERIFY(config.Files().size() == 2);
  }

  // 印刷 into a named pipe: the platform's print dialog opens the file it is given to see whether it can
  // be written, which never returns for a pipe without a reader. The window's print dialog refuses
  // the pipe before that, names what it is and stays open; the pipe is never opened (the test holds a
  // reader, so that an open could not block the test itself, and watches the pipe for opens).
  void printDialogRefusesANamedPipe() {
    QTemporaryDir folder;
    const QByteArray target = QFile::encodeName(folder.filePath(QStringLiteral("pipe")));
    QCOMPARE(::mkfifo(target.constData(), 0644), 0);
    const int reader = ::open(target.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    const int opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(::inotify_add_watch(opens, target.constData(), IN_OPEN) >= 0);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const nuvelo::WindowServices services = nuvelo::PlatformWindowServices();
    QString refusal;
    bool stayedOpen = false;
    bool intoFile = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
      intoFile = file != nullptr && file->isEnabled();
      if (file != nullptr) file->setText(QFile::decodeName(target));
      QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          refusal = box->text();
          box->accept();
        }
      });
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      stayedOpen = dialog->isVisible();
      dialog->reject();
    });
    QPrinter printer;
    QVERIFY(!services.ChoosePrinter(&owner, printer));
    QVERIFY(intoFile);  // without a printer, the dialog prints into a file
    QVERIFY2(refusal.contains(QStringLiteral("名前付きパイプ")), qPrintable(refusal));
    QVERIFY(stayedOpen);
    char events[4096];
    QCOMPARE(::read(opens, events, sizeof events), ssize_t{-1});  // no open of the pipe
    ::close(opens);
    ::close(reader);
  }

  // A last place in the settings that the place fields would refuse is reported at start-up naming
  // the settings file, which is set aside; the window starts at 東京.
  void badLastPlaceInTheSettingsIsReportedAndSetAside() {
    ConfigFolder config;
    WriteFile(config.Path("settings.txt"),
              "start_place=last\nlast_row=50\nlast_longitude=1e309\nlast_latitude=35\nlast_elevation=0\n");
    FakeUser user;
    TForm1 form({}, user.Services());
    QCOMPARE(user.errors.size(), std::size_t{1});
    QVERIFY2(user.errors[0].text.contains(config.Path("settings.txt")), qPrintable(user.errors[0].text));
    QVERIFY2(user.errors[0].text.contains(QStringLiteral("last_longitude")), qPrintable(user.errors[0].text));
    QCOMPARE(Combo(form, "ComboBox1")->currentIndex(), 0);
    QCOMPARE(Field(form, "Memo4")->text(), QStringLiteral("139.741464"));
    QVERIFY(config.Files().filter(QStringLiteral("settings.txt.damaged-")).size() == 1);
  }

  // A settings folder that cannot be made is reported with the system's reason.
  void folderThatCannotBeMadeSaysWhy() {
    ConfigFolder config;
    WriteFile(config.Root() + "/nuvelo", "a file where the folder belongs");
    FakeUser user;
    TForm1 form({}, user.Services());
    QVERIFY(user.errors.empty());
    user.dialog = [&](QDialog& dialog) {
      Child<QLineEdit>(dialog, "PlaceName")->setText(QStringLiteral("自宅"));
      Child<QPushButton>(dialog, "SavePlaceButton")->click();
      return false;
    };
    Action(form, "RegisteredPlaces")->trigger();
    QCOMPARE(user.errors.size(), std::size_t{1});
    QVERIFY2(user.errors[0].text.contains(QStringLiteral("を作れません：同じ名前のファイルが既にあります")),
             qPrintable(user.errors[0].text));
  }

  // Tooltips say what the values mean: azimuths from north clockwise, altitudes, the twilight's
  // depression of the sun's centre, units.
  void resultFieldsAndGridHeadersExplainTheirValues() {
    FakeUser user;
    TForm1 form({}, user.Services());
    const nuvelo::GridModel& grid = form.Grid();
    const auto header = [&](int column) { return grid.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(); };
    for (int column = 0; column < 22; ++column)
      QVERIFY2(!header(column).isEmpty(), qPrintable(QString::number(column)));
    QVERIFY(header(3).contains(QStringLiteral("真北を 0° として東回り")));
    QVERIFY(header(6).contains(QStringLiteral("7°21′40″")));
    QVERIFY(header(11).contains(QStringLiteral("高度")));
    QVERIFY(header(2).contains(QStringLiteral("日本標準時")));
    QCOMPARE(Field(form, "Memo8")->toolTip(), header(3));
    QCOMPARE(Field(form, "Memo13")->toolTip(), header(8));
    QCOMPARE(Field(form, "Memo22")->toolTip(), header(17));
    QVERIFY(form.findChild<QLabel*>("Label6")->toolTip().contains(QStringLiteral("時計回り")));
    QVERIFY(form.findChild<QLabel*>("Label9")->toolTip().contains(QStringLiteral("7°21′40″")));
  }

  void helpMenuF1AndAboutBox() {
    FakeUser user;
    TForm1 form({}, user.Services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    form.V1Click();
    form.V1Click();
    QVERIFY(form.About().isVisible());
    QVERIFY(!form.About().isModal());
    int aboutBoxes = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) aboutBoxes += qobject_cast<nuvelo::TForm2*>(window) ? 1 : 0;
    QCOMPARE(aboutBoxes, 1);

    // The help file is found beside the program when the current folder has none.
    QTemporaryDir emptyFolder;
    const QString startFolder = QDir::currentPath();
    QDir::setCurrent(emptyFolder.path());
    form.H1Click();
    QDir::setCurrent(startFolder);
    QVERIFY2(user.errors.empty(), user.errors.empty() ? "" : qPrintable(user.errors[0].text));
    QVERIFY(form.Help().Viewer() != nullptr);
    QVERIFY(form.Help().Viewer()->isVisible());
    QVERIFY(form.Help().Viewer()->parentWidget() == nullptr);

    // F1 in the main window asks for help again and reuses the viewer.
    form.Help().Viewer()->close();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F1);
    QVERIFY(form.Help().Viewer()->isVisible());
    QVERIFY(user.errors.empty());
  }

 private:
  QTemporaryDir settingsFolder_;
};

QTEST_MAIN(SunMoonTest)
#include "sun_moon_test.moc"
