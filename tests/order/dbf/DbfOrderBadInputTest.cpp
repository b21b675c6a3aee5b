// Order records that are blank, damaged or incomplete, and values that do
// not fit their fields: a clear refusal, never a crash or half an order.
#include <gtest/gtest.h>

#include <fstream>

#include "order/dbf/DbfOrderTest.h"
#include "platform/runtime/Object.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class DbfOrderBadInput : public DbfOrderTest {
 protected:
  // Overwrites the bytes of one field of one record in a table file, with
  // the table closed, as another program or a broken disk might leave them.
  void patch(const char* alias, const char* fileName, long recno, const std::string& field,
             std::string bytes) {
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(alias));
    std::fstream f(file(fileName), std::ios::in | std::ios::out | std::ios::binary);
    unsigned char head[12];
    f.read(reinterpret_cast<char*>(head), 12);
    const long headerSize = head[8] | (head[9] << 8);
    const long recordSize = head[10] | (head[11] << 8);
    long offset = 1;
    for (long at = 32; at + 32 <= headerSize; at += 32) {
      char desc[32];
      f.seekg(at);
      f.read(desc, 32);
      if (desc[0] == 0x0D) break;
      const std::string name(desc, strnlen(desc, 11));
      const int length = static_cast<unsigned char>(desc[16]);
      if (name == field) {
        bytes.resize(length, ' ');
        f.seekp(headerSize + (recno - 1) * recordSize + offset);
        f.write(bytes.data(), length);
        break;
      }
      offset += length;
    }
    f.close();
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(alias, *pubValues->oLensIni));
  }
  long recordOf(const char* name, const std::string& key) {
    return table(name).seek(key, 1) ? table(name).nRecNo : 0;
  }
  int loadError(const std::string& number, std::optional<long> recno = {}) {
    auto o = fresh();
    return o->read_DBF_Order(number, recno) ? 0 : static_cast<int>(o->nError);
  }
};

TEST_F(DbfOrderBadInput, NumbersAndRecordsThatNameNoOrderAreNotFound) {
  auto o = storedOrder("B", "1001");
  ASSERT_TRUE(o->write_DBF_Order());
  data::RecordPtr blank = table("ORDHEAD").Record();
  blank->set("REFERENCE", "no number");
  ASSERT_TRUE(table("ORDHEAD").insert(blank));
  const long blankRecord = table("ORDHEAD").nRecNo;

  const struct {
    const char* number;
    std::optional<long> recno;
  } cases[] = {{"10x1", {}},      {"", {}}, {"  ", {}}, {"100", {}},
               {"", blankRecord}, {"", 99}, {"", 0},    {"", -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.number + "' " + std::to_string(c.recno.value_or(-99)));
    EXPECT_EQ(loadError(c.number, c.recno), -1);
  }
  EXPECT_EQ(loadError("1001"), 0);
  EXPECT_EQ(loadError(" 1001"), 0);  // the number as digits, however aligned
}

TEST_F(DbfOrderBadInput, AMissingSideOrABrokenMemoPointerFailsTheLoad) {
  for (const char* number : {"1001", "1002", "1003", "1004"})
    ASSERT_TRUE(storedOrder("B", number)->write_DBF_Order());
  const std::string n1 = platform::padL("1001", 10), n2 = platform::padL("1002", 10),
                    n3 = platform::padL("1003", 10), n4 = platform::padL("1004", 10);
  ASSERT_TRUE(table("ORDPROP").Delete(recordOf("ORDPROP", n1 + "L")));
  EXPECT_EQ(loadError("1001"), -3);

  patch("ORDHEAD", "ORDER_HEADER.DBF", recordOf("ORDHEAD", n2), "REMARK", "99999");
  EXPECT_EQ(loadError("1002"), -3);
  patch("ORDPROP", "ORDER_LENSPROPERTIES.DBF", recordOf("ORDPROP", n3 + "R"), "INDIVIDUAL", "8x");
  EXPECT_EQ(loadError("1003"), -3);

  // Damaged numbers and dates read as 0 and the empty date, as dBase reads them.
  patch("ORDPROP", "ORDER_LENSPROPERTIES.DBF", recordOf("ORDPROP", n4 + "R"), "SPHERE", "ab.cd");
  patch("ORDHEAD", "ORDER_HEADER.DBF", recordOf("ORDHEAD", n4), "ENTRYDATE", "2026XX17");
  auto o = fresh();
  ASSERT_TRUE(o->read_DBF_Order("1004"));
  EXPECT_EQ(o->oSideR->nSphere, 0);
  EXPECT_TRUE(o->dEntryDate.empty());
}

TEST_F(DbfOrderBadInput, AValueThatDoesNotFitItsFieldStoresNothing) {
  auto o = storedOrder("B", "1001");
  o->oSideL->nSphere = 1000;  // wider than the field
  EXPECT_FALSE(o->write_DBF_Order());
  EXPECT_EQ(count("ORDHEAD"), 0);
  EXPECT_EQ(count("ORDPROP"), 0);
  EXPECT_EQ(count("ORDCOMP"), 0);
  EXPECT_EQ(count("ORDSHAPE"), 0);
}

// Written by name (the header's method or a side's alone), a diameter wider
// than its two characters is refused as the storage's save refuses it: no
// record, never "10" for 100, and cError names it.
TEST_F(DbfOrderBadInput, AWriteByNameRefusesADiameterItsFieldCannotHold) {
  platform::FunctionRegistry r;
  order::registerDbfOrderFunctions(r);
  const struct {
    const char* who;
    bool side;
  } cases[] = {{"the order", false}, {"a side alone", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    auto o = storedOrder("B", "1001");
    o->oSideR->nDM1 = 100;
    const platform::EvalResult result =
        platform::callMethod(c.side ? Value(o->oSideR) : Value(o), "write_DBF_Order", {});
    ASSERT_TRUE(result.ok()) << result.error;
    if (c.side)
      EXPECT_EQ(result.value.number(), -1);
    else
      EXPECT_FALSE(result.value.logical());
    EXPECT_EQ(count("ORDHEAD"), 0);
    EXPECT_EQ(count("ORDPROP"), 0);
    EXPECT_NE(o->cError.find("the diameter 100 does not fit its 2 characters"), std::string::npos)
        << o->cError;
  }
}

}  // namespace
}  // namespace orv::test
