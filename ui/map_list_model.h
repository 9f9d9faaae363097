#pragma once

#include "core/map_list.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

#include <functional>
#include <vector>

namespace marquell::ui {

class ServerMarks;

// Binds a list of the core to a Qt item view. Texts and flags are read from the core at every
// query; the model keeps only the number of rows that it last announced to the view, so a view
// that paints while a command is still filling the list stays consistent with what it was told.
//
// The view's selection model mirrors the core's selected flags: after every change of the core
// it is rewritten from them. A selection change made by the user is written into the core's
// flags and then runs the click handler; one made by the tool never does, so a click handler
// that changes flags itself cannot run again from its own changes.
//
// Changes of the core reach the view once per command: while the model is held (see Hold) they
// are gathered and told on the last release; outside, once the event loop is free again.
class MapListModel : public QAbstractListModel {
 public:
  MapListModel(MapList& list, QObject* parent);
  ~MapListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Draws the rows that the game server will not play as written apart. The marks are read
  // again once for each change of the entries that the view is told of, and looked up while it
  // paints.
  void ShowServerMarks(ServerMarks& marks);
  // Has the marks read again though the entries stayed (another install folder).
  void ReadServerMarksAgain();

  // The selection model to give to the view.
  QItemSelectionModel* Selection();
  void SetClickHandler(std::function<void()> handler);

  // Holds the view's updates back while a command runs; Release tells the view of every change
  // at once when the last hold ends. Holds nest.
  void Hold();
  void Release();

  // RAII hold of one model.
  class Held {
   public:
    explicit Held(MapListModel& model) : model_(model) { model_.Hold(); }
    ~Held() { model_.Release(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    MapListModel& model_;
  };

 private:
  void OnListChanged(MapList::Change change);
  // Tells the view of the changes once the event loop is free again, unless a hold does first.
  void QueueFlush();
  void Flush();
  void ShowCoreSelection();
  void OnUserSelection();
  std::vector<bool> ShownSelection() const;

  MapList& list_;
  ServerMarks* marks_ = nullptr;
  QItemSelectionModel selection_;
  std::function<void()> clickHandler_;
  int shownRows_ = 0;
  int holds_ = 0;
  bool entriesChanged_ = false;
  bool flagsChanged_ = false;
  bool marksOutdated_ = false;
  bool flushQueued_ = false;
  bool showing_ = false;
};

}  // namespace marquell::ui
