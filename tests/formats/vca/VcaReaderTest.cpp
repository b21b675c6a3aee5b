// The VCA record reader: one table per rule group, modes, drill lines, a
// round trip through the writer, and two readers at once.
#include <gtest/gtest.h>

#include <thread>

#include "VcaTestRecord.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaFunctions.h"
#include "formats/vca/VcaTags.h"
#include "platform/CodePage.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/CallByName.h"

using namespace orv;
using namespace orv::formats::vca;
using platform::Value;

namespace {

// The fixture holds no data of its own, so each test builds the headers it reads into and no
// record state passes from one test to the next.
class VcaReader : public ::testing::Test {
 protected:
  // googletest calls this once before the first test of the suite, so the process-wide function
  // registry is filled a single time.
  static void SetUpTestSuite() { registerVcaFunctions(platform::functions()); }
};

// Quotes keep the two empty-looking states apart: an unset label shows as NIL, a label set to an
// empty text as ''.
std::string shownLabel(const LabelValue& v) { return v ? "'" + *v + "'" : "NIL"; }

// "R.SPH" a right side member, "L.SPH" a left one, "H.JOB" a header member.
std::string member(const VCA_Header& h, const std::string& which) {
  // Drops the selector letter and the dot: "R.SPH" leaves "SPH".
  const std::string name = which.substr(2);
  if (which[0] == 'H') return shownLabel(h.labels[name]);
  // Only H and R are tested, so a mistyped selector letter silently reads the left side.
  return shownLabel((which[0] == 'R' ? h.oSideR : h.oSideL)->labels[name]);
}

// Lists the tags in the order of the set, each with a blank behind it, so expected texts end in a
// blank too. A plus marks a tag whose param yields true, as in "sph+ ".
std::string labelSet(const VcaTagSet& set) {
  std::string out;
  for (const VcaTag& t : set) out += t.label + (t.param.logical() ? "+ " : " ");
  return out;
}

struct ReadCase {
  const char* text;
  std::vector<std::pair<std::string, std::string>> members;  // which, shown value
  // The side text the header has before the read. It shows in the result only when the record's DO
  // line changes it or fails to count as one.
  const char* startSide = "B";
};

// Every case gets a fresh header, so no value from an earlier row can satisfy a later one. A
// mismatch is reported with its record text and member, and the remaining rows still run.
void expectRead(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    auto h = VCA_Header::create(c.startSide);
    h->AnalyseVCA(c.text);
    for (const auto& [which, want] : c.members) EXPECT_EQ(member(*h, which), want) << c.text << " " << which;
  }
}

}  // namespace

// With two values the right one comes first and a side not named in DO stays unset. A single value
// goes to the right side even under DO=L, which is why the third row expects R.SPH filled and
// L.SPH NIL. An empty half, as in "BEVP=;7", sets an empty text rather than leaving the label
// unset.
TEST_F(VcaReader, SideAndHeaderValues) {
  // The two rows starting from "L" make the DO line visible: "DO=R" moves the value to the right
  // side, while "do=R" leaves the start side in force, so only the left 2 of "1;2" arrives.
  expectRead({
      {"DO=B\r\nSPH=-2.00;-1.50\r\n", {{"R.SPH", "'-2.00'"}, {"L.SPH", "'-1.50'"}}},
      {"DO=L\r\nSPH=-2.00;-1.50\r\n", {{"R.SPH", "NIL"}, {"L.SPH", "'-1.50'"}}},
      {"DO=L\r\nSPH=-2.00\r\n", {{"R.SPH", "'-2.00'"}, {"L.SPH", "NIL"}}},
      {"DO=B\r\nBEVP=;7\r\nBEVM=2.50;\r\n", {{"R.BEVP", "''"}, {"L.BEVP", "'7'"}, {"L.BEVM", "''"}}},
      {"DO=B\r\nsph=1.00\r\nJOB=4711\r\n", {{"R.SPH", "'1.00'"}, {"H.JOB", "'4711'"}}},
      // Everything after the first "=" is the value.
      {"DO=B\r\n_COMMENT=a=b\r\n", {{"H.VQ_COMMENT", "'a=b'"}}},
      // Names of both classes fill the sides.
      {"DO=B\r\nINSMOD=1;2\r\n", {{"R.INSMOD", "'1'"}, {"H.INSMOD", "NIL"}}},
      // A CANDO line is not the DO line; a lower-case do line is none.
      {"CANDO=X\r\nDO=R\r\nSPH=1;2\r\n", {{"R.SPH", "'1'"}, {"L.SPH", "NIL"}}, "L"},
      {"do=R\r\nSPH=1;2\r\n", {{"R.SPH", "NIL"}, {"L.SPH", "'2'"}}, "L"},
      // Lines without "=", blank lines, unknown labels and CRC lines: ignored.
      {"DO=B\r\n\r\nnothing\r\nNOSUCH=1\r\nCRC=12345\r\nSPH=1\r\n", {{"R.SPH", "'1'"}}},
      // LF or CR alone end lines too; a text without line ends reads nothing.
      {"DO=B\nSPH=1;2\n", {{"L.SPH", "'2'"}}},
      {"DO=B\rSPH=1;2\r", {{"L.SPH", "'2'"}}},
      {"SPH=1;2", {{"R.SPH", "NIL"}}},
      {"DO=B\r\r\nSPH=1;2\r\r\n", {{"L.SPH", "'2'"}}},
  });
}

// STATUS with a message becomes an XSTATUS line on both sides, even under DO=R: code 0 gives 999
// and W, code 3 gives -999 and E with the message trimmed. A bare "STATUS=0" creates none. Side B
// in XSTATUS, XWARNING and ENGMARK lines is rewritten to R and L.
TEST_F(VcaReader, LinesTheRulesRoute) {
  // Repeated XSTATUS lines join with CRLF, and an equals sign inside one becomes "~". In _ENGTEXT1
  // the opposite holds for the tilde: "x~y;z" is split at the semicolon first and only then turns
  // into "x;y" and "z".
  expectRead({
      {"DO=B\r\nSTATUS=0;Done\r\n",
       {{"R.XSTATUS", "'XSTATUS=R;999;Done;W'"},
        {"L.XSTATUS", "'XSTATUS=L;999;Done;W'"},
        {"H.STATUS", "'0;Done'"}}},
      {"DO=R\r\nSTATUS=3; Failed \r\n", {{"L.XSTATUS", "'XSTATUS=L;-999;Failed;E'"}}},
      {"DO=B\r\nSTATUS=0\r\n", {{"R.XSTATUS", "NIL"}, {"H.STATUS", "'0'"}}},
      {"DO=B\r\nXSTATUS=R;5;a=b;W\r\nXSTATUS=R;6;c;E\r\n",
       {{"R.XSTATUS", "'XSTATUS=R;5;a~b;W\r\nXSTATUS=R;6;c;E'"}}},
      {"DO=B\r\nXWARNING=B;7;w;W\r\nXWARNING=X;1\r\n",
       {{"R.XWARNING", "'XWARNING=R;7;w;W'"}, {"L.XWARNING", "'XWARNING=L;7;w;W'"}}},
      {"DO=B\r\nENGMARK=a;b;c;B;d\r\n",
       {{"R.ENGMARK", "'ENGMARK=a;b;c;R;d'"}, {"L.ENGMARK", "'ENGMARK=a;b;c;L;d'"}}},
      {"DO=B\r\n_ENGTEXT1=x~y;z\r\n", {{"R.VQ_ENGTEXT1", "'x;y'"}, {"L.VQ_ENGTEXT1", "'z'"}}},
      {"DO=B\r\n_ENGPNT=L;1\r\n_SERVICE=S\r\n_INDIVIDUAL=L1\r\n",
       {{"L.VQ_ENGPNT", "'L;1'"},
        {"R.VQ_SERVICE", "'S'"},
        {"L.VQ_SERVICE", "'S'"},
        {"L.VQ_INDIVIDUAL", "'L1'"}}},
      {"DO=B\r\n_TCTEXTE=X;Z\r\n_TCTEXTE=Y;\r\n",
       {{"R.VQ_TCTEXTE", "'X\r\nY'"}, {"L.VQ_TCTEXTE", "'Z\r\n'"}}},
      {"DO=B\r\nLDPATH=/p\r\n", {{"R.LDPATH", "'/p'"}, {"L.LDPATH", "'/p'"}}},
      {"DO=B\r\n_C3DFMT=B\r\n_C=0001000100020;1800500300040\r\n",
       {{"R.VQ_L3D", "'_C3DFMT=B\r\n_C=0001000100020;1800500300040\r\n'"}}},
      // A frame trace the converter cannot read marks the named side.
      {"DO=B\r\nTRCFMT=1;360;E;L;F\r\nR=2500\r\n",
       {{"L.XSTATUS", "'XSTATUS=L;-2100;Unknown/corrupt tracer data;E'"}, {"R.XSTATUS", "NIL"}}},
      {"DO=B\r\nTRCFMT=1;360\r\n", {{"L.XSTATUS", "NIL"}, {"R.XSTATUS", "NIL"}}},
      // Trace values are whole hundredths within what a trace format holds.
      {"DO=B\r\nTRCFMT=1;4;E;R;F\r\nR=2500;2500;2500;2500\r\n", {{"R.XSTATUS", "NIL"}}},
      {"DO=B\r\nTRCFMT=1;4;E;R;F\r\nR=25.00;25.00;25.00;25.00\r\n",
       {{"R.XSTATUS", "'XSTATUS=R;-2100;Unknown/corrupt tracer data;E'"}}},
      {"DO=B\r\nTRCFMT=1;4;E;R;F\r\nR=2500;2500;2500;99999999\r\n",
       {{"R.XSTATUS", "'XSTATUS=R;-2100;Unknown/corrupt tracer data;E'"}}},
      // Code pages: exactly the customer and remark names, no label merely inside them.
      {"DO=B\r\nCLIENT=M\xfcller\r\n", {{"H.CLIENT", "'" + platform::ansiToOem("M\xfcller") + "'"}}},
  });
}

// Thickness numbers are hundredths, so 0150 becomes 1.5, and the empty entry in "0162;;0170" adds
// nothing. The right side holds only the values that follow its STHKFMT line, while the left keeps
// the 1 from the early T=0100.
TEST_F(VcaReader, ThicknessAndLabelSet) {
  auto h = VCA_Header::create();
  const VcaTagSet set = h->AnalyseVCA(
      "OMAV=03.20\r\nT=0100\r\nDO=B\r\nSTHKFMT=1;3;E;R\r\nR=2500;2500;2500\r\nT=0150;0162;;0170\r\nsph="
      "1\r\nJOB="
      "2\r\nSTATUS=0\r\n");
  EXPECT_EQ(test::shown(Value(h->oSideR->aSThk)), "{1.5,1.62,1.7}");
  EXPECT_EQ(test::shown(Value(h->oSideL->aSThk)), "{1}");
  // DO comes first although OMAV stands before it in the text, the label keeps its written case,
  // and the T, STHKFMT and R lines leave no tag.
  EXPECT_EQ(labelSet(set), "DO OMAV sph+ JOB STATUS ");
  EXPECT_EQ(h->getVersion(), "03.20");
  EXPECT_TRUE(h->AnalyseVCA(" \r\n").empty());
}

TEST_F(VcaReader, DrillLinesAndModes) {
  const std::string text =
      "DO=B\r\nDRILLE=R;C;21.5;4;2.2;;;;1;F;;\r\nDRILLE=L;C;-20;3;1.8;-17;3;1.5;1;A;0;12.5\r\n";
  auto h = VCA_Header::create();
  const VcaTagSet set = h->AnalyseVCA(text);
  EXPECT_EQ(labelSet(set), "DO DRILLE+ DRILLE+ ");
  // These pointers are unset in a new record, so they must be checked before the sizes are read
  // through them.
  ASSERT_TRUE(h->oSideR->aDrillHole && h->oSideL->aDrillHole);
  EXPECT_EQ(h->oSideR->aDrillHole->size(), 1u);
  EXPECT_EQ(h->oSideR->labels["DRILLE"], "DRILLE=R;C;21.50;4.00;2.20;;;;1;F;;\r\n");
  // The same hole is also kept as a DRILL line, which omits the C and the 1 of the DRILLE line.
  // Numbers get two decimals, and the angle given as 0 is left blank.
  EXPECT_EQ(h->oSideL->labels["DRILL"], "DRILL=L;-20.00;3.00;1.80;-17.00;3.00;1.50;A;;12.50\r\n");

  // Without holes in the text: cleared by default, kept with the keep flag or "JOQ".
  for (const auto& [mode, keep, kept] : {std::tuple{"", false, false}, std::tuple{"", true, true},
                                         std::tuple{"JOQ", false, true}, std::tuple{"XAF", false, false}}) {
    auto r = VCA_Header::create();
    // The first read puts one hole on each side; the second has none, so the size afterwards shows
    // whether that mode cleared the list.
    r->AnalyseVCA(text);
    r->AnalyseVCA("DO=B\r\nSPH=1\r\n", mode, keep);
    EXPECT_EQ(r->oSideR->aDrillHole->size(), kept ? 1u : 0u) << mode << keep;
  }
  // "XAF": a side that is not asked keeps its holes.
  auto x = VCA_Header::create();
  x->AnalyseVCA(text);
  x->AnalyseVCA("DO=R\r\nSPH=1\r\n", "XAF");
  EXPECT_EQ(x->oSideL->aDrillHole->size(), 1u);
  // "WEQ": CR alone ends the lines once every LF is gone.
  auto w = VCA_Header::create();
  // Without its LFs the text is "DO=B", CR, "SPH=1;2", CR, which still makes two lines.
  w->AnalyseVCA("DO=B\r\n\nSPH=1;2\r\n", "WEQ");
  EXPECT_EQ(w->oSideL->labels["SPH"], "2");
}

// The lens values are reformatted on the way: 1.6 becomes LIND 1.600. The two _R015 lines fill
// different labels with their last two characters, "ab123cd45" giving CRIB 45 and "12345678"
// giving ELLH 78. JOB also reaches the side as VQ_JOB.
TEST_F(VcaReader, EditionModeLensValues) {
  auto h = VCA_Header::create();
  h->AnalyseVCA("DO=B\r\nJOB=77\r\n_R017=100;5\r\n_R002=1.6;1.5\r\n_R015=ab123cd45\r\n_R015=12345678\r\n",
                "XAF");
  EXPECT_EQ(h->oSideR->labels["LIND"], "1.600");
  EXPECT_EQ(h->oSideR->labels["MBASE"], "6.00");
  EXPECT_EQ(h->oSideL->labels["LIND"], "1.500");
  EXPECT_EQ(h->oSideL->labels["MBASE"], "5.00");
  EXPECT_EQ(h->oSideR->labels["CRIB"], "45");
  EXPECT_EQ(h->oSideR->labels["ELLH"], "78");
  EXPECT_EQ(h->oSideL->labels["VQ_JOB"], "77");
}

// The comparison is between two written texts, not between members, so a value the writer leaves
// out in a given kind goes unnoticed here.
TEST_F(VcaReader, WriterRecordsReadBackTheSame) {
  auto h = VCA_Header::create();
  h->labels["JOB"] = "A1";
  h->labels["CLIENT"] = "Smith";
  h->oSideR->labels["SPH"] = "-1.00";
  h->oSideL->labels["SPH"] = "+0.50";
  h->oSideR->labels["AX"] = "90";
  h->oSideL->labels["BEVP"] = "7";
  // This label holds the complete line including its own name, in the same form the reader stores.
  h->oSideR->labels["XSTATUS"] = "XSTATUS=R;100;Hint;W";
  h->oSideL->labels["VQ_SERVICE"] = "LS";
  h->oSideR->labels["VQ_FOTO"] = "1";
  h->labels["VQ_OPTION"] = "O1";
  h->oSideR->aSThk->push_back(Value(2.0));
  for (const char* kind : {"ORDER", "ORDER_STD", ""}) {
    const std::string first = h->GenerateVCA(nullptr, kind);
    auto back = VCA_Header::create();
    back->AnalyseVCA(first);
    // The second writing must use the same kind as the first, since the kind selects what the
    // record contains.
    EXPECT_EQ(back->GenerateVCA(nullptr, kind), first) << kind;
    EXPECT_EQ(test::vca::checkRecordText(first, true), "");
  }
  // A peer's CRC line is ignored by the reader and checks out.
  const std::string sent =
      h->GenerateVCA(nullptr, "ORDER") + VQ_GETVCACRC(h->GenerateVCA(nullptr, "ORDER"), true);
  auto back = VCA_Header::create();
  back->AnalyseVCA(sent);
  EXPECT_EQ(back->GenerateVCA(nullptr, "ORDER"), h->GenerateVCA(nullptr, "ORDER"));
}

// Each reader also decodes its own frame block (text radii on one, binary on
// the other): the points must be those a reader alone gets.
TEST_F(VcaReader, TwoThreadsReadDifferentRecords) {
  std::string a = "DO=B\r\n", b = "DO=B\r\n";
  // Each SPH line replaces the one before it, so the right side ends at the value for i = 199.
  for (int i = 0; i < 200; ++i) {
    a += "SPH=-" + std::to_string(i) + ";1\r\nDRILLE=R;C;1;2;1;;;;1;F;;\r\n";
    b += "SPH=+" + std::to_string(i) + ";2\r\nXSTATUS=L;1;x;W\r\n";
  }
  // Appends a frame block to a record text that already has its DO line, using the same points for
  // both sides.
  const auto withShape = [](std::string& text, int format, double radius) {
    std::vector<double> radii(360);
    // The radii repeat every seven points in steps of 0.25, from 22.0 to 23.5 in one record and
    // from 24.5 to 26.0 in the other. The ranges do not overlap, so a point from the wrong record
    // cannot pass as a right one.
    for (std::size_t i = 0; i < radii.size(); ++i) radii[i] = radius + static_cast<double>(i % 7) * 0.25;
    const auto writer = VCA_Header::create();
    const platform::Array points = test::vca::polarPoints(radii);
    text += writer->GenerateVCAShape(
        points, points, Value::newArray({Value(format), Value(360.0), Value("B"), Value("F"), Value("E")}));
  };
  withShape(a, 1, 22.0);
  withShape(b, 2, 24.5);
  // Flattens the points to plain numbers, right side first, so that two results can be compared
  // with one ==.
  const auto pointsOf = [](const VCA_Header& h) {
    std::vector<double> out;
    for (const auto& side : {h.oTracerConvert->aTrcR, h.oTracerConvert->aTrcL})
      for (const Value& p : *side)
        out.insert(out.end(), {(*p.array())[0].number(), (*p.array())[1].number()});
    return out;
  };
  std::vector<double> aloneA, aloneB;
  {
    auto h = VCA_Header::create();
    h->AnalyseVCA(a);
    ASSERT_TRUE(h->lForm);
    aloneA = pointsOf(*h);
    h = VCA_Header::create();
    h->AnalyseVCA(b);
    ASSERT_TRUE(h->lForm);
    aloneB = pointsOf(*h);
  }
  // Two sides of 360 points with two numbers each make 1440 values.
  ASSERT_EQ(aloneA.size(), 4u * 360u);
  // If both records gave equal points, a mix-up between the threads could not be seen.
  ASSERT_NE(aloneA, aloneB);

  std::string sa, sb;
  // Each thread writes only its own flag and text, and the main thread reads them after the joins,
  // so no lock is needed.
  bool sameA = true, sameB = true;
  std::thread ta([&] {
    auto h = VCA_Header::create();
    // The same header is read into 20 times, so a read that added points instead of replacing them
    // would also fail the comparison.
    for (int k = 0; k < 20; ++k) {
      h->AnalyseVCA(a);
      // Once false the flag stays false, so a single bad round is not hidden by later good ones.
      sameA = sameA && pointsOf(*h) == aloneA;
    }
    sa = *h->oSideR->labels["SPH"];
  });
  std::thread tb([&] {
    auto h = VCA_Header::create();
    for (int k = 0; k < 20; ++k) {
      h->AnalyseVCA(b);
      sameB = sameB && pointsOf(*h) == aloneB;
    }
    sb = *h->oSideR->labels["SPH"];
  });
  ta.join();
  tb.join();
  EXPECT_EQ(sa, "-199");
  EXPECT_EQ(sb, "+199");
  EXPECT_TRUE(sameA);
  EXPECT_TRUE(sameB);
}
