#include <gtest/gtest.h>

#include "platform/ClassRegistry.h"
#include "platform/FunctionRegistry.h"
#include "util/UtilFunctions.h"

using namespace orv;
using platform::ArgList;
using platform::Value;

class UtilFunctions : public ::testing::Test {
 protected:
  UtilFunctions() { registerUtilFunctions(registry); }
  platform::FunctionRegistry registry;
};

TEST_F(UtilFunctions, EveryNameIsThere) {
  for (const char* name : {"ASORTALL",
                           "ASCANALL",
                           "ASCANXMLARRAY",
                           "OCLONE",
                           "OUTPUT",
                           "OUTPUTWRITE",
                           "OUTPUTARRAY",
                           "GETARRAYSTRING",
                           "OUTPUTOBJECT",
                           "SPLIT",
                           "FILETOARRAY",
                           "ARRAYTOFILE",
                           "GETUSERNAME",
                           "GETCOMPUTERNAME",
                           "SETFOREGROUNDWINDOW",
                           "GETFOREGROUNDWINDOW",
                           "OPENICON",
                           "ISICONIC",
                           "GETWINDOWTEXT",
                           "GETWINDOW",
                           "GETTOPWINDOW",
                           "GETDESKTOPWINDOW",
                           "ZIPFILE",
                           "UNZIPFILE",
                           "VIEWZIP",
                           "TESTUNZIP",
                           "SPLITZIPMESSAGE",
                           "CHECKAPPLICATION",
                           "CHECKWINDOW",
                           "VQ_2POINTINTERPOLATION",
                           "VQ_4POINTINTERPOLATION",
                           "VQ_ESCAPE",
                           "VQ_UNESCAPE",
                           "GETDATAFROMFIELD",
                           "CONVERTCHECKDATE",
                           "CALLSTACK",
                           "CREATEBARCODESTRING",
                           "CREATEORDERFROMBARCODE",
                           "GETNUMBERFROMBARCODE",
                           "GETORDERNUMBERLENGTH",
                           "CALCCHECKSUMLUHN",
                           "ARCHIVEFILES",
                           "FILECOPYSAVE",
                           "VQ_CREATEFILENAME",
                           "VQ_CREATEREFERENCE",
                           "CHECKVQRCODE",
                           "GETCOMPORTS"})
    EXPECT_TRUE(registry.exists(name)) << name;
  EXPECT_NE(platform::classes().find("xg_queue"), nullptr);
}

TEST_F(UtilFunctions, ByReferenceArgumentsComeBack) {
  Value table = Value::newArray({Value::newArray({"B"}), Value::newArray({"A"})});
  Value perm;
  ArgList sortArgs;
  sortArgs.add(table).add(Value()).ref(perm);
  auto r = registry.call("asortall", sortArgs);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.value.logical());
  EXPECT_EQ(perm.array()->at(0).number(), 2);
  EXPECT_EQ(table.array()->at(0).array()->at(0).text(), "A");

  Value code = " ab ";
  ArgList codeArgs;
  codeArgs.ref(code).add(true);
  EXPECT_TRUE(registry.call("CHECKVQRCODE", codeArgs).value.logical());
  EXPECT_EQ(code.text(), "AB");

  Value target = Value::newArray({2, 0, 0, 0});
  auto ip = registry.call("VQ_2POINTINTERPOLATION",
                          {"P", Value::newArray({1, 0, 10, 20}), Value::newArray({3, 0, 30, 60}), target});
  ASSERT_TRUE(ip.ok()) << ip.error;
  EXPECT_EQ(target.array()->at(2).number(), 20);
  EXPECT_EQ(target.array()->at(3).number(), 40);
}

TEST_F(UtilFunctions, DefaultsApply) {
  EXPECT_EQ(registry.call("VQ_CREATEFILENAME", {"", "#SEQ;3#"}).value.text(), "001");
  EXPECT_EQ(registry.call("GETDATAFROMFIELD", {"A;1#B;2", "B"}).value.text(), "2");
}

#include "util/sql/UtilSqlFunctions.h"

TEST_F(UtilFunctions, SqlBackedNamesAreThere) {
  registerUtilSqlFunctions(registry);
  for (const char* name :
       {"GETORDERNUMBER", "CREATEUNIQUEKEY", "SQLKEEPALIVE", "FILLARRAYFROMITEM", "FILLINFOFROMITEM",
        "GETINFOARRAY", "FILLCBFROMTABLE", "CHECKSTATUSALIAS", "FILLSYSTEMCALENDAR", "VQR_GETCUSTOMER",
        "LOADFSUPPLIER", "CSVEXPORT", "SORTPRODUCT", "GETLASERTEXT", "GETCLICHETEXT", "GETVERSIONINFO"})
    EXPECT_TRUE(registry.exists(name)) << name;
}
