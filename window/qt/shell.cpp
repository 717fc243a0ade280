#include "window/qt/shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {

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

void Shell::ShowMessage(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }

void Shell::ShowError(const QString& text) { ShowBox(QMessageBox::Critical, text); }

void Shell::OpenPage(const QUrl& address) { QDesktopServices::openUrl(address); }

Shell* Shell::Standard() {
  static Shell standard;
  return &standard;
}
