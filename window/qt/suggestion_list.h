#ifndef AREACODE_WINDOW_QT_SUGGESTION_LIST_H_
#define AREACODE_WINDOW_QT_SUGGESTION_LIST_H_

#include <QCompleter>
#include <cstddef>
#include <functional>
#include <vector>

#include "window/AreaCodeUnit.h"

class QLineEdit;

// The list that opens under an edit field as the user types: after each edit
// of the user's own (textEdited, never setText), the rows that TForm1 gives
// for the field's text, a place and its code in two columns ("朝阳区 北京市"
// and "010"), and a last row that is no place ("… 2 more") in grey, which
// cannot be chosen. It is a QCompleter in UnfilteredPopupCompletion mode, as
// the rows come ranked from the core and are shown as they are, with its
// popup a QListView, which accessibility tools announce as a list of items,
// each read as its place and code.
//
// The popup is a window of its own under the field: it covers what lies below
// and moves no control. It opens with no row selected, so Enter chooses
// nothing until an arrow key has selected a row; Enter or a click chooses,
// Escape closes it, and so does a text that gives no rows or the field's
// losing the focus. The completer is attached with QCompleter::setWidget, not
// QLineEdit::setCompleter, with which the field would write each row it
// passes or chooses into itself: the text of a chosen place comes from TForm1.
class SuggestionList : public QCompleter {
  Q_OBJECT

 public:
  // A list on field, which owns it. rows gives the rows for the field's text
  // as it stands (TForm1::SuggestionsFor); chosen is called with the row the
  // user chooses, a place's, never the last row that is none.
  SuggestionList(QLineEdit& field, std::function<std::vector<SuggestionRow>()> rows,
                 std::function<void(std::size_t row)> chosen);

  // The model role of a row's code; its display role is its place.
  static constexpr int kCodeRole = Qt::UserRole;

  // Shows rows under the field, as wide as their text needs and at least as
  // the field, with none selected; closes the list when there are none.
  void Show(const std::vector<SuggestionRow>& rows);

 private:
  class Rows;
  class RowDelegate;

  QLineEdit& field_;
  Rows* model_;  // owned by the completer
};

#endif  // AREACODE_WINDOW_QT_SUGGESTION_LIST_H_
