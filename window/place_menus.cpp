#include "window/place_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace nuvelo {

namespace {

QString MoreText(std::size_t count) { return QStringLiteral("その他の登録地（全 %1 か所）(&M)…").arg(count); }

}  // namespace

PlaceMenus::PlaceMenus(QMenu* places, QAction* before, QMenu* start, QList<QAction*> startOptions, Handlers handlers,
                       QObject* parent)
    : QObject(parent),
      places_(places),
      before_(before),
      start_(start),
      startOptions_(std::move(startOptions)),
      handlers_(std::move(handlers)) {}

void PlaceMenus::Show(const std::vector<SavedPlace>& saved, const PlaceSettings& settings) {
  for (QAction* action : placeActions_) delete action;
  placeActions_.clear();
  const std::size_t listed = std::min(saved.size(), kMenuPlaces);
  QList<QAction*> items;
  for (std::size_t i = 0; i < listed; ++i) {
    auto* action = new QAction(QString::fromStdString(saved[i].Name), places_);
    action->setObjectName(QStringLiteral("SavedPlace%1").arg(i));
    connect(action, &QAction::triggered, this, [this, i] { handlers_.Apply(i); });
    items << action;
  }
  if (saved.size() > listed) {
    auto* more = new QAction(MoreText(saved.size()), places_);
    more->setObjectName(QStringLiteral("MorePlaces"));
    connect(more, &QAction::triggered, this, [this] { handlers_.ShowAll(); });
    items << more;
  }
  places_->insertActions(before_, items);
  placeActions_.assign(items.begin(), items.end());

  start_->clear();
  delete group_;
  group_ = new QActionGroup(start_);
  QActionGroup* group = group_;
  const auto addChoice = [&](const QString& text, const QString& name, bool checked, auto&& choose) {
    QAction* action = start_->addAction(text);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(checked);
    group->addAction(action);
    connect(action, &QAction::triggered, this, choose);
  };
  addChoice(QStringLiteral("東京（既定）"), QStringLiteral("StartDesigned"), settings.Start == StartPlace::Designed,
            [this] { handlers_.Start(StartPlace::Designed, {}); });
  addChoice(QStringLiteral("前回使った観測地"), QStringLiteral("StartLast"), settings.Start == StartPlace::Last,
            [this] { handlers_.Start(StartPlace::Last, {}); });
  if (!saved.empty()) start_->addSeparator();
  const auto addSaved = [&](std::size_t i) {
    const std::string name = saved[i].Name;
    addChoice(QString::fromStdString(name), QStringLiteral("StartSaved%1").arg(i),
              settings.Start == StartPlace::Saved && settings.StartName == name,
              [this, name] { handlers_.Start(StartPlace::Saved, name); });
  };
  for (std::size_t i = 0; i < listed; ++i) addSaved(i);
  if (saved.size() > listed) {
    if (settings.Start == StartPlace::Saved) {
      for (std::size_t i = listed; i < saved.size(); ++i) {
        if (saved[i].Name == settings.StartName) {
          addSaved(i);
          break;
        }
      }
    }
    QAction* more = start_->addAction(MoreText(saved.size()));
    more->setObjectName(QStringLiteral("MoreStartPlaces"));
    connect(more, &QAction::triggered, this, [this] { handlers_.ShowAll(); });
  }
  start_->addSeparator();
  start_->addActions(startOptions_);
}

}  // namespace nuvelo
