// The planner window ("表示(&D)" → "撮影プラン") and the compass rose of the day's details, driven offscreen
// through a host of the test's own.
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "drawing/compass_rose.h"
#include "fake_day_host.h"
#include "output/alignment_text.h"
#include "window/altitude_chart_window.h"
#include "window/compass_rose_view.h"
#include "window/day_details_window.h"
#include "window/planner_window.h"
#include "window/target_fields.h"

using namespace nuvelo;
using nuvelo::testing_support::DayAt;
using nuvelo::testing_support::FakeDayHost;

namespace {

WindowServices QuietServices(QStringList& errors) {
  WindowServices services;
  services.ShowError = [&errors](QWidget*, const QString&, const QString& text) { errors << text; };
  services.ChooseFile = [](QWidget*, const SaveDialogRequest&) { return std::optional<QString>(); };
  services.Beep = [] {};
  return services;
}

const PlaceTexts kTocho{"139.6917", "35.6895", "45"};
const PlaceTexts kTanukiko{"138.56", "35.345", "660"};
const PlaceTexts kSapporo{"141.3469", "43.0642", "30"};

}  // namespace

class PlannerWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The year's lines are the planner's passages from the host's typed place, the list's first one drawn
  // with its path across the target, and where to stand said.
  void ListsTheYearsPassagesFromTheHostsPlace() {
    struct Case {
      const char* what;
      PlaceTexts place;
      SkyBody body;
      GroundPoint observer;
    };
    const Case kCases[] = {
        {"東京都庁, sunsets", kTocho, SkyBody::Sun, {35.6895, 139.6917, 45}},
        {"田貫湖, sunrises", kTanukiko, SkyBody::Sun, {35.345, 138.56, 660}},
        {"東京都庁, the moon", kTocho, SkyBody::Moon, {35.6895, 139.6917, 45}},
    };
    for (const auto& c : kCases) {
      QStringList errors;
      FakeDayHost host;
      host.displayed = DayAt(c.place, "地点", {2024, 6, 1}, false);
      PlannerWindow window(QuietServices(errors), nullptr, &host);
      window.Choose(QStringLiteral("富士山"), c.body, 2024);
      window.Compute();
      QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
      const AlignmentPlan expected =
          PlanAlignments(c.observer, *BuiltInTargetNamed("富士山"), c.body, {2024, 1, 1}, {2024, 12, 31});
      QStringList lines;
      for (const Alignment& a : expected.Alignments) lines << QString::fromStdString(AlignmentLine(a));
      QVERIFY2(!lines.isEmpty(), c.what);
      QCOMPARE(window.Lines(), lines);
      QCOMPARE(window.Picture().Passage.Hour, expected.Alignments.front().Hour);
      QVERIFY(!window.Picture().Path.empty());
      QVERIFY(window.Picture().Path.front().Hour < window.Picture().Passage.Hour);
      QVERIFY(window.Picture().Path.back().Hour > window.Picture().Passage.Hour);
      QVERIFY(window.StandText().contains(QStringLiteral(" m")));
    }
  }

  // A target hidden below the horizon: the error box says so, and the list stays empty.
  void AHiddenTargetIsReportedInTheErrorBox() {
    QStringList errors;
    FakeDayHost host;
    host.displayed = DayAt(kSapporo, "札幌", {2024, 6, 1}, false);
    PlannerWindow window(QuietServices(errors), nullptr, &host);
    window.Choose(QStringLiteral("富士山"), SkyBody::Sun, 2024);
    window.Compute();
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.front().contains(QStringLiteral("地球の丸みに隠れて")));
    QVERIFY(window.Lines().isEmpty());
  }

  // A target typed in 度分秒 at the built-in summit's figures gives the built-in target's passages; saved,
  // it is listed by another planner window on the same folder, and removed, by none.
  void TypedAndSavedTargetsAreTheUsersOwn() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path store = QFile::encodeName(folder.path()).toStdString();
    QStringList errors;
    FakeDayHost host;
    host.displayed = DayAt(kTocho, "東京都庁", {2024, 6, 1}, false);
    PlannerWindow builtIn(QuietServices(errors), nullptr, &host);
    builtIn.Choose(QStringLiteral("富士山"), SkyBody::Sun, 2024);
    builtIn.Compute();

    PlannerWindow window(QuietServices(errors), nullptr, &host, store);
    window.Choose(QStringLiteral("富士山"), SkyBody::Sun, 2024);
    const auto type = [&](const char* field, const QString& text) {
      auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(field));
      QVERIFY(edit != nullptr);
      edit->selectAll();
      edit->insert(text);  // as typed: the field's edit signal goes out
    };
    type("PlannerTargetName", QStringLiteral("剣ヶ峰"));
    type("PlannerTargetLongitude", QStringLiteral("138°43′39″"));
    type("PlannerTargetLatitude", QStringLiteral("35 21 38"));
    type("PlannerTargetHeight", QStringLiteral("3776"));
    auto* target = window.findChild<QComboBox*>(QStringLiteral("PlannerTarget"));
    QCOMPARE(target->currentText(), QStringLiteral("入力した座標"));
    window.Compute();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QVERIFY(!builtIn.Lines().isEmpty());
    QCOMPARE(window.Lines(), builtIn.Lines());

    window.SaveTarget();
    QCOMPARE(target->currentText(), QStringLiteral("剣ヶ峰"));
    PlannerWindow other(QuietServices(errors), nullptr, &host, store);
    other.Choose(QStringLiteral("剣ヶ峰"), SkyBody::Sun, 2024);
    QCOMPARE(other.findChild<QComboBox*>(QStringLiteral("PlannerTarget"))->currentText(), QStringLiteral("剣ヶ峰"));
    other.Compute();
    QCOMPARE(other.Lines(), builtIn.Lines());
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));

    // A built-in name is not taken, and a field that cannot be read is named.
    type("PlannerTargetName", QStringLiteral("富士山"));
    window.SaveTarget();
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.takeFirst().contains(QStringLiteral("組み込みの目標の名前")));
    type("PlannerTargetLatitude", QStringLiteral("北"));
    window.Compute();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.takeFirst().contains(QStringLiteral("緯度「北」")), "the latitude field is named");

    other.RemoveTarget();
    PlannerWindow third(QuietServices(errors), nullptr, &host, store);
    QCOMPARE(third.findChild<QComboBox*>(QStringLiteral("PlannerTarget"))->findText(QStringLiteral("剣ヶ峰")), -1);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
  }

  // The details' rose shows the day's rises and sets at their azimuths and the planner's target.
  void TheRoseShowsTheDaysDirectionsAndTheTarget() {
    FakeDayHost host;
    const DisplayedDay day = DayAt(kTocho, "東京都庁", {2024, 2, 1});
    DayDetailsWindow details(nullptr, &host);
    details.SetCompassTarget(*BuiltInTargetNamed("富士山"));
    details.ShowDay(day);
    const CompassRose& rose = details.Rose().Rose();
    const auto azimuthOf = [&](CompassRayKind kind) {
      for (const CompassRay& ray : rose.Rays) {
        if (ray.Kind == kind) return ray.Azimuth;
      }
      return -1.0;
    };
    QCOMPARE(azimuthOf(CompassRayKind::SunRise), static_cast<double>(day.Day.SunRiseAzimuth));
    QCOMPARE(azimuthOf(CompassRayKind::SunSet), static_cast<double>(day.Day.SunSetAzimuth));
    QCOMPARE(azimuthOf(CompassRayKind::SunTransit), 180.0);
    const double fuji = SightLineTo({35.6895, 139.6917, 45}, *BuiltInTargetNamed("富士山")).Azimuth;
    QCOMPARE(azimuthOf(CompassRayKind::Target), fuji);
    details.SetCompassTarget(*BuiltInTargetNamed("筑波山"));
    QVERIFY(details.Rose().Rose().Rays.back().Azimuth < 90.0);  // 筑波山 lies north-east of 東京
  }

  // Today's chart has the "now" line at the clock's JST time with the sun and the moon where the planner
  // puts them: at 16:56:23 JST on 2024-02-01 the sun stands over 富士山 from 東京都庁 (az 247.63°, 1.63°).
  // A minute later the line has moved on; on the next date there is none.
  void TodaysChartHasTheNowLineEachMinute() {
    QStringList errors;
    WindowServices services = QuietServices(errors);
    QDateTime clock(QDate(2024, 2, 1), QTime(7, 56, 23), Qt::UTC);
    services.Now = [&clock] { return clock; };
    FakeDayHost host;
    host.displayed = DayAt(kTocho, "東京都庁", {2024, 2, 1});
    AltitudeChartWindow window(services, nullptr, &host);
    window.ShowDisplayedDay();
    QVERIFY(window.Chart().Now.has_value());
    QCOMPARE(qRound(window.Chart().Now->Hour * 3600.0), (16 * 60 + 56) * 60 + 23);
    QVERIFY(qAbs(window.Chart().Now->SunAzimuth - 247.63) < 0.01);
    QVERIFY(qAbs(window.Chart().Now->SunAltitude - 1.63) < 0.01);
    const double moonAltitude = window.Chart().Now->MoonAltitude;
    QVERIFY(moonAltitude > -90.0 && moonAltitude < 90.0);

    clock = clock.addSecs(60);
    window.UpdateNow();
    QCOMPARE(qRound(window.Chart().Now->Hour * 3600.0), (16 * 60 + 57) * 60 + 23);
    QVERIFY(window.Chart().Now->SunAzimuth > 247.7);

    clock = clock.addDays(1);
    window.UpdateNow();
    QVERIFY(!window.Chart().Now.has_value());
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
  }
};

QTEST_MAIN(PlannerWindowTest)
#include "planner_window_test.moc"
