// Every general utility called by name with its arguments in their documented
// order: each row's result (or effect) changes when two arguments trade places
// or one is left out.
#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Clock.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "support/FakeWindow.h"
#include "support/RecordingMessageSink.h"
#include "util/Barcode.h"
#include "util/EngravingItems.h"
#include "util/SettingsFixture.h"
#include "util/SideCodePorts.h"
#include "util/StartupChecks.h"
#include "util/TextUtil.h"
#include "util/UtilFunctions.h"
#include "util/VersionText.h"
#include "util/WindowsCalls.h"

namespace fs = std::filesystem;
using namespace orv;
using namespace orv::util;
using orv::test::byRef;
using orv::test::FakeWindow;
using orv::test::NamedCall;
using orv::test::shown;
using platform::ArgList;
using platform::Date;
using platform::Value;
using Values = std::vector<Value>;

namespace {

class Test_Order : public platform::Object {
  ORV_OBJECT(Test_Order)
 public:
  std::string cOrdNumb = "4711";
  std::string cCustNumb = "K9";
  Value xNote;
  Value xList = Value::newArray({1, Value::newArray({2})});
};

const platform::ClassInfo& Test_Order::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_Order>("Test_Order")
                                              .member("cOrdNumb", &Test_Order::cOrdNumb)
                                              .member("cCustNumb", &Test_Order::cCustNumb)
                                              .member("xNote", &Test_Order::xNote)
                                              .member("xList", &Test_Order::xList)
                                              .build();
  return info;
}

Value list(std::initializer_list<Value> items) { return Value::newArray(items); }

// An archive with one entry in a folder, as another tool writes it.
void writeZipWithFolder(const fs::path& path) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr);
  static const char kData[] = "inner";
  zip_source_t* src = zip_source_buffer(z, kData, std::strlen(kData), 0);
  ASSERT_GE(zip_file_add(z, "dir/inner.txt", src, ZIP_FL_ENC_RAW), 0);
  ASSERT_EQ(zip_close(z), 0);
}

}  // namespace

class UtilFunctions : public orv::test::SettingsFixture {
 protected:
  UtilFunctions() { registerUtilFunctions(registry); }
  ~UtilFunctions() override { releaseRunningCopyClaim(); }

  std::string file(const char* name) const {
    return fs::exists(prog() / name) ? dir.read(std::string("PROG/") + name) : "-";
  }

  platform::FunctionRegistry registry;
  platform::ScopedClock clock{Date::fromYmd(2021, 3, 8), 15, 30, 12};
  orv::test::MessageRecorder boxes;
};

TEST_F(UtilFunctions, ArraysDumpsAndFiles) {
  const Value order = Value(std::make_shared<Test_Order>());
  dir.write("PROG/arr.txt", "old");
  dir.write("PROG/in.txt", "ab12\r\ncd34\r\n");
  dir.write("PROG/out.txt", "x\r\n");
  const Value fields = list({list({"A", "C", 2}), list({"N", "N", 2})});
  auto fileAfter = [this](const char* name) {
    return [this, name](const Value&, const Values&) { return file(name); };
  };
  orv::test::runNamedCalls(
      registry,
      {
          {"ASORTALL",
           {list({list({"B", 1}), list({"A", 2}), list({"C", 0})}), list({list({2, "A"})}), byRef(Value())},
           ".T. {{C,0},{B,1},{A,2}} {3,1,2}",
           [](const Value& r, const Values& a) { return shown(r) + " " + shown(a[0]) + " " + shown(a[2]); }},
          {"ASCANALL", {list({"ab", "x", "abc"}), "ab"}, "{1,3}"},
          {"ASCANXMLARRAY",
           {"b", list({list({"a", "", list({list({"b", "1"})})}), list({"B", "2"})}), Value(), Value()},
           "{{B,2},{b,1}}"},
          {"OCLONE",
           {order},
           "O:Test_Order K9",
           [order](const Value& r, const Values&) {
             return r.identical(order) ? "same"
                                       : shown(r) + " " + platform::getMember(r, "cCustNumb").value.text();
           }},
          {"SORTPRODUCT",
           {list({list({"A", "x", 1}), list({"B", "y", 3}), list({"C", "z", 2})}), list({3, 2, 1}), false,
            "D"},
           ".T. {{B,y,3},{C,z,2},{A,x,1}}",
           [](const Value& r, const Values& a) { return shown(r) + " " + shown(a[0]); }},
          {"OUTPUT", {list({1, "a"}), "STRING"}, "{         1, a}"},
          {"OUTPUTWRITE", {"hello", "write.txt", "N"}, "\r\nhello", fileAfter("write.txt")},
          // Target and mode: a new file in place of the old one; level 4 leaves
          // room for one level only.
          {"OUTPUTARRAY",
           {list({1, list({2})}), "arr.txt", "N", 4},
           "\r\n{         1, mehr als 5 mal verschachtelt}",
           fileAfter("arr.txt")},
          {"GETARRAYSTRING", {list({1, list({2})}), 4}, "{         1, mehr als 5 mal verschachtelt}"},
          // No NIL members; level 4 leaves no room for the list.
          {"OUTPUTOBJECT",
           {order, "STRING", "O", false, 4},
           "Class: Test_Order\r\ncOrdNumb: 4711\r\ncCustNumb: K9\r\nxList: mehr als 5 mal verschachtelt\r\n"},
          {"SPLIT", {"a;b", ";"}, "{a,b}"},
          {"FILETOARRAY",
           {byRef(Value()), "in.txt", fields},
           "{{ab,12},{cd,34}}",
           [](const Value&, const Values& a) { return shown(a[0]); }},
          {"ARRAYTOFILE",
           {list({list({"abc", "1"})}), "out.txt", fields, true},
           "x\r\nab1 \r\n",
           fileAfter("out.txt")},
          {"VQ_CREATEREFERENCE", {"#ORDNUMB#/#CUSTNUMB#", order}, "4711/K9"},
      });
}

TEST_F(UtilFunctions, WindowsZipsAndStartUp) {
  FakeWindow main("Orvessa Main"), other("Other");
  other.minimised = true;
  main.minimised = true;
  dir.write("PROG/f1.txt", "one");
  writeZipWithFolder(prog() / "nested.zip");
  auto windowState = [](FakeWindow& w) {
    return [&w](const Value& r, const Values&) {
      return shown(r) + " raised " + std::to_string(w.raised) + (w.minimised ? " minimised" : " shown");
    };
  };
  orv::test::runNamedCalls(
      registry,
      {
          {"GETUSERNAME", {}, GETUSERNAME()},
          {"GETCOMPUTERNAME", {}, GETCOMPUTERNAME()},
          {"GETDESKTOPWINDOW", {}, shown(Value(GETDESKTOPWINDOW()))},
          {"GETTOPWINDOW", {GETDESKTOPWINDOW()}, shown(Value(other.handle))},
          {"GETWINDOW", {other.handle, 2}, shown(Value(main.handle))},
          {"GETWINDOWTEXT", {main.handle}, "Orvessa Main"},
          {"ISICONIC", {other.handle}, ".T."},
          {"OPENICON", {other.handle}, "NIL raised 0 shown", windowState(other)},
          {"SETFOREGROUNDWINDOW", {main.handle}, "NIL raised 1 minimised", windowState(main)},
          {"GETFOREGROUNDWINDOW", {}, shown(Value(main.handle))},
          // The text cut to the title's length matches.
          {"CHECKWINDOW",
           {"Orvessa Main", 7, "Orvessa", main.handle},
           ".T. raised 2 shown",
           windowState(main)},
          {"ZIPFILE", {list({"f1.txt"}), "pack.zip", Value()}, ".T."},
          {"VIEWZIP", {"pack.zip", false}, "{f1.txt}"},
          {"TESTUNZIP", {"pack.zip"}, ".T."},
          // Full names reported, folders not restored.
          {"UNZIPFILE",
           {"nested.zip", "out\\", true, false},
           "{out\\inner.txt} inner",
           [this](const Value& r, const Values&) { return shown(r) + " " + file("out/inner.txt"); }},
          {"SPLITZIPMESSAGE", {"a|b|"}, "{a,b}"},
          // No title to match, no time stamp written.
          {"CHECKAPPLICATION",
           {"", false},
           ".F. stamp ",
           [this](const Value& r, const Values&) {
             return shown(r) + " stamp " + user().GetString("USER", "TIMECHECK");
           }},
      });
}

TEST_F(UtilFunctions, TextsCodesAndNames) {
  lens().SetString("BARCODE", "LEN", "10").SetString("BARCODE", "PREFIX", "A;B");
  lens().SetString("LAYOUT", "ITEM1_PREFIX", "Z;Y");
  dir.write("PROG/src.txt", "source");
  dir.write("PROG/ORDER.TXT", "order");
  fs::create_directory(prog() / "ARCHIVE");
  const Value day = Date::fromYmd(2024, 3, 9);
  auto withRef = [](std::size_t i) {
    return [i](const Value& r, const Values& a) { return shown(r) + " " + shown(a[i]); };
  };
  orv::test::runNamedCalls(
      registry,
      {
          {"VQ_2POINTINTERPOLATION",
           {"P", list({1, 0, 10, 20}), list({3, 0, 30, 60}), list({2, 7, 0, 0})},
           "{2,7,20,40}",
           [](const Value&, const Values& a) { return shown(a[3]); }},
          {"VQ_4POINTINTERPOLATION",
           {"P", list({0, 0, 0, 0}), list({0, 10, 10, 100}), list({10, 0, 20, 200}), list({10, 10, 30, 300}),
            list({5, 5, 0, 0})},
           "{5,5,15,150}",
           [](const Value&, const Values& a) { return shown(a[5]); }},
          {"VQ_ESCAPE", {"a\r", "N"}, "a<13>"},
          {"VQ_UNESCAPE", {"a<13>", "N"}, "a\r"},
          {"GETDATAFROMFIELD", {"A=1|B=2", "B", "=", "|"}, "2"},
          {"CONVERTCHECKDATE", {"010224", "DDMMYY"}, "202402010000"},
          {"CALLSTACK", {}, CALLSTACK()},
          {"CREATEBARCODESTRING",
           {"42", byRef(Value()), "L", "LAYOUT", Value(), 4, "ITEM1_"},
           "Y042 Y 0 4 2 ",
           withRef(1)},
          {"CREATEORDERFROMBARCODE", {"42", "L"}, "B000000042"},
          {"GETNUMBERFROMBARCODE",
           {"B000000042", byRef(Value()), true, "BARCODE"},
           "000000042 L",
           withRef(1)},
          {"GETORDERNUMBERLENGTH", {}, shown(Value(GETORDERNUMBERLENGTH()))},
          {"CALCCHECKSUMLUHN", {"79927398710"}, CALCCHECKSUMLUHN("79927398710")},
          // A stamped copy with sequence 7 in a daily archive, no "sav" copy, the file deleted, nothing
          // zipped.
          {"ARCHIVEFILES",
           {"XMLORD", "ORDER.TXT", "ARCHIVE\\", 7, false, true, true, "DAILY", false},
           ".T. order -",
           [this](const Value& r, const Values&) {
             return shown(r) + " " + file("ARCHIVE/XMLORD_20210308_153012_007.dat") + " " + file("ORDER.TXT");
           }},
          {"FILECOPYSAVE",
           {"src.txt", "dst.txt", "chk.dat"},
           "0 source",
           [this](const Value& r, const Values&) { return shown(r) + " " + file("dst.txt"); }},
          {"VQ_CREATEFILENAME",
           {"C:\\OUT\\",
            "#ORDNUMB#-#REFERENCE#-#ORDNUMBH#-#SIDE#-#CUSTNUMB#-#ORDNUMBS#-#CALCFLAG#-#ORDERSIDE#-#FFFORMAT#-"
            "#SEQ;3#-#YYYY##MM#-#DELVNUMB#-#JOBTRAY;2#-#ORDNUMBX#-#CUSTNUMBX#",
            "O1", "R?F", "H1", "L", "C1", "S1", 0, "OS", "FF", 7, day, "D1", "J1", "X1", "CX", true},
           "C:\\OUT\\000000O1-RF-000000H1-L-00000C1-000000S1-_C-OS-FF-007-202403-D1-J1-000000X1-00000CX"},
          {"GETVERSIONINFO", {}, GETVERSIONINFO()},
          {"GETLASERTEXT", {}, shown(Value::newArray(GETLASERTEXT()))},
          {"GETCLICHETEXT", {}, shown(Value::newArray(GETCLICHETEXT()))},
          {"CHECKVQRCODE", {byRef(" ab "), true}, ".T. AB", withRef(0)},
          {"GETCOMPORTS", {}, shown(platform::valueOf(GETCOMPORTS()))},
      });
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

TEST_F(UtilFunctions, TheWorkQueueClassIsThere) { EXPECT_NE(platform::classes().find("xg_queue"), nullptr); }

// Numbers that no integer can hold, and widths no field or line can, are
// evaluation errors: never undefined conversions or gigabyte texts.
TEST_F(UtilFunctions, RefusedNumbersAndWidths) {
  const double nan = std::nan("");
  const Value wide = list({list({"A", "C", 1e9})});
  const Value table = list({list({"x"})});
  dir.write("PROG/in.txt", "abc\r\n");
  struct Case {
    const char* name;
    std::vector<Value> args;
    const char* error;
  };
  const Case cases[] = {
      {"ARRAYTOFILE",
       {table, "out.txt", wide},
       "ARRAYTOFILE: aFields field 1: width 1000000000 is more than 65535"},
      {"FILETOARRAY",
       {Value(), "in.txt", list({list({"A", "C", nan})})},
       "FILETOARRAY: aFields field 1: width is not a number (NaN)"},
      {"GETARRAYSTRING", {table, nan}, "GETARRAYSTRING: nLevel is not a number (NaN)"},
      {"GETARRAYSTRING",
       {table, -1e9},
       "GETARRAYSTRING: nLevel must be from 0 to 1000000000, not -1000000000"},
      {"CREATEBARCODESTRING",
       {"42", Value(), "R", "BARCODE", Value(), 1e9},
       "CREATEBARCODESTRING: nLen must be from -65535 to 65535, not 1000000000"},
      {"SORTPRODUCT", {table, list({nan})}, "SORTPRODUCT: aColumns is not a number (NaN)"},
  };
  for (const Case& c : cases) {
    platform::ArgList args;
    for (const Value& v : c.args) args.add(v);
    EXPECT_EQ(registry.call(c.name, args).error, c.error) << c.name;
  }
  EXPECT_FALSE(fs::exists(prog() / "out.txt"));
  // Huge counts are clamped: a sort column far beyond the rows sorts nothing apart.
  EXPECT_TRUE(registry.call("SORTPRODUCT", {table, list({1e300})}).ok());
}
