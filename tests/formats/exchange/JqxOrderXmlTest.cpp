/*
 * Checks how an order manager's XML document becomes an order, at two levels. ReadSide parses a
 * body in memory and fills the side of one eye, which serves the rules for codes and lens values.
 * JqxOrderFile writes a real file into a temporary folder and reads it with JQX_GETORDERXML next
 * to a frame catalogue of two records, which serves the header, frame, tracer and catalogue rules.
 * Its SetUp opens the catalogue before a test reads an order and collects the log lines, so that a
 * refusal can be checked by its words.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "TracerRecords.h"
#include "catalogue/Zu6Tables.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "formats/exchange/JqxOrderXml.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/TempDir.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "util/XmlTree.h"

namespace orv::formats::exchange {
namespace {

using platform::Value;

// The side read from a JexaOrder document after the order was cleared.
struct ReadSide {
  // Members are initialised in this order whatever the constructor's list says: the order must
  // exist before side, a reference into it, can be bound.
  std::shared_ptr<order::Order_Header> order = order::Order_Header::create();
  util::XmlTree tree;
  order::Order_Side& side;
  // clear() makes the sides anew: the side is taken after it.
  ReadSide(const std::string& body, bool right = true)
      : tree(util::readXmlTree("<JexaOrder>" + body + "</JexaOrder>")), side(cleared(*order, right)) {
    // The five parts are handed over one by one. The bodies below hold just some of them, so the
    // reader also has to cope with parts that are absent.
    const Value& root = tree.nodes.at(0);
    JQX_GETORDERXMLSIDE(*order, side, util::xmlChild(root, "lens"), util::xmlChild(root, "refraction"),
                        util::xmlChild(root, "frame"), util::xmlChild(root, "tracer"),
                        util::xmlChild(root, "individual"));
  }
  // Clears and picks in one call because a reference member can be bound in the initialiser list
  // alone, not later in the constructor's body.
  static order::Order_Side& cleared(order::Order_Header& o, bool right) {
    o.clear();
    return right ? *o.oSideR : *o.oSideL;
  }
  // The filled code entries as "code/type" joined by blanks.
  std::string codes() const {
    // Entries without a code are passed over, so the text shows the order and types of the codes
    // but not their index: a gap in aCode goes unseen here.
    std::string out;
    for (const Value& e : *side.aCode)
      if (e.isArray() && !(*e.array())[0].text().empty())
        out += (out.empty() ? "" : " ") + (*e.array())[0].text() + "/" + (*e.array())[1].text();
    return out;
  }
};

TEST(JqxOrderSide, CodesInTheirOrder) {
  const struct {
    const char *body, *codes;
    bool cto;
    double baseCurve;
  } cases[] = {
      {"<lens><code> L1 </code><color><code>C1</code></color><coating><code>H1</code></coating>"
       "<options1><code>777</code></options1></lens>",
       "L1/01 C1/02 H1/03 777/??", false, 0},
      {"<lens><code>L1</code><coating><code>H1</code></coating></lens>", "L1/01 H1/03", false,
       0},  // the coating takes entry 2
      {"<lens><code>L1</code><options1><code>102</code></options1></lens><frame><UseMDO>1</UseMDO></frame>",
       "L1/01 102/20", true, 0},
      {"<lens><code>L1</code><options2><code>777</code></options2></lens><frame><UseMDO>1</UseMDO></frame>",
       "L1/01 777/?? 102/20", true, 0},
      {"<lens><code>L1</code><options1><code>106</code></options1></lens>", "L1/01", false, 6},
      {"<lens><code>L1</code><color/></lens>", "L1/01", false, 0},  // a colour without code
      {"<LENS><code>L1</code></LENS>", "", false, 0},               // names match exactly
  };
  for (const auto& c : cases) {
    // A new order for each case, so that codes or flags of the case before cannot show up in this
    // one.
    ReadSide r(c.body);
    EXPECT_EQ(r.codes(), c.codes) << c.body;
    EXPECT_EQ(r.side.lCTO, c.cto) << c.body;
    EXPECT_EQ(r.side.nBasCurv, c.baseCurve) << c.body;
    // The base curve is kept twice, on the side and on its individual values, and both must agree.
    EXPECT_EQ(r.side.oIndividSide->nBaseCur, c.baseCurve) << c.body;
  }
}

TEST(JqxOrderSide, RefractionDiameterCentrationAndIndividualValues) {
  // The left eye's sphere of 9 is a decoy: reading the right side must give -2.25. Several values
  // stand both under frame and under tracer with different numbers, so that the result tells which
  // source was taken.
  ReadSide r(
      "<lens><diameter><right><value1>70</value1><value2>65</value2><elliptic>1</elliptic></right></"
      "diameter></lens>"
      "<refraction><right><sphere>-2.25</sphere><cylinder><power>-0.5</power><axis>5</axis></cylinder>"
      "<addition>2</addition><prism>1.5</prism><base>270</base></right><left><sphere>9</sphere></left></"
      "refraction>"
      "<frame><RPD>32.5</RPD><RHoehe>0</RHoehe><BorderThickness>0</BorderThickness>"
      "<Mindestranddicke>1.5</Mindestranddicke></frame>"
      "<tracer><PdRR>30</PdRR><HoeheR>22</HoeheR><Mindestranddicke>3</Mindestranddicke></tracer>"
      "<individual><ReadDistance>400</ReadDistance><HSA>13</HSA><FSW>5</FSW><Inklin>8</Inklin></individual>");
  const order::Order_Side& s = r.side;
  EXPECT_DOUBLE_EQ(s.nSphere, -2.25);
  EXPECT_DOUBLE_EQ(s.nCylinder, -0.5);
  // The axis is kept as text of three digits, so 5 becomes 005.
  EXPECT_EQ(s.cAxis, "005");
  EXPECT_DOUBLE_EQ(s.nAddition, 2);
  EXPECT_DOUBLE_EQ(s.nPrism1, 1.5);
  EXPECT_EQ(s.cBase1, "270");
  EXPECT_EQ(s.cForm, "O");
  EXPECT_DOUBLE_EQ(s.nDM1, 70);
  EXPECT_DOUBLE_EQ(s.nDM2, 65);
  // The document gives two diameters only, 70 and 65; the third is worked out by the reader. With
  // an empty diameter element, as for the left side below, it stays 0.
  EXPECT_DOUBLE_EQ(s.nDM3, 60);
  EXPECT_DOUBLE_EQ(s.nPD, 32.5);  // the frame's value wins
  EXPECT_DOUBLE_EQ(s.nDH, 22);    // a frame height of 0 lets the tracer's in
  // BorderThickness is 0 and the tracer says 3, yet the frame's Mindestranddicke of 1.5 is the
  // value taken.
  EXPECT_DOUBLE_EQ(s.nMinEdg, 1.5);
  // The reading distance is stored at a tenth of the file's number: 400 becomes 40.
  EXPECT_DOUBLE_EQ(s.oIndividSide->nObjectDist, 40);
  EXPECT_DOUBLE_EQ(s.oIndividSide->nCVD, 13);
  EXPECT_TRUE(s.oIndividSide->lFaceForm);
  EXPECT_DOUBLE_EQ(s.oIndividSide->nPanto, 8);

  // Elements that are present but empty count as no value: the sphere stays 0 with lSphere unset,
  // and the form falls back to R, where the elliptic lens above had O.
  ReadSide left("<refraction><left><sphere></sphere></left></refraction><lens><diameter/></lens>", false);
  EXPECT_DOUBLE_EQ(left.side.nSphere, 0);
  EXPECT_FALSE(left.side.lSphere);
  EXPECT_EQ(left.side.cForm, "R");
  EXPECT_DOUBLE_EQ(left.side.nDM3, 0);
}

// Order files next to a small DBF catalogue made by the project's engine.
class JqxOrderFile : public ::testing::Test {
 protected:
  // The order of steps matters: the ini file is written before TIniFile names it, the tables are
  // made before PRODFRAME can be opened, and the records go in through the open table.
  void SetUp() override {
    dir_.write("MEROVANT.INI",
               "[PATH]\nPRODUCT=PRODUCT\\\n[PRODUCT]\nFRAMETABLE=NEW\nFRAME_MODELCODELEN=16\n"
               "[MEROVANT]\nDATAACCESS=DBASE\n");
    pub_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    tables::createMissingTables(*pub_->oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub_->oLensIni));
    data::DBF_Table& t = *tables::dbfTable("PRODFRAME");
    // Both records share ITEM1 but differ in extension and frame number, which the look-up for
    // complete spectacles relies on. Their number matters too: FORM 2 is the last shape to be had,
    // and the refusal of FORM 3 names 2 records.
    const std::initializer_list<std::pair<const char*, data::RecordValue>> rows[] = {
        {{"SUPPCODE", "WUF"},
         {"FRAMENO", platform::padL("500", 20)},
         {"ITEMNO", "ITEM1"},
         {"FRAMENOX", "X1"},
         {"MODELCODE", "M1"},
         {"TRCTYPE", "NDKNAT"},
         {"FORM", shape::tracer::test::nidekHex({})}},
        {{"SUPPCODE", "WUF"},
         {"FRAMENO", platform::padL("501", 20)},
         {"ITEMNO", "ITEM1"},
         {"FRAMENOX", "X2"},
         {"MODELCODE", "M2"},
         {"TRCTYPE", "NDKNAT"},
         {"FORM", shape::tracer::test::nidekHex({})}},
    };
    for (const auto& fields : rows) {
      data::RecordPtr r = t.Record();
      for (const auto& [name, value] : fields) r->set(name, value);
      ASSERT_TRUE(t.insert(r));
    }
    // Set last, so that log_ holds nothing from making the catalogue. The call returns the hook in
    // force before, which TearDown puts back.
    hook_ = platform::setRuntimeLogHook([this](std::string_view l) { log_ += std::string(l) + "\n"; });
  }
  void TearDown() override {
    // The lambda holds this fixture's address, so it must be gone before the fixture is.
    platform::setRuntimeLogHook(hook_);
    tables::CLOSE_DBF_TABLE("PRODFRAME");
  }
  // Writes the body over the same a.jxo each time and returns the order even if reading failed; a
  // test that cares about success passes ok.
  std::shared_ptr<order::Order_Header> read(const std::string& body, bool* ok = nullptr) {
    dir_.write("in/a.jxo", "<?xml version=\"1.0\"?>" + body);
    auto o = order::Order_Header::create();
    const bool r = JQX_GETORDERXML("in\\", "a.jxo", *o);
    if (ok) *ok = r;
    return o;
  }
  // The box measure at i, with 0 for the width and 1 for the height. A missing side or a box too
  // short gives -1, which fails the comparison instead of reading past the end.
  static double box(const std::shared_ptr<shape::records::Form_Side>& s, size_t i) {
    return s && s->aBox && s->aBox->size() > i ? (*s->aBox)[i].number() : -1;
  }
  // Destroyed in reverse order: the working folder is left before the temporary folder is removed.
  test::TempDir dir_;
  test::ScopedCwd cwd_{dir_.path()};
  ScopedPub pub_;
  std::string log_;
  platform::RuntimeLogHook hook_;
};

TEST_F(JqxOrderFile, HeaderValuesAndTheOrderedSides) {
  auto o = read(
      "<JexaOrder><order-id>00042</order-id><orderdetails><kommision>M&amp;ller  "
      "abcdefghijklmnopqrstuvwxyz0123</kommision><ErstelltAm>202403151245</ErstelltAm>"
      "<BestelltAm>202403161300</BestelltAm></orderdetails>"
      "<2ndOrder><UseSecondOrder>0</UseSecondOrder><SecondOrderType>R</SecondOrderType></2ndOrder>"
      "<lens side=\"both\"><code>L1</code></lens><refraction><right><sphere>1</sphere></right>"
      "<left><sphere>-1</sphere></left></refraction></JexaOrder>");
  // Leading zeros of the order id are dropped and the number is set right in its field: 00042
  // becomes 42 behind eight blanks here, behind eighteen in the longer field.
  EXPECT_EQ(o->cOrdNumb, platform::padL("42", 10));
  EXPECT_EQ(o->cOrdNumbX, platform::padL("42", 20));
  // The entity is decoded before the text is cut: M&ller counts 6, the two blanks are kept, and 22
  // letters from a to v fill up the 30.
  EXPECT_EQ(o->cReference, "M&ller  abcdefghijklmnopqrstuv");  // 30 characters
  // A stamp of twelve digits is split: 202403151245 gives the day 15 March 2024 and the time
  // 12:45, with seconds set to 00.
  EXPECT_EQ(o->dEntryDate, platform::Date::fromYmd(2024, 3, 15));
  EXPECT_EQ(o->cEntryTime, "12:45:00");
  EXPECT_EQ(o->cSendTime, "13:00:00");
  EXPECT_EQ(o->cRemarkKey, "");  // UseSecondOrder 0
  EXPECT_EQ(o->cSupplier, "WUF");
  EXPECT_EQ(o->cRecType, "N");
  EXPECT_TRUE(o->oSideR->lOrder);
  EXPECT_TRUE(o->oSideL->lOrder);
  EXPECT_DOUBLE_EQ(o->oSideR->nSphere, 1);
  EXPECT_DOUBLE_EQ(o->oSideL->nSphere, -1);

  // The side's name is matched in either case, and LEFT orders the left eye alone: the right
  // sphere of 1 in the document is not taken over. UseSecondOrder 1 now lets the trimmed type and
  // the old number through as remark key and remark.
  o = read(
      "<JexaOrder><lens side=\"LEFT\"/><refraction><right><sphere>1</sphere></right></refraction>"
      "<2ndOrder><UseSecondOrder>1</UseSecondOrder><SecondOrderType> R </SecondOrderType>"
      "<OldLSNr>77</OldLSNr></2ndOrder></JexaOrder>");
  EXPECT_FALSE(o->oSideR->lOrder);
  EXPECT_DOUBLE_EQ(o->oSideR->nSphere, 0);
  EXPECT_EQ(o->cRemarkKey, "R");
  EXPECT_EQ(o->cRemark, "77");
}

TEST_F(JqxOrderFile, TracerDataFrameTypesAndFinishedEdging) {
  const std::string nidek = shape::tracer::test::nidekHex({});
  // An AZG of 18 in the frame wins over the tracer's 20, while 0 lets the tracer's in; Poliert 1
  // in the tracer counts although the frame says 0. FassungsTyp 3 gives 3 and 3, type 4 gives 2
  // and 3, and type 5 gives neither. Tracer data turns the record type from N to F, and
  // Fertigrandung turns it to E even with tracer data present.
  const struct {
    const char* frame;
    std::string tracer;
    const char *eTyp, *fTyp, *recType;
    double dbl;
    bool polish;
  } cases[] = {
      {"<AZG>18</AZG><Poliert>0</Poliert>", "<AZG>20</AZG><Poliert>1</Poliert><FassungsTyp> 3 </FassungsTyp>",
       "3", "3", "N", 18, true},
      {"<AZG>0</AZG>", "<AZG>20</AZG><FassungsTyp>5</FassungsTyp>", "", "", "N", 20, false},
      {"", "<TracerdataNidek>" + nidek + "</TracerdataNidek><FassungsTyp>4</FassungsTyp>", "2", "3", "F", 0,
       false},
      {"", "<TracerdataNidek>" + nidek + "</TracerdataNidek><Fertigrandung>1</Fertigrandung>", "", "", "E", 0,
       false},
  };
  for (const auto& c : cases) {
    auto o = read("<JexaOrder><lens side=\"BOTH\"/><frame>" + std::string(c.frame) + "</frame><tracer>" +
                  c.tracer + "</tracer></JexaOrder>");
    const shape::records::Form_Header& f = *o->oForm;
    EXPECT_EQ(f.cETyp, c.eTyp) << c.tracer;
    EXPECT_EQ(f.cFTyp, c.fTyp) << c.tracer;
    EXPECT_EQ(o->cRecType, c.recType) << c.tracer;
    EXPECT_DOUBLE_EQ(f.nDbl, c.dbl) << c.tracer;
    EXPECT_EQ(f.lPolish, c.polish) << c.tracer;
  }
  auto o = read("<JexaOrder><lens side=\"BOTH\"/><tracer><TracerdataNidek>" + nidek +
                "</TracerdataNidek></tracer></JexaOrder>");
  EXPECT_EQ(o->oForm->cTracerTyp, "NDKNAT");
  EXPECT_TRUE(o->oForm->lForm);
  // One trace in the file serves both eyes: each side gets a box, measured here once by width and
  // once by height.
  EXPECT_NEAR(box(o->oForm->oSideR, 0), 50, 0.5);
  EXPECT_NEAR(box(o->oForm->oSideL, 1), 50, 0.5);
}

TEST_F(JqxOrderFile, TheCatalogueShapeScaledToTheLens) {
  auto o = read(
      "<JexaOrder><lens side=\"BOTH\"/><frame><Form>FORM 2</Form><Scheibenlaenge>52</Scheibenlaenge>"
      "<Scheibenhoehe>40</Scheibenhoehe></frame></JexaOrder>");
  EXPECT_TRUE(o->oForm->lForm);
  // The record itself says NDKNAT; a shape taken from the catalogue is marked TBLNAT instead.
  EXPECT_EQ(o->oForm->cTracerTyp, "TBLNAT");
  EXPECT_FALSE(o->oForm->cTracerHex.empty());
  // The catalogue's shape is about 50 by 50, so reaching 52 by 40 means width and height are
  // scaled separately.
  EXPECT_NEAR(box(o->oForm->oSideR, 0), 52, 0.6);
  EXPECT_NEAR(box(o->oForm->oSideR, 1), 40, 0.6);
  EXPECT_NEAR(box(o->oForm->oSideL, 0), 52, 0.6);
  EXPECT_EQ(o->cRecType, "F");
  EXPECT_EQ(o->cFrameCat, "FC");

  o = read("<JexaOrder><frame><Form>FORM 2</Form></frame></JexaOrder>");  // no size: marked only
  EXPECT_TRUE(o->oForm->lForm);
  EXPECT_EQ(o->cRecType, "N");
}

TEST_F(JqxOrderFile, CompleteSpectaclesFromTheCatalogue) {
  // The first item match has another extension: the extension's record is
  // read, the first match's frame number kept.
  auto o = read(
      "<JexaOrder><frame><Komplettbrille>1</Komplettbrille><code>ITEM1</code><EDI>X2</EDI></frame>"
      "</JexaOrder>");
  EXPECT_EQ(o->cRecType, "S");
  // ITEM1 first finds frame 500 with extension X1; X2 then leads to the record of frame 501. The
  // shape id therefore comes from the second record, the frame number from the first.
  EXPECT_EQ(platform::allTrim(o->cShapeId), "X2");
  EXPECT_EQ(platform::allTrim(o->cFrameNo), "500");
}

// Another program empties the catalogue's indexes to rebuild them and leaves
// them so, one more each time, the later look-ups first: the frame of the
// file cannot be read, and the file gives no order but the words why.
TEST_F(JqxOrderFile, CompleteSpectaclesTheirIndexCutShortGiveNoOrder) {
  // Written by hand and not through read(), which has no way to pass on the words of why.
  dir_.write(
      "in/a.jxo",
      "<?xml version=\"1.0\"?><JexaOrder><order-id>7</order-id><frame><Komplettbrille>1</Komplettbrille>"
      "<code>ITEM1</code><EDI>X2</EDI></frame></JexaOrder>");
  for (const char* tag : {"FRAMENO", "FREXT", "FRITE"}) {
    SCOPED_TRACE(tag);
    // The table stays open while its index file is cut to nothing; aIndName tells which file
    // belongs to the tag.
    for (const data::DbfIndexEntry& index : tables::dbfTable("PRODFRAME")->aIndName)
      if (index.cTag == tag) std::filesystem::resize_file(dir_.path() / "PRODUCT" / index.cFile, 0);
    auto o = order::Order_Header::create();
    std::string why;
    {
      // Limits the waiting for locks to half a second per pass; the inner braces end the limit
      // before the results are checked.
      const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
      EXPECT_FALSE(JQX_GETORDERXML("in\\", "a.jxo", *o, &why));
    }
    EXPECT_EQ(why, "L_98714") << "without a language table a text shows its number";
    // Even the order id 7, readable in itself, must not remain: a failed read hands back no
    // half-filled order.
    EXPECT_EQ(platform::allTrim(o->cOrdNumb), "");
    EXPECT_EQ(platform::allTrim(o->cFrameNo), "");
  }
}

TEST_F(JqxOrderFile, FilesFromOutsideAreChecked) {
  bool ok = true;
  // A document with its own entity declarations is refused as a whole, and so is the next one,
  // whose order-id is not closed.
  read("<!DOCTYPE x [<!ENTITY e \"boom\">]><JexaOrder><order-id>&e;</order-id></JexaOrder>", &ok);
  EXPECT_FALSE(ok);
  read("<JexaOrder><order-id>1</JexaOrder>", &ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(log_.find("Order file a.jxo refused"), std::string::npos) << log_;

  // Bad tracer data costs the shape but not the order: the read still succeeds. ABC has an odd
  // number of digits, ZZ11 has characters that are not hexadecimal.
  auto o = read("<JexaOrder><tracer><TracerdataNidek>ABC</TracerdataNidek></tracer></JexaOrder>", &ok);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(o->oForm->lForm);
  o = read("<JexaOrder><tracer><TracerdataNidek>ZZ11</TracerdataNidek></tracer></JexaOrder>");
  EXPECT_FALSE(o->oForm->lForm);
  EXPECT_NE(log_.find("Nidek tracer data refused"), std::string::npos) << log_;

  // The size is given, so the shape number is the sole obstacle: 3 lies past the two records of
  // the catalogue.
  o = read(
      "<JexaOrder><frame><Form>FORM 3</Form><Scheibenlaenge>52</Scheibenlaenge>"
      "<Scheibenhoehe>40</Scheibenhoehe></frame></JexaOrder>");
  EXPECT_FALSE(o->oForm->lForm);
  EXPECT_NE(log_.find("catalogue shape 3 refused, the catalogue has 2 records"), std::string::npos) << log_;
}

}  // namespace
}  // namespace orv::formats::exchange
