// Making and creating the generated layouts of the shape, drill-hole and
// frame pages and of the shape library and modification windows, and the
// shape page itself (part of the order window's and the tools' opening time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GuiBenchMain.h"
#include "data/RecordObject.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfOpen.h"
#include "formats/vca/VcaFunctions.h"
#include "platform/Paths.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "tables/DbfFirstStart.h"
#include "ui/ScreenSpace.h"
#include "ui/drawing/Graphic.h"
#include "util/StrToHex.h"
#include "windows/shape/Form.h"
#include "windows/shape/Frame.h"
#include "windows/shape/ShapeLibrary.h"
#include "windows/shape/_DRILL.h"
#include "windows/shape/_FORM.h"
#include "windows/shape/_FORMMANAGER.h"
#include "windows/shape/_FORMMOD.h"
#include "windows/shape/_FRAME.h"

namespace {

using namespace orv::windows::shape;

template <class Page>
void BM_PageLayout(benchmark::State& state) {
  QWidget tab;
  tab.resize(929, 719);
  for (auto _ : state) {
    Page page(&tab);
    page.create();
    benchmark::DoNotOptimize(page.layout().controls().data());
  }
}
template <class Dialog>
void BM_DialogLayout(benchmark::State& state) {
  for (auto _ : state) {
    Dialog dlg;
    dlg.create();
    benchmark::DoNotOptimize(dlg.layout().controls().data());
  }
}
// The shape page as the order window makes it: init, then create (the
// drawing objects, the lists, the bar and the edging block); under 100 ms.
void BM_ShapePage(benchmark::State& state) {
  QWidget tab;
  tab.resize(929, 719);
  for (auto _ : state) {
    Form page(&tab, nullptr, {0, 0}, {929, 719});
    page.create();
    benchmark::DoNotOptimize(page.aEntry.data());
  }
}
// A page of the shape library over a table of 1,000 shapes: the page read in
// reference order, each shape converted and drawn with its centre cross on
// its thumbnail; under 100 ms.
void BM_ShapeLibraryPage(benchmark::State& state) {
  namespace fs = std::filesystem;
  orv::formats::vca::registerVcaFunctions(orv::platform::functions());
  const fs::path dir = fs::temp_directory_path() / ("orv_bench_library_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  orv::platform::dbf::createTable(dir / "SALES_FRAME.DBF", *orv::tables::ownTableFields("FRAME"), nullptr);
  orv::data::DBF_Table table(orv::platform::programPath(dir) + "\\", "SALES_FRAME.DBF", "BENCHFRAME",
                             {{"SALES_FRAME.NTX", "FRAMENO", true, "suppcode+frameno"},
                              {"SALES_FRAME_REF.NTX", "REFER", true, "suppcode+freference"}});
  for (int i = 0; i < 1000; ++i) {
    orv::shape::geometry::PolarShape shape;
    for (int k = 0; k < 360; ++k) shape.push_back({double(k), 20.0 + (i % 7) + (k % 90) / 30.0});
    orv::shape::tracer::VQ_TracerConvert c;
    c.SetTracerString(orv::shape::geometry::shapeValue(shape), "ARRNAT", std::string("R"));
    orv::platform::Array r, l;
    const auto record =
        c.Convert("VCA", "0", 360, r, l,
                  {orv::platform::Value(1), orv::platform::Value(360), orv::platform::Value("B")});
    const orv::data::RecordPtr row = table.Record();
    row->set("RECTYPE", "F");
    row->set("FTYPE", "U");
    row->set("SUPPCODE", "LUM");
    row->set("FREFERENCE", "Shape " + std::to_string(1000 + i));
    row->set("TRCTYPE", "VCA");
    row->set("FORM", orv::util::STRTOHEX(record[0].text()));
    table.insert(row);
  }
  std::vector<std::unique_ptr<orv::ui::drawing::Graphic>> tiles;
  for (int n = 0; n < 15; ++n) {
    auto g = std::make_unique<orv::ui::drawing::Graphic>();
    g->oPS = std::make_shared<orv::ui::ScreenSpace>(QSize(136, 160));
    g->aSize = {136, 160};
    g->aCenter = orv::ui::PagePoint{68, 80};
    g->lFill = true;
    g->create();
    tiles.push_back(std::move(g));
  }
  long nTop = 0;
  for (auto _ : state) {
    const LibraryPage page = loadLibraryPage(table, "N", nTop);
    nTop = page.atEnd ? 0 : page.nTop;
    for (size_t n = 0; n < page.rows.size(); ++n) {
      orv::platform::Array right, left;
      page.rows[n].converter->Convert("ARR", "0", 360, right, left);
      tiles[n]->SetShape(orv::platform::Value::newArray(right), "R");
      tiles[n]->clear("B");
      tiles[n]->DrawShape();
      tiles[n]->DrawDetail(orv::platform::Value());
    }
    benchmark::DoNotOptimize(page.rows.data());
  }
  table.close();
  fs::remove_all(dir);
}
BENCHMARK(BM_ShapeLibraryPage)->Unit(benchmark::kMillisecond);

// The frame page as the order window makes it: init, then create (the
// list, the filter lists, the bar, the supplier corner and the edition's
// design); under 100 ms.
void BM_FramePage(benchmark::State& state) {
  QWidget tab;
  tab.resize(1034, 661);
  for (auto _ : state) {
    Frame page(&tab, nullptr, {0, 0}, {1034, 661});
    page.create();
    benchmark::DoNotOptimize(page.aFrameB.data());
  }
}
BENCHMARK(BM_PageLayout<_FORM>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLayout<_DRILL>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLayout<_FRAME>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogLayout<_FORMMANAGER>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogLayout<_FORMMOD>)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orv::bench::runWindowBenchmarks(argc, argv); }
