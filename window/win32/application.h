#ifndef AREACODE_WINDOW_WIN32_APPLICATION_H_
#define AREACODE_WINDOW_WIN32_APPLICATION_H_

class FormWindow;

// What a Windows program with this window sets up before it and undoes after
// it: the common controls (version 6, as its manifest asks for; the ListView
// of the suggestions among them), GDI+ for the GIF pictures, and one event
// loop.
class Application {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  // Runs the event loop until the window is closed; gives the exit code.
  int Run(FormWindow& window);

 private:
  unsigned long long gdiplus_token_ = 0;
};

#endif  // AREACODE_WINDOW_WIN32_APPLICATION_H_
