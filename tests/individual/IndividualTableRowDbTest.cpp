// A side's row of the individual table on the test server, saved as the
// order storage saves it.
#include <gtest/gtest.h>

#include <string>

#include "data/sql/SQL_Update.h"
#include "individual/Individual_Header.h"
#include "support/TestDatabase.h"

namespace orv::individual {
namespace {

using data::RecordPtr;
using data::RecordValue;
using data::SQL_Update;
using data::SqlWhere;
using platform::Value;

class IndividualTableRowDb : public test::DbTest {
 protected:
  SqlWhere key(const std::string& side) {
    return SqlWhere::pairs({{"OrdNumb", RecordValue("A100")}, {"Side", RecordValue(side)}});
  }

  // Update the row, insert it, or delete it when the side needs none.
  void save(SQL_Update& table, Individual_Side& s, const std::string& side) {
    const bool existing = table.checkExistence(key(side));
    RecordPtr rec = existing ? table.fetchRecord(key(side)) : table.Record();
    ASSERT_TRUE(rec);
    rec->set("OrdNumb", "A100");
    rec->set("Side", side);
    s.fillRecord([&](const char* col, const Value& v) {
      rec->set(col, v.isNumber() ? RecordValue(v.number()) : RecordValue(v.text()));
    });
    if (!s.lIndRec)
      ASSERT_TRUE(table.Delete(key(side)));
    else if (existing)
      ASSERT_TRUE(table.update(rec, key(side)));
    else
      ASSERT_TRUE(table.insert(rec));
  }

  // Reads the row into a fresh record the way an order is loaded: the
  // string first, the row afterwards.
  bool load(SQL_Update& table, Individual_Side& s, const std::string& side) {
    if (!table.checkExistence(key(side))) return false;
    RecordPtr rec = table.fetchRecord(key(side));
    platform::Array row;
    for (const char* col : {"Side", "IndType", "CVD", "FaceForm", "Panto", "ProgLen", "ObjDist", "Inset",
                            "Initials", "BaseCur"}) {
      const RecordValue& v = rec->get(col);
      row.push_back(v.isNumber() ? Value(v.number()) : v.isNil() ? Value() : Value(v.text()));
    }
    s.readData(row);
    return true;
  }
};

TEST_F(IndividualTableRowDb, AClearedValueStaysClearedInEachTwin) {
  createSchema();
  for (const char* name : {"order_individual", "archive_order_individual", "temp_order_individual"}) {
    SCOPED_TRACE(name);
    SQL_Update table(name, connect());
    auto h = Individual_Header::create();
    h->cType = "QOD";
    Individual_Side& s = *h->oSideR;
    s.nCVD = 12;
    s.lPanto = true;
    s.nPanto = 0;
    s.lFaceForm = true;
    s.nFaceForm = -2;
    s.nProgLen = 14;
    s.nObjectDist = 40;
    s.nBaseCur = 4.25;
    s.cInitial = "O'\\\"B";
    s.setParameter();
    save(table, s, "R");

    // The user removes every value that the row keeps as above 0, the
    // initials and the face form.
    s.nCVD = s.nProgLen = s.nObjectDist = s.nBaseCur = 0;
    s.cInitial = "";
    s.lFaceForm = false;
    s.nFaceForm = 0;
    const std::string text = s.setParameter();
    save(table, s, "R");

    auto back = Individual_Header::create();
    back->cType = "QOD";
    back->oSideR->getParameter(text);
    ASSERT_TRUE(load(table, *back->oSideR, "R"));
    const Individual_Side& b = *back->oSideR;
    EXPECT_EQ(b.nCVD, 0);
    EXPECT_EQ(b.nProgLen, 0);
    EXPECT_EQ(b.nObjectDist, 0);
    EXPECT_EQ(b.nBaseCur, 0);
    EXPECT_EQ(b.cInitial, "   ");  // as the string wrote it
    EXPECT_EQ(b.nFaceForm, 0);
    EXPECT_TRUE(b.lPanto);
    EXPECT_EQ(b.nPanto, 0);
  }
}

TEST_F(IndividualTableRowDb, InitialsWithQuotesAndBackslashesRoundTrip) {
  createSchema();
  SQL_Update table("order_individual", connect());
  const std::string initials[] = {"O'B", "\\'; --", "a\"b\\", "' OR '1", " x"};
  for (const std::string& text : initials) {
    SCOPED_TRACE(text);
    auto h = Individual_Header::create();
    h->cType = "ZUWIND";
    h->oSideL->cInitial = text;
    h->oSideL->lFaceForm = true;
    h->oSideL->nFaceForm = 0;
    save(table, *h->oSideL, "L");
    auto back = Individual_Header::create();
    ASSERT_TRUE(load(table, *back->oSideL, "L"));
    EXPECT_EQ(back->oSideL->cInitial, text);
    EXPECT_EQ(back->cType, "ZUWIND");
    EXPECT_TRUE(back->oSideL->lFaceForm);
    EXPECT_FALSE(back->oSideL->lInset);
  }
  // A side without type or value has no row.
  auto empty = Individual_Header::create();
  save(table, *empty->oSideL, "L");
  EXPECT_FALSE(table.checkExistence(key("L")));
}

}  // namespace
}  // namespace orv::individual
