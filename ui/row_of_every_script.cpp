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
  // A pixel or two in the fonts that need it; a measure of more (a font without these glyphs
  // measures boxes) would make every row a page high.
  const int inkBelowDescent =
      std::clamp(metrics.boundingRect(QStringLiteral(u"_gjpqy")).bottom() + 1 - metrics.descent(),
                 0, metrics.height() / 4);
  size.setHeight(std::max(size.height(), tallest.height()) + 2 * inkBelowDescent);
  return size;
}

}  // namespace marquell::ui
