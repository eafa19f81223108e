#include "window/planner_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <span>

#include "files/atomic_file.h"
#include "form/planner_place.h"
#include "output/alignment_text.h"
#include "window/day_host.h"
#include "window/target_fields.h"

namespace nuvelo {

namespace {

// The picture shows the body this many minutes either side of the passage.
constexpr int kPathMinutes = 12;

// The last entry of the targets' list: the target the fields give.
const QString kTypedTarget = QStringLiteral("入力した座標");

}  // namespace

// The drawing surface: PaintAlignmentPicture into the whole widget.
class AlignmentPictureView : public QWidget {
 public:
  AlignmentPictureView(const AlignmentPicture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setObjectName(QStringLiteral("AlignmentPictureView"));
    setMinimumSize(560, 360);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (picture_.Path.empty()) {
      painter.fillRect(rect(), Qt::white);
      return;
    }
    PaintAlignmentPicture(painter, QRectF(rect()), picture_);
  }

 private:
  const AlignmentPicture& picture_;
};

PlannerWindow::PlannerWindow(WindowServices services, QWidget* parent, DayHost* host,
                             std::filesystem::path targetsFolder)
    : QWidget(parent, Qt::Window), services_(std::move(services)), errors_(services_, this), host_(host) {
  setObjectName(QStringLiteral("PlannerWindow"));
  setWindowTitle(QStringLiteral("撮影プラン"));
  target_ = new QComboBox(this);
  target_->setObjectName(QStringLiteral("PlannerTarget"));
  fields_ = new TargetFields(std::move(targetsFolder), this);
  auto* save = new QPushButton(QStringLiteral("目標を登録"), this);
  save->setObjectName(QStringLiteral("PlannerSaveTarget"));
  remove_ = new QPushButton(QStringLiteral("登録を削除"), this);
  remove_->setObjectName(QStringLiteral("PlannerRemoveTarget"));
  std::vector<std::string> problems;
  fields_->Reload(problems);
  errors_.Show(problems);
  FillTargets({});
  body_ = new QComboBox(this);
  body_->setObjectName(QStringLiteral("PlannerBody"));
  body_->addItems({QStringLiteral("太陽"), QStringLiteral("月")});
  year_ = new QSpinBox(this);
  year_->setObjectName(QStringLiteral("PlannerYear"));
  year_->setRange(2000, 2100);
  year_->setValue(2024);
  auto* compute = new QPushButton(QStringLiteral("計算"), this);
  compute->setObjectName(QStringLiteral("PlannerCompute"));
  line_ = new QLabel(this);
  line_->setObjectName(QStringLiteral("PlannerSightLine"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("PlannerList"));
  view_ = new AlignmentPictureView(picture_, this);
  stand_ = new QLabel(this);
  stand_->setObjectName(QStringLiteral("PlannerStand"));
  pdf_ = new QPushButton(QStringLiteral("PDF 保存…"), this);
  pdf_->setObjectName(QStringLiteral("PlannerPdfButton"));

  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel(QStringLiteral("目標"), this));
  choices->addWidget(target_);
  choices->addWidget(new QLabel(QStringLiteral("天体"), this));
  choices->addWidget(body_);
  choices->addWidget(new QLabel(QStringLiteral("年"), this));
  choices->addWidget(year_);
  choices->addWidget(compute);
  choices->addStretch(1);
  auto* typed = new QHBoxLayout;
  typed->addWidget(fields_);
  typed->addWidget(save);
  typed->addWidget(remove_);
  typed->addStretch(1);
  auto* foot = new QHBoxLayout;
  foot->addWidget(stand_, 1);
  foot->addWidget(pdf_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addLayout(typed);
  layout->addWidget(line_);
  layout->addWidget(list_, 1);
  layout->addWidget(view_, 2);
  layout->addLayout(foot);
  resize(820, 760);

  connect(compute, &QPushButton::clicked, this, &PlannerWindow::Compute);
  connect(list_, &QListWidget::currentRowChanged, this, &PlannerWindow::ShowPassage);
  connect(pdf_, &QPushButton::clicked, this, &PlannerWindow::SavePdf);
  connect(target_, &QComboBox::currentIndexChanged, this, &PlannerWindow::TargetChosen);
  connect(save, &QPushButton::clicked, this, &PlannerWindow::SaveTarget);
  connect(remove_, &QPushButton::clicked, this, &PlannerWindow::RemoveTarget);
  fields_->OnEdited([this] { target_->setCurrentIndex(target_->count() - 1); });
  TargetChosen();
}

PlannerWindow::~PlannerWindow() = default;

void PlannerWindow::FillTargets(const QString& chosen) {
  const QSignalBlocker blocker(target_);
  target_->clear();
  for (const Target& target : BuiltInTargets()) target_->addItem(QString::fromStdString(target.Name));
  for (const SavedPlace& saved : fields_->Saved()) target_->addItem(QString::fromStdString(saved.Name));
  target_->addItem(kTypedTarget);
  target_->setCurrentIndex(std::max(0, chosen.isEmpty() ? 0 : target_->findText(chosen)));
}

Target PlannerWindow::ChosenTarget() const {
  const std::size_t row = static_cast<std::size_t>(std::max(0, target_->currentIndex()));
  const std::span<const Target> builtIn = BuiltInTargets();
  if (row < builtIn.size()) return builtIn[row];
  if (row - builtIn.size() < fields_->Saved().size()) return TargetOfSaved(fields_->Saved()[row - builtIn.size()]);
  return fields_->Typed();
}

// A built-in or saved target shows its figures in the fields; only a saved one can be removed.
void PlannerWindow::TargetChosen() {
  const auto row = static_cast<std::size_t>(std::max(0, target_->currentIndex()));
  const bool typed = row + 1 == static_cast<std::size_t>(target_->count());
  remove_->setEnabled(row >= BuiltInTargets().size() && !typed);
  errors_.Guard([&] {
    if (!typed) fields_->Show(ChosenTarget());
    if (targetChanged_) targetChanged_(ChosenTarget());
  });
}

void PlannerWindow::SaveTarget() {
  errors_.Guard([&] {
    std::vector<std::string> problems;
    const std::string name = fields_->Save(problems);
    errors_.Show(problems);
    FillTargets(QString::fromStdString(name));
    TargetChosen();
  });
}

void PlannerWindow::RemoveTarget() {
  errors_.Guard([&] {
    std::vector<std::string> problems;
    fields_->Remove(target_->currentText().toStdString(), problems);
    errors_.Show(problems);
    FillTargets({});
    TargetChosen();
  });
}

void PlannerWindow::Choose(const QString& name, SkyBody body, int year) {
  target_->setCurrentIndex(std::max(0, target_->findText(name)));
  body_->setCurrentIndex(body == SkyBody::Sun ? 0 : 1);
  year_->setValue(year);
}

void PlannerWindow::Open() {
  if (host_ != nullptr) year_->setValue(DayToOpen(*host_, false).Day.Year);
  show();
  raise();
  activateWindow();
  Compute();
}

void PlannerWindow::Compute() {
  errors_.Guard([&] {
    plan_ = {};
    picture_ = {};
    list_->clear();
    line_->clear();
    stand_->clear();
    view_->update();
    if (host_ == nullptr) return;
    const DisplayedDay day = DayToOpen(*host_, false);
    observer_ = GroundPointOfPlace(day.Typed);
    placeName_ = QString::fromStdString(PlainPlaceName(day.StationName));
    const int year = year_->value();
    const SkyBody body = body_->currentIndex() == 0 ? SkyBody::Sun : SkyBody::Moon;
    const Target target = ChosenTarget();
    plan_ = PlanAlignments(observer_, target, body, {year, 1, 1}, {year, 12, 31});
    targetName_ = QString::fromStdString(target.Name);
    line_->setText(placeName_ + QStringLiteral("から") + targetName_ + QStringLiteral("：") +
                   QString::fromStdString(SightLineText(plan_.Line)));
    for (const Alignment& a : plan_.Alignments) list_->addItem(QString::fromStdString(AlignmentLine(a)));
    if (plan_.Alignments.empty())
      line_->setText(line_->text() + QStringLiteral("　（この年は重なりません）"));
    else
      list_->setCurrentRow(0);
  });
}

void PlannerWindow::ShowPassage(int row) {
  errors_.Guard([&] {
    if (row < 0 || row >= static_cast<int>(plan_.Alignments.size())) return;
    const Alignment& a = plan_.Alignments[static_cast<std::size_t>(row)];
    picture_.TargetName = targetName_;
    picture_.Line = plan_.Line;
    picture_.Passage = a;
    picture_.Path = BodyPathAround(observer_, a.Body, a.Date, a.Hour, kPathMinutes);
    picture_.Title = placeName_ + QStringLiteral("から見た") + picture_.TargetName + QStringLiteral("　") +
                     QString::fromStdString(AlignmentLine(a));
    stand_->setText(QStringLiteral("中心が山頂に重なる立ち位置：") +
                    QString::fromStdString(StandShiftText(WhereToStand(a, plan_.Line))));
    view_->update();
  });
}

QStringList PlannerWindow::Lines() const {
  QStringList lines;
  for (int i = 0; i < list_->count(); ++i) lines << list_->item(i)->text();
  return lines;
}

QString PlannerWindow::StandText() const { return stand_->text(); }

void PlannerWindow::SavePdf() {
  errors_.Guard([&] {
    if (picture_.Path.empty()) return;
    SaveDialogRequest request;
    request.Title = QStringLiteral("撮影プラン：PDF 保存(デフォルト拡張子：pdf)");
    request.Directory = QDir::currentPath();
    request.FileName = QStringLiteral("撮影プラン%1%2%3%4")
                           .arg(picture_.TargetName)
                           .arg(picture_.Passage.Date.Year, 4, 10, QLatin1Char('0'))
                           .arg(picture_.Passage.Date.Month, 2, 10, QLatin1Char('0'))
                           .arg(picture_.Passage.Date.Day, 2, 10, QLatin1Char('0'));
    request.NameFilters = {QStringLiteral("PDF ファイル(*.pdf)"), QStringLiteral("全てのファイル(*.*)")};
    request.DefaultSuffix = QStringLiteral("pdf");
    const std::optional<QString> chosen = services_.ChooseFile ? services_.ChooseFile(this, request) : std::nullopt;
    if (!chosen || chosen->isEmpty()) return;
    ExportFile file(QFile::encodeName(*chosen).toStdString());
    file.Commit(AlignmentPicturePdf(picture_));
  });
}

}  // namespace nuvelo
