#include "window/qt/suggestion_list.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <string>
#include <utility>

namespace {

QString FromUtf8(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The room between the place and the code.
constexpr int kColumnGap = 16;
// The most rows shown without a scroll bar: every place and the last row.
constexpr int kVisibleRows = static_cast<int>(kSuggestions) + 1;

}  // namespace

// The rows as a list model: the place as the text, the code beside it,
// both for accessibility, and the row that is no place not enabled. The edit
// role, which QCompleter matches against the field's text, is empty, so the
// completer never picks a row of its own.
class SuggestionList::Rows : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  void Set(const std::vector<SuggestionRow>& rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const SuggestionRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
      case Qt::DisplayRole:
        return FromUtf8(row.place);
      case kCodeRole:
        return FromUtf8(row.code);
      case Qt::AccessibleTextRole:
        return row.more ? FromUtf8(row.place) : FromUtf8(row.place + " " + row.code);
      default:
        return {};
    }
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    if (rows_[static_cast<std::size_t>(index.row())].more) return Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  }

 private:
  std::vector<SuggestionRow> rows_;
};

// Draws a row as two columns: the place on the left, cut short with "…" if the
// list is too narrow, and the code on the right, in the style's colours for a
// selected, plain or disabled row.
class SuggestionList::RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString code = index.data(kCodeRole).toString();
    if (!code.isEmpty()) {
      size.rwidth() += kColumnGap + QFontMetrics(option.font).horizontalAdvance(code);
    }
    return size;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    row.showDecorationSelected = true;
    const QString place = row.text;
    const QString code = index.data(kCodeRole).toString();
    row.text.clear();
    const QWidget* view = row.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, view);  // the row without text

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &row, view)
                           .adjusted(margin, 0, -margin, 0);
    const QPalette::ColorGroup group = !(row.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (row.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    const QPalette::ColorRole role =
        (row.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    const QFontMetrics metrics(row.font);
    const int code_width = code.isEmpty() ? 0 : metrics.horizontalAdvance(code) + kColumnGap;

    painter->save();
    painter->setFont(row.font);
    painter->setPen(row.palette.color(group, role));
    painter->drawText(text.adjusted(0, 0, -code_width, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(place, Qt::ElideRight, text.width() - code_width));
    if (!code.isEmpty()) painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, code);
    painter->restore();
  }
};

SuggestionList::SuggestionList(QLineEdit& field, std::function<std::vector<SuggestionRow>()> rows,
                               std::function<void(std::size_t row)> chosen)
    : QCompleter(&field), field_(field), model_(new Rows(this)) {
  setModel(model_);
  setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  setMaxVisibleItems(kVisibleRows);
  // The popup set up as QCompleter sets up its own, then given the rows'
  // delegate in place of the one that setPopup gives it.
  auto* view = new QListView;
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setUniformItemSizes(true);
  setPopup(view);
  view->setItemDelegate(new RowDelegate(view));
  setWidget(&field);

  connect(&field, &QLineEdit::textEdited, this, [this, rows = std::move(rows)] { Show(rows()); });
  connect(this, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this, chosen = std::move(chosen)](const QModelIndex& index) {
            const QModelIndex row =
                static_cast<QAbstractProxyModel*>(completionModel())->mapToSource(index);
            if (model_->flags(row) & Qt::ItemIsEnabled) chosen(static_cast<std::size_t>(row.row()));
          });
}

void SuggestionList::Show(const std::vector<SuggestionRow>& rows) {
  model_->Set(rows);
  QAbstractItemView* view = popup();
  if (rows.empty()) {
    view->hide();
    return;
  }
  view->setFont(field_.font());  // a window of its own, which inherits no font
  const int width = std::max(field_.width(), view->sizeHintForColumn(0) + 2 * view->frameWidth());
  // Under the field, its lower edge just covered, as QCompleter puts its popup.
  complete(QRect(0, 0, width, field_.height() - 1));
  // complete() makes the first row current, though not selected, and Enter
  // would choose it: no row is current until an arrow key makes one.
  view->setCurrentIndex(QModelIndex());
}
