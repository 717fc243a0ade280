// What the window's event hook costs a query. Each pair runs the same scan,
// matching only on the last line: once as the core runs it line by line with
// an empty hook (ScanLineByLine: without a hook the queries take another
// scan), once as the window runs it from a button press, with the EventPump that lets
// waiting events run and everything the handler does around the scan (labels,
// picture look-up). On 100,000 lines the window's query should stay within 1.2
// times the bare scan.
//
// Runs on the offscreen platform, with the window shown, as the tests do.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/synthetic_directory.h"
#include "directory/directory.h"
#include "directory/query.h"
#include "directory/scan.h"
#include "directory/typed_text.h"
#include "window/qt/application.h"
#include "window/qt/form_window.h"
#include "window/qt/shell.h"

namespace {

// A shell that shows nothing: a benchmark must not wait for a click.
class SilentShell : public Shell {
 public:
  void ShowMessage(const QString&) override {}
  void ShowError(const QString&) override {}
  void OpenPage(const QUrl&) override {}
};

// A directory file of some lines, the core's copy of it and a window opened on it.
struct Setup {
  explicit Setup(std::size_t lines) {
    const std::string path = folder.filePath("areacode.txt").toStdString();
    std::ofstream(path, std::ios::binary) << SyntheticDirectory(lines);
    directory.LoadDirectory(path);
    form = std::make_unique<FormWindow>(&shell, folder.path().toStdString(),
                                        folder.filePath("pictures").toStdString());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) std::abort();
  }
  QTemporaryDir folder;
  Directory directory;
  SilentShell shell;
  std::unique_ptr<FormWindow> form;
};

Setup& SetupFor(const benchmark::State& state) {
  static std::map<std::int64_t, std::unique_ptr<Setup>> setups;
  auto& setup = setups[state.range(0)];
  if (!setup) setup = std::make_unique<Setup>(static_cast<std::size_t>(state.range(0)));
  return *setup;
}

// Presses a panel's button with the edit field holding text, as often as the
// benchmark asks; fails the run when the query does not find the last line.
void PressButton(benchmark::State& state, const char* edit, const char* button,
                 const char* value_label, const std::string& text) {
  FormWindow& form = *SetupFor(state).form;
  form.findChild<QLineEdit*>(edit)->setText(QString::fromStdString(text));
  auto* pressed = form.findChild<QPushButton*>(button);
  for (auto _ : state) pressed->click();
  if (form.findChild<QWidget*>(value_label)->isHidden()) state.SkipWithError("nothing found");
}

void BM_CityScanEmptyHook(benchmark::State& state) {
  const Directory& directory = SetupFor(state).directory;
  const std::string key(RewriteAlias(NormaliseCityName(LastName())));
  for (auto _ : state)
    benchmark::DoNotOptimize(ScanLineByLine(directory, ScanField::kName, key, {}));
}

void BM_CityWindowQuery(benchmark::State& state) {
  PressButton(state, "Edit1", "Button1", "Label4", LastName());
}

// The window's query with events held back: what calling the hook alone costs.
void BM_CityWindowQueryNoEvents(benchmark::State& state) {
  SetupFor(state).form->Form().SetEventInterval(std::chrono::hours(1));
  PressButton(state, "Edit1", "Button1", "Label4", LastName());
  SetupFor(state).form->Form().SetEventInterval(EventPump::kDefaultInterval);
}

void BM_CodeScanEmptyHook(benchmark::State& state) {
  const Directory& directory = SetupFor(state).directory;
  const std::string key = NormaliseAreaCode(LastCode());
  for (auto _ : state)
    benchmark::DoNotOptimize(ScanLineByLine(directory, ScanField::kCode, key, {}));
}

void BM_CodeWindowQuery(benchmark::State& state) {
  PressButton(state, "Edit2", "Button2", "Label9", LastCode());
}

// 100,000 lines is the size the window is held to; a million lines takes
// longer than the pump's interval, so there the window does process events.
#define AREACODE_LINES ->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_CityScanEmptyHook) AREACODE_LINES;
BENCHMARK(BM_CityWindowQuery) AREACODE_LINES;
BENCHMARK(BM_CityWindowQueryNoEvents) AREACODE_LINES;
BENCHMARK(BM_CodeScanEmptyHook) AREACODE_LINES;
BENCHMARK(BM_CodeWindowQuery) AREACODE_LINES;
#undef AREACODE_LINES

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  SetUpApplication(application);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
