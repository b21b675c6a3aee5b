// Framed orders stored, read by the send run, written by the send road's VCA
// writer and imported again, on a data folder the first start made (the
// shipped settings, the program's tables, the sample catalogue), on DBF and
// on the test server: each order comes back with the decentration, fitting
// height and PD it was stored with, under every centring setting, and so do
// records that carry only the segment's or only the optical centre's labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/ProgramStart.h"
#include "app/startup/SqlStart.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "data/sql/SQL_Connection.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaCentring.h"
#include "formats/vca/VcaLabelNumber.h"
#include "order/ControlFlags.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/flow/OrderRead.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/order/OrderFromVca.h"
#include "shape/records/Form_Header.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "transfer/SendFileFormats.h"

namespace orv {
namespace {

using order::Order_Header;
using platform::Value;

// The fitting values of one eye: decentration across and up, height, PD.
struct Fitting {
  double x, y, height, pd;
};

std::shared_ptr<Order_Header> framedOrder(const std::string& lens, bool ownDecentration) {
  auto o = Order_Header::create();
  o->init();
  o->clear();
  o->cSupplier = "LUM";
  o->cCustNumb = "4711";
  o->cReference = "centring " + lens;
  o->cRecType = "R";
  o->lForm = o->oForm->lForm = true;
  // A round frame of 25 mm radius.
  o->oForm->cTracerTyp = "TBL360";
  o->oForm->cTracerHex = "25002500250025002500250025002500250025002500";
  o->oForm->nDbl = 18;
  o->oForm->cETyp = "-1";
  o->oForm->cFTyp = "-1";
  for (order::Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
    s->lOrder = true;
    s->nSphere = -1;
    s->nDM1 = 70;
    if (!lens.empty()) (*s->aCode)[0] = Value::newArray({Value(lens), Value("01"), Value(lens)});
    auto& f = *s->oFormSide;
    f.aBox = Value::newArray({Value(50.0), Value(50.0)}).array();
    f.nPD = 33.01;
    f.nHeight = 18.25;
    s->nPD = f.nPD;
    s->nDH = f.nHeight;
    f.CalcDecentration();  // 0.99 (left -0.99) across, -6.75 up
    if (ownDecentration) {
      const bool right = s->cRL == "R";
      f.nDecX = right ? 2.5 : -1.5;
      f.nDecY = right ? 1 : -1.5;
    }
  }
  return o;
}

Fitting fittingOf(const Order_Header& o, bool right) {
  const auto& f = right ? *o.oForm->oSideR : *o.oForm->oSideL;
  return {f.nDecX, f.nDecY, f.nHeight, f.nPD};
}

void expectFittingIs(const Order_Header& o, const Fitting& right, const Fitting& left,
                     const std::string& where) {
  for (const bool r : {true, false}) {
    SCOPED_TRACE(where + (r ? ", right" : ", left"));
    const Fitting got = fittingOf(o, r), want = r ? right : left;
    EXPECT_NEAR(got.x, want.x, 1e-6);
    EXPECT_NEAR(got.y, want.y, 1e-6);
    EXPECT_NEAR(got.height, want.height, 1e-6);
    EXPECT_NEAR(got.pd, want.pd, 1e-6);
  }
}

void expectFitting(const Order_Header& o, const Order_Header& sent, const std::string& where) {
  expectFittingIs(o, fittingOf(sent, true), fittingOf(sent, false), where);
}

// The record with every line of those labels taken out.
std::string without(const std::string& record, const std::vector<std::string>& labels) {
  std::string out;
  std::istringstream in(record);
  for (std::string line; std::getline(in, line);) {
    bool drop = false;
    for (const std::string& label : labels) drop = drop || line.starts_with(label + "=");
    if (!drop) out += line + "\n";
  }
  return out;
}

std::shared_ptr<Order_Header> imported(const std::string& record) {
  auto vca = formats::vca::VCA_Header::create();
  vca->AnalyseVCA(record);
  auto o = Order_Header::create();
  o->init();
  o->clear();
  EXPECT_TRUE(production::setOrderFromVca(*o, *vca));
  return o;
}

std::string readWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::vector<std::string> kSegmentLabels = {"FCSGIN", "FCSGUP", "SEGHT"};
const std::vector<std::string> kCentreLabels = {"FCOCIN", "FCOCUP", "OCHT"};

// The record with those labels set to the value on both sides (the label
// added where it was missing).
std::string with(const std::string& record, const std::vector<std::string>& labels,
                 const std::string& value) {
  std::string out = without(record, labels);
  for (const std::string& label : labels) out += label + "=" + value + ";" + value + "\r\n";
  return out;
}

// A side's label as the import reads it.
std::string labelOf(const std::string& record, const char* side, const std::string& label) {
  auto vca = formats::vca::VCA_Header::create();
  vca->AnalyseVCA(record);
  const auto& labels = std::string(side) == "R" ? vca->oSideR->labels : vca->oSideL->labels;
  const formats::vca::LabelValue& v = labels[label];
  return v ? *v : std::string();
}

// An entered order stored, read by the send run and written by the send
// road's writer: the record as the send file holds it.
std::string sentRecord(const Order_Header& entered) {
  const auto stored = order::flow::readSendOrder(order::orderStorage(), entered.cOrdNumb, 0);
  EXPECT_TRUE(stored);
  if (!stored) return {};
  transfer::SendFileCall call;
  call.fileName = "ORDERS.VCA";
  const transfer::SendFileWritten w = transfer::sendFileWriter("VCA")(*stored, call);
  EXPECT_TRUE(w.written) << w.refusal;
  return readWhole("ORDERS.VCA");
}

// An imported order stored as one of its own beside the order it was
// written from.
void storeAsNew(Order_Header& read) {
  read.cOrdNumb.clear();
  read.cOrdNumbH.clear();
  EXPECT_EQ(order::orderStorage().save(read), 0) << read.cError;
}

// Sets a key of the lens settings, or takes it out for nullptr.
void setKey(const char* section, const char* key, const char* value) {
  config::TIniFile& ini = *pub().oLensIni;
  if (value)
    ini.SetString(section, key, value);
  else
    ini.DeleteKey(section, key);
}

// Every lens under every setting, sent and imported on the installation in
// the working folder; the store is the one its settings choose.
void sendAndImportEveryOrder() {
  struct Setting {
    const char* what;
    const char* suppcode;   // nullptr: not set, as shipped
    const char* centering;  // nullptr: not set, as shipped
  };
  const Setting settings[] = {
      {"shipped", nullptr, nullptr},
      {"supplier, centred on the segment", "LUM", "py;qh;py"},
      {"supplier, optical centre and reference point", "LUM", "py;xx;xx"},
      {"supplier, reference points everywhere", "LUM", "xx;xx;xx"},
      {"supplier, across on the segment and up on the centre", "LUM", "py;qx;px"},
      {"no supplier, optical centre and reference point", nullptr, "py;xx;xx"},
  };
  struct Lens {
    const char* code;
    bool offsets;  // the catalogue gives its segment and optical centre apart
  };
  const Lens lenses[] = {{"BF28", true}, {"TF728", true}, {"SV15", false}, {"NONE01", false}};
  config::TIniFile& ini = *pub().oLensIni;
  const order::OrderStorage& storage = order::orderStorage();
  const transfer::SendFileWriter send = transfer::sendFileWriter("VCA");
  ASSERT_TRUE(send);
  for (const Setting& setting : settings) {
    if (setting.suppcode)
      ini.SetString("ORDER", "SUPPCODE", setting.suppcode);
    else
      ini.DeleteKey("ORDER", "SUPPCODE");
    if (setting.centering)
      ini.SetString("SHAPE", "CENTERING", setting.centering);
    else
      ini.DeleteKey("SHAPE", "CENTERING");
    for (const Lens& lens : lenses) {
      for (const bool own : {false, true}) {
        const std::string where = std::string(setting.what) + ", " + lens.code +
                                  (own ? ", a decentration of its own" : ", decentred by PD and height");
        SCOPED_TRACE(where);
        auto entered = framedOrder(lens.code, own);
        ASSERT_EQ(storage.save(*entered), 0) << entered->cError;
        // The send run reads the stored order: its decentration as stored.
        const auto stored = order::flow::readSendOrder(storage, entered->cOrdNumb, 0);
        ASSERT_TRUE(stored);
        expectFitting(*stored, *entered, "stored");

        transfer::SendFileCall call;
        call.fileName = "ORDERS.VCA";
        const transfer::SendFileWritten w = send(*stored, call);
        ASSERT_TRUE(w.written) << w.refusal;
        const std::string record = readWhole("ORDERS.VCA");
        EXPECT_EQ(record, w.text);
        // Where the lens has its points apart, the record gives both places.
        if (lens.offsets) {
          auto out = formats::vca::VCA_Header::create();
          out->AnalyseVCA(record);
          EXPECT_NE(formats::vca::labelValue(out->oSideR->labels["FCOCUP"]),
                    formats::vca::labelValue(out->oSideR->labels["FCSGUP"]))
              << record;
        }
        expectFitting(*imported(record), *entered, "both labels\n" + record);
        if (lens.offsets) {
          expectFitting(*imported(without(record, kCentreLabels)), *entered, "segment labels only");
          expectFitting(*imported(without(record, kSegmentLabels)), *entered, "optical-centre labels only");
        }
      }
    }
  }
}

// A record of a lens the catalogue does not know that gives both points:
// read at the point its height names.
void readForeignRecordsAtTheirHeightsPoint() {
  config::TIniFile& ini = *pub().oLensIni;
  ini.SetString("ORDER", "SUPPCODE", "LUM");
  ini.SetString("SHAPE", "CENTERING", "py;xx;xx");
  auto entered = framedOrder("NONE01", false);
  transfer::SendFileCall call;
  call.fileName = "FOREIGN.VCA";
  const transfer::SendFileWritten w = transfer::sendFileWriter("VCA")(*entered, call);
  ASSERT_TRUE(w.written) << w.refusal;
  // Another program's record: no point label of ours.
  const std::string plain =
      without(w.text, {"FCSGIN", "FCSGUP", "SEGHT", "FCOCIN", "FCOCUP", "OCHT", "_PROPERTY2"});
  const std::string segment = "FCSGIN=1.00;1.00\r\nFCSGUP=-2.00;-2.00\r\n";
  const std::string centre = "FCOCIN=3.00;3.00\r\nFCOCUP=2.00;2.00\r\n";
  struct Case {
    const char* what;
    std::string labels;
    Fitting right, left;
  };
  const Case cases[] = {
      {"the segment's height",
       segment + centre + "SEGHT=20.00;20.00\r\nOCHT=24.00;24.00\r\n",
       {1, -2, 20, 33.01},
       {-1, -2, 20, 33.01}},
      {"the optical centre's height alone",
       segment + centre + "OCHT=24.00;24.00\r\n",
       {3, 2, 24, 33.01},
       {-3, 2, 24, 33.01}},
      {"the optical centre's height, the segment's place alone",
       segment + "OCHT=24.00;24.00\r\n",
       {1, -2, 24, 33.01},
       {-1, -2, 24, 33.01}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto o = imported(c.labels + plain);
    for (const bool right : {true, false}) {
      const Fitting got = fittingOf(*o, right), want = right ? c.right : c.left;
      EXPECT_NEAR(got.x, want.x, 1e-6) << right;
      EXPECT_NEAR(got.y, want.y, 1e-6) << right;
      EXPECT_NEAR(got.height, want.height, 1e-6) << right;
      EXPECT_NEAR(got.pd, want.pd, 1e-6) << right;
    }
  }
}

// The order's supplier and the installation's supplier settings, each way
// the writer and the import may find the lens (or neither finds one): the
// record names the maker the writer took the lens of and the import reads
// it by the same lens. Where the reader lacks that maker's lens, the
// record reads at the point its labels name.
void everySupplierSettingReadsTheLensTheWriterUsed() {
  struct Setting {
    const char* what;
    const char* suppcode;  // nullptr: not set
    const char* supplier;  // [PRODUCT] SUPPLIER, nullptr: taken out
  };
  const Setting settings[] = {
      {"shipped", nullptr, "LUM"},
      {"SUPPCODE LUM", "LUM", "LUM"},
      {"an empty SUPPCODE, suppliers XYZ and LUM", "", "XYZ;LUM"},
      {"no supplier list", nullptr, nullptr},
      {"SUPPCODE another supplier", "XYZ", "LUM"},
  };
  const char* const lenses[] = {"BF28", "TF728", "SV15", "NONE01"};
  for (const char* centering : {static_cast<const char*>(nullptr), "py;xx;xx"}) {
    setKey("SHAPE", "CENTERING", centering);
    for (const Setting& setting : settings) {
      setKey("ORDER", "SUPPCODE", setting.suppcode);
      setKey("PRODUCT", "SUPPLIER", setting.supplier);
      for (const char* supplier : {"LUM", ""}) {
        for (const char* lens : lenses) {
          for (const bool own : {false, true}) {
            const std::string where = std::string(setting.what) + ", centring " +
                                      (centering ? centering : "shipped") + ", order supplier '" + supplier +
                                      "', " + lens + (own ? ", own decentration" : "");
            SCOPED_TRACE(where);
            auto entered = framedOrder(lens, own);
            entered->cSupplier = supplier;
            ASSERT_EQ(order::orderStorage().save(*entered), 0) << entered->cError;
            const std::string record = sentRecord(*entered);
            ASSERT_FALSE(record.empty());
            expectFitting(*imported(record), *entered, "read back\n" + record);
            // A maker whose lens the reader lacks: read at the point the
            // record says, so as entered too.
            expectFitting(*imported(with(record, {"LMFR"}, "ABC")), *entered, "a maker the reader lacks");
          }
        }
      }
    }
  }
}

// A height of 0 is no height and the other point's is read; a point whose
// height is 0 has no place where its pair holds nothing, so the other
// pair is read too. Records of the send road, with and without a lens.
void aZeroHeightIsNoHeight() {
  struct Case {
    const char* what;
    std::vector<std::string> zeroed;
    bool withoutLens;  // the case holds without a lens too
  };
  const Case cases[] = {
      {"SEGHT 0.00", {"SEGHT"}, true},
      {"OCHT 0.00", {"OCHT"}, true},
      {"the segment's height and place 0.00", {"SEGHT", "FCSGIN", "FCSGUP"}, false},
      {"the optical centre's height and place 0.00", {"OCHT", "FCOCIN", "FCOCUP"}, false},
  };
  struct Lens {
    const char* code;
    const char* centering;  // nullptr: as shipped
  };
  const Lens lenses[] = {{"BF28", nullptr}, {"SV16AS", nullptr}, {"BF28", "py;xx;xx"}, {"NONE01", nullptr}};
  for (const Lens& lens : lenses) {
    setKey("SHAPE", "CENTERING", lens.centering);
    for (const bool own : {false, true}) {
      auto entered = framedOrder(lens.code, own);
      ASSERT_EQ(order::orderStorage().save(*entered), 0) << entered->cError;
      const std::string record = sentRecord(*entered);
      for (const Case& c : cases) {
        if (std::string(lens.code) == "NONE01" && !c.withoutLens) continue;
        const std::string where = std::string(c.what) + ", " + lens.code + ", centring " +
                                  (lens.centering ? lens.centering : "shipped") +
                                  (own ? ", own decentration" : "");
        expectFitting(*imported(with(record, c.zeroed, "0.00")), *entered, where);
      }
    }
  }
}

// A record of ours read where the lens is not in the catalogue reads at the
// segment's point, and the order stays there: found later, the lens takes
// the order's point as the segment's, so the next send writes the places
// the record named, and an import that has the lens reads the order it was
// written from.
void anOrderReadWithoutItsLensKeepsThePointItWasReadAt() {
  setKey("SHAPE", "CENTERING", "py;xx;xx");
  setKey("ORDER", "SUPPCODE", "LUM");
  for (const char* lens : {"BF28", "TF728"}) {
    for (const bool own : {false, true}) {
      SCOPED_TRACE(std::string(lens) + (own ? ", own decentration" : ""));
      auto entered = framedOrder(lens, own);
      ASSERT_EQ(order::orderStorage().save(*entered), 0) << entered->cError;
      const std::string record = sentRecord(*entered);
      // A record without a maker on an installation whose supplier has not
      // the lens.
      setKey("ORDER", "SUPPCODE", "XYZ");
      auto read = imported(without(record, {"LMFR"}));
      expectFitting(*read, *entered, "read without the lens at the record's point");
      storeAsNew(*read);
      // The supplier's catalogue has the lens now.
      setKey("ORDER", "SUPPCODE", "LUM");
      const std::string again = sentRecord(*read);
      for (const char* side : {"R", "L"})
        for (const char* label : {"FCSGIN", "FCSGUP", "SEGHT", "FCOCIN", "FCOCUP", "OCHT"})
          EXPECT_EQ(labelOf(again, side, label), labelOf(record, side, label)) << side << " " << label;
      expectFitting(*imported(again), *entered, "sent again, read with the lens\n" + again);
    }
  }
}

// A foreign record that gives the optical centre's point alone, read where
// the lens is not found, is sent again at that point and says so: read where
// the lens is found, it gives the order it was sent from, whichever point
// the lens centres on.
void anOrderReadAtTheOpticalCentreIsSentAgainAtIt() {
  setKey("ORDER", "SUPPCODE", "LUM");
  for (const char* centering : {"py;xx;xx", "py;qh;py"}) {
    setKey("SHAPE", "CENTERING", centering);
    SCOPED_TRACE(centering);
    auto entered = framedOrder("BF28", true);
    ASSERT_EQ(order::orderStorage().save(*entered), 0) << entered->cError;
    const std::string foreign = without(sentRecord(*entered), {"LMFR", "FCSGIN", "FCSGUP", "SEGHT", "FCOCIN",
                                                               "FCOCUP", "OCHT", "_PROPERTY2"}) +
                                "FCOCIN=1.50;-0.50\r\nFCOCUP=2.00;1.00\r\nOCHT=24.00;23.00\r\n";
    setKey("ORDER", "SUPPCODE", "XYZ");
    auto read = imported(foreign);
    storeAsNew(*read);
    const std::string again = sentRecord(*read);
    EXPECT_EQ(labelOf(again, "R", "VQ_PROPERTY2"), "OO") << again;
    setKey("ORDER", "SUPPCODE", "LUM");
    expectFitting(*imported(again), *read, "sent again without the lens, read with it\n" + again);
  }
}

// A record says the point its values were taken at and names only the
// maker of a lens that centred it: every reader reads the values the order
// was written with, 0.99 across (left -0.99), -6.75 up, height 18.25, PD
// 33.01, whether it finds the lens or not.
void aRecordIsReadAtThePointItSays() {
  const Fitting right{0.99, -6.75, 18.25, 33.01}, left{-0.99, -6.75, 18.25, 33.01};
  setKey("SHAPE", "CENTERING", "py;xx;xx");
  {
    // Written where no catalogue has the lens: the segment's point, no maker.
    setKey("ORDER", "SUPPCODE", nullptr);
    setKey("PRODUCT", "SUPPLIER", "XYZ");
    auto entered = framedOrder("BF28", false);
    entered->cSupplier = "";
    ASSERT_EQ(order::orderStorage().save(*entered), 0) << entered->cError;
    const std::string record = sentRecord(*entered);
    EXPECT_EQ(labelOf(record, "R", "VQ_PROPERTY2"), "SS") << record;
    // Read where the supplier's lens, centred on its optical centre, is found.
    setKey("ORDER", "SUPPCODE", "LUM");
    setKey("PRODUCT", "SUPPLIER", "LUM");
    expectFittingIs(*imported(record), right, left, "written without the lens, read with it\n" + record);
  }
  {
    // A lens the catalogue does not know: no maker, though the order has one.
    auto entered = framedOrder("NONE01", false);
    ASSERT_EQ(order::orderStorage().save(*entered), 0) << entered->cError;
    const std::string record = sentRecord(*entered);
    EXPECT_EQ(labelOf(record, "R", "LNAM"), "NONE01");
    EXPECT_EQ(labelOf(record, "R", "LMFR"), "") << record;
  }
  // Centred by the lens on its optical centre and on the segment, read where
  // the lens is known and where it is not.
  for (const auto& [centering, point] : {std::pair{"py;xx;xx", "OO"}, std::pair{"py;qh;py", "SS"}}) {
    SCOPED_TRACE(centering);
    setKey("SHAPE", "CENTERING", centering);
    setKey("ORDER", "SUPPCODE", "LUM");
    auto entered = framedOrder("BF28", false);
    ASSERT_EQ(order::orderStorage().save(*entered), 0) << entered->cError;
    const std::string record = sentRecord(*entered);
    EXPECT_EQ(labelOf(record, "R", "VQ_PROPERTY2"), point) << record;
    // The point's own labels hold the order's values.
    const bool centre = std::string(point) == "OO";
    EXPECT_DOUBLE_EQ(platform::leadingNumber(labelOf(record, "R", centre ? "FCOCIN" : "FCSGIN")), 0.99);
    EXPECT_DOUBLE_EQ(platform::leadingNumber(labelOf(record, "L", centre ? "FCOCIN" : "FCSGIN")), 0.99);
    EXPECT_DOUBLE_EQ(platform::leadingNumber(labelOf(record, "R", centre ? "OCHT" : "SEGHT")), 18.25);
    expectFittingIs(*imported(record), right, left, "the lens known\n" + record);
    setKey("ORDER", "SUPPCODE", "XYZ");
    auto read = imported(with(record, {"LMFR"}, "XYZ"));
    expectFittingIs(*read, right, left, "the lens unknown\n" + record);
    // Read again into the order as it stands, where the lens is found: the
    // order's point mark goes.
    setKey("ORDER", "SUPPCODE", "LUM");
    auto vca = formats::vca::VCA_Header::create();
    vca->AnalyseVCA(record);
    EXPECT_NE(order::ownPoint(read->oSideR->cControl), order::OwnPoint::Lens);
    ASSERT_TRUE(production::setOrderFromVca(*read, *vca, false));
    EXPECT_EQ(order::ownPoint(read->oSideR->cControl), order::OwnPoint::Lens);
    expectFittingIs(*read, right, left, "read again with the lens");
  }
}

const std::vector<std::string> kPlaceLabels = {"FCSGIN", "FCSGUP", "SEGHT", "FCOCIN", "FCOCUP", "OCHT"};

// A record whose point the lens found on reading does not centre on: the
// order stays at the record's point, so the next send with that lens gives
// the lab the places it was sent before.
void aRecordReadWhereItsLensCentresElsewhereKeepsItsPoint() {
  setKey("ORDER", "SUPPCODE", "LUM");
  struct Case {
    order::OwnPoint point;  // the sent order's
    const char* centering;  // the lens's centring on reading
    const char* label;
  };
  const Case cases[] = {{order::OwnPoint::Segment, "py;xx;xx", "SS"},
                        {order::OwnPoint::Centre, "py;qh;py", "OO"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    setKey("SHAPE", "CENTERING", c.centering);
    auto entered = framedOrder("BF28", true);
    for (order::Order_Side* s : {entered->oSideR.get(), entered->oSideL.get()})
      order::setOwnPoint(s->cControl, c.point);
    ASSERT_EQ(order::orderStorage().save(*entered), 0) << entered->cError;
    const std::string record = sentRecord(*entered);
    ASSERT_EQ(labelOf(record, "R", "VQ_PROPERTY2"), c.label) << record;
    auto read = imported(record);
    expectFitting(*read, *entered, "read with a lens centred elsewhere");
    EXPECT_EQ(order::ownPoint(read->oSideR->cControl), c.point);
    storeAsNew(*read);
    const std::string again = sentRecord(*read);
    for (const char* side : {"R", "L"})
      for (const std::string& label : kPlaceLabels)
        EXPECT_EQ(labelOf(again, side, label), labelOf(record, side, label)) << side << " " << label << "\n"
                                                                             << again;
  }
}

// A record written again for an order whose lens the catalogue lacks names
// no maker, though the record named one before.
void aRecordWrittenAgainWithoutItsLensNamesNoMaker() {
  setKey("SHAPE", "CENTERING", "py;xx;xx");
  setKey("ORDER", "SUPPCODE", "LUM");
  auto entered = framedOrder("BF28", false);
  ASSERT_EQ(order::orderStorage().save(*entered), 0) << entered->cError;
  const std::string record = sentRecord(*entered);
  ASSERT_EQ(labelOf(record, "R", "LMFR"), "LUM") << record;
  auto vca = formats::vca::VCA_Header::create();
  vca->AnalyseVCA(record);
  auto unknown = framedOrder("NONE01", false);
  formats::vca::setCentredOrder(*vca, *unknown);
  for (const auto* side : {vca->oSideR.get(), vca->oSideL.get()}) {
    const formats::vca::LabelValue& lens = side->labels["LNAM"];
    EXPECT_EQ(lens ? *lens : std::string(), "NONE01");
    const formats::vca::LabelValue& maker = side->labels["LMFR"];
    EXPECT_EQ(maker ? *maker : std::string(), "");
  }
}

// A record that keeps our point label while the labels of that point were
// taken out (a hand edit, a lab echoing labels it does not know) reads as
// the foreign record it is: at the point its height names, where no lens
// is found; sent again with the lens, it gives the places it stood with.
void aPointLabelWithoutItsPlaceReadsAsAForeignRecord() {
  struct Case {
    const char* centering;
    const char* point;
    std::vector<std::string> taken, kept;
  };
  // The whole place taken, or its height with one of its two labels: the
  // other label alone is no place either.
  const Case cases[] = {
      {"py;xx;xx", "OO", kCentreLabels, kSegmentLabels},
      {"py;qh;py", "SS", kSegmentLabels, kCentreLabels},
      {"py;xx;xx", "OO", {"FCOCIN", "OCHT"}, kSegmentLabels},
      {"py;xx;xx", "OO", {"FCOCUP", "OCHT"}, kSegmentLabels},
      {"py;qh;py", "SS", {"FCSGIN", "SEGHT"}, kCentreLabels},
      {"py;qh;py", "SS", {"FCSGUP", "SEGHT"}, kCentreLabels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.point) + " without " + c.taken[0] + " " + c.taken[1]);
    setKey("SHAPE", "CENTERING", c.centering);
    setKey("ORDER", "SUPPCODE", "LUM");
    auto entered = framedOrder("BF28", true);
    ASSERT_EQ(order::orderStorage().save(*entered), 0) << entered->cError;
    const std::string sent = sentRecord(*entered);
    ASSERT_EQ(labelOf(sent, "R", "VQ_PROPERTY2"), c.point) << sent;
    const std::string edited = without(sent, c.taken);
    // With its maker's lens not found, as another's record.
    setKey("ORDER", "SUPPCODE", "XYZ");
    const std::string record = with(edited, {"LMFR"}, "XYZ");
    auto read = imported(record);
    const auto foreign = imported(without(record, {"_PROPERTY2"}));
    expectFitting(*read, *foreign, "as the record without the point label");
    EXPECT_EQ(order::ownPoint(read->oSideR->cControl), order::ownPoint(foreign->oSideR->cControl));
    storeAsNew(*read);
    setKey("ORDER", "SUPPCODE", "LUM");
    const std::string again = sentRecord(*read);
    for (const char* side : {"R", "L"})
      for (const std::string& label : c.kept)
        EXPECT_EQ(labelOf(again, side, label), labelOf(record, side, label)) << side << " " << label << "\n"
                                                                             << again;
  }
}

void registerOnce() {
  static const bool registered = [] {
    app::registerProgramFunctions(platform::functions());
    return true;
  }();
  (void)registered;
}

class VcaCentringDbf : public test::DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    registerOnce();
    ASSERT_TRUE(config::writeDefaultSettings(dir_.path()));
    pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    app::openProgramTables();
  }
  void TearDown() override {
    app::closeProgramTables();
    DbfTest::TearDown();
  }
  ScopedPub pubValues;
};

TEST_F(VcaCentringDbf, EveryOrderSentComesBackAsStored) { sendAndImportEveryOrder(); }

TEST_F(VcaCentringDbf, AForeignRecordIsReadAtThePointItsHeightNames) {
  readForeignRecordsAtTheirHeightsPoint();
}

TEST_F(VcaCentringDbf, EverySupplierSettingReadsTheLensTheWriterUsed) {
  everySupplierSettingReadsTheLensTheWriterUsed();
}

TEST_F(VcaCentringDbf, AZeroHeightIsNoHeight) { aZeroHeightIsNoHeight(); }

TEST_F(VcaCentringDbf, ARecordIsReadAtThePointItSays) { aRecordIsReadAtThePointItSays(); }

TEST_F(VcaCentringDbf, AnOrderReadWithoutItsLensKeepsThePointItWasReadAt) {
  anOrderReadWithoutItsLensKeepsThePointItWasReadAt();
  anOrderReadAtTheOpticalCentreIsSentAgainAtIt();
}

TEST_F(VcaCentringDbf, ARecordReadWhereItsLensCentresElsewhereKeepsItsPoint) {
  aRecordReadWhereItsLensCentresElsewhereKeepsItsPoint();
}

TEST_F(VcaCentringDbf, ARecordWrittenAgainWithoutItsLensNamesNoMaker) {
  aRecordWrittenAgainWithoutItsLensNamesNoMaker();
}

TEST_F(VcaCentringDbf, APointLabelWithoutItsPlaceReadsAsAForeignRecord) {
  aPointLabelWithoutItsPlaceReadsAsAForeignRecord();
}

class VcaCentringSql : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    registerOnce();
    cwd_ = std::make_unique<test::ScopedCwd>(work_.path());
    ASSERT_TRUE(config::writeDefaultSettings(work_.path()));
    config::TIniFile("MEROVANT.INI").SetString("MEROVANT", "DATAACCESS", "SQL");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    work_.write("TABLE.INI", "");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().cPubServerType = "MYSQL";
    pub().oSQLConnection = connect();
    // The first start of an SQL installation: its tables and the sample in
    // the zu6_ tables, the DBF tables beside them.
    const app::SqlStartResult started = app::prepareSqlStorage(pub().oSQLConnection);
    ASSERT_TRUE(started.sampleImported);
    app::openProgramTables();
  }
  void TearDown() override {
    if (pub().oLensIni) app::closeProgramTables();
    platform::dbf::workAreas().closeAll();
    if (pub().oSQLConnection) pub().oSQLConnection->destroy();
    pub().oSQLConnection.reset();
    cwd_.reset();
    DbTest::TearDown();
  }
  test::TempDir work_;
  std::unique_ptr<test::ScopedCwd> cwd_;
};

TEST_F(VcaCentringSql, EveryOrderSentComesBackAsStored) {
  if (IsSkipped()) return;
  sendAndImportEveryOrder();
}

TEST_F(VcaCentringSql, AForeignRecordIsReadAtThePointItsHeightNames) {
  if (IsSkipped()) return;
  readForeignRecordsAtTheirHeightsPoint();
}

TEST_F(VcaCentringSql, EverySupplierSettingReadsTheLensTheWriterUsed) {
  if (IsSkipped()) return;
  everySupplierSettingReadsTheLensTheWriterUsed();
}

TEST_F(VcaCentringSql, AZeroHeightIsNoHeight) {
  if (IsSkipped()) return;
  aZeroHeightIsNoHeight();
}

TEST_F(VcaCentringSql, ARecordIsReadAtThePointItSays) {
  if (IsSkipped()) return;
  aRecordIsReadAtThePointItSays();
}

TEST_F(VcaCentringSql, AnOrderReadWithoutItsLensKeepsThePointItWasReadAt) {
  if (IsSkipped()) return;
  anOrderReadWithoutItsLensKeepsThePointItWasReadAt();
  anOrderReadAtTheOpticalCentreIsSentAgainAtIt();
}

TEST_F(VcaCentringSql, ARecordReadWhereItsLensCentresElsewhereKeepsItsPoint) {
  if (IsSkipped()) return;
  aRecordReadWhereItsLensCentresElsewhereKeepsItsPoint();
}

TEST_F(VcaCentringSql, APointLabelWithoutItsPlaceReadsAsAForeignRecord) {
  if (IsSkipped()) return;
  aPointLabelWithoutItsPlaceReadsAsAForeignRecord();
}

}  // namespace
}  // namespace orv
