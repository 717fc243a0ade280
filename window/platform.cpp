#include "platform.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <exception>

#include "file_error.h"

namespace {

constexpr char kApplicationTitle[] = "Kestrova 2009";

// The platform's default style, less the icons it puts on dialog buttons.
class PlainDialogButtonsStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == QStyle::SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

// Qt centres a box without a parent over the active window; this one moves to
// the centre of its screen once it knows its own size.
class ScreenCentredBox : public QMessageBox {
 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // lays the box out and gives it its size
    QRect frame = frameGeometry();  // the frame where the platform has told it
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
  }
};

void ShowBox(QMessageBox::Icon icon, const QString& text) {
  ScreenCentredBox box;
  box.setIcon(icon);
  box.setWindowTitle(QGuiApplication::applicationDisplayName());
  box.setText(text);
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace

void SetUpApplication(QApplication& application) {
  // The display name is what Qt shows as the title; leaving the title in it and
  // nowhere else keeps X11 captions from becoming "title - other name".
  QApplication::setApplicationName(QStringLiteral("areacode"));
  QApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));
  QApplication::setApplicationVersion(QStringLiteral(AREACODE_VERSION));
  QIcon icon;
  for (const int size : {16, 32, 48, 256}) {
    icon.addFile(QStringLiteral(":/resources/areacode-%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
  application.setStyle(new PlainDialogButtonsStyle);  // the application takes ownership
}

void Boxes::ShowMessage(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }

void Boxes::ShowError(const QString& text) { ShowBox(QMessageBox::Critical, text); }

Boxes* Boxes::Standard() {
  static Boxes standard;
  return &standard;
}

void RunHandler(Boxes& boxes, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    // FileError is a std::exception too: its what() is the exact text to show.
    boxes.ShowError(QString::fromLocal8Bit(WithFullStop(error.what())));
  }
}
