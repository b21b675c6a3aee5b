// Text boxes and texts on the PDF printer: the print engine measures every
// aligned text before it draws it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <filesystem>
#include <string>

#include "print/GetFont.h"
#include "print/Printer.h"

namespace {

void BM_TextBoxAndDraw(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orv_print_bench_" + std::to_string(::getpid()) + ".pdf");
  auto printer = orv::print::Printer::pdfFile(file.string());
  if (!printer->startDoc("bench")) {
    state.SkipWithError("the PDF file cannot be written");
    return;
  }
  auto ps = printer->presentationSpace();
  const std::shared_ptr<orv::ui::PrintFont> fonts[] = {orv::print::GETFONT("8.Arial"),
                                                       orv::print::GETFONT("10.Arial Fett")};
  const std::string texts[] = {"Order 123456", "Sphere -2.25", "Cylinder +0.75 Axis 180", "Customer"};
  long n = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i, ++n) {
      ps->setFont(fonts[n % 2]);
      const std::string& text = texts[n % 4];
      const auto box = ps->textBox(text);
      ps->stringAt({1900 - (box[2].x - box[0].x), 100.0 + static_cast<double>(n % 250) * 10}, text);
      if (n % 250 == 249) printer->newPage();
    }
  }
  state.SetItemsProcessed(n);
  printer->endDoc();
  std::filesystem::remove(file);
}
BENCHMARK(BM_TextBoxAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
