#include "window/about/version.h"

#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>

#include "municipalities/municipality_table.h"
#include "ui_version.h"
#include "version/version.h"

// Registers the icon's resource file with Qt. It is compiled into a static library, whose resource
// initialiser the linker would otherwise leave out; registering twice is harmless.
static void RegisterNuveloResources() { Q_INIT_RESOURCE(nuvelo); }

namespace nuvelo {

namespace {

QFont DesignFont(const QFont& base, int pixelSize, bool bold) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

QString LicenceNotice() {
  RegisterNuveloResources();
  QFile file(QStringLiteral(":/LICENSE"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  // The file's lines are broken for a terminal; a paragraph is one line here, which the box wraps to its
  // own width.
  QString text = QString::fromUtf8(file.readAll()).trimmed();
  text.replace(QRegularExpression(QStringLiteral("(?<!\n)\n(?!\n)")), QStringLiteral(" "));
  const auto fromView = [](std::string_view view) { return QString::fromUtf8(view.data(), view.size()); };
  return text + QStringLiteral("\n\nデータの出典\n\n") + fromView(kMunicipalityDataCredit) + QLatin1Char('\n') +
         fromView(kMunicipalityDataSource);
}

QIcon NuveloIcon() {
  RegisterNuveloResources();
  return QIcon(QStringLiteral(":/nuvelo.png"));
}

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm2>()) {
  RegisterNuveloResources();
  ui_->setupUi(this);
  // Only the system menu and the close button in the title bar: no minimise, maximise or help button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowIcon(NuveloIcon());
  setFixedSize(249, 209);
  // The design position on the screen, where the box first shows; later it shows where it was last.
  move(762, 241);

  // The design's sizes are in pixels; Designer keeps fonts in points, so they are set here.
  QPalette silver = palette();
  silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(silver);
  setFont(DesignFont(font(), 12, false));
  ui_->Label1->setFont(DesignFont(font(), 21, true));
  QPalette red = ui_->Label1->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  ui_->Label1->setPalette(red);
  // The designed version line, its version from the project's version.
  ui_->Label2->setText(QStringLiteral("Ver " NUVELO_VERSION " 2008.10"));
  ui_->Label2->setFont(DesignFont(font(), 16, true));
  ui_->Label3->setFont(DesignFont(font(), 12, false));
  ui_->Label4->setFont(DesignFont(font(), 12, false));
  ui_->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));

  connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
  connect(ui_->Label4, &QLabel::linkActivated, this, &TForm2::ShowLicence);
}

TForm2::~TForm2() = default;

void TForm2::ShowAbout() {
  show();
  raise();
  activateWindow();
}

void TForm2::BitBtn1Click() { hide(); }

void TForm2::ShowLicence() {
  if (licence_ == nullptr) {
    licence_ =
        new QMessageBox(QMessageBox::NoIcon, QStringLiteral("ライセンス"), LicenceNotice(), QMessageBox::Ok, this);
    licence_->setObjectName(QStringLiteral("LicenceNotice"));
    licence_->setTextFormat(Qt::PlainText);
    licence_->setWindowModality(Qt::NonModal);
  }
  licence_->show();
  licence_->raise();
  licence_->activateWindow();
}

bool TForm2::event(QEvent* event) {
  // F1 is claimed before any shortcut sees it, so that a help shortcut of the main window (even an
  // application-wide one) does not answer it here: the about box has no help.
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    event->accept();
    return true;
  }
  if (event->type() == QEvent::WhatsThis || event->type() == QEvent::EnterWhatsThisMode) return true;
  return QDialog::event(event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace nuvelo
