// Another dBase implementation (python3-dbf) reads a stored order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "order/dbf/DbfOrderTest.h"

namespace orv::test {
namespace {

// Stores orders through the program, closes the tables, then has a Python script open the same
// files and compares its printed lines exactly. The expected counts belong to order 1001 alone:
// 1002 is stored and deleted first, and the script passes over records marked deleted.
class DbfOrderPeer : public DbfOrderTest {};

TEST_F(DbfOrderPeer, APeerReadsTheOrderRecordsAndTheirMemos) {
  auto o = storedOrder("B", "1001");
  o->oSideR->oFormSide->aDrillhole = Value::newArray({Value::newArray({10, 5, 10, 5, 1.2, 0, 2})}).array();
  o->oSideR->nSphere = -4.75;
  ASSERT_TRUE(o->write_DBF_Order());
  auto gone = storedOrder("R", "1002");
  ASSERT_TRUE(gone->write_DBF_Order());
  ASSERT_TRUE(fresh()->delete_DBF_Order("1002"));
  // The tables are closed before the second process opens them, so it reads finished files that
  // this process no longer holds.
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));

  dir_.write("peer.py",
             "import dbf, sys\n"
             "def live(name):\n"
             "    t = dbf.Table('ORDER/' + name)\n"
             "    t.open(dbf.READ_ONLY)\n"
             "    return t, [r for r in t if not dbf.is_deleted(r)]\n"
             "t, rows = live('ORDER_HEADER.DBF')\n"
             "print('head', len(rows), rows[0].ordnumb, rows[0].remark.split('#')[0].strip(), rows[0].side)\n"
             "t, rows = live('ORDER_LENSPROPERTIES.DBF')\n"
             "print('prop', len(rows), rows[0].side, rows[0].sphere, rows[0].individual)\n"
             "t, rows = live('ORDER_COMPONENT.DBF')\n"
             "right = [r for r in rows if r.side == 'R']\n"
             "print('comp', len(rows), right[-1].position, right[-1].compcode.strip())\n"
             "t, rows = live('ORDER_SHAPE.DBF')\n"
             "print('shape', len(rows), rows[0].drill.split('\\r\\n')[0])\n");
  // The script name and its ORDER/ paths are relative, so this relies on dir_ being the working
  // directory. Merging stderr into the pipe lets the missing-module message be found below.
  std::FILE* pipe = ::popen("/usr/bin/python3 -W ignore peer.py 2>&1", "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  const int status = ::pclose(pipe);
  // A missing module skips the test, unless ORV_REQUIRE_DB is set to something other than empty or
  // "0".
  if (status != 0 && out.find("No module named 'dbf'") != std::string::npos) {
    const char* require = std::getenv("ORV_REQUIRE_DB");
    if (require && *require && std::string(require) != "0") FAIL() << "python3-dbf is missing";
    GTEST_SKIP() << "python3-dbf is not installed";
  }
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(out,
            "head 1       1001 visible B\n"
            "prop 2 R -4.75 13;8\n"
            "comp 23 020 C20R\n"
            "shape 2 DRILLE=R;C;10.00;5.00;1.20;;;;1;F;;\n");
}

}  // namespace
}  // namespace orv::test
