// The detail window ("表示(&D)" → "その日の詳細") driven through the main window offscreen, the detail and
// chart windows through a host of the test's own, and the layout of the altitude chart's labels, checked
// on the boxes the layout computes.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "almanac/almanac_events.h"
#include "almanac/altitude_curves.h"
#include "almanac/day_details.h"
#include "almanac/day_pipeline.h"
#include "almanac/planet_sky.h"
#include "almanac/rekichu_year.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"
#include "drawing/altitude_chart.h"
#include "fake_day_host.h"
#include "output/day_details_text.h"
#include "output/planets_text.h"
#include "output/rekichu_text.h"
#include "window/altitude_chart_window.h"
#include "window/day_details_window.h"
#include "window/sun_moon.h"

using nuvelo::TForm1;

namespace {

nuvelo::WindowServices QuietServices(QStringList& errors) {
  nuvelo::WindowServices services;
  services.ShowError = [&errors](QWidget*, const QString&, const QString& text) { errors << text; };
  services.ChooseFile = [](QWidget*, const nuvelo::SaveDialogRequest&) { return std::optional<QString>(); };
  services.Beep = [] {};
  services.ChoosePrinter = [](QWidget*, QPrinter&) { return false; };
  return services;
}

void SetDate(TForm1& form, int year, int month, int day) {
  form.findChild<nuvelo::UpDown*>(QStringLiteral("UpDown1"))->SetPosition(year);
  form.findChild<nuvelo::UpDown*>(QStringLiteral("UpDown2"))->SetPosition(month);
  form.LimitDayToMonth(month);
  form.findChild<nuvelo::UpDown*>(QStringLiteral("UpDown3"))->SetPosition(day);
  form.findChild<QLineEdit*>(QStringLiteral("Memo1"))->setText(QString::asprintf("%.4d", year));
  form.findChild<QLineEdit*>(QStringLiteral("Memo2"))->setText(QString::asprintf("%.2d", month));
  form.findChild<QLineEdit*>(QStringLiteral("Memo3"))->setText(QString::asprintf("%.2d", day));
}

// The details of a date at a world geodetic place with the date's 暦注, computed here without the window.
std::vector<nuvelo::DetailLine> LinesAt(double longitude, double latitude, int year, int month, int day) {
  nuvelo::CalcState state;
  const nuvelo::TokyoDatumPlace place = nuvelo::ToTokyoDatum(longitude, latitude);
  state.Observer = {place.Longitude, place.Latitude, 0.0};
  nuvelo::DayResult result;
  ComputeDay(state, result, QString::asprintf("%.4d%.2d%.2d", year, month, day).toStdString(), 12);
  const nuvelo::DayDetails details = ComputeDayDetails(state, result, 12);
  std::vector<nuvelo::DetailLine> lines =
      DayDetailsLines(result, details, 12, nuvelo::AlmanacPeriodEvents(nuvelo::RunKind::Day, {year, month, day}));
  for (nuvelo::DetailLine& line : RekichuLines(RekichuOn(nuvelo::ComputeRekichuYear(year), {year, month, day}))) {
    lines.push_back(std::move(line));
  }
  return lines;
}

QString ValueOf(const std::vector<nuvelo::DetailLine>& lines, const char* label) {
  for (const auto& line : lines) {
    if (line.Label == label) return QString::fromStdString(line.Value);
  }
  return QStringLiteral("(no line %1)").arg(QString::fromUtf8(label));
}

// The chart of a date at a world geodetic place.
nuvelo::AltitudeChart ChartAt(double longitude, double latitude, double elevation, const nuvelo::CalendarDate& date) {
  nuvelo::CalcState state;
  const nuvelo::TokyoDatumPlace place = nuvelo::ToTokyoDatum(longitude, latitude);
  state.Observer = {place.Longitude, place.Latitude, elevation};
  nuvelo::DayResult result;
  ComputeDay(state, result, QString::asprintf("%.4d%.2d%.2d", date.Year, date.Month, date.Day).toStdString(), 12);
  return {
      ComputeAltitudeCurves(state), result, QStringLiteral("東京　") + QString::fromStdString(result.DateLabel), {}};
}

// "2024/3/1 at 876x500": which chart of a table of cases a failed check speaks of.
QString ChartCase(const nuvelo::CalendarDate& date, const QSizeF& size) {
  return QStringLiteral("%1/%2/%3 at %4x%5")
      .arg(date.Year)
      .arg(date.Month)
      .arg(date.Day)
      .arg(size.width())
      .arg(size.height());
}

}  // namespace

class DayDetailsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The menu item opens the window on the day of the fields; a run moves it to the run's last displayed
  // day at the run's place.
  void followsTheRuns() {
    QStringList errors;
    TForm1 form({}, QuietServices(errors));
    SetDate(form, 2024, 6, 21);
    form.findChild<QAction*>(QStringLiteral("ShowDayDetails"))->trigger();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    const nuvelo::DayDetailsWindow& window = form.DayDetailsView();
    QVERIFY(window.isVisible());
    QVERIFY(window.Title().contains(QStringLiteral("東京")));
    QVERIFY(window.Title().contains(QStringLiteral("2024/06/21")));
    const std::vector<nuvelo::DetailLine> tokyo = LinesAt(139.741464, 35.657694, 2024, 6, 21);
    QCOMPARE(window.Lines().size(), tokyo.size());
    for (std::size_t i = 0; i < tokyo.size(); ++i) {
      QCOMPARE(window.Lines()[i].Label, tokyo[i].Label);
      QCOMPARE(window.Lines()[i].Value, tokyo[i].Value);
    }
    // At midsummer in Tokyo the sun rises in the east-north-east and sets in the west-north-west (about
    // 60° and 300°); the twilights are ordered and bracket the designed dawn (the fields' 夜明).
    QVERIFY(ValueOf(window.Lines(), "日出").contains(QStringLiteral("（東北東）")));
    QVERIFY(ValueOf(window.Lines(), "日没").contains(QStringLiteral("（西北西）")));
    QVERIFY(ValueOf(window.Lines(), "天文薄明（−18°）").contains(QStringLiteral("〜")));
    const auto* table = window.findChild<QTableWidget*>(QStringLiteral("DayDetailsTable"));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), static_cast<int>(tokyo.size()));
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("日出"));

    // A month at 札幌: the window follows to the month's last day there.
    form.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    SetDate(form, 2024, 7, 15);
    form.M1Click();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QVERIFY(window.Title().contains(QStringLiteral("札幌")));
    QVERIFY(window.Title().contains(QStringLiteral("2024/07/31")));
    // Its sunrise is the one the result fields show for that day.
    const QString sunrise = form.findChild<QLineEdit*>(QStringLiteral("Memo7"))->text().trimmed();
    QVERIFY2(ValueOf(window.Lines(), "日出").startsWith(sunrise + QStringLiteral("　方位")),
             qPrintable(ValueOf(window.Lines(), "日出") + QStringLiteral(" / ") + sunrise));
  }

  // The detail window and the chart through their host alone: they open on the fields' day, computed,
  // until the host displays one, follow it only while shown, and the chart proposes its PDF under the
  // displayed day's place and date.
  void detailsAndChartFollowTheirHost() {
    using nuvelo::testing_support::DayAt;
    nuvelo::testing_support::FakeDayHost host;
    host.fieldsPlace = {"139.741464", "35.657694", "0"};
    host.fieldsName = "東　京　";
    host.fieldsDate = {2024, 6, 21};

    nuvelo::DayDetailsWindow details(nullptr, &host);
    details.Follow();
    QVERIFY(details.Title().isEmpty());
    details.Open();
    QVERIFY(details.isVisible());
    QCOMPARE(host.fieldsRead, std::vector<bool>{true});
    QCOMPARE(details.Title(), QStringLiteral("東京　 2024/06/21 （金）"));
    QCOMPARE(ValueOf(details.Lines(), "日出"), ValueOf(LinesAt(139.741464, 35.657694, 2024, 6, 21), "日出"));

    host.displayed = DayAt({"141.3469", "43.0642", "0"}, "札　幌　", {2024, 12, 24});
    details.Follow();
    QCOMPARE(details.Title(), QStringLiteral("札幌　 2024/12/24 （火）"));
    QCOMPARE(ValueOf(details.Lines(), "日没"), ValueOf(LinesAt(141.3469, 43.0642, 2024, 12, 24), "日没"));

    std::vector<nuvelo::SaveDialogRequest> dialogs;
    nuvelo::WindowServices services;
    services.ChooseFile = [&](QWidget*, const nuvelo::SaveDialogRequest& request) {
      dialogs.push_back(request);
      return std::optional<QString>();
    };
    services.Beep = [] {};
    nuvelo::AltitudeChartWindow chart(services, nullptr, &host);
    chart.Follow();  // not shown: no chart yet
    QCOMPARE(chart.Chart().Title, QString());
    chart.Open();
    QVERIFY(chart.isVisible());
    QCOMPARE(chart.Chart().Day.Day, 24);
    QCOMPARE(chart.Chart().Day.SunSet, host.displayed->Day.SunSet);
    QCOMPARE(chart.Chart().Curves.Hours.size(), std::size_t{289});
    chart.SavePdf();
    QCOMPARE(dialogs.back().FileName, QStringLiteral("高度札幌20241224"));

    // A grid row shown again: the spare row's day, its file named without the row's filling blanks.
    chart.hide();
    host.displayed = DayAt({"139.741464", "35.657694", "0"}, "予　備  ", {2025, 3, 1});
    chart.ShowDisplayedDay();
    QVERIFY(chart.isVisible());
    chart.SavePdf();
    QCOMPARE(dialogs.back().FileName, QStringLiteral("高度予備20250301"));
    QCOMPARE(host.fieldsRead.size(), std::size_t{1});
  }

  // "今夜の惑星" holds the seven planets of the displayed day at its place as typed (world geodetic), the
  // planets' table's cells, and the date's phenomena; it follows the host's day. The chart's "明るい惑星"
  // is off at first; on, the chart has the five bright planets' curves at its hours, each reaching its
  // transit's altitude; off again, none.
  void showsTonightsPlanetsAndTheChartsPlanets() {
    using nuvelo::testing_support::DayAt;
    nuvelo::testing_support::FakeDayHost host;
    host.displayed = DayAt({"139.741464", "35.657694", "0"}, "東　京　", {2027, 3, 15});
    nuvelo::DayDetailsWindow details(nullptr, &host);
    details.Open();
    const auto* table = details.findChild<QTableWidget*>(QStringLiteral("TonightPlanetsTable"));
    QVERIFY(table);
    const std::vector<nuvelo::PlanetOfDay> tokyo =
        nuvelo::ComputePlanetsOfDay({139.741464, 35.657694, 0.0}, {2027, 3, 15});
    QCOMPARE(table->rowCount(), 7);
    QCOMPARE(table->columnCount(), static_cast<int>(nuvelo::PlanetColumns().size()));
    for (int row = 0; row < 7; ++row) {
      const std::vector<std::string> cells = nuvelo::PlanetCells(tokyo[static_cast<std::size_t>(row)]);
      for (int column = 0; column < table->columnCount(); ++column) {
        QCOMPARE(table->item(row, column)->text(),
                 QString::fromStdString(cells[static_cast<std::size_t>(column)]).trimmed());
      }
    }
    // Mars two weeks before its opposition: in Leo, observable from dusk into the morning.
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("火星"));
    QCOMPARE(table->item(2, 9)->text(), QStringLiteral("しし座"));
    QVERIFY(table->item(2, 10)->text().contains(QStringLiteral("〜翌")));

    // 2027-08-11 at 札幌: the day's phenomena under the table.
    host.displayed = DayAt({"141.3469", "43.0642", "0"}, "札　幌　", {2027, 8, 11});
    details.Follow();
    const auto* sights = details.findChild<QLabel*>(QStringLiteral("TonightSights"));
    QVERIFY(sights);
    QVERIFY2(sights->text().contains(QStringLiteral("20:02 水星 外合")), qPrintable(sights->text()));
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("水星"));
    QCOMPARE(table->item(0, 1)->text(), QString::fromStdString(nuvelo::PlanetCells(nuvelo::ComputePlanetsOfDay(
                                                                   {141.3469, 43.0642, 0.0}, {2027, 8, 11})[0])[1])
                                            .trimmed());

    host.displayed = DayAt({"139.741464", "35.657694", "0"}, "東　京　", {2027, 3, 15});
    nuvelo::WindowServices services;
    services.Beep = [] {};
    nuvelo::AltitudeChartWindow chart(services, nullptr, &host);
    chart.Open();
    auto* check = chart.findChild<QCheckBox*>(QStringLiteral("ChartPlanetsCheck"));
    QVERIFY(check);
    QVERIFY(!check->isChecked());
    QVERIFY(chart.Chart().Planets.empty());
    check->setChecked(true);
    QCOMPARE(chart.Chart().Planets.size(), std::size(nuvelo::kBrightPlanets));
    for (const nuvelo::PlanetAltitudes& planet : chart.Chart().Planets) {
      QCOMPARE(planet.Altitudes.size(), chart.Chart().Curves.Hours.size());
      const nuvelo::PlanetOfDay& day = tokyo[static_cast<std::size_t>(planet.Body)];
      // Sampled every five minutes, the highest sample lies within a few hundredths of a degree of the transit.
      const double highest = *std::max_element(planet.Altitudes.begin(), planet.Altitudes.end());
      QVERIFY2(std::abs(highest - *day.TransitAltitude) < 0.05,
               qPrintable(QString::number(highest) + QStringLiteral(" / ") + QString::number(*day.TransitAltitude)));
    }
    const nuvelo::AltitudeChartLayout layout = nuvelo::LayOutAltitudeChart(chart.Chart(), QSizeF(876, 500));
    QCOMPARE(layout.PlanetNames.size(), std::size(nuvelo::kBrightPlanets));
    check->setChecked(false);
    QVERIFY(chart.Chart().Planets.empty());
  }

  // The solar-term field keeps the record's time and gives the calendar's precise minute in its tooltip;
  // the detail window lists the day's named day and moon phase at that minute, as the month calendar
  // does (夏至 2026: 17:24; 上弦 the next day at 6:55).
  void givesTheNamedDayAndPhaseAtThePreciseMinute() {
    QStringList errors;
    TForm1 form({}, QuietServices(errors));
    SetDate(form, 2026, 6, 21);
    form.Button1Click();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    const auto* field = form.findChild<QLineEdit*>(QStringLiteral("Memo26"));
    QCOMPARE(field->text().trimmed(), QStringLiteral("夏至 (時刻：17:26:32)"));
    QVERIFY2(field->toolTip().contains(QStringLiteral("精密な計算では 夏至 17:24。")), qPrintable(field->toolTip()));
    form.findChild<QAction*>(QStringLiteral("ShowDayDetails"))->trigger();
    const nuvelo::DayDetailsWindow& window = form.DayDetailsView();
    QCOMPARE(ValueOf(window.Lines(), "二十四節気・雑節"), QStringLiteral("夏至 17:24"));
    QCOMPARE(ValueOf(window.Lines(), "朔弦望"), QStringLiteral("なし"));

    SetDate(form, 2026, 6, 22);
    form.Button1Click();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(field->text(), QString());
    QVERIFY(!field->toolTip().contains(QStringLiteral("精密な計算では")));
    QCOMPARE(ValueOf(window.Lines(), "二十四節気・雑節"), QStringLiteral("なし"));
    QCOMPARE(ValueOf(window.Lines(), "朔弦望"), QStringLiteral("上弦 6:55"));
  }

  // The day's 暦注 close the list: 2008-12-27 as the daily almanac of that date printed it (十二直 除,
  // 二十八宿 柳, 九星 五黄).
  void listsTheDaysRekichu() {
    QStringList errors;
    TForm1 form({}, QuietServices(errors));
    SetDate(form, 2008, 12, 27);
    form.Button1Click();
    form.findChild<QAction*>(QStringLiteral("ShowDayDetails"))->trigger();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    const nuvelo::DayDetailsWindow& window = form.DayDetailsView();
    QCOMPARE(ValueOf(window.Lines(), "十二直"), QStringLiteral("除"));
    QCOMPARE(ValueOf(window.Lines(), "二十八宿"), QStringLiteral("柳"));
    QCOMPARE(ValueOf(window.Lines(), "日家九星"), QStringLiteral("五黄土星"));
    QCOMPARE(QString::fromStdString(window.Lines().back().Label), QStringLiteral("選日"));
  }

  // The event labels of the chart cover no other label, no axis or line label and no marker, and stay
  // inside the plot, on the screen's sizes and on an A4 page, for every date of months with close events.
  void chartLabelsNeverOverlap() {
    struct Case {
      double longitude, latitude, elevation;
      nuvelo::CalendarDate first;
      QSizeF size;
    };
    // clang-format off
    const Case kCases[] = {
        {139.741464, 35.657694, 0, {2024, 3, 1}, QSizeF(876, 500)},    // the chart window's size
        {139.741464, 35.657694, 0, {2024, 6, 1}, QSizeF(640, 380)},    // its smallest
        {141.35, 43.06666, 0, {2024, 12, 1}, QSizeF(3366, 2268)},      // an A4 landscape page at 300 dpi
        {138.727365, 35.360628, 3776, {2024, 9, 1}, QSizeF(640, 380)},
    };
    // clang-format on
    int charts = 0;
    for (const Case& c : kCases) {
      for (int i = 0; i < 30; ++i) {
        const nuvelo::CalendarDate date{c.first.Year, c.first.Month, 1 + i};
        const nuvelo::AltitudeChartLayout layout =
            nuvelo::LayOutAltitudeChart(ChartAt(c.longitude, c.latitude, c.elevation, date), c.size);
        const QString where = ChartCase(date, c.size);
        QVERIFY2(layout.EventLabels.size() >= 6, qPrintable(where));
        for (std::size_t a = 0; a < layout.EventLabels.size(); ++a) {
          const auto& label = layout.EventLabels[a];
          QVERIFY2(layout.Plot.contains(label.Box), qPrintable(where + QLatin1Char(' ') + label.Text));
          for (std::size_t b = a + 1; b < layout.EventLabels.size(); ++b) {
            QVERIFY2(
                !label.Box.intersects(layout.EventLabels[b].Box),
                qPrintable(where + QLatin1Char(' ') + label.Text + QStringLiteral(" / ") + layout.EventLabels[b].Text));
          }
          for (const auto& fixed : layout.FixedTexts) {
            QVERIFY2(!label.Box.intersects(fixed.Box),
                     qPrintable(where + QLatin1Char(' ') + label.Text + QStringLiteral(" / ") + fixed.Text));
          }
          for (const auto& other : layout.EventLabels) {
            const QRectF marker(other.Marker - QPointF(3.5, 3.5), QSizeF(7, 7));
            QVERIFY2(!label.Box.intersects(marker), qPrintable(where + QLatin1Char(' ') + label.Text +
                                                               QStringLiteral(" on the marker of ") + other.Text));
          }
        }
        // The fixed texts meet one another nowhere either (the horizon's name and the dawn line's).
        for (std::size_t a = 0; a < layout.FixedTexts.size(); ++a) {
          for (std::size_t b = a + 1; b < layout.FixedTexts.size(); ++b) {
            QVERIFY2(!layout.FixedTexts[a].Box.intersects(layout.FixedTexts[b].Box),
                     qPrintable(where + QLatin1Char(' ') + layout.FixedTexts[a].Text + QStringLiteral(" / ") +
                                layout.FixedTexts[b].Text));
          }
        }
        ++charts;
      }
    }
    QCOMPARE(charts, 120);
  }

  // The planets' names on the chart: one for each bright planet above the horizon at some hour, inside
  // the plot, covering no event label, no marker, no fixed text and no other name; the event labels lie
  // where they lie without the planets.
  void chartPlanetNamesKeepClear() {
    struct Case {
      double longitude, latitude;
      nuvelo::CalendarDate first;
      QSizeF size;
    };
    // clang-format off
    const Case kCases[] = {
        {139.741464, 35.657694, {2027, 3, 1}, QSizeF(876, 500)},
        {139.741464, 35.657694, {2027, 8, 1}, QSizeF(640, 380)},
        {141.35, 43.06666, {2024, 12, 1}, QSizeF(3366, 2268)},
    };
    // clang-format on
    for (const Case& c : kCases) {
      for (int i = 0; i < 10; ++i) {
        const nuvelo::CalendarDate date{c.first.Year, c.first.Month, 1 + 3 * i};
        nuvelo::AltitudeChart chart = ChartAt(c.longitude, c.latitude, 0.0, date);
        const nuvelo::AltitudeChartLayout without = nuvelo::LayOutAltitudeChart(chart, c.size);
        chart.Planets = nuvelo::BrightPlanetAltitudes({c.longitude, c.latitude, 0.0}, date, chart.Curves.Hours);
        const nuvelo::AltitudeChartLayout layout = nuvelo::LayOutAltitudeChart(chart, c.size);
        const QString where = ChartCase(date, c.size);
        const auto up = std::count_if(chart.Planets.begin(), chart.Planets.end(), [](const auto& planet) {
          return *std::max_element(planet.Altitudes.begin(), planet.Altitudes.end()) >= 0.0;
        });
        QCOMPARE(static_cast<long>(layout.PlanetNames.size()), static_cast<long>(up));
        QCOMPARE(layout.EventLabels.size(), without.EventLabels.size());
        for (std::size_t k = 0; k < layout.EventLabels.size(); ++k)
          QCOMPARE(layout.EventLabels[k].Box, without.EventLabels[k].Box);
        for (std::size_t a = 0; a < layout.PlanetNames.size(); ++a) {
          const nuvelo::ChartText& name = layout.PlanetNames[a].Name;
          const QString which = where + QLatin1Char(' ') + name.Text;
          QVERIFY2(layout.Plot.contains(name.Box), qPrintable(which));
          for (std::size_t b = a + 1; b < layout.PlanetNames.size(); ++b)
            QVERIFY2(!name.Box.intersects(layout.PlanetNames[b].Name.Box), qPrintable(which));
          for (const auto& label : layout.EventLabels) {
            QVERIFY2(!name.Box.intersects(label.Box), qPrintable(which + QStringLiteral(" / ") + label.Text));
            const QRectF marker(label.Marker - QPointF(3.5, 3.5), QSizeF(7, 7));
            QVERIFY2(!name.Box.intersects(marker), qPrintable(which + QStringLiteral(" on ") + label.Text));
          }
          for (const auto& fixed : layout.FixedTexts)
            QVERIFY2(!name.Box.intersects(fixed.Box), qPrintable(which + QStringLiteral(" / ") + fixed.Text));
        }
      }
    }
  }
};

QTEST_MAIN(DayDetailsWindowTest)
#include "day_details_window_test.moc"
