#include <QApplication>

#include "window/qt/application.h"
#include "window/qt/form_window.h"

int main(int /*argc*/, char* argv[]) {
  // The program reads no command-line arguments, Qt's own options included.
  int no_arguments = 1;
  QApplication application(no_arguments, argv);
  SetUpApplication(application);
  FormWindow Form1;
  Form1.show();
  return application.exec();
}
