#pragma once
// Orders on the sample catalogue (supplier LUM) imported into DBF tables,
// checked with a language file whose texts show their numbers.
#include <memory>
#include <string>

#include "catalogue/LensProduct.h"
#include "catalogue/SampleCatalogue.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/check/Order_Check.h"
#include "order/check/Order_Check_Side.h"
#include "shape/records/Form_Header.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace orv::test {

using order::Order_Check;
using order::Order_Header;
using order::Order_Side;

// Puts a component row {code, type, ""} into a slot of the side.
inline void code(Order_Side& s, std::size_t slot, const char* code, const char* type) {
  (*s.aCode)[slot] =
      platform::Value::newArray({platform::Value(code), platform::Value(type), platform::Value("")});
}

class CheckFixture : public SampleDbfCatalogue {
 protected:
  void SetUp() override {
    SampleDbfCatalogue::SetUp();
    setting("MEROVANT", "DATAACCESS", "DBASE");
    setting("LANGUAGE", "LANG_GUI", "en");
    // Templates keep their marks visible; every other text reads "L_<number>".
    dir_.write("LANG_en.INI",
               "[LANG]\r\n0007002=Right\r\n0007003=Left\r\n"
               "0008016=#TAG##SIDE# [#LOW#;#UP#]#UNIT#\r\n"
               "0008021=#TAG# #SIDE#:\r\n0008038=#TAG# #SIDE# n/a\r\n0008044=#TAG# missing#SIDE#\r\n"
               "0008047=#TAG# missing#SIDE#\r\n0008052=#TAG# once#SIDE#\r\n0008063=#TAG# needed#SIDE#\r\n");
    dir_.write("INDIVIDUAL.INI", "");
    pubValues->oIndIni = std::make_shared<config::TIniFile>("INDIVIDUAL.INI");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
  }

  // An order of the single-vision lens SV15 on both sides, 65 mm, that
  // passes every check.
  static std::shared_ptr<Order_Header> order() {
    auto o = Order_Header::create();
    o->init();
    o->clear();
    o->cSupplier = "LUM";
    o->cCustNumb = "4711";
    o->cReference = "R1";
    o->cRecType = "R";
    o->oForm->cETyp = "-1";
    o->oForm->cFTyp = "-1";
    for (Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
      s->lOrder = true;
      code(*s, 0, "SV15", "01");
      s->nSphere = -1;
      s->nDM1 = 65;
    }
    return o;
  }
  // The live order tables, empty, for the duplicate search.
  void openOrderTables() {
    setting("PATH", "ORDER", "ORDER\\");
    tables::createMissingTables(*pubValues->oLensIni);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  }
  void TearDown() override {
    tables::CLOSE_DBF_TABLE(kOrderTables);
    SampleDbfCatalogue::TearDown();
  }
  static constexpr const char* kOrderTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";

  void individual(const std::string& text) {
    dir_.write("INDIVIDUAL.INI", text);
    pubValues->oIndIni = std::make_shared<config::TIniFile>("INDIVIDUAL.INI");
  }
};

}  // namespace orv::test
