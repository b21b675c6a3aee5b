// One order file of each layout imported into the DBF order tables: stored
// orders, statuses, result lists, window and log lines, and the failure
// paths that keep the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "config/SplitText.h"
#include "config/StatusSetting.h"
#include "config/VQ_Language.h"
#include "formats/b2boptic/B2bDocument.h"
#include "formats/edifact/EdiOrder.h"
#include "formats/exchange/ImportFixture.h"
#include "formats/exchange/XmlOrders.h"
#include "formats/vca/VCA_Header.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/OrderStorage.h"
#include "order/flow/ShippedLanguages.h"
#include "platform/Clock.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/CallArgs.h"
#include "support/PublicCheckers.h"
#include "support/SettingsReads.h"
#include "support/WrittenNames.h"
#include "util/LogCapture.h"

namespace orv::test {
namespace {

using platform::padL;
using platform::Value;

class ImportFile : public ImportFixture {
 protected:
  // The file imported while the table's index stays emptied by another
  // program's rebuild: its one order is stored held, its line saying why.
  void expectHeldSayingWhy(const std::string& file, const std::string& type, const char* alias) {
    std::filesystem::resize_file(dir_.path() / "PRODUCT" / tables::dbfTable(alias)->aIndName.at(0).cFile, 0);
    ImportFileResult r;
    {
      const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
      r = import(file, type);
    }
    ASSERT_EQ(r.stored, 1);
    auto o = stored(padL("1001", 10));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->cRecStat, "IMPT");
    ASSERT_EQ(lists.aLog.size(), 1u);
    EXPECT_NE(lists.aLog[0].text().find("\tL_98714"), std::string::npos) << lists.aLog[0].text();
  }
};

std::string trimmed(const std::string& s) { return platform::allTrim(s); }

TEST_F(ImportFile, CsvGloLinesBecomeNumberedCheckedAndStoredOrders) {
  dir_.write("in.csv", csvLine("REF A", "SV15") + "\r\n" + csvLine("REF B", "NOPE") + "\r\n" +
                           csvLine("REF C", "SV15", "-1", "") + "\r\n\r\n");
  const ImportFileResult r = import("in.csv", "CSVGLO");
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.stored, 3);
  EXPECT_FALSE(r.keepFile);
  EXPECT_FALSE(r.incomplete);
  EXPECT_EQ(count("ORDHEAD"), 3);
  const std::string n1 = padL("1001", 10), n2 = padL("1002", 10), n3 = padL("1003", 10);
  auto a = stored(n1);
  ASSERT_TRUE(a);
  EXPECT_EQ(trimmed(a->cReference), "REF A");
  EXPECT_EQ(a->cCustNumb, padL("815", 10));  // the workstation's number
  EXPECT_EQ(trimmed(a->cEntryFile), "in.csv");
  EXPECT_EQ(trimmed(a->cUser), "anna");
  EXPECT_EQ(trimmed(a->cEntryType), "I");
  EXPECT_EQ(a->cRecType, "N");
  EXPECT_TRUE(a->oSideR->lOrder && a->oSideL->lOrder);
  auto c = stored(n3);
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->oSideL->lOrder);
  // A CSV line carries no diameter: every order fails the check and is
  // stored as imported with a fault.
  for (const auto& o : {a, stored(n2), c}) EXPECT_EQ(o->cRecStat, "IMPT");
  EXPECT_EQ(lists.cLastOrder, n3);
  EXPECT_EQ(pubImport(), (std::vector<std::string>{n1, n2, n3}));
  ASSERT_EQ(lists.aFaulty.size(), 3u);
  EXPECT_EQ(lists.aFaulty[1].text(), n2);
  ASSERT_EQ(lists.aLog.size(), 3u);
  EXPECT_EQ(lists.aLog[1].text(), "\t" + n2 + "\t" + platform::padR("REF B", 30) + "\tL_17 Right: NOPE");
  EXPECT_EQ(lists.aError.size(), 3u);
  EXPECT_EQ(lists.aError[1].text(), lists.aLog[1].text());
  ASSERT_EQ(lists.aErrPri.size(), 3u);
  const platform::Array& triple = *lists.aErrPri[1].array();
  ASSERT_EQ(triple.size(), 3u);
  EXPECT_EQ(triple[0].text() + "|" + triple[1].text() + "|" + triple[2].text(),
            n2 + "|REF B|L_17 Right: NOPE");
  std::vector<std::string> lines;
  for (const Value& v : lists.aLog) lines.push_back(v.text());
  EXPECT_EQ(window.lines, lines);
  ASSERT_EQ(window.messages.size(), 3u);
  EXPECT_EQ(window.messages[0], "L_98461");
  const auto log = logLines();
  ASSERT_EQ(log.size(), 3u);
  const std::string today = platform::dateToText(platform::today());
  EXPECT_EQ(log[1].substr(0, 22), n2 + " " + today + " ");
  EXPECT_EQ(log[1].substr(31), platform::padR("REF B", 30) + "   L_17 Right: NOPE");
}

// The workstation's name goes into each imported order as the program's
// text, in whatever page USER.INI holds it.
TEST_F(ImportFile, TheWorkstationsNameGoesIntoTheImportedOrderInOem) {
  for (const WrittenName& c : kWrittenNames) {
    SCOPED_TRACE(c.what);
    setting("CONFIGURATION", "HANDLEUTF8", c.utf8);
    config::TIniFile("USER.INI").SetString("USER", "NAME", c.written);
    dir_.write("in.csv", csvLine("REF A", "SV15") + "\r\n");
    ASSERT_EQ(import("in.csv", "CSVGLO").stored, 1);
    auto o = stored(lists.cLastOrder);
    ASSERT_TRUE(o);
    EXPECT_EQ(trimmed(o->cUser), c.oem);
  }
}

// Another program empties an index of the frame catalogue to rebuild it and
// leaves it so, while a CSV line names its frame by maker and model.
class ImportFrameCutShort : public ImportFile {
 protected:
  void SetUp() override {
    ImportFile::SetUp();
    setting("CONFIGURATION", "SPECTACLE", "YES");
    ASSERT_NE(tables::dbfTable("PRODFRAME"), nullptr);
    addRow("PRODFRAME", {{"SUPPCODE", "LUM"},
                         {"FRAMENO", "                  F1"},
                         {"FSUPPLIER", "LUS"},
                         {"MODELCODE", "M-1"}});
    std::vector<std::string> f = config::SPLITTEXT(csvLine("REF F", "SV15"), ";", true, 43);
    ASSERT_EQ(f.size(), 43u);
    f[34] = "LUS";
    f[35] = "M-1";
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i) line += (i ? ";" : "") + f[i];
    dir_.write("in.csv", line + "\r\n");
  }
  // Empties the index of the frame table under that tag.
  void empty(const char* tag) {
    for (const data::DbfIndexEntry& index : tables::dbfTable("PRODFRAME")->aIndName)
      if (index.cTag == tag) std::filesystem::resize_file(dir_.path() / "PRODUCT" / index.cFile, 0);
  }
  // The look-ups wait for the rebuild no longer than this.
  ImportFileResult importWithin(const std::string& file, const std::string& type) {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    return import(file, type);
  }
};

// The frame number of the line cannot be looked up: the file is refused and
// kept, saying why, and nothing of it is stored.
TEST_F(ImportFrameCutShort, TheLinesFrameUnreadRefusesTheFile) {
  empty("MODEL");
  const ImportFileResult r = importWithin("in.csv", "CSVGLO");
  EXPECT_EQ(r.stored, 0);
  EXPECT_TRUE(r.keepFile);
  EXPECT_EQ(orderRows(), 0);
  EXPECT_NE(logText().find("refused: L_98714"), std::string::npos) << logText();
}

// An order naming its frame whose record cannot be read for the frame data:
// the order is held as imported with a fault that says why.
TEST_F(ImportFrameCutShort, TheFrameDataUnreadHoldTheOrderWithAFault) {
  auto framed = cleanOrder("XMLREF");
  framed->cFrameNo = padL("F1", 20);
  framed->lFrame = true;
  framed->oIndividual->oSideR->lPanto = true;  // the document then has its frame
  dir_.write("one.xml", b2bDocument(*framed));
  empty("FRAMENO");
  const ImportFileResult r = importWithin("one.xml", "XMLB2B");
  ASSERT_EQ(r.stored, 1);
  auto o = stored(padL("1001", 10));
  ASSERT_TRUE(o);
  EXPECT_EQ(o->cRecStat, "IMPT");
  ASSERT_EQ(lists.aFaulty.size(), 1u);
  ASSERT_EQ(lists.aLog.size(), 1u);
  EXPECT_NE(lists.aLog[0].text().find("\tL_98714"), std::string::npos) << lists.aLog[0].text();
}

// The lens types' index another program empties and leaves so: whether the
// supplier holds the lens is not known, so the order is held saying why.
TEST_F(ImportFile, ASupplierLookUpCutShortHoldsTheOrderWithAFault) {
  dir_.write("in.csv", csvLine("REF S", "SV15") + "\r\n");
  expectHeldSayingWhy("in.csv", "CSVGLO", "LENSTYPE");
}

// The options' index another program empties and leaves so: the coating's
// type is not known, so the order is not stored as if the catalogue lacked
// the coating but held saying why.
TEST_F(ImportFile, AnOptionsProductInfoCutShortHoldsTheOrderWithAFault) {
  auto coated = cleanOrder("XMLREF");
  for (const auto& side : {coated->oSideR, coated->oSideL})
    (*side->aCode)[1] = Value::newArray({Value("AR0001"), Value("03"), Value("")});
  dir_.write("one.xml", b2bDocument(*coated));
  expectHeldSayingWhy("one.xml", "XMLB2B", "OPTION");
}

TEST_F(ImportFile, EdifactInterchangesOfOneAndMoreOrders) {
  setting("ORDER", "RANGE", "1000;9999");
  pubValues->oUserIni->SetString("INTERFACE", "IMPORTSTATUS", "OPEN");
  auto bad = cleanOrder("R2");
  (*bad->oSideL->aCode)[0] = Value::newArray({Value("NOPE"), Value("01"), Value("")});
  const std::string text = ediFile({cleanOrder("R1"), bad, cleanOrder("R3")}, "orders.edi");
  // Line ends behind every segment, as other systems write them.
  const auto ended = [&](const std::string& end) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      out += text[i];
      if (text[i] == '\'' && (i == 8 || text[i - 1] != '?')) out += end;
    }
    return out;
  };
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"no line ends", text}, {"CR LF", ended("\r\n")}, {"bare LF", ended("\n")}, {"bare CR", ended("\r")}};
  int first = 1001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.write("in.edi", c.text);
    window = {};
    const ImportFileResult r = import("in.edi", "EDIFACT");
    EXPECT_EQ(r.count, 3);
    EXPECT_FALSE(r.keepFile);
    const std::vector<std::string> statuses{"OPEN", "IMPT", "OPEN"};
    for (int i = 0; i < 3; ++i) {
      auto o = stored(padL(std::to_string(first + i), 10));
      ASSERT_TRUE(o) << i;
      EXPECT_EQ(o->cRecStat, statuses[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(trimmed(o->cReference), "R" + std::to_string(i + 1));
      EXPECT_EQ(trimmed(o->oSideR->cRemark), "");
    }
    ASSERT_EQ(lists.aFaulty.size(), 1u);
    EXPECT_EQ(lists.aFaulty[0].text(), padL(std::to_string(first + 1), 10));
    ASSERT_FALSE(window.messages.empty());
    EXPECT_EQ(window.messages[0], "Fileanalyse ... ");
    ASSERT_EQ(window.messages.size(), 4u);
    first += 3;
  }
  EXPECT_EQ(lists.aLog.size(), 3 * std::size(cases));  // the run's lists grow over the files
  EXPECT_EQ(lists.aError.size(), std::size(cases));
  EXPECT_EQ(lists.aLog[0].text().substr(43), "L_7137");
  const auto log = logLines();
  ASSERT_EQ(log.size(), 3 * std::size(cases));
  EXPECT_EQ(log[4].substr(0, 11), padL("1005", 10) + " ");
  EXPECT_EQ(log[4].substr(31), platform::padR("R2", 30) + "   L_17 Left: NOPE");
}

// The state of imported orders as shops write it into USER.INI: in any case,
// with blanks, quotes and a comment after ";" or "#", it is the code the
// settings window shows, a state of the shop's own as well.
TEST_F(ImportFile, TheImportStateAsShopsWriteItIsTheStateTheOrdersGet) {
  setting("ORDER", "RANGE", "1000;9999");
  const std::pair<const char*, const char*> cases[] = {
      {"requ", "REQU"}, {" REQU ; drafts first", "REQU"}, {"\"open\"", "OPEN"},
      {"", "PREP"},     {"IMPT # imported", "IMPT"},      {"sent;lab", "SENT"}};
  int number = 1001;
  for (const auto& [written, state] : cases) {
    SCOPED_TRACE(written);
    pubValues->oUserIni->SetString("INTERFACE", "IMPORTSTATUS", written);
    dir_.write("in.edi", ediFile({cleanOrder("R1")}, "orders.edi"));
    ASSERT_EQ(import("in.edi", "EDIFACT").stored, 1);
    auto o = stored(padL(std::to_string(number++), 10));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->cRecStat, state);
    EXPECT_EQ(config::statusSetting(config::kImportStatus).code, state);
  }
}

// A state longer than the order table's field: no order is stored in it, so
// the file is refused whole and kept, in words naming the key, its file and
// the width; once the key is corrected the same file goes in.
TEST_F(ImportFile, AnImportStateTheTableCannotHoldKeepsTheFileSayingWhy) {
  order::flow::test::writeShippedLanguages(dir_.path());
  setting("LANGUAGE", "LANG_GUI", "en");
  pubValues->oLang = std::make_shared<config::VQ_Language>();
  setting("ORDER", "RANGE", "1000;9999");
  pubValues->oUserIni->SetString("INTERFACE", "IMPORTSTATUS", "nosuch ; lab");
  dir_.write("in.edi", ediFile({cleanOrder("R1"), cleanOrder("R2")}, "orders.edi"));
  ImportFileResult r = import("in.edi", "EDIFACT");
  EXPECT_EQ(r.stored, 0);
  EXPECT_TRUE(r.keepFile);
  EXPECT_EQ(count("ORDHEAD"), 0);
  ASSERT_EQ(lists.aLog.size(), 1u);
  EXPECT_EQ(lists.aLog[0].text().substr(43),
            "File in.edi refused: Key IMPORTSTATUS of section [INTERFACE] in USER.INI holds \"NOSUCH\", "
            "longer than the 4 characters the order tables keep a state in: no order is stored in it. "
            "Write a state of at most 4 characters there.");
  pubValues->oUserIni->SetString("INTERFACE", "IMPORTSTATUS", "SENT ; lab");
  r = import("in.edi", "EDIFACT");
  EXPECT_EQ(r.stored, 2);
  auto o = stored(padL("1001", 10));
  ASSERT_TRUE(o);
  EXPECT_EQ(o->cRecStat, "SENT");
}

// A layout name that is not known (compared exactly) reads nothing: the file
// is refused and kept, no empty order is stored.
TEST_F(ImportFile, UnknownLayoutNamesAreRefused) {
  dir_.write("in.csv", csvLine("REF A", "SV15"));
  for (const char* layout : {"csvglo", "CSV", ""}) {
    SCOPED_TRACE(layout);
    const ImportFileResult r = import("in.csv", layout);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.refused, 1);
    EXPECT_TRUE(r.keepFile);
  }
  EXPECT_EQ(count("ORDHEAD"), 0);
  ASSERT_EQ(lists.aLog.size(), 3u);
  EXPECT_EQ(lists.aLog[0].text().substr(43),
            "File in.csv, order 1 refused: the layout \"csvglo\" is not known");
}

// One message for all orders: the orders are cut at their references.
TEST_F(ImportFile, EdifactOneMessageForAllOrders) {
  std::string text = ediFile({cleanOrder("R1"), cleanOrder("R2")}, "orders.edi");
  const std::size_t firstEnd = text.find("UNT+"), secondStart = text.find("UNH+", firstEnd);
  ASSERT_NE(secondStart, std::string::npos);
  const std::size_t afterHeader = text.find('\'', secondStart) + 1;
  text.erase(firstEnd, afterHeader - firstEnd);
  // One message now: its UNT counts every segment, UNZ one message.
  const std::size_t unt = text.find("UNT+"), unh = text.find("UNH+");
  const long segments = std::count(text.begin() + static_cast<std::ptrdiff_t>(unh),
                                   text.begin() + static_cast<std::ptrdiff_t>(unt), '\'') +
                        1;
  const std::string ref = text.substr(unh + 4, text.find_first_of("+'", unh + 4) - unh - 4);
  text.replace(unt, text.find('\'', unt) - unt, "UNT+" + std::to_string(segments) + "+" + ref);
  const std::size_t unz = text.find("UNZ+");
  text.replace(unz + 4, text.find('+', unz + 4) - unz - 4, "1");
  dir_.write("one.edi", text);
  EXPECT_EQ(import("one.edi", "EDIFACT").count, 2);
  EXPECT_EQ(count("ORDHEAD"), 2);
  ASSERT_EQ(lists.aLog.size(), 2u);
  EXPECT_EQ(lists.aLog[1].text().substr(12, 2), "R2");
}

TEST_F(ImportFile, EdifactWithoutOrdersAndWithoutWindow) {
  dir_.write("empty.edi", "UNA:+.? 'UNB+UNOC:3+A+B+240101:1200+1'UNZ+0+1'");
  auto r = formats::exchange::importOrderFile({"empty.edi", "EDIFACT", nullptr, {}, "TESTIF"}, lists);
  EXPECT_EQ(r.count, 0);
  EXPECT_TRUE(r.keepFile);
  EXPECT_EQ(count("ORDHEAD"), 0);
  ASSERT_EQ(lists.aLog.size(), 1u);
  EXPECT_EQ(lists.aLog[0].text().substr(43), "File empty.edi refused: the interchange holds no message");
  dir_.write("one.edi", ediFile({cleanOrder("R1")}, "x.edi"));
  r = formats::exchange::importOrderFile({"one.edi", "EDIFACT", nullptr, {}, "TESTIF"}, lists);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(lists.aLog.size(), 2u);
  EXPECT_TRUE(window.messages.empty() && window.lines.empty());
}

TEST_F(ImportFile, FralFilesGiveOneOrderEach) {
  auto o = cleanOrder("FRAL REF");
  ASSERT_TRUE(formats::fral::writeFralOrder(*o, "order.fral"));
  EXPECT_EQ(import("order.fral", "FRAL").count, 1);
  auto s = stored(padL("1001", 10));
  ASSERT_TRUE(s);
  EXPECT_EQ(trimmed(s->cReference), "FRAL REF");
  // A file the reader finds no lens in is refused, not stored empty.
  dir_.write("nothing.fral", "no ini text");
  const ImportFileResult nothing = import("nothing.fral", "FRAL");
  EXPECT_EQ(nothing.count, 0);
  EXPECT_TRUE(nothing.keepFile);
  EXPECT_EQ(count("ORDHEAD"), 1);
  ASSERT_EQ(lists.aLog.size(), 2u);
  EXPECT_EQ(lists.aLog[1].text().substr(0, 12), "\t" + std::string(10, ' ') + "\t");
}

// Another sender names the lens by GlassName and leaves out every key it
// has no value for (prism, base, coatings, diameters, the remark): the
// order is taken; a side without its refraction is refused with the reason.
TEST_F(ImportFile, FralFilesOfOtherSendersLeaveOutKeysWithoutValue) {
  const std::string file =
      "[Lens0]\r\nRGlassName=SV15\r\nLGlassName=SV15\r\n"
      "[Refraction]\r\nRSphere=-1.25\r\nRCylinder=-0.50\r\nRAxis=90\r\nLSphere=+0.75\r\n"
      "[Centering0]\r\nRPD=31.5\r\nLPD=32\r\n";
  dir_.write("other.fral", file);
  const ImportFileResult r = import("other.fral", "FRAL");
  EXPECT_EQ(r.count, 1);
  EXPECT_FALSE(r.keepFile);
  auto s = stored(padL("1001", 10));
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->oSideR->lOrder && s->oSideL->lOrder);
  EXPECT_EQ(s->oSideR->nSphere, -1.25);
  EXPECT_EQ(s->oSideR->nCylinder, -0.5);
  EXPECT_EQ(platform::leadingNumber(s->oSideR->cAxis), 90);
  EXPECT_EQ(s->oSideL->nSphere, 0.75);
  EXPECT_EQ(s->oSideL->nPD, 32);
  EXPECT_EQ(s->oSideR->nPrism1, 0);

  dir_.write("norefraction.fral",
             "[Lens0]\r\nRGlassName=SV15\r\nLGlassName=SV15\r\n[Refraction]\r\nRSphere=-1.25\r\n");
  const ImportFileResult refused = import("norefraction.fral", "FRAL");
  EXPECT_EQ(refused.count, 0);
  EXPECT_TRUE(refused.keepFile);
  EXPECT_EQ(count("ORDHEAD"), 1);
  EXPECT_NE(logText().find("the left lens has no refraction: key LSphere of section Refraction is missing"),
            std::string::npos)
      << logText();
}

TEST_F(ImportFile, B2bOpticFilesOfOneAndSeveralOrders) {
  auto o = cleanOrder("XMLREF");
  const std::string doc = b2bDocument(*o);
  const std::size_t start = doc.find("<item>"), end = doc.find("</item>");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const std::string item = doc.substr(start, end + 7 - start);
  std::string attributed = item;
  attributed.replace(0, 6, "<item id=\"2\">");
  const std::string several =
      doc.substr(0, end + 7) + "\r\n" + attributed + "\r\n" + item + "\r\n" + doc.substr(end + 7);
  dir_.write("several.xml", several);
  EXPECT_EQ(import("several.xml", "XML").count, 3);
  EXPECT_EQ(count("ORDHEAD"), 3);
  for (const char* n : {"1001", "1002", "1003"}) {
    auto s = stored(padL(n, 10));
    ASSERT_TRUE(s) << n;
    EXPECT_TRUE(s->oSideR->lOrder) << n;
  }
  // The whole file as one order.
  dir_.write("one.xml", doc);
  orv::test::expectB2bSchemaAccepts({dir_ / "one.xml"});
  EXPECT_EQ(import("one.xml", "XMLB2B").count, 1);
  auto one = stored(padL("1004", 10));
  ASSERT_TRUE(one);
  EXPECT_TRUE(one->oSideR->lOrder);
  EXPECT_EQ(trimmed(one->oSideR->aCode->at(0).array()->at(0).text()), "SV15");
  // An unclosed last item is a file cut short: nothing of it is stored.
  dir_.write("cut.xml", doc.substr(0, end + 7) + "\r\n" + item.substr(0, item.size() - 7));
  const ImportFileResult cut = import("cut.xml", "XML");
  EXPECT_EQ(cut.stored, 0);
  EXPECT_TRUE(cut.keepFile);
  EXPECT_EQ(count("ORDHEAD"), 4);
}

// An order sent again from the order tables goes out as it went the first
// time: the fields' padding and the remark's line ends stay at home.
TEST_F(ImportFile, AnEdifactMessageWrittenAgainFromTheStoredOrderIsTheSame) {
  platform::ScopedClock clock(platform::Date::fromYmd(2026, 1, 5), 9, 7);
  auto o = cleanOrder("REF 1");
  o->cRemark = "line 1\r\nline 2";
  o->cOrdNumb = padL("1001", 10);
  o->dEntryDate = platform::Date::fromYmd(2026, 1, 5);
  o->cEntryTime = "09:07:00";
  ASSERT_EQ(orv::order::dbfOrderStorage().save(*o, {}), 0) << o->cError;
  const std::string first = ediFile({o}, "first.edi");
  auto s = stored(o->cOrdNumb);
  ASSERT_TRUE(s);
  const std::string again = ediFile({s}, "again.edi");
  EXPECT_EQ(again, first);
  EXPECT_NE(first.find("GLA*SV15*R*"), std::string::npos) << first;
  EXPECT_NE(first.find("KOM*line 1  line 2<:"), std::string::npos) << first;
  expectEdifactPeerAccepts({dir_ / "first.edi", dir_ / "again.edi"});
}

// Control characters of a received document. Those XML 1.0 does not allow,
// as references (decoded since the ASCII range is) or as bytes, refuse the
// file, which the log names with the reason. Tab and DEL, which XML
// allows, refuse it too, as no order field keeps them. An order that holds
// them all the same leaves no writer with them: the VCA and EDIFACT files
// written from it pass the EDIFACT parser and a line check of the VCA
// layout, the remark blanked where its bytes stood, and the b2bOptic
// document written again passes the schema.
TEST_F(ImportFile, ControlCharactersOfAReceivedDocumentReachNoOrderFile) {
  auto o = cleanOrder("CTRL");
  o->cRemark = "REMARK";
  const std::string doc = b2bDocument(*o);
  ASSERT_NE(doc.find("<remark>REMARK</remark>"), std::string::npos) << doc;
  const auto withRemark = [&](const std::string& remark) {
    return platform::strTran(doc, "<remark>REMARK</remark>", "<remark>" + remark + "</remark>");
  };
  const struct {
    const char* file;
    std::string remark;
    const char* reason;
  } refused[] = {{"refs.xml", "Bitte&#28;&#30;CRC=1&#29;&#27;&#1;Ende", "the character reference &#28;"},
                 {"bytes.xml",
                  "Bitte\x1E"
                  "CRC=1\x1D"
                  "Ende",
                  "the control character 0x1E"},
                 {"entity.xml", "Bitte&nbsp;Ende", "the entity &nbsp;"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.file);
    dir_.write(r.file, withRemark(r.remark));
    const ImportFileResult result = import(r.file, "XMLB2B");
    EXPECT_EQ(result.stored, 0);
    EXPECT_TRUE(result.keepFile);
    const std::vector<std::string> log = logLines();
    const auto line = std::find_if(log.begin(), log.end(), [&](const std::string& l) {
      return l.find("File " + std::string(r.file) + ", order 1 refused: ") != std::string::npos;
    });
    ASSERT_NE(line, log.end());
    EXPECT_NE(line->find("not well-formed"), std::string::npos) << *line;
    EXPECT_NE(line->find("<remark>"), std::string::npos) << *line;
    EXPECT_NE(line->find(r.reason), std::string::npos) << *line;
  }
  EXPECT_EQ(count("ORDHEAD"), 0);

  dir_.write("tabs.xml", withRemark("Bitte&#9;CRC=1\tEnde&#127;"));
  EXPECT_EQ(import("tabs.xml", "XMLB2B").stored, 0);
  const std::vector<std::string> log = logLines();
  EXPECT_NE(
      std::find(log.begin(), log.end(),
                "File tabs.xml, order 1 refused: the field cRemark holds a tab (byte 9), which the order "
                "fields cannot keep"),
      log.end());
  EXPECT_EQ(count("ORDHEAD"), 0);

  dir_.write("plain.xml", doc);
  ASSERT_EQ(import("plain.xml", "XMLB2B").stored, 1);
  auto s = stored(lists.cLastOrder);
  ASSERT_TRUE(s);
  s->cRemark = "Bitte\tCRC=1\tEnde\x7F";
  s->cRemarkKey = "k\ty";

  const std::string edi = ediFile({s}, "tabs.edi");
  auto record = formats::vca::VCA_Header::create();
  ASSERT_EQ(record->setOrder(*s), 0);
  const std::string vca = record->GenerateVCA(nullptr, "ORDER");
  dir_.write("tabs.vca", vca);
  for (const auto& [name, text] : {std::pair{"EDIFACT", edi}, std::pair{"VCA", vca}}) {
    SCOPED_TRACE(name);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto u = static_cast<unsigned char>(text[i]);
      const bool lineEnd = name == std::string("VCA") && (text[i] == '\r' || text[i] == '\n');
      EXPECT_TRUE((u >= 0x20 && u != 0x7F) || lineEnd) << "byte " << int{u} << " at " << i;
    }
  }
  EXPECT_NE(edi.find("KOM*Bitte CRC=1 Ende <:"), std::string::npos) << edi;
  EXPECT_NE(edi.find("KOM*k y<:"), std::string::npos) << edi;
  expectEdifactPeerAccepts({dir_ / "tabs.edi"});
  // The VCA layout: records of LABEL=value lines, each ended by CR LF.
  ASSERT_TRUE(vca.ends_with("\r\n"));
  for (const std::string& line : config::SPLITTEXT(vca.substr(0, vca.size() - 2), "\r\n", true)) {
    const std::size_t eq = line.find('=');
    ASSERT_NE(eq, std::string::npos) << line;
    EXPECT_EQ(line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"), eq) << line;
  }
  EXPECT_NE(vca.find("\r\nREM=Bitte CRC=1 Ende \r\n"), std::string::npos) << vca;
  // Sent on as b2bOptic, the order is a document the schema takes.
  dir_.write("tabs.b2b.xml", b2bDocument(*s));
  orv::test::expectB2bSchemaAccepts({dir_ / "tabs.b2b.xml"});
}

// A code of ten characters with a letter that UTF-8 writes in two bytes is
// ten characters in the order's code page, where its length is counted.
TEST_F(ImportFile, ACodeOfTenCharactersWithAnUmlautIsNotTooLong) {
  const std::string doc = b2bDocument(*cleanOrder("U1"));
  dir_.write("umlaut.xml", platform::strTran(doc, "<commercialCode>SV15</commercialCode>",
                                             "<commercialCode>SV-CR39-1\xC3\x9C</commercialCode>"));
  const ImportFileResult r = import("umlaut.xml", "XMLB2B");
  EXPECT_EQ(r.refused, 0) << (logLines().empty() ? std::string() : logLines().back());
  ASSERT_EQ(r.stored, 1);
  auto s = stored(lists.cLastOrder);
  ASSERT_TRUE(s);
  EXPECT_EQ(trimmed(s->oSideR->aCode->at(0).array()->at(0).text()), "SV-CR39-1\x9A");
}

// Reading a file reads each settings file once, and each order once more for
// its completion, check and store: a file of one order looks at each file
// twice at the most, three orders more at each file three times more.
TEST_F(ImportFile, EachOrderLooksAtEachSettingsFileOnce) {
  SettingsLooks looks;
  const auto looksOfImport = [&](int orders) {
    std::vector<std::shared_ptr<Order_Header>> list;
    for (int i = 0; i < orders; ++i) list.push_back(cleanOrder("R" + std::to_string(i)));
    dir_.write("in.edi", ediFile(list, "orders.edi"));
    looks.take();
    EXPECT_EQ(import("in.edi", "EDIFACT").stored, orders);
    return looks.take();
  };
  const std::map<std::string, int> one = looksOfImport(1);
  const std::map<std::string, int> four = looksOfImport(4);
  ASSERT_FALSE(four.empty());
  for (const auto& [file, n] : one) EXPECT_LE(n, 2) << file << ": " << n << " looks for one order";
  for (const auto& [file, n] : four) {
    const auto before = one.find(file);
    EXPECT_LE(n - (before == one.end() ? 0 : before->second), 3)
        << file << ": " << n << " looks for four orders";
  }
}

// What another workstation changes while a file is imported counts from the
// next order on.
TEST_F(ImportFile, TheNextOrderSeesWhatAnotherWorkstationChanged) {
  dir_.write("in.edi", ediFile({cleanOrder("R1"), cleanOrder("R2")}, "orders.edi"));
  struct ChangingSink : RecordingResultSink {
    void addLine(std::string_view line) override {
      RecordingResultSink::addLine(line);
      if (lines.size() == 1)
        inOtherProcess([] {
          return config::WRITEPRIVATEPROFILESTRINGA("ORDER", "IMPORTDEFAULT", "YES", ".\\USER.INI") &&
                 config::WRITEPRIVATEPROFILESTRINGA("ORDER", "DEFAULTTYPE", "REMEDGE", ".\\USER.INI");
        });
    }
  } changing;
  const ImportFileResult r =
      formats::exchange::importOrderFile({"in.edi", "EDIFACT", &changing, {}, "TESTIF"}, lists);
  ASSERT_EQ(r.stored, 2);
  ASSERT_EQ(changing.lines.size(), 2u);
  const auto first = stored(padL("1001", 10));
  const auto second = stored(padL("1002", 10));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->cRecType, "E");
  EXPECT_EQ(second->cRecType, "E");
}

}  // namespace
}  // namespace orv::test
