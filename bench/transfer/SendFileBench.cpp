// What one send of one order costs on the FILE route into an MO1 send file
// (TRFMO1, the format that adds its blocks to the file) that holds 10 or
// 50,000 earlier blocks the receiver has not taken yet: the selection, the
// write, the archive's copy and the stamp, on a fresh DBF installation.
// The source uses only SendOrder's interface, so the same file built
// against an earlier send compares the two in one run
// (bench/transfer/compare-sendfile.sh runs old and new alternating).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../DbfOrders.h"
#include "../Smoke.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/Order_Header.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "tables/DbfTables.h"
#include "transfer/SendOrder.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;

constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";

// An earlier block as the writer makes them, of another order.
std::string earlierBlock(int number) {
  const std::string n = platform::padL(std::to_string(number), 15, '0');
  return "[" + n + "]\r\n000|004DRVV2.00|009           001|01020261217" + "0930|012" + n +
         "|020$remark$|022       0004711|0311\r\n001|0010001|00300001|0091\r\n"
         "510|00000010001|002|004 7000|005+0125|006-0050|007090|0240|0280|0400\r\n"
         "514|0035050|0044000|0051800|008M0000001.MO1\r\n519|00000010001|001315|002000|0140\r\n999|"
         "002FIN\r\n";
}

void sendOne(benchmark::State& state) {
  const int earlier = bench::sized(static_cast<int>(state.range(0)), 10);
  const fs::path folder = fs::temp_directory_path() / ("orv-bench-sendfile-" + std::to_string(::getpid()));
  const fs::path saved = fs::current_path();
  {
    ScopedPub values;
    bench::openFreshOrderTables(folder, *values, kTables);
    std::ofstream("MEROVANT.INI", std::ios::app)
        << "[ORDER]\nTRANSFER=FILE\nFILEFORMAT=TRFMO1\nFILENAME=OUT\\ORDERS.MO1\nSUPPLIER=LUM\n";
    values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    std::ofstream("INTERFACE.INI") << "[TESSALINE]\nMO1PATH=OUT\\\nARCHPATH=OUT\\\n";
    values->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
    values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    values->oLang = std::make_shared<config::VQ_Language>();
    fs::create_directories("OUT");
    {
      std::ofstream file("OUT/ORDERS.MO1", std::ios::binary);
      for (int n = 1; n <= earlier; ++n) file << earlierBlock(100000 + n);
    }
    auto o = bench::dbfOrder(1);
    o->oForm->cTracerTyp = "TBL360";
    for (int i = 0; i < 36; ++i) o->oForm->cTracerHex += "2500";
    o->cRecStat = "PREP";
    o->write_DBF_Order();
    long sent = 0;
    for (auto _ : state) {
      state.PauseTiming();
      o->read_DBF_Order(o->cOrdNumb);
      o->set_DBF_Status("PREP");
      state.ResumeTiming();
      auto s = std::make_shared<transfer::SendOrder>();
      s->init(false);
      s->get_Order();
      s->write_SendFile();
      s->write_Stamp();
      sent += s->nSend;
      s->Stop_send();
    }
    state.counters["sent"] =
        benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
    tables::CLOSE_DBF_TABLE(kTables);
  }
  fs::current_path(saved);
  fs::remove_all(folder);
}

}  // namespace

BENCHMARK(sendOne)
    ->Name("SendTrfmo1Earlier")
    ->Arg(10)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(orv::bench::iterations(20));
