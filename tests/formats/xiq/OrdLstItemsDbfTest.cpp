// The ordLst items against the DBF catalogue while another program rebuilds
// one of its indexes: the order is refused naming the table, not read with
// the lens or option taken for one the catalogue lacks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "catalogue/SampleCatalogue.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "formats/edifact/EdifactFunctions.h"
#include "formats/xiq/XiqOrder.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::test {
namespace {

// Runs the reader on sample DBF tables with a language file of its own, so that the refusal text,
// including the table name, can be checked.
class OrdLstItemsDbf : public SampleDbfCatalogue {
 protected:
  void SetUp() override {
    SampleDbfCatalogue::SetUp();
    if (HasFatalFailure()) return;
    if (!platform::functions().exists("GetNewCodeType"))
      formats::edifact::registerEdifactFunctions(platform::functions());
    setting("CONFIGURATION", "DATAACCESS", "DBASE");
    setting("ORDER", "SUPPCODE", "LUM");
    setting("LANGUAGE", "LANG_GUI", "en");
    // The text has to be on disk before the language object is created below. Its placeholders #1#
    // and #2# take the table and the cause.
    dir_.write("LANG_en.INI", "[LANG]\r\n0098714=The table #1# could not be read: #2#\r\n");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
  }
  static std::string read(order::Order_Header& o) {
    return formats::xiq::readOrdLst(
        o,
        R"(<ordLst><ord EID="5"><ordp TYPE="10" EKEY="SV15" SIDE="0"/><ordp TYPE="20" EKEY="AR0001" SIDE="0"/></ord></ordLst>)");
  }
};

TEST_F(OrdLstItemsDbf, AnItemsLookupItsIndexCutShortRefusesTheOrderNamingTheTable) {
  {
    // A read with intact indexes comes first. It proves that the codes exist, so the later
    // refusals can only come from the cut index.
    auto whole = order::Order_Header::create();
    whole->clear();
    ASSERT_EQ(read(*whole), "");
    ASSERT_NE(whole->oSideR->cMat_Ext, "");
  }
  // The OPTION index stays cut in the second round. LENSTYPE is still the table named then,
  // because the lens item stands before the option item.
  for (const char* alias : {"OPTION", "LENSTYPE"}) {
    SCOPED_TRACE(alias);
    const data::DBF_Table& table = *tables::dbfTable(alias);
    // Zero bytes is how an index looks while another program is rebuilding it.
    std::filesystem::resize_file(std::filesystem::path("PRODUCT") / table.aIndName.at(0).cFile, 0);
    auto o = order::Order_Header::create();
    o->clear();
    // The deadline holds for as long as this object lives, so it needs a name and must span the
    // read. It limits the wait for the table to half a second.
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    const std::string refusal = read(*o);
    EXPECT_NE(refusal.find(table.cFileName), std::string::npos) << refusal;
  }
}

}  // namespace
}  // namespace orv::test
