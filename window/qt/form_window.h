#ifndef AREACODE_WINDOW_QT_FORM_WINDOW_H_
#define AREACODE_WINDOW_QT_FORM_WINDOW_H_

// The window on Linux: Form1 built with Qt widgets from kFormLayout, each
// widget named after its control (QObject::objectName). It implements
// FormView for TForm1, which holds the window's behaviour, and enters TForm1's
// handlers when its controls are used. Each edit field has its list of places
// as the user types (SuggestionList), whose rows and choices are TForm1's.

#include <QWidget>
#include <array>
#include <string>

#include "window/AreaCodeUnit.h"
#include "window/form_layout.h"
#include "window/form_view.h"

class QLabel;
class QResizeEvent;
class Shell;

class FormWindow : public QWidget, public FormView {
  Q_OBJECT

 public:
  // Builds the window from its layout, centred on the screen, and runs
  // FormCreate, which loads program_folder's areacode.txt; a directory that
  // cannot be read is reported in shell's error box before the constructor
  // returns, and the window then works on an empty directory. City pictures
  // are looked for in program_folder, then in picture_folder. shell nullptr
  // means the standard one; tests pass their own shell and folders.
  explicit FormWindow(Shell* shell = nullptr, std::string program_folder = DefaultProgramFolder(),
                      std::string picture_folder = DefaultPictureFolder(),
                      QWidget* parent = nullptr);
  ~FormWindow() override;

  // The folder of the running executable, where areacode.txt is.
  static std::string DefaultProgramFolder();
  // The fixed second folder of city pictures, /usr/local/share/areacode/pic.
  static std::string DefaultPictureFolder();

  TForm1& Form() { return form_; }

  // FormView.
  std::string Text(Control edit) override;
  void SetText(Control edit, std::string_view text) override;
  void SetCaption(Control label, std::string_view text) override;
  void SetVisible(Control control, bool visible) override;
  void ClearPicture(Control box) override;
  void ShowPicture(Control box, std::string_view gif) override;
  void SetWindowCaption(std::string_view text) override;
  void ShowMessage(std::string_view text) override;
  void ShowError(std::string_view text) override;
  void ProcessEvents() override;
  void OpenPage(const std::string& address) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Makes every control of kFormLayout, in its order, as a child of its panel
  // or of the window.
  void CreateControls();
  QWidget* Widget(Control control) const { return widgets_[IndexOf(control)]; }
  QLabel* Label(Control control) const;

  Shell* shell_;
  TForm1 form_;
  std::array<QWidget*, kControlCount> widgets_{};  // owned by the window
  // The banner or the address while the left button, pressed on it, is down.
  QObject* pressed_ = nullptr;
};

#endif  // AREACODE_WINDOW_QT_FORM_WINDOW_H_
