#include "ui/dialog_chain.h"

#include "ui/message_boxes.h"
#include "ui/window_frame.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace marquell::ui {

namespace {

// Enables the opener when the dialog it watches is hidden (closing hides a window first), and
// gives the focus back to the control that had it, the one that opened the dialog: enabled
// again, the opener would give it to its first control in the tab order.
class EnableOnHide : public QObject {
 public:
  EnableOnHide(QWidget& opener, QWidget& dialog)
      : QObject(&dialog), opener_(&opener), focused_(opener.focusWidget()) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A minimized dialog is hidden too, by the window system, and is still open.
    if (event->type() == QEvent::Hide && !event->spontaneous() && opener_) {
      opener_->setEnabled(true);
      if (focused_) focused_->setFocus(Qt::OtherFocusReason);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QWidget> opener_;
  QPointer<QWidget> focused_;
};

// Keeps the opener's close box shut while the opener takes no input, as long as the dialog
// lives: a window that takes no input cannot be closed either.
class KeepOpenWhileDisabled : public QObject {
 public:
  KeepOpenWhileDisabled(QWidget& opener, QWidget& dialog) : QObject(&dialog), opener_(opener) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close || opener_.isEnabled()) {
      return QObject::eventFilter(watched, event);
    }
    event->ignore();
    return true;
  }

 private:
  QWidget& opener_;
};

}  // namespace

void OpenDialog(QWidget& opener, QWidget* dialog, const Problems& problems) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowIcon(opener.windowIcon());
  dialog->installEventFilter(new EnableOnHide(opener, *dialog));
  opener.installEventFilter(new KeepOpenWhileDisabled(opener, *dialog));
  QObject::connect(dialog, &QObject::destroyed, &opener, [&opener] { opener.setEnabled(true); });
  opener.setEnabled(false);
  // The dialog has no parent widget, since disabling the opener would disable it as well; the
  // window system still keeps it above its opener.
  dialog->winId();
  if (QWindow* openerWindow = opener.window()->windowHandle()) {
    dialog->windowHandle()->setTransientParent(openerWindow);
  }
  CentreOnScreen(*dialog);
  dialog->show();
  dialog->activateWindow();
  ShowProblems(dialog, problems);
}

}  // namespace marquell::ui
