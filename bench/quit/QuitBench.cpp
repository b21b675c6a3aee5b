// The quit's two long runs over the DBF order tables: the order log of
// 100,000 order headers, and the deletion of 10,000 whole orders with the
// reorganisation after it. Reports orders per second; the tables are made
// and filled outside the timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "../Smoke.h"
#include "app/startup/LifecycleFunctions.h"
#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;
using platform::Value;

constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS;FRAME";

// A session that always grants exclusive use.
class GrantingSession : public platform::Object {
  ORV_OBJECT(GrantingSession)
 public:
  Value setExclusiv(platform::CallArgs&) { return Value(true); }
};

const platform::ClassInfo& GrantingSession::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<GrantingSession>("GrantingSession")
          .method("setExclusiv", &GrantingSession::setExclusiv, {{"lOn", false}})
          .build();
  return info;
}

void write(const char* name, const char* text) {
  std::FILE* f = std::fopen(name, "w");
  std::fputs(text, f);
  std::fclose(f);
}

// A fresh data folder as the working folder, with the order tables open.
void freshFolder(const fs::path& folder, ScopedPub& values) {
  platform::dbf::workAreas().closeAll();
  tables::CLOSE_DBF_TABLE(kTables);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::current_path(folder);
  write("MEROVANT.INI", "[PATH]\nORDER=ORDER\\\nSALES=SALES\\\n[REORGANISATION]\nZIP=NO\n");
  write("USER.INI", "[INTERFACE]\nDELETEORDER=YES\n[REORGANISATION]\nCYCLEDBT=9999\n");
  write("INTERFACE.INI", "[INTERFACE]\nLOGFILE=orders.log\nLOGTYPE=ALL\n");
  values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  values->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  tables::createMissingTables(*values->oLensIni);
  tables::OPEN_DBF_TABLE(kTables, *values->oLensIni);
}

void BM_OrderLog(benchmark::State& state) {
  const auto orders = static_cast<int>(state.range(0));
  const fs::path folder = fs::temp_directory_path() / ("orv-bench-orderlog-" + std::to_string(::getpid()));
  const fs::path saved = fs::current_path();
  {
    ScopedPub values;
    platform::dbf::setHideDeleted(true);
    freshFolder(folder, values);
    platform::dbf::WorkArea* head = platform::dbf::workAreas().find("ORDHEAD");
    const int number = head->fieldIndex("ordnumb"), reference = head->fieldIndex("reference"),
              entry = head->fieldIndex("entrydate"), status = head->fieldIndex("recstat");
    std::vector<std::vector<std::pair<int, Value>>> rows;
    for (int i = 1; i <= orders; ++i)
      rows.push_back({{number, Value(platform::padL(std::to_string(i), 10))},
                      {reference, Value("Ref " + std::to_string(i))},
                      {entry, Value(platform::Date::fromYmd(2026, 12, 18))},
                      {status, Value("PREP")}});
    uint32_t first = 0;
    head->appendRecords(rows, &first);
    head->commit();
    head->unlockAll();
    for (auto _ : state) app::lifecycle::WRITELOGFILES();
    state.SetItemsProcessed(state.iterations() * orders);
    platform::dbf::workAreas().closeAll();
    tables::CLOSE_DBF_TABLE(kTables);
  }
  fs::current_path(saved);
  fs::remove_all(folder);
}
BENCHMARK(BM_OrderLog)
    ->Arg(orv::bench::sized(100000, 500))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(orv::bench::iterations(3));

void BM_QuitDeletion(benchmark::State& state) {
  const auto orders = static_cast<int>(state.range(0));
  const fs::path folder = fs::temp_directory_path() / ("orv-bench-quitdelete-" + std::to_string(::getpid()));
  const fs::path saved = fs::current_path();
  platform::registerClass<GrantingSession>();
  {
    ScopedPub values;
    platform::dbf::setHideDeleted(true);
    values->oPubUser = Value(std::make_shared<GrantingSession>());
    for (auto _ : state) {
      state.PauseTiming();
      freshFolder(folder, values);
      auto o = order::Order_Header::create();
      for (int i = 1; i <= orders; ++i) {
        o->clear();
        o->cOrdNumb = platform::padL(std::to_string(i), 10);
        o->cReference = "Ref " + std::to_string(i);
        o->cRecStat = "PREP";
        o->oSideR->lOrder = o->oSideL->lOrder = true;
        o->oSideR->nSphere = o->oSideL->nSphere = 1.25;
        o->write_DBF_Order();
      }
      write("INTERFACE.INI", "[INTERFACE]\n");
      values->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
      state.ResumeTiming();
      app::lifecycle::CHECKQUIT();
    }
    state.SetItemsProcessed(state.iterations() * orders);
    platform::dbf::workAreas().closeAll();
    tables::CLOSE_DBF_TABLE(kTables);
  }
  fs::current_path(saved);
  fs::remove_all(folder);
}
BENCHMARK(BM_QuitDeletion)->Arg(orv::bench::sized(10000, 50))->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
