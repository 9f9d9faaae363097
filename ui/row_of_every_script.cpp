#include "ui/row_of_every_script.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

namespace marquell::ui {

QSize RowOfEveryScript::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  QStyleOptionViewItem sample = option;
  initStyleOption(&sample, index);
  sample.text = QStringLiteral(u"Ag_地圖");
  const QWidget* widget = option.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  const QSize tallest = style->sizeFromContents(QStyle::CT_ItemViewItem, &sample, {}, widget);
  const QFontMetrics metrics(sample.font);
  const int inkBelowDescent =
      std::max(0, metrics.boundingRect(QStringLiteral(u"_gjpqy")).bottom() + 1 - metrics.descent());
  size.setHeight(std::max(size.height(), tallest.height()) + 2 * inkBelowDescent);
  return size;
}

}  // namespace marquell::ui
