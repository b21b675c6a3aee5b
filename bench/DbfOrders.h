#pragma once
// The DBF order benchmarks' ground: a fresh data folder with its order
// tables open, and an order with both sides, a frame shape and 23
// components.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace orv::bench {

inline std::shared_ptr<order::Order_Header> dbfOrder(int number) {
  auto o = order::Order_Header::create();
  o->clear();
  o->cOrdNumb = platform::padL(std::to_string(number), 10);
  o->cCustNumb = "4711";
  o->cReference = "Ref " + std::to_string(number);
  o->cSupplier = "LUM";
  o->cRemark = "remark";
  o->dEntryDate = platform::Date::fromYmd(2026, 12, 17);
  o->oForm->lForm = true;
  o->oForm->cTracerTyp = "TRCFMT";
  o->oForm->nDbl = 18;
  for (auto* s : {o->oSideR.get(), o->oSideL.get()}) {
    s->lOrder = true;
    s->nSphere = 1.25;
    s->nCylinder = -0.5;
    s->cAxis = "090";
    s->nDM1 = 70;
    s->oFormSide->nPD = 31.5;
    s->oFormSide->aBox = platform::Value::newArray({50.5, 40}).array();
    const int components = s->cRL == "R" ? 20 : 3;
    for (int i = 0; i < components; ++i)
      (*s->aCode)[i] =
          platform::Value::newArray({platform::Value("C" + std::to_string(i + 1)),
                                     platform::Value(i == 0 ? "01" : "03"), platform::Value("")});
  }
  return o;
}

// Empties folder, makes it the working folder and opens the order tables
// names lists there, as a first start makes them.
inline void openFreshOrderTables(const std::filesystem::path& folder, PubValues& values, const char* names) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  {
    std::FILE* ini = std::fopen("MEROVANT.INI", "w");
    std::fputs("[PATH]\nORDER=ORDER\\\n", ini);
    std::fclose(ini);
  }
  values.oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  tables::createMissingTables(*values.oLensIni);
  tables::OPEN_DBF_TABLE(names, *values.oLensIni);
}

}  // namespace orv::bench
