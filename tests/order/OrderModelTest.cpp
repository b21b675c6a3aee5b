// The order tree: creation, clearing, copying, releasing, and the storage
// mode switch.
#include <gtest/gtest.h>

#include <optional>

#include "catalogue/LensProduct.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "order/ComponentCodeWidth.h"
#include "order/Customer.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/sql/OrderSqlWidths.h"
#include "platform/RuntimeLog.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "util/SettingsFixture.h"

namespace orv::order {
using config::storageFor;
using config::StorageMode;
using config::StoragePurpose;
using config::TIniFile;

namespace {

using platform::Array;
using platform::Value;

// Each test gets its own fixture object, so every one starts with a new TABLE.INI object in
// pubValues. Tests reach it through table() and the lens settings through lens(), and they must
// write a key before creating the object that reads it.
class OrderModelTest : public test::SettingsFixture {
 protected:
  OrderModelTest() { pubValues->oTableIni = std::make_shared<TIniFile>("TABLE.INI"); }
  TIniFile& table() { return *pubValues->oTableIni; }
};

// create() alone leaves the sides, form and individual data null; clear() makes them and ties them
// together. Code that follows a side needs a cleared order first.
TEST_F(OrderModelTest, ANewOrderHasNoPartsUntilClearedThenLinkedFreshParts) {
  auto o = Order_Header::create();
  EXPECT_FALSE(o->oSideR || o->oSideL || o->oForm || o->oIndividual);
  EXPECT_EQ(o->cHeader, "ORDHEAD");
  EXPECT_EQ(o->aStatShipCanc->size(), 3u);

  o->clear();
  ASSERT_TRUE(o->oSideR && o->oSideL && o->oForm && o->oIndividual);
  EXPECT_EQ(o->cSide, "B");
  EXPECT_EQ(o->cPrntFlag, "1");
  EXPECT_EQ(o->cControl, std::string(10, ' '));
  EXPECT_EQ(o->cOrdType, " ");

  const Order_Side& r = *o->oSideR;
  EXPECT_EQ(r.cRL, "R");
  EXPECT_FALSE(r.lOrder);
  EXPECT_TRUE(r.lSphere && r.lRedPrism);
  EXPECT_EQ(r.cControl, std::string(30, ' '));
  // A side has twenty component slots. Slot 0 holds an array from the start, while nil marks a
  // slot as free for appendComponentRow.
  ASSERT_EQ(r.aCode->size(), 20u);
  EXPECT_TRUE((*r.aCode)[0].isArray());
  EXPECT_TRUE((*r.aCode)[1].isNil());
  EXPECT_TRUE(r.aPrice->empty());
  ASSERT_EQ(r.aKom->size(), 4u);
  EXPECT_EQ((*r.aKom)[3].text(), std::string(25, ' '));
  EXPECT_EQ(r.oFormSide, o->oForm->oSideR);
  EXPECT_EQ(r.oIndividSide, o->oIndividual->oSideR);
  EXPECT_EQ(o->oSideL->oFormSide, o->oForm->oSideL);
  // The side also leads back to its order, a link that destroy() later cuts.
  EXPECT_EQ(r.order(), o);

  // A second clear makes new parts and keeps the binding and switches.
  auto oldForm = o->oForm;
  auto oldTracer = o->oSideR->oTracerConvert;
  // Seven differs from the 1 that a missing DAYS key gives, so a clear that read the setting again
  // would show up here.
  o->nDupDays = 7;
  o->clear();
  EXPECT_NE(o->oForm, oldForm);
  // A side's own clear keeps its tracer object, so a different tracer here means the header made a
  // new side. The reference r from above must not be used for the new side.
  EXPECT_NE(o->oSideR->oTracerConvert, oldTracer);
  EXPECT_EQ(o->nDupDays, 7);
}

// Only the exact letter "R" selects the right-hand objects. Lower case and empty text fall to the
// left ones, even when the call is made on the order's right side.
TEST_F(OrderModelTest, SideClearTakesTheLeftObjectsForAnyLetterButR) {
  auto o = Order_Header::create();
  o->clear();
  // The passes share one order: "L" moves the links from right to left, and the two after it show
  // that neither "r" nor an empty letter moves them back.
  for (const char* letter : {"L", "r", ""}) {
    SCOPED_TRACE(letter);
    o->oSideR->clear(letter);
    EXPECT_EQ(o->oSideR->oFormSide, o->oForm->oSideL);
    EXPECT_EQ(o->oSideR->oIndividSide, o->oIndividual->oSideL);
  }
}

// Unlike the header's clear, which replaces the parts, a side's clear works in place. The tracer
// and memo stay the same objects, the memo loses its entries, nSphere returns to 0, and cAufs and
// cLIndex keep their values.
TEST_F(OrderModelTest, SideClearKeepsItsOwnObjectsAndUntouchedMembers) {
  auto o = Order_Header::create();
  o->clear();
  Order_Side& r = *o->oSideR;
  auto tracer = r.oTracerConvert;
  auto memo = r.oMemoSpecial;
  // The memo gets an entry first, so that its empty text afterwards proves a reset and not merely
  // that nothing was ever stored.
  memo->setString("OPC", "123");
  r.cAufs = "aufs";
  r.cLIndex = "16000";
  r.nSphere = 2.5;
  r.clear("R");
  EXPECT_EQ(r.oTracerConvert, tracer);
  EXPECT_EQ(r.oMemoSpecial, memo);
  EXPECT_EQ(memo->getText(), "");
  EXPECT_EQ(r.cAufs, "aufs");
  EXPECT_EQ(r.cLIndex, "16000");
  EXPECT_EQ(r.nSphere, 0);
}

TEST_F(OrderModelTest, ComponentRowsGoToFreeSlotsAndTheOrderLogsAFullSideOnce) {
  std::vector<std::string> lines;
  // The hook writes into the local lines, so the previous hook has to be back before this test
  // returns. The checks in between are EXPECTs, which carry on after a failure and still reach the
  // last line.
  const auto previous = platform::setRuntimeLogHook([&](std::string_view l) { lines.emplace_back(l); });
  auto o = Order_Header::create();
  o->clear();
  Order_Side& r = *o->oSideR;
  (*r.aCode)[2] = Value::newArray({Value("TAKEN")});
  auto row = [](const char* code) { return Value::newArray({Value(code), Value("03"), Value(code)}); };
  // Slot 0 is an array already and slot 2 was just taken, so the first free slot is 1. The search
  // goes by nil, not by a count of rows.
  EXPECT_TRUE(r.appendComponentRow(row("A")));
  EXPECT_EQ((*(*r.aCode)[1].array())[0].text(), "A");
  // Slots 3 to 19 are the seventeen still free. The next row finds no nil slot and is refused,
  // leaving the array at twenty.
  for (int i = 0; i < 17; ++i) EXPECT_TRUE(r.appendComponentRow(row("B")));
  EXPECT_FALSE(r.appendComponentRow(row("C")));
  // The left side overflows too, yet the log stays at one line: the note that a full side was
  // reported belongs to the order, not to the side.
  for (int i = 0; i < 20; ++i) o->oSideL->appendComponentRow(row("E"));
  EXPECT_EQ(r.aCode->size(), 20u);
  EXPECT_EQ(lines.size(), 1u);
  // Clearing the order frees the slots and also lets it report again. Nineteen of the next twenty
  // rows fit beside slot 0, and the last one writes the second line.
  o->clear();
  for (int i = 0; i < 20; ++i) o->oSideR->appendComponentRow(row("F"));
  EXPECT_EQ(lines.size(), 2u);
  platform::setRuntimeLogHook(previous);
}

TEST_F(OrderModelTest, SettingsReadAtInit) {
  struct Case {
    const char* days;  // nullptr: key missing
    double expected;
  };
  // A missing key gives the default of 1, but a text that does not begin with a number, such as
  // "x3", reads as 0 and not as the default.
  for (const Case& c : {Case{nullptr, 1}, Case{"14", 14}, Case{"x3", 0}}) {
    SCOPED_TRACE(c.days ? c.days : "missing");
    if (c.days)
      lens().SetString("CHECKDUPLICATEORDER", "DAYS", c.days);
    else
      lens().DeleteKey("CHECKDUPLICATEORDER", "DAYS");
    // The value is read while the order is created, so each case needs a new order.
    EXPECT_EQ(Order_Header::create()->nDupDays, c.expected);
  }
  lens().SetString("STATUS", "SERVERTIME", "YES");
  table().SetString("ORDER_INDIVIDUAL", "TABLE", "YES");
  table().SetString("ORDER_COMPONENT", "COMPCODEEX_LEN", "abc");
  auto o = Order_Header::create();
  EXPECT_TRUE(o->lServerTime);
  EXPECT_TRUE(o->lOrdInd);
  EXPECT_FALSE(o->lOrdImp);
  // nLenCompCodeEx lives on the side, which exists only after clear(). The wordless "abc" becomes
  // 0 there.
  o->clear();
  EXPECT_EQ(o->oSideR->nLenCompCodeEx, 0);
}

// The width the extended component code is cut to: a number that is no
// width is refused at the save's check, naming the setting; a missing or
// wordless key is a width as before.
TEST_F(OrderModelTest, AnExtendedCodeWidthThatIsNoWidthIsRefusedNamingTheSetting) {
  struct Case {
    const char* setting;  // nullptr: key missing
    // No value means that the setting is refused as a width.
    std::optional<std::size_t> width;
  };
  // Accepted are whole numbers from 0 to 65535, with 10 for a missing key and 0 for a word. One
  // above the limit, a negative, a fraction and a number of 21 digits each give no width.
  const Case cases[] = {{nullptr, 10},
                        {"abc", 0},
                        {"0", 0},
                        {"30", 30},
                        {"65535", 65535},
                        {"65536", std::nullopt},
                        {"-3", std::nullopt},
                        {"2.5", std::nullopt},
                        {"100000000000000000000", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "missing");
    if (c.setting)
      table().SetString("ORDER_COMPONENT", "COMPCODEEX_LEN", c.setting);
    else
      table().DeleteKey("ORDER_COMPONENT", "COMPCODEEX_LEN");
    auto o = Order_Header::create();
    o->clear();
    EXPECT_EQ(compCodeExWidth(*o->oSideR), c.width);
    // The row put into slot 0 next carries "EXTENDED", eight characters, as its extended code,
    // which is the length the check below compares with the width.
    o->oSideR->lOrder = true;
    (*o->oSideR->aCode)[0] = Value::newArray({"LENS01", "01", "EXTENDED"});
    const std::string why = ordersql::textTooLong(*o);
    // An accepted width must give no complaint: 0 passes, and 10, 30 and 65535 hold the eight
    // characters. A refused one must name the key and at least the first two characters of its
    // value, as in "COMPCODEEX_LEN 65" for 65536. The missing key has a width, so its null pointer
    // never reaches that branch.
    if (c.width)
      EXPECT_EQ(why.empty(), *c.width == 0 || *c.width >= 8) << why;
    else
      EXPECT_NE(why.find("COMPCODEEX_LEN " + std::string(c.setting).substr(0, 2)), std::string::npos) << why;
  }
}

// setVar copies a chosen set of members, not the whole order: cExtInterface, cEnvelope and the
// side's nAbsoTop are filled in the source and must stay at their defaults in the copy.
TEST_F(OrderModelTest, SetVarCopiesTheMarkedMembersAndGivesTheCopyItsOwnParts) {
  auto src = Order_Header::create();
  src->clear();
  src->cOrdNumb = "  42";
  src->cHostRef = "host";
  src->cExtInterface = "ext";
  src->cEnvelope = "env";
  src->cControl = "12";
  src->oForm->lForm = true;
  src->oForm->oSideR->nPD = 31.5;
  src->oIndividual->cType = "IND";
  src->oSideR->nSphere = -1.25;
  (*src->oSideR->aCode)[0] = Value::newArray({"LENS01", "1", "EX"});
  src->oSideR->nAbsoTop = 80;

  auto copy = Order_Header::create();
  // The copy was never cleared, so setVar itself has to give it the parts into which the values
  // go.
  copy->setVar(*src);
  EXPECT_EQ(copy->cOrdNumb, "  42");
  EXPECT_EQ(copy->cHostRef, "host");
  EXPECT_EQ(copy->cExtInterface, "");
  EXPECT_EQ(copy->cEnvelope, "");
  // cControl is kept at ten characters: "12" gains eight blanks here, and the twelve-digit text
  // further down loses its last two.
  EXPECT_EQ(copy->cControl, "12" + std::string(8, ' '));
  EXPECT_TRUE(copy->oForm->lForm);
  EXPECT_EQ(copy->oIndividual->cType, "IND");
  EXPECT_EQ(copy->oSideR->nSphere, -1.25);
  EXPECT_EQ(copy->oSideR->nAbsoTop, 0);  // tint values stay the copy's own

  // The copy's sides refer to the copy's own shape and individual objects,
  // which hold the copied values: editing the copy leaves the source alone.
  EXPECT_EQ(copy->oSideR->oFormSide, copy->oForm->oSideR);
  EXPECT_EQ(copy->oSideR->oIndividSide, copy->oIndividual->oSideR);
  EXPECT_EQ(copy->oSideR->oFormSide->nPD, 31.5);
  copy->oSideR->oFormSide->nPD = 30;
  EXPECT_EQ(src->oForm->oSideR->nPD, 31.5);

  // Components are copied deeply.
  (*(*copy->oSideR->aCode)[0].array())[0] = Value("OTHER");
  // Rows are reached through array(), so copying only the outer array would leave both orders
  // writing to the same row.
  EXPECT_EQ((*(*src->oSideR->aCode)[0].array())[0].text(), "LENS01");

  src->cControl = "123456789012";
  copy->setVar(*src);
  EXPECT_EQ(copy->cControl, "1234567890");
}

// Each element is a pair of member name and value, and the name matches in any case. A value of
// the wrong type, an unknown name and an element that is no pair each make the call return false;
// for the wrong type cError names the member.
TEST_F(OrderModelTest, SetAliasAssignsByNameAndRefusesWhatDoesNotFit) {
  auto o = Order_Header::create();
  Array pairs{Value::newArray({"cheader", "MYHEAD"}), Value::newArray({"nDupDays", 3})};
  EXPECT_TRUE(o->setAlias(pairs));
  EXPECT_EQ(o->cHeader, "MYHEAD");
  EXPECT_EQ(o->nDupDays, 3);
  EXPECT_FALSE(o->setAlias(Array{Value::newArray({"nDupDays", "text"})}));
  EXPECT_NE(o->cError.find("nDupDays"), std::string::npos);
  EXPECT_FALSE(o->setAlias(Array{Value::newArray({"noSuchMember", 1})}));
  EXPECT_FALSE(o->setAlias(Array{Value("not a pair")}));
}

// The side objects remain after destroy(), but their way back to the order is gone. A caller may
// repeat the call or make it on an order without parts.
TEST_F(OrderModelTest, DestroyBreaksTheSideLinksAndIsHarmlessTwice) {
  auto o = Order_Header::create();
  o->clear();
  o->destroy();
  EXPECT_EQ(o->oSideR->order(), nullptr);
  EXPECT_EQ(o->oSideL->order(), nullptr);
  o->destroy();
  Order_Header::create()->destroy();  // never cleared: no sides to reset
}

TEST_F(OrderModelTest, MembersAndMethodsByName) {
  auto o = Order_Header::create();
  const Value v(o);
  // The method is called by name before the sides are read, because oSideR and oIndividual are
  // null until the order is cleared.
  ASSERT_TRUE(platform::callMethod(v, "CLEAR").error.empty());
  EXPECT_EQ(platform::getMember(v, "csIDE").value.text(), "B");
  const Value side = platform::getMember(v, "oSideR").value;
  EXPECT_EQ(platform::getMember(side, "cRL").value.text(), "R");
  EXPECT_TRUE(platform::getMember(side, "oOrder").value.identical(v));
  const Value ind = platform::getMember(v, "oIndividual").value;
  EXPECT_TRUE(platform::callMethod(ind, "clear").error.empty());  // Clear, reached in any case
}

TEST_F(OrderModelTest, NotifyLoadedAttachesTheCurrentSettings) {
  auto o = Order_Header::create();
  auto other = std::make_shared<TIniFile>("OTHER.INI");
  // The order was created before this swap and still refers to the earlier settings;
  // notifyLoaded() is what makes it take the current ones.
  pubValues->oLensIni = other;
  o->notifyLoaded();
  EXPECT_EQ(o->oLensIni, other);
}

// Blanks around the word are ignored, but its case and length count: "  SQL " selects SQL, while
// "sql" and "SQLX" do not.
TEST_F(OrderModelTest, StorageModeIsSqlOnlyForExactlySql) {
  struct Case {
    const char* value;
    bool sql;
  };
  for (const Case& c : {Case{"SQL", true}, Case{"  SQL ", true}, Case{"sql", false}, Case{"DBASE", false},
                        Case{"", false}, Case{"SQLX", false}}) {
    SCOPED_TRACE(c.value);
    lens().SetString("CONFIGURATION", "DATAACCESS", c.value);
    EXPECT_EQ(storageFor(StoragePurpose::Installation) == StorageMode::Sql, c.sql);
    EXPECT_EQ(storageFor(StoragePurpose::Orders) == StorageMode::Sql, c.sql);
  }
  // The loop has left "SQLX" under CONFIGURATION, so the SQL answer for orders comes from the
  // MEROVANT section. With a null second argument the result is DBF whatever these keys say.
  lens().SetString("MEROVANT", "DATAACCESS", "SQL");
  EXPECT_EQ(storageFor(StoragePurpose::Orders), StorageMode::Sql);
  EXPECT_EQ(storageFor(StoragePurpose::Orders, nullptr), StorageMode::Dbf);
}

// Without any DATAACCESS key the orders stay in DBF while the catalogue is
// read from SQL: each asks for its own word ("SQL" and "DBASE").
TEST_F(OrderModelTest, NoStorageKeyMeansDbfOrdersAndAnSqlCatalogue) {
  EXPECT_EQ(storageFor(StoragePurpose::Orders), StorageMode::Dbf);
  EXPECT_FALSE(catalogue::catalogueInDbf());
  // Only the catalogue changes with this word, because its default was SQL; the orders were in DBF
  // already.
  lens().SetString("CONFIGURATION", "DATAACCESS", "DBASE");
  EXPECT_TRUE(catalogue::catalogueInDbf());
  EXPECT_EQ(storageFor(StoragePurpose::Orders), StorageMode::Dbf);
}

TEST_F(OrderModelTest, NeighbourRecordsClearToTheirDefaults) {
  // Set before the customer is constructed, since cDelvPrice takes its value from this key at that
  // time.
  lens().SetString("SALES", "DELVCUSTPRICE", "NO");
  Customer c;
  EXPECT_EQ(c.cActive, "0");
  EXPECT_EQ(c.cType, "X");
  EXPECT_EQ(c.cDelvPrice, "NO");

  VQ_TracerConvert t;
  EXPECT_EQ(t.getFrameTyp(), "F");
  // Both arrays start with one element, so finding them empty afterwards shows that Convert
  // emptied them.
  Array right{Value(1)}, left{Value(1)};
  t.SetTracerString("");
  // The plain form hands out the six shape values, all 0 without a shape.
  EXPECT_EQ(t.Convert("ARR", "0", 360, right, left).size(), 6u);
  EXPECT_TRUE(right.empty() && left.empty());

  auto ind = Individual_Header::create();
  ind->cType = "OLD";
  // The values are taken by position: the third goes to nCVD, the eighth to nInset and the ninth
  // to cInitial. The type in second place lands in the header that owns the side, not in the side.
  ind->oSideR->readData(Array{"R", "NEW", 13.5, -9999, 8, 0, 40, 2.5, "AB", 0});
  EXPECT_EQ(ind->cType, "NEW");
  EXPECT_EQ(ind->oSideR->nCVD, 13.5);
  EXPECT_FALSE(ind->oSideR->lFaceForm);
  EXPECT_TRUE(ind->oSideR->lPanto);
  EXPECT_EQ(ind->oSideR->nProgLen, 0);
  EXPECT_EQ(ind->oSideR->nInset, 2.5);
  EXPECT_EQ(ind->oSideR->cInitial, "AB");
}

}  // namespace
}  // namespace orv::order
