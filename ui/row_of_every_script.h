#pragma once

#include <QStyledItemDelegate>

namespace marquell::ui {

// The rows of a list are as high as the first; Chinese drawn in a fallback font may be taller
// than the list's own font, and a row of it would lose the underscores and descenders of its
// Latin letters. So a row is at least as high as one that holds both. Some fonts (AR PL UMing,
// the usual Traditional Chinese font of a Linux desktop) draw the underscore below the descent
// that they declare: the row has room for that ink too, below and, as the text is centred,
// above.
class RowOfEveryScript : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace marquell::ui
