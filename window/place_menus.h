#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "form/saved_places.h"

class QAction;
class QActionGroup;
class QMenu;

namespace nuvelo {

// The saved places in the menu "観測地(&P)" and in its submenu "起動時の観測地(&S)".
//
// A menu of thousands of items takes long to build and to open and cannot be read, so each menu lists
// the first kMenuPlaces saved places (the submenu also the start place when it lies further down),
// then, when there are more, an item that opens the place dialog, which lists them all and makes any
// of them the start place.
class PlaceMenus : public QObject {
  Q_OBJECT

 public:
  static constexpr std::size_t kMenuPlaces = 20;

  struct Handlers {
    std::function<void(std::size_t index)> Apply;                          // a saved place chosen
    std::function<void(StartPlace start, const std::string& name)> Start;  // a start place chosen
    std::function<void()> ShowAll;                                         // the place dialog
  };

  // `places`: the menu whose saved places go before `before`; `start`: the submenu, which ends with
  // `startOptions` after a separator.
  PlaceMenus(QMenu* places, QAction* before, QMenu* start, QList<QAction*> startOptions, Handlers handlers,
             QObject* parent);

  // Shows `saved` with the start place of `settings` checked.
  void Show(const std::vector<SavedPlace>& saved, const PlaceSettings& settings);

 private:
  QMenu* places_;
  QAction* before_;
  QMenu* start_;
  QList<QAction*> startOptions_;
  Handlers handlers_;
  std::vector<QAction*> placeActions_;
  QActionGroup* group_ = nullptr;  // the start place's choices, one checked
};

}  // namespace nuvelo
