#include "window/qt/form_window.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <limits>

#include "directory/file_system.h"
#include "window/qt/application.h"
#include "window/qt/gif_picture.h"
#include "window/qt/shell.h"
#include "window/qt/suggestion_list.h"

namespace {

// Text from the directory, the edit fields and error messages is UTF-8.
QString FromUtf8(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QFont FontOf(FontRole role) {
  const FontStyle style = StyleOf(role);
  QFont font(QString::fromLatin1(style.face), style.points);
  font.setUnderline(style.underlined);
  return font;
}

// Gives a control the font of its role; one in the window's own font inherits
// it from the window.
void SetFont(QWidget& widget, FontRole role) {
  if (role != FontRole::Window) widget.setFont(FontOf(role));
  if (StyleOf(role).blue) {
    QPalette palette = widget.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::WindowText, Qt::blue);
    }
    widget.setPalette(palette);
  }
}

}  // namespace

FormWindow::FormWindow(Shell* shell, std::string program_folder, std::string picture_folder,
                       QWidget* parent)
    : QWidget(parent),
      shell_(shell ? shell : Shell::Standard()),
      form_(*this, std::move(program_folder), std::move(picture_folder)) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QString::fromLatin1(kFormName));
  setFont(FontOf(FontRole::Window));
  setFixedSize(kFormWidth, kFormHeight);
  CreateControls();
  // The banner is kept as raw pixels, so nothing is decoded and no image
  // plugin is looked for at start.
  Label(Control::Image3)->setPixmap(LoadBanner());

  setGeometry(
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
  form_.KeepSize(width(), height());
  form_.Dispatch(&TForm1::FormCreate);
}

void FormWindow::CreateControls() {
  QWidget* previous_stop = nullptr;
  for (const ControlLayout& row : kFormLayout) {
    QWidget* parent = row.panel ? Widget(*row.panel) : this;
    const QString caption = QString::fromUtf8(row.caption);
    QWidget* widget = nullptr;
    switch (row.kind) {
      case ControlKind::Label:
      case ControlKind::Picture: {
        auto* label = new QLabel(caption, parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = label;
        break;
      }
      case ControlKind::Edit: {
        auto* edit = new QLineEdit(caption, parent);
        edit->setMaxLength(std::numeric_limits<int>::max());
        // Its list of places. A choice is a handler's work: a picture that
        // cannot be shown ends it in the error box.
        new SuggestionList(
            *edit, [this, control = row.control] { return form_.SuggestionsFor(control); },
            [this, control = row.control](std::size_t chosen) {
              RunHandler(*this, [&] { form_.ChooseSuggestion(control, chosen); });
            });
        widget = edit;
        break;
      }
      case ControlKind::Button: {
        auto* button = new QPushButton(caption, parent);
        // Enter presses a button that has the focus, as Space does; with no
        // default button, Enter anywhere else does nothing.
        button->setAutoDefault(true);
        if (row.clickable) {
          connect(button, &QPushButton::clicked, this,
                  [this, click = TForm1::ClickHandler(row.control)] { form_.Dispatch(click); });
        }
        widget = button;
        break;
      }
      case ControlKind::GroupBox:
        widget = new QGroupBox(caption, parent);
        break;
    }
    widgets_[IndexOf(row.control)] = widget;
    widget->setObjectName(QString::fromLatin1(row.name));
    widget->setGeometry(row.left, row.top, row.width, row.height);
    SetFont(*widget, row.font);
    if (row.pointer == Pointer::Hand) widget->setCursor(Qt::PointingHandCursor);
    // A label or picture is clicked through the window's event filter.
    if (row.clickable && row.kind != ControlKind::Button) widget->installEventFilter(this);
    if (row.tab_stop) {
      if (previous_stop) setTabOrder(previous_stop, widget);
      previous_stop = widget;
    } else if (widget->focusPolicy() != Qt::NoFocus) {
      widget->setFocusPolicy(Qt::ClickFocus);
    }
    if (!row.visible) {
      widget->hide();
    } else if (row.kind == ControlKind::Label) {
      // A label fits its caption in the font this system gives it when it is
      // shown: here, or when SetVisible shows it, so that no answer's large
      // font is loaded at start.
      widget->adjustSize();
    }
  }
  for (const ControlLayout& row : kFormLayout) {
    if (row.buddy) Label(row.control)->setBuddy(Widget(*row.buddy));
  }
  // The focus starts in the first tab stop.
  for (const ControlLayout& row : kFormLayout) {
    if (row.tab_stop) {
      Widget(row.control)->setFocus();
      break;
    }
  }
}

FormWindow::~FormWindow() = default;

std::string FormWindow::DefaultProgramFolder() { return ExecutableFolder(); }

std::string FormWindow::DefaultPictureFolder() { return "/usr/local/share/areacode/pic"; }

QLabel* FormWindow::Label(Control control) const { return static_cast<QLabel*>(Widget(control)); }

std::string FormWindow::Text(Control edit) {
  return static_cast<QLineEdit*>(Widget(edit))->text().toUtf8().toStdString();
}

void FormWindow::SetText(Control edit, std::string_view text) {
  // setText is no user's edit: textEdited, which opens the list, stays quiet.
  static_cast<QLineEdit*>(Widget(edit))->setText(FromUtf8(text));
}

void FormWindow::SetCaption(Control label, std::string_view text) {
  QLabel* shown = Label(label);
  shown->setText(FromUtf8(text));
  shown->adjustSize();
}

void FormWindow::SetVisible(Control control, bool visible) {
  QWidget* widget = Widget(control);
  if (visible && LayoutOf(control).kind == ControlKind::Label) widget->adjustSize();
  widget->setVisible(visible);
}

void FormWindow::ClearPicture(Control box) { Label(box)->clear(); }

void FormWindow::ShowPicture(Control box, std::string_view gif) {
  Label(box)->setPixmap(QPixmap::fromImage(DecodeGifPicture(gif)));
}

void FormWindow::SetWindowCaption(std::string_view text) { setWindowTitle(FromUtf8(text)); }

void FormWindow::ShowMessage(std::string_view text) { shell_->ShowMessage(FromUtf8(text)); }

void FormWindow::ShowError(std::string_view text) { shell_->ShowError(FromUtf8(text)); }

void FormWindow::ProcessEvents() { QCoreApplication::processEvents(); }

void FormWindow::OpenPage(const std::string& address) { shell_->OpenPage(QUrl(FromUtf8(address))); }

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The fixed size hints keep most requests from arriving at all; a platform
  // that resizes anyway (maximising, for one) is answered here and undone.
  int width = event->size().width();
  int height = event->size().height();
  bool resize = true;
  form_.FormCanResize(width, height, resize);
  if (QSize(width, height) != event->size()) this->resize(width, height);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  // A click is a left-button press and release over the same control. Qt
  // delivers the second press of a double-click as a double-click event, which
  // starts no click, so a double-click opens the page once, as one click does.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressed_ = watched;
      return true;
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return true;
      const bool clicked = pressed_ == watched && static_cast<QWidget*>(watched)->rect().contains(
                                                      mouse->position().toPoint());
      pressed_ = nullptr;
      if (clicked) {
        for (const ControlLayout& row : kFormLayout) {
          if (Widget(row.control) == watched) form_.Dispatch(TForm1::ClickHandler(row.control));
        }
      }
      return true;
    }
    default:
      return QWidget::eventFilter(watched, event);
  }
}
