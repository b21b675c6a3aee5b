// The older program's order table: records read into orders, orders written
// and read back, a failing shape file, and another dBase reader on the table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "EdiTestOrder.h"
#include "formats/aufs/AufsOrder.h"
#include "formats/edifact/EdifactFunctions.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkArea.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/CallByName.h"
#include "support/FailingFs.h"
#include "util/SettingsFixture.h"

namespace orv::formats::aufs {
namespace {

using formats::edifact::test::buildOrder;
using formats::edifact::test::clearedOrder;
using order::Order_Header;
using platform::Value;
using platform::dbf::FieldInfo;

// The widths the write relies on, as the older program's table has them.
std::vector<FieldInfo> aufsFields() {
  // One row holds a whole order: these are its order-wide fields, together with the begin and
  // length of the shape data for right and left, which carry their R or L already and so stay out
  // of the loop below.
  std::vector<FieldInfo> f = {
      {"DO_FLAG", 'C', 1, 0},  {"AKDNR", 'N', 8, 0},     {"AKOMM", 'C', 20, 0}, {"ADATE", 'D', 8, 0},
      {"ATIME", 'C', 8, 0},    {"FDATUM", 'D', 8, 0},    {"FZEIT", 'C', 8, 0},  {"FSYSNUMM", 'N', 10, 0},
      {"ARES3", 'C', 20, 0},   {"FSTATUS", 'C', 2, 0},   {"FCODE", 'C', 6, 0},  {"FSW", 'C', 5, 0},
      {"FTRCCORR", 'C', 5, 0}, {"MDMCODER", 'C', 60, 0}, {"IRES", 'C', 10, 0},  {"FBEGR", 'N', 10, 0},
      {"FBEGL", 'N', 10, 0},   {"FANZR", 'N', 6, 0},     {"FANZL", 'N', 6, 0}};
  // Appends the whole right-hand set before the left-hand one, so ACODE1 becomes ACODE1R and
  // ACODE1L. The longest base names have eight characters, which leaves the result within the ten
  // that a dBase field name may have.
  for (const char* x : {"R", "L"}) {
    auto add = [&](std::string base, char type, int length, int decimals = 0) {
      f.push_back({base + x, type, length, decimals});
    };
    add("ACODE0", 'C', 6);
    add("ACODE1", 'C', 6);
    for (const char* c : {"ACODE2", "ACODE3", "ACODE4", "ACODE5"}) add(c, 'C', 4);
    add("ASPH", 'N', 6, 2);
    add("AZYL", 'N', 6, 2);
    add("AAXE", 'N', 3);
    add("AADD", 'N', 5, 2);
    add("APRS1", 'N', 5, 2);
    add("ABAS1", 'N', 3);
    add("APRS2", 'N', 5, 2);
    add("ABAS2", 'N', 3);
    add("ADM", 'C', 8);
    for (const char* c : {"ABEM1", "ABEM3", "ABEM6"}) add(c, 'C', 25);
    add("ABEM7", 'C', 20);
    for (const char* c : {"FPD", "FDH", "IBAS", "FUMFANG", "FMAXRAD"}) add(c, 'C', 5);
    add("FDEZX", 'N', 6, 2);
    add("FDEZY", 'N', 6, 2);
    add("FBOX", 'C', 9);
    add("FFORMAT", 'C', 10);
    add("FFACETTE", 'C', 10);
    for (const char* c : {"IHSAR", "IHSAK", "IFAS", "IVOR"}) add(c, 'N', 5, 1);
    add("IDIMBAS", 'C', 3);
  }
  return f;
}

// Gives a test an empty order table in the program folder, open under the alias "aufs", with
// helpers that fill, read and inspect its current record. The alias belongs to the shared work
// areas and not to the fixture object, so the destructor has to release it.
class Aufs : public orv::test::SettingsFixture {
 protected:
  // The checks are EXPECT because gtest's ASSERT macros return from the function and cannot be
  // used in a constructor. The folder has to exist before the table is created in it.
  Aufs() {
    std::filesystem::create_directories(prog() / "DATEN");
    std::string error;
    EXPECT_TRUE(platform::dbf::createTable(prog() / "DATEN" / "14.ODA", aufsFields(), &error)) << error;
    EXPECT_EQ(platform::dbf::workAreas().open(prog() / "DATEN" / "14.ODA", "aufs"),
              platform::dbf::DbfStatus::Ok);
  }
  ~Aufs() override { platform::dbf::workAreas().close("aufs"); }

  // Needs the alias to be open, since the found pointer is dereferenced unchecked.
  platform::dbf::WorkArea& area() { return *platform::dbf::workAreas().find("aufs"); }

  // A record from name=value pairs (numbers and dates by the field's kind).
  long record(const std::vector<std::pair<std::string, Value>>& values) {
    // The new record becomes the current one, so the puts below fill it and fields not named stay
    // blank. Callers spell names in lower or mixed case although the table declares them in
    // capitals.
    EXPECT_EQ(area().appendBlank(), platform::dbf::DbfStatus::Ok);
    for (const auto& [name, v] : values) EXPECT_TRUE(area().put(name, v)) << name << ": " << area().error();
    return area().recno();
  }

  // The reader takes the shape file's path from the order, not as an argument, so the path is set
  // before the call. The order is returned even when reading fails, which lets tests check what a
  // failed read leaves in it.
  std::shared_ptr<Order_Header> read(long recNo, bool* ok = nullptr) {
    auto o = clearedOrder();
    o->cFormfile = "DATEN\\Packform.opt";
    const bool result = readAufsOrder(*o, "aufs", recNo);
    if (ok) *ok = result;
    return o;
  }

  // Writing has no alias parameter, unlike reading: the order itself names its table in cAufs, so
  // both that and the shape file are set here.
  std::shared_ptr<Order_Header> order(const std::string& script) {
    auto o = buildOrder(script).order;
    o->cAufs = "aufs";
    o->cFormfile = "DATEN\\Packform.opt";
    return o;
  }

  // Reads the current record, which after a successful write is the one just appended.
  std::string field(const char* name) { return orv::test::shown(area().get(name)); }
};

// Cuts the shown code array after 60 characters, which is why expected strings may stop in the
// middle of a row, as "{CTO1,20,C" does.
std::string rows(const Order_Header& o, bool right = true) {
  return orv::test::shown(Value((right ? o.oSideR : o.oSideL)->aCode)).substr(0, 60);
}

TEST_F(Aufs, ReadsTheOrderAndBothSides) {
  edifact::registerEdifactFunctions(platform::functions());
  // The settings are in place before the first read. CODE_CTO names the code that the cut-to-order
  // case below puts into acode5R.
  lens().SetString("PRODUCT", "CODE_CTO", "CTO1");
  lens().SetString("PRODUCT", "CHECK", "XUH");
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, Value>> fields;
    std::function<void(const Order_Header&)> check;
  } cases[] = {
      {"order fields and state",
       {{"do_flag", "D"},
        {"akdnr", 4711},
        {"akomm", "Ref"},
        {"acode0R", "SUP"},
        {"acode0L", "R"},
        {"abem1r", "first half"},
        {"abem1l", "second"}},
       [](const Order_Header& o) {
         EXPECT_EQ(o.cRecStat, "PREP");
         // The number comes back right-aligned in ten characters, although the field is eight
         // wide. A comparison with "4711" or with eight characters would fail.
         EXPECT_EQ(o.cCustNumb, "      4711");
         // The two ACODE0 fields are named per side but hold order-wide values: the right one the
         // supplier, the left one the order type. The remark likewise starts in the right side's
         // ABEM1.
         EXPECT_EQ(o.cSupplier.substr(0, 3), "SUP");
         EXPECT_EQ(o.cOrdType.substr(0, 1), "R");
         EXPECT_EQ(o.cRemark.substr(0, 10), "first half");
         EXPECT_EQ(o.cRecType, "N");
         EXPECT_FALSE(o.oSideR->lOrder) << "a side without lens code stays cleared";
       }},
      {"refraction: axis and base only beside a cylinder or prism",
       {{"acode1R", "LNS"},
        {"azylR", -0.5},
        {"aaxeR", 5},
        {"aprs1R", 0},
        {"abas1R", 90},
        {"acode1L", "LNS"},
        {"azylL", 0},
        {"aaxeL", 90},
        {"aprs1L", 1.5},
        {"abas1L", 270}},
       [](const Order_Header& o) {
         // The two sides are mirror images. Right has a cylinder of -0.5, so axis 5 is kept and
         // padded to "005", while its prism of 0 drops base 90. Left has no cylinder and loses
         // axis 90, but its prism of 1.5 keeps base 270.
         EXPECT_EQ(o.oSideR->cAxis, "005");
         EXPECT_EQ(o.oSideR->cBase1, "");
         EXPECT_EQ(o.oSideL->cAxis, "");
         EXPECT_EQ(o.oSideL->cBase1, "270");
       }},
      {"codes: tint, coating; a cut-to-order fifth code",
       {{"acode1R", "ABC"}, {"acode2R", "12"}, {"acode3R", "SUN"}, {"acode4R", "HMC"}, {"acode5R", "CTO1"}},
       [](const Order_Header& o) {
         // The first two code fields form one row: ACODE1 keeps its width of six, so "ABC" and
         // "12" join as "ABC   12". The later fields give rows of their own.
         EXPECT_EQ(rows(o), "{{ABC   12,01,ABC   12},{SUN,02,SUN},{HMC,03,HMC},{CTO1,20,C");
         EXPECT_TRUE(o.oSideR->lCTO);
       }},
      {"a converted fifth code gives its rows and its cut-to-order mark; an unknown one none",
       {{"acode1R", "ABC"}, {"acode5R", "FXU"}, {"acode1L", "ABC"}, {"acode5L", "ZZZ"}},
       [](const Order_Header& o) {
         // FXU is replaced by two rows, FXB and UVF, and sets the mark. ZZZ on the left adds no
         // row, so the array holds its first code and then NIL.
         EXPECT_EQ(rows(o), "{{ABC,01,ABC},{FXB   ,20,FXB   },{UVF   ,05,UVF   },NIL,NIL,");
         EXPECT_TRUE(o.oSideR->lCTO);
         EXPECT_EQ(rows(o, false), "{{ABC,01,ABC},NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL,NI");
       }},
      {"blank forms and diameters, thickness marks",
       {{"acode1R", "A"},
        {"admR", "E6570/75"},
        {"abem7R", "  AURD0180"},
        {"acode1L", "A"},
        {"admL", "A65/70"},
        {"abem7L", "    MD0220"}},
       [](const Order_Header& o) {
         EXPECT_EQ(o.oSideR->cForm, "O");
         // Folds three diameters into one number so that a single check covers them: 65 * 10000 +
         // 70 * 100 + 75 = 657075.
         EXPECT_EQ(o.oSideR->nDM1 * 10000 + o.oSideR->nDM2 * 100 + o.oSideR->nDM3, 657075);
         EXPECT_EQ(o.oSideR->cControl, "1" + std::string(29, ' '));
         // The thickness stands in hundredths behind a two-letter mark at offset 4 of ABEM7:
         // RD0180 gives an edge of 1.8, and on the left MD0220 gives a centre of 2.2.
         EXPECT_EQ(o.oSideR->nMinEdg, 1.8);
         EXPECT_EQ(o.oSideL->cForm, "F");
         EXPECT_EQ(o.oSideL->nDM2, 0);
         EXPECT_EQ(o.oSideL->nDM3, 70);
         EXPECT_EQ(o.oSideL->nMinCtr, 2.2);
       }},
      {"individual kinds",
       {{"acode1R", "A"},
        {"ires", "4  12"},
        {"ihsakR", 13.5},
        {"idimbasR", "5"},
        {"acode1L", "A"},
        {"idimbasL", "3"}},
       [](const Order_Header& o) {
         EXPECT_TRUE(o.lInd);
         EXPECT_EQ(o.oIndividual->cType, "KYB");
         EXPECT_EQ(o.oSideR->oIndividSide->nHeadIncl, 12);
         EXPECT_EQ(o.oSideR->oIndividSide->nCVD, 13.5);
         // Both results fit a digit read as three bits, 4 for N, 2 for M and 1 for F: 5 is 4 + 1
         // and gives "N F", 3 is 2 + 1 and gives " MF". An unset bit leaves a blank, so positions
         // stay fixed.
         EXPECT_EQ(o.oSideR->oIndividSide->cPreference, "N F");
         EXPECT_EQ(o.oSideL->oIndividSide->cPreference, " MF");
         EXPECT_FALSE(o.oSideR->oIndividSide->cString.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases share one table and add a record each, so the read goes by the returned number. The
    // checks do not stop the test, and the trace tells which case failed.
    const long n = record(c.fields);
    bool ok = false;
    auto o = read(n, &ok);
    EXPECT_TRUE(ok);
    c.check(*o);
  }
}

TEST_F(Aufs, ShapeFromTheShapeFileAndItsFailures) {
  // Nine bytes, of which the record below addresses five from offset 4, counted from zero:
  // "SHAPE". Binary mode keeps file offsets equal to string offsets.
  std::ofstream(prog() / "DATEN" / "Packform.opt", std::ios::binary) << "xxxxSHAPE";
  const std::vector<std::pair<std::string, Value>> sides = {
      {"fstatus", "11"},     {"fcode", "OMA3DO"},         {"fsw", " 18.0"},      {"acode1R", "A"},
      {"fformatR", "M"},     {"fboxR", "50.0/40.0"},      {"fumfangR", "15000"}, {"fpdR", " 31.5"},
      {"abem3r", "Frame 1"}, {"abem7r", "            X"}, {"ffacetter", "S"},    {"mdmcoder", ""}};
  // Completes a copy of the shared fields with the place of the shape data. Just the right-hand
  // begin and length are set, so reading has to manage with these.
  auto with = [&](double begin, double length) {
    auto f = sides;
    f.push_back({"fbegr", begin});
    f.push_back({"fanzr", length});
    return f;
  };
  bool ok = false;
  auto o = read(record(with(4, 5)), &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(o->cForm, "SHAPE");
  EXPECT_TRUE(o->lForm);
  EXPECT_EQ(o->cTracer, "OMA3DO");
  EXPECT_EQ(o->oForm->cTracerTyp, "OMAVCA");
  EXPECT_EQ(o->oForm->nDbl, 18);
  // The circumference is stored in hundredths without a point: "15000" is 150.
  EXPECT_EQ(o->oSideR->oFormSide->nCirc, 150);
  EXPECT_EQ(o->oSideR->nPD, 31.5);
  EXPECT_EQ(o->oSideL->oFormSide->nPD, 0);
  EXPECT_TRUE(o->lFrame);
  EXPECT_EQ(o->cFrType, "S");
  EXPECT_EQ(o->cRecType, "E");

  // Three places the nine-byte file cannot serve: a negative begin, a begin inside the file whose
  // five bytes would end at 13, and a begin past the end.
  for (auto [begin, length] : {std::pair{-1.0, 5.0}, std::pair{8.0, 5.0}, std::pair{100.0, 1.0}}) {
    SCOPED_TRACE(begin);
    auto damaged = read(record(with(begin, length)), &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(damaged->lForm);
    EXPECT_TRUE(damaged->oSideR->lOrder) << "the sides are read as for an order without shape";
    // The record does hold a format, "M", but once the shape fails its side fields are left out
    // too and the format stays blank. The record type falls back to "N" for the same reason.
    EXPECT_EQ(damaged->oSideR->cFormat, std::string(10, ' '));
    EXPECT_EQ(damaged->cRecType, "N");
  }
  // Begin 0 and length 5 would fit the file, so this failure comes from the missing file alone.
  std::filesystem::remove(prog() / "DATEN" / "Packform.opt");
  EXPECT_FALSE(read(record(with(0, 5)), &ok)->lForm);
  EXPECT_FALSE(ok);
}

TEST_F(Aufs, WhatIsWrittenReadsBack) {
  // The prefixes choose the object: O the order, F its shape, R and L the sides, FR and FL the
  // shape's sides. The left side gets values but no lOrder, and the remark has 43 characters where
  // one ABEM field holds 25.
  const char* shaped =
      "O cCustNumb=815\nO cOrdNumb=      1234\nO cReference=Ref 1\nO cSupplier=SUP\nO dEntryDate=20260105\n"
      "O cEntryTime=14:37\nO cRemark=A remark longer than twenty-five characters\n"
      "O lFrame=T\nO cFrame=A frame text of thirty chars\n"
      "F lForm=T\nF nDbl=18\nF cFTyp=2\nF cETyp=1\n"
      "R lOrder=T\nR cCode1=ABC\nR cCode4=HMC\nR nSphere=-2.25\nR nCylinder=-0.5\nR cAxis=5\nR cForm=O\n"
      "R nDM1=65\nR nDM2=70\nR nDM3=75\nR nMinEdg=1.8\nR nMinCtr=2.2\nR "
      "cDrill=abcdefghijklmnopqrstuvwxyz1234\n"
      "FR nPD=31.5\nFR nHeight=22\nFR nCirc=150.25\nFR aBox=50.5;40\nFR nDecX=1.5\n"
      "L cDrill=left drill\nFL nPD=32\nFL nHeight=21\n";
  // Storing a type can lose detail: OMAVCA and WCOVCA share the code OMA3DO, so the second reads
  // back as the first. Stored codes are padded to the six characters of FCODE.
  struct Case {
    const char* type;
    const char* stored;
    const char* readBack;
  } cases[] = {{"OMAVCA", "OMA3DO", "OMAVCA"},
               {"WCOVCA", "OMA3DO", "OMAVCA"},
               {"TBLNAT", "TBL2D ", "TBLNAT"},
               {"NDKNAT", "NDK3D ", "NDKNAT"}};
  // Where the next shape should begin. Shapes are appended to one file, and "SHAPE-" plus a
  // six-letter type makes 12 bytes, so the four begin at 0, 12, 24 and 36 and the file ends at 48.
  std::uintmax_t offset = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto o = order(shaped);
    o->oForm->cTracerTyp = c.type;
    o->oForm->cTracerHex = std::string("SHAPE-") + c.type;
    ASSERT_TRUE(writeAufsOrder(*o, "O", true));
    EXPECT_EQ(field("fcode"), c.stored);
    EXPECT_EQ(field("fbegr"), std::to_string(offset));
    // Both sides point to the same stored bytes, since the order has one shape.
    EXPECT_EQ(field("fbegl"), field("fbegr"));
    EXPECT_EQ(field("fanzl"), "12");
    EXPECT_EQ(field("admR"), "E6570/75");
    EXPECT_EQ(field("abem7R").substr(0, 17), "    RD0180    TY2");
    EXPECT_EQ(field("mdmcoder").substr(0, 30), "abcdefghijklmnopqrstuvwxyz1234");
    // The right side's 30-character drill text also runs through the 25-character ABEM6 fields.
    // Its last five characters land in the left-hand one, which therefore does not hold the left
    // side's own drill text.
    EXPECT_EQ(field("abem6l").substr(0, 5), "z1234");
    EXPECT_EQ(field("fboxR"), "50.5/40.0");
    offset += 12;

    auto back = read(area().recno());
    EXPECT_EQ(back->oForm->cTracerTyp, c.readBack);
    EXPECT_EQ(back->cForm, std::string("SHAPE-") + c.type);
    EXPECT_EQ(back->cRemark.substr(0, 43), "A remark longer than twenty-five characters");
    EXPECT_EQ(back->cReference.substr(0, 5), "Ref 1");
    EXPECT_EQ(back->oSideR->nSphere, -2.25);
    EXPECT_EQ(back->oSideR->cAxis, "005");
    EXPECT_EQ(back->oSideR->nDM3, 75);
    EXPECT_EQ(back->oSideR->nMinEdg, 1.8);
    EXPECT_EQ(back->oSideR->nMinCtr, 0) << "only the edge mark is written";
    EXPECT_EQ(back->oSideR->oFormSide->nCirc, 150.25);
    EXPECT_EQ(back->oSideR->nPD, 31.5);
    EXPECT_EQ(back->oSideL->oFormSide->nHeight, 21) << "shape fields of a side that is not ordered";
    EXPECT_FALSE(back->oSideL->lOrder);
    EXPECT_EQ(back->oSideR->cDrill.substr(0, 30), "abcdefghijklmnopqrstuvwxyz1234");
  }
  EXPECT_EQ(std::filesystem::file_size(prog() / "DATEN" / "Packform.opt"), offset);
}

TEST_F(Aufs, AFailingShapeFileAppendsNoRecord) {
  auto o = order("F lForm=T\nF cTracerTyp=OMAVCA\nF cTracerHex=SHAPE\nR lOrder=T\nR cCode1=A\n");
  o->cFormfile = orv::test::unwritablePath(dir, "Packform.opt").string();
  // The shape has to be stored before the record is appended. In the other order a failing file
  // would leave a record that points to bytes which were not written, and this count would have
  // grown.
  const long before = area().recordCount();
  EXPECT_FALSE(writeAufsOrder(*o, "O", true));
  EXPECT_EQ(area().recordCount(), before);

  o->cFormfile = orv::test::kFullDevice.string();
  EXPECT_FALSE(writeAufsOrder(*o, "O", true));
  EXPECT_EQ(area().recordCount(), before);

  // Without storing the shape the record carries no shape status, so it
  // reads back as an order without shape rather than a broken one.
  o->cFormfile = "DATEN\\Packform.opt";
  ASSERT_TRUE(writeAufsOrder(*o, "O", false));
  EXPECT_EQ(field("fstatus"), "  ");
  EXPECT_EQ(field("fcode"), "      ");
  bool ok = false;
  auto back = read(area().recno(), &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(back->oSideR->lOrder);
  EXPECT_FALSE(std::filesystem::exists(prog() / "DATEN" / "Packform.opt"));
}

// A shape file the settings name with umlauts (program text, OEM) is the
// file of that name on disk, as the user reads it.
TEST_F(Aufs, TheShapeFileIsTheFileOfTheNameWithItsUmlauts) {
  auto o = order("F lForm=T\nF cTracerTyp=OMAVCA\nF cTracerHex=SHAPE-M\nR lOrder=T\nR cCode1=A\n");
  // Byte 0x81 is the u umlaut in the OEM code page, while the check below looks for the UTF-8 name
  // on disk. The 7 bytes there are "SHAPE-M".
  o->cFormfile = "DATEN\\Form M\x81ller.opt";
  ASSERT_TRUE(writeAufsOrder(*o, "O", true));
  EXPECT_EQ(std::filesystem::file_size(prog() / "DATEN" / "Form M\u00fcller.opt"), 7u);
  // The read helper would set the usual shape file, so the order is prepared by hand with the
  // umlaut name.
  auto back = clearedOrder();
  back->cFormfile = o->cFormfile;
  ASSERT_TRUE(readAufsOrder(*back, "aufs", area().recno()));
  EXPECT_EQ(back->cForm, "SHAPE-M");
}

TEST_F(Aufs, AnotherDbaseReaderReadsTheWrittenTable) {
  auto o = order(
      "O cCustNumb=42\nO cReference=Peer\nR lOrder=T\nR cCode1=ABC\nR nSphere=-4.75\nR cForm=R\n"
      "R nDM1=70\n");
  ASSERT_TRUE(writeAufsOrder(*o, "D", false));
  // The table is closed so that the other process reads a finished file. The script is started by
  // its bare name and uses relative paths, so it depends on the program folder being the current
  // directory.
  platform::dbf::workAreas().close("aufs");
  dir.write("PROG/peer.py",
            "import dbf, shutil\n"
            "shutil.copy('DATEN/14.ODA', 'aufs.dbf')\n"
            "t = dbf.Table('aufs.dbf')\n"
            "t.open(dbf.READ_ONLY)\n"
            "r = t[0]\n"
            "print(len(t), r.do_flag, int(r.akdnr), r.akomm.strip(), r.acode1r.strip(), r.asphr, "
            "r.admr.strip())\n");
  // Error output is merged into the pipe because the test for a missing module below searches it
  // for Python's message.
  std::FILE* pipe = ::popen("/usr/bin/python3 -W ignore peer.py 2>&1", "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  const int status = ::pclose(pipe);
  // A missing module is the one failure that may skip the test, and just while ORV_REQUIRE_DB is
  // unset, empty or "0". With another value it fails, so a machine meant to run this check cannot
  // pass it over silently.
  if (status != 0 && out.find("No module named 'dbf'") != std::string::npos) {
    const char* require = std::getenv("ORV_REQUIRE_DB");
    if (require && *require && std::string(require) != "0") FAIL() << "python3-dbf is missing";
    GTEST_SKIP() << "python3-dbf is not installed";
  }
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(out, "1 D 42 Peer ABC -4.75 R70\n");
  EXPECT_EQ(platform::dbf::workAreas().open(prog() / "DATEN" / "14.ODA", "aufs"),
            platform::dbf::DbfStatus::Ok);
}

TEST_F(Aufs, MethodsAnswerByName) {
  registerAufsMethods();
  auto o = order("R lOrder=T\nR cCode1=ABC\nR nSphere=1\n");
  // Two results are checked: ok() says that the method was found and ran, the shown value is the
  // logical the method itself returned.
  const platform::EvalResult w = platform::callMethod(Value(o), "write_Aufs", {Value("A"), Value(false)});
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_EQ(orv::test::shown(w.value), ".T.");
  auto back = clearedOrder();
  const platform::EvalResult r = platform::callMethod(
      Value(back), "read_Aufs", {Value("aufs"), Value(static_cast<double>(area().recno()))});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(orv::test::shown(r.value), ".T.");
  EXPECT_EQ(back->cRecStat, "DELV");
  EXPECT_EQ(back->oSideR->nSphere, 1);
  // The side's own methods take no arguments and work on the current record, still the one written
  // above. There the left side was not ordered, so its values are filled in first.
  back->oSideL->lOrder = true;
  back->oSideL->cCode1 = "XYZ";
  back->oSideL->nSphere = -3;
  ASSERT_TRUE(platform::callMethod(Value(back->oSideL), "write_Aufs", {}).ok());
  EXPECT_EQ(field("asphL"), "-3");
  // Clearing the value in memory makes sure that the -3 checked at the end comes from the table.
  back->oSideL->nSphere = 0;
  ASSERT_TRUE(platform::callMethod(Value(back->oSideL), "read_Aufs", {}).ok());
  EXPECT_EQ(back->oSideL->nSphere, -3);
}

}  // namespace
}  // namespace orv::formats::aufs
