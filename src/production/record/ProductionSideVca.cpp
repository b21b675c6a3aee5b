// A production side filled from the calculation's VCA answer: the label list,
// the numeric rules after it, the measuring points, the special memo tags and
// the extended value sets. Every rule is a table.
#include <optional>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "optics/Primitives.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "production/record/Production_Header.h"
#include "production/record/Production_Side.h"

namespace orv::production {

namespace {

using S = Production_Side;
using formats::vca::LabelValue;
using formats::vca::VCA_Side;

// A label of the side; unset and "" are both empty.
struct Labels {
  // A view, not a copy: the VCA side must outlive it.
  const VCA_Side& side;
  // Points into the side's own label, so the pointer is valid only while that label is unchanged.
  // Callers use null as the one sign for "not given".
  const std::string* text(std::string_view name) const {
    const LabelValue& v = side.labels[name];
    return v && !v->empty() ? &*v : nullptr;
  }
  bool has(std::string_view name) const { return text(name) != nullptr; }
  std::string value(std::string_view name) const {
    const LabelValue& v = side.labels[name];
    return v ? *v : std::string();
  }
  // A missing label and a text that does not begin with a number are 0.
  double number(std::string_view name) const {
    const LabelValue& v = side.labels[name];
    return v ? platform::leadingNumber(*v) : 0.0;
  }
  // A label whose text does not begin with a number counts as 0 and is therefore not positive,
  // even though has reports it as given.
  bool positive(std::string_view name) const { return has(name) && number(name) > 0; }
};

// One of the two member pointers is set and the other is null; assign uses that to choose between
// number and text. A label may occur twice to fill two fields, as VQ_XCALC does.
struct LabelField {
  const char* label;
  double S::*number;
  std::string S::*text;
};
// Overwritten on every call for an ordered side: a missing label gives 0 or "".
constexpr LabelField kLabelFields[] = {
    {"MADD", &S::nMAdd, nullptr},
    {"AVAL", &S::nAVal, nullptr},
    {"BACK", &S::nBack, nullptr},
    {"BCTHK", &S::nBCThk, nullptr},
    {"BETHK", &S::nBEThk, nullptr},
    {"BLKB", &S::nBlkB, nullptr},
    {"BLKD", &S::nBlkD, nullptr},
    {"CPRVM", &S::nCPrvM, nullptr},
    {"CPRVA", &S::nCPrvA, nullptr},
    {"CTHICK", &S::nCThk, nullptr},
    {"DIA", &S::nDia, nullptr},
    {"FINCMP", &S::nFinCmp, nullptr},
    {"FRNT", &S::nFrnt, nullptr},
    {"VQ_FRNT", &S::nRadius1, nullptr},
    {"GAX", &S::nGAx, nullptr},
    {"GBASE", &S::nGBase, nullptr},
    {"GBASEX", &S::nGBaseX, nullptr},
    {"GCROS", &S::nGCros, nullptr},
    {"GCROSX", &S::nGCrosX, nullptr},
    {"GPRVM", &S::nGPrvM, nullptr},
    {"GPRVA", &S::nGPrvA, nullptr},
    {"GTHK", &S::nGThk, nullptr},
    {"INSCTHK", &S::nInsCThk, nullptr},
    {"INSPRPRVM", &S::nInsPrvM, nullptr},
    {"INSPRPRVA", &S::nInsPrvA, nullptr},
    {"KPRVM", &S::nKPrvM, nullptr},
    {"KPRVA", &S::nKPrvA, nullptr},
    {"LDNAM", nullptr, &S::cLDNam},
    {"LMFR", nullptr, &S::cLSupplier},
    {"LNAM", nullptr, &S::cLLensCode},
    {"LIND", &S::nLInd, nullptr},
    {"LMATID", nullptr, &S::cLMatID},
    {"VQ_LMATID2", nullptr, &S::cLMatID2},
    {"LMATTYPE", &S::nLMatType, nullptr},
    {"LTYP", nullptr, &S::cLTyp},
    {"MBASE", &S::nMBase, nullptr},
    {"OPC", nullptr, &S::cOPC},
    {"OTHK", &S::nOThk, nullptr},
    {"PTPRVM", &S::nPTPrvM, nullptr},
    {"PTPRVA", &S::nPTPrvA, nullptr},
    {"RNGD", &S::nRngD, nullptr},
    {"RNGH", &S::nRngH, nullptr},
    {"RPRVM", &S::nRPrvM, nullptr},
    {"RPRVA", &S::nRPrvA, nullptr},
    {"SVAL", &S::nSVal, nullptr},
    {"SWIDTH", &S::nSWidth, nullptr},
    {"THKR", &S::nThkR, nullptr},
    {"THKA", &S::nThkA, nullptr},
    {"THKP", &S::nThkP, nullptr},
    {"THNR", &S::nThnR, nullptr},
    {"THNA", &S::nThnA, nullptr},
    {"THNP", &S::nThnP, nullptr},
    {"TIND", &S::nTInd, nullptr},
    {"WEIGHT", &S::nWeight, nullptr},
    {"VQ_DISP", nullptr, &S::cDisp},
    {"VQ_LENSGROUP", nullptr, &S::cLensGroup},
    {"VQ_MATCODE", nullptr, &S::cMatcode},
    {"VQ_MATTYPE", nullptr, &S::cMaterial},
    {"VQ_PHOTO", nullptr, &S::cPhoto},
    {"VQ_STOCKLOC", nullptr, &S::cStockLoc},
    {"VQ_STOCKRX", nullptr, &S::cStockRX},
    {"VQ_SURFACE1", nullptr, &S::cSurface1},
    {"VQ_SURFACE2", nullptr, &S::cSurface2},
    {"VQ_THKR", &S::nThkRS, nullptr},
    {"VQ_THKA", &S::nThkAS, nullptr},
    {"VQ_THKP", &S::nThkPS, nullptr},
    {"VQ_THNR", &S::nThnRS, nullptr},
    {"VQ_THNA", &S::nThnAS, nullptr},
    {"VQ_THNP", &S::nThnPS, nullptr},
    {"VQ_THKFLAG", nullptr, &S::cMThick},
    {"VQ_XCALC", nullptr, &S::cLDVen},
    {"VQ_XCALC", nullptr, &S::cCalcType},
};
// Taken only when the caller asks for the refraction.
constexpr LabelField kRefractionFields[] = {{"SPH", &S::nSph, nullptr},
                                            {"CYL", &S::nCyl, nullptr},
                                            {"AX", &S::nAxe, nullptr},
                                            {"ADD", &S::nAdd, nullptr}};
// And these only when PRVM is given.
constexpr LabelField kPrismFields[] = {{"PRVM", &S::nPrvM, nullptr}, {"PRVA", &S::nPrvA, nullptr}};

// Inset goes to index 0 and upset to index 1, the same order the IN and UP columns use in the SQL
// table.
struct CurvePair {
  const char* inset;
  const char* upset;
  S::Pair S::*pair;
};
constexpr CurvePair kCurvePairs[] = {
    {"BCOCIN", "BCOCUP", &S::aBCOC}, {"BCSGIN", "BCSGUP", &S::aBCSG}, {"SBOCIN", "SBOCUP", &S::aSBOC},
    {"SBBCIN", "SBBCUP", &S::aSBBC}, {"SBSGIN", "SBSGUP", &S::aSBSG},
};

// tag is written as it stands, including its "#"; label names the source of the value behind it.
struct MeasPart {
  const char* tag;
  const char* label;
};
// Entries shorter than the arrays are filled with null by the initialiser. A null second condition
// means one label is enough, and a null tag ends the parts.
struct MeasEntry {
  const char* when[2];  // every label given must be present
  MeasPart parts[3];
};
// Table order is the order of the entries in the text. Conditions and parts need not agree: VQ_SAX
// is written only if VQ_SCYL is given too, and _HOLETHK# appears with every drill position, even
// when VQ_DRILL1_THICK is missing.
constexpr MeasEntry kMeasPoints[] = {
    {{"VQ_RNGZ"}, {{"RNGZ#", "VQ_RNGZ"}}},
    {{"VQ_KPRVMCOMP", "VQ_KPRVACOMP"}, {{"KPRVMCOMP#", "VQ_KPRVMCOMP"}, {"KPRVACOMP#", "VQ_KPRVACOMP"}}},
    {{"VQ_DIASB"}, {{"DIASB#", "VQ_DIASB"}}},
    {{"VQ_GPRVM", "VQ_GPRVA"}, {{"_GPRVM#", "VQ_GPRVM"}, {"_GPRVA#", "VQ_GPRVA"}}},
    {{"VQ_APRVM", "VQ_APRVA"}, {{"_APRVM#", "VQ_APRVM"}, {"_APRVA#", "VQ_APRVA"}}},
    {{"VQ_SLABPRVM", "VQ_SLABPRVA"}, {{"_SLABPRVM#", "VQ_SLABPRVM"}, {"_SLABPRVA#", "VQ_SLABPRVA"}}},
    {{"VQ_SPRVM", "VQ_SPRVA"}, {{"_SPRVM#", "VQ_SPRVM"}, {"_SPRVA#", "VQ_SPRVA"}}},
    {{"VQ_SDEC"}, {{"_SDEC#", "VQ_SDEC"}}},
    {{"VQ_SIPD"}, {{"_SIPD#", "VQ_SIPD"}}},
    {{"VQ_SSPH"}, {{"_SSPH#", "VQ_SSPH"}}},
    {{"VQ_SCYL"}, {{"_SCYL#", "VQ_SCYL"}}},
    {{"VQ_SCYL", "VQ_SAX"}, {{"_SAX#", "VQ_SAX"}}},
    {{"FCBCIN", "FCBCUP"}, {{"FCBCIN#", "FCBCIN"}, {"FCBCUP#", "FCBCUP"}}},
    {{"FCOCIN", "FCOCUP"}, {{"FCOCIN#", "FCOCIN"}, {"FCOCUP#", "FCOCUP"}}},
    {{"VQ_SBCCIN", "VQ_SBCCUP"}, {{"_SBCCIN#", "VQ_SBCCIN"}, {"_SBCCUP#", "VQ_SBCCUP"}}},
    {{"VQ_COBRNGZ"}, {{"COBRNGZ#", "VQ_COBRNGZ"}}},
    {{"VQ_COBKPRVMCOMP", "VQ_COBKPRVACOMP"},
     {{"COBKPRVMCOMP#", "VQ_COBKPRVMCOMP"}, {"COBKPRVACOMP#", "VQ_COBKPRVACOMP"}}},
    {{"VQ_COBSVAL"}, {{"COBSVAL#", "VQ_COBSVAL"}}},
    {{"VQ_COBAVAL"}, {{"COBAVAL#", "VQ_COBAVAL"}}},
    {{"VQ_COBKPRVM"}, {{"COBKPRVM#", "VQ_COBKPRVM"}}},
    {{"VQ_COBKPRVA"}, {{"COBKPRVA#", "VQ_COBKPRVA"}}},
    {{"VQ_COBGPRVM"}, {{"COBGPRVM#", "VQ_COBGPRVM"}}},
    {{"VQ_COBGPRVA"}, {{"COBGPRVA#", "VQ_COBGPRVA"}}},
    {{"VQ_BLKRNG"}, {{"COBBLKRNG#", "VQ_BLKRNG"}}},
    {{"VQ_BLKINSC"}, {{"COBBLKINSC#", "VQ_BLKINSC"}}},
    {{"VQ_CMRNGZ"}, {{"CMRNGZ#", "VQ_CMRNGZ"}}},
    {{"VQ_CMKPRVMCOMP", "VQ_CMKPRVACOMP"},
     {{"CMKPRVMCOMP#", "VQ_CMKPRVMCOMP"}, {"CMKPRVACOMP#", "VQ_CMKPRVACOMP"}}},
    {{"VQ_CMSVAL"}, {{"CMSVAL#", "VQ_CMSVAL"}}},
    {{"VQ_CMAVAL"}, {{"CMAVAL#", "VQ_CMAVAL"}}},
    {{"VQ_CMKPRVM"}, {{"CMKPRVM#", "VQ_CMKPRVM"}}},
    {{"VQ_CMKPRVA"}, {{"CMKPRVA#", "VQ_CMKPRVA"}}},
    {{"VQ_CMGPRVM"}, {{"CMGPRVM#", "VQ_CMGPRVM"}}},
    {{"VQ_CMGPRVA"}, {{"CMGPRVA#", "VQ_CMGPRVA"}}},
    {{"VQ_CMRNGD"}, {{"CMRNGD#", "VQ_CMRNGD"}}},
    {{"VQ_CMRNGH"}, {{"CMRNGH#", "VQ_CMRNGH"}}},
    {{"VQ_LOHSVAL"}, {{"LOHSVAL#", "VQ_LOHSVAL"}}},
    {{"VQ_LOHAVAL"}, {{"LOHAVAL#", "VQ_LOHAVAL"}}},
    {{"SBEV"}, {{"SBEV#", "SBEV"}}},
    {{"VQ_DRILL1_X", "VQ_DRILL1_Y"},
     {{"DRILLX#", "VQ_DRILL1_X"}, {"DRILLY#", "VQ_DRILL1_Y"}, {"_HOLETHK#", "VQ_DRILL1_THICK"}}},
    {{"VQ_STHKI"}, {{"STHKI#", "VQ_STHKI"}}},
    {{"VQ_STHKT"}, {{"STHKT#", "VQ_STHKT"}}},
    {{"VQ_STHKO"}, {{"STHKO#", "VQ_STHKO"}}},
    {{"VQ_STHKB"}, {{"STHKB#", "VQ_STHKB"}}},
    {{"VQ_FRNTPROD"}, {{"FRNTPROD#", "VQ_FRNTPROD"}}},
    {{"CXBOWL"}, {{"CXBOWL#", "CXBOWL"}}},
    {{"CXCARR"}, {{"CXCARR#", "CXCARR"}}},
    {{"CBUMP"}, {{"CBUMP#", "CBUMP"}}},
    {{"VQ_FRNT_ORIG"}, {{"FRNT_ORIG#", "VQ_FRNT_ORIG"}}},
};

// Label in the answer and the memo tag that receives its text. The tables below differ in what a
// missing label does.
struct MemoTag {
  const char* label;
  const char* tag;
};
// Set when the label is given, removed when it is not.
constexpr MemoTag kSetOrDelete[] = {
    {"VQ_TOOLINDICATOR", "TOOLINDICATOR"},
    {"VQ_TOOLID", "TOOLID"},
    {"VQ_PROGTYPE", "PROGTYPE"},
    {"VQ_ANGFV", "ANGFV"},
    {"VQ_ANGPRP", "ANGPRP"},
    {"VQ_ANGNV", "ANGNV"},
    {"ERDRIN", "ERDRIN"},
    {"ERDRUP", "ERDRUP"},
    {"ERNRIN", "ERNRIN"},
    {"ERNRUP", "ERNRUP"},
    {"VQ_SAGFV", "SAGFV"},
    {"VQ_SAGNV", "SAGNV"},
    {"VQ_LMATID3", "LMATID3"},
    {"VQ_LMATID4", "LMATID4"},
    // The tag is the label without its "VQ".
    {"VQ_BLKCEHI", "_BLKCEHI"},
    {"VQ_BLKDM", "_BLKDM"},
    {"VQ_BLKRD", "_BLKRD"},
    {"VQ_LBLHI", "_LBLHI"},
    {"VQ_NUCSVAL", "_NUCSVAL"},
    {"VQ_NUCAVAL", "_NUCAVAL"},
    {"VQ_NUCKPRVM", "_NUCKPRVM"},
    {"VQ_NUCKPRVA", "_NUCKPRVA"},
    {"VQ_NUCGPRVM", "_NUCGPRVM"},
    {"VQ_NUCGPRVA", "_NUCGPRVA"},
    {"VQ_ARTBLKCEHI", "_ARTBLKCEHI"},
    {"VQ_ARTBLKDM", "_ARTBLKDM"},
    {"VQ_ARTBLKRD", "_ARTBLKRD"},
    {"VQ_ARTLBLHI", "_ARTLBLHI"},
    {"VQ_ARTSVAL", "_ARTSVAL"},
    {"VQ_ARTAVAL", "_ARTAVAL"},
    {"VQ_ARTKPRVM", "_ARTKPRVM"},
    {"VQ_ARTKPRVA", "_ARTKPRVA"},
    {"VQ_ARTGPRVM", "_ARTGPRVM"},
    {"VQ_ARTGPRVA", "_ARTGPRVA"},
    {"VQ_ARTMBLKCEHI", "_ARTMBLKCEHI"},
    {"VQ_ARTMBLKDM", "_ARTMBLKDM"},
    {"VQ_ARTMBLKRD", "_ARTMBLKRD"},
    {"VQ_ARTMLBLHI", "_ARTMLBLHI"},
    {"VQ_ARTMSVAL", "_ARTMSVAL"},
    {"VQ_ARTMAVAL", "_ARTMAVAL"},
    {"VQ_ARTMKPRVM", "_ARTMKPRVM"},
    {"VQ_ARTMKPRVA", "_ARTMKPRVA"},
    {"VQ_ARTMGPRVM", "_ARTMGPRVM"},
    {"VQ_ARTMGPRVA", "_ARTMGPRVA"},
};
// Set when given; a value of an earlier answer stays when the label is missing.
constexpr MemoTag kSetOnlyFirst[] = {
    {"ENGMASK", "ENGMASK"}, {"INKMASK", "INKMASK"}, {"VQ_ENVELOPE", "ENVELOPE"}, {"VQ_DELIVERY", "DELIVERY"}};
// Same rule as kSetOnlyFirst; setVcaMemo applies these after the text groups.
constexpr MemoTag kSetOnlyLast[] = {
    {"VQ_PLRES1", "PLRES1"}, {"VQ_PLRES2", "PLRES2"}, {"VQ_PLRES3", "PLRES3"}};

// A flag "YES" and six texts under the flag's tag and numbered tags.
struct TextGroup {
  const char* flagLabel;
  const char* flagTag;
  const char* textLabel;  // followed by 1 to 6
  const char* textTag;
};
// The number is appended to both names, so VQ_ENGTEXT3 ends up under ENGTEXT3. The texts count
// only when the flag label says "YES".
constexpr TextGroup kTextGroups[] = {{"VQ_ENGFLAG", "ENGFLAG", "VQ_ENGTEXT", "ENGTEXT"},
                                     {"VQ_CLIFLAG", "CLIFLAG", "VQ_CLITEXT", "CLITEXT"}};

// One extended value set per production type the answer carries.
struct ExtPrism {
  const char* m;  // also the condition
  const char* a;
};
// Describes how one production type is built from labels. A null label means the type has no such
// value, and the field keeps what a new ProductionExtended starts with.
struct ExtKind {
  const char* type;
  const char* when;  // made when this label's number is above 0
  // Whether the common FRNT label is copied into this value set.
  bool front;
  const char* aval;
  const char* sval;
  const char* blkB;
  const char* blkD;
  ExtPrism g, k;
  const char* rngD;
  const char* rngH;
  const char* blk[4];  // DM (also the condition), CeHi, Rd, LblHi
};
// Entries are tested independently and in this order. An answer with RNGD 50 and BLKB 6 gives two
// value sets, LOH and then COB; one with neither these nor the other conditions gives none.
constexpr ExtKind kExtKinds[] = {
    {"LOH",
     "RNGD",
     true,
     "AVAL",
     "SVAL",
     nullptr,
     nullptr,
     {"GPRVM", "GPRVA"},
     {"KPRVM", "KPRVA"},
     "RNGD",
     "RNGH",
     {}},
    {"COB",
     "BLKB",
     true,
     "VQ_COBAVAL",
     "VQ_COBSVAL",
     "BLKB",
     "BLKD",
     {"VQ_COBGPRVM", "VQ_COBGPRVA"},
     {"VQ_COBKPRVM", "VQ_COBKPRVA"},
     nullptr,
     nullptr,
     {}},
    {"NUC",
     "VQ_NUCSVAL",
     true,
     "VQ_NUCAVAL",
     "VQ_NUCSVAL",
     nullptr,
     nullptr,
     {"VQ_NUCGPRVM", "VQ_NUCGPRVA"},
     {"VQ_NUCKPRVM", "VQ_NUCKPRVA"},
     nullptr,
     nullptr,
     {"VQ_BLKDM", "VQ_BLKCEHI", "VQ_BLKRD", "VQ_LBLHI"}},
    {"ART",
     "VQ_ARTSVAL",
     true,
     "VQ_ARTAVAL",
     "VQ_ARTSVAL",
     nullptr,
     nullptr,
     {"VQ_ARTGPRVM", "VQ_ARTGPRVA"},
     {"VQ_ARTKPRVM", "VQ_ARTKPRVA"},
     nullptr,
     nullptr,
     {"VQ_ARTBLKDM", "VQ_ARTBLKCEHI", "VQ_ARTBLKRD", "VQ_ARTLBLHI"}},
    {"CM",
     "VQ_CMRNGD",
     false,
     "VQ_CMAVAL",
     "VQ_CMSVAL",
     nullptr,
     nullptr,
     {"VQ_CMGPRVM", "VQ_CMGPRVA"},
     {"VQ_CMKPRVM", "VQ_CMKPRVA"},
     "VQ_CMRNGD",
     "VQ_CMRNGH",
     {}},
};

// Overwrites the field in every case, so a label that is not given resets it to 0 or "".
void assign(S& side, const Labels& in, const LabelField& f) {
  if (f.number)
    side.*f.number = in.number(f.label);
  else
    side.*f.text = in.value(f.label);
}

// Whether the record covers this side: "B" (or no side given) both, else
// its own letter only.
bool covers(std::string_view recordSide, std::string_view rl) {
  const std::string_view s = platform::allTrimView(recordSide);
  return s.empty() || s == "B" || s == rl;
}

}  // namespace

// Fills the side from one answer. The result is true even when the answer does not cover this
// side; callers learn that from lOrder. The label tables run first, and the rules after them
// correct or derive from what those tables set, so the order of the blocks matters.
bool Production_Side::SetVCA(const formats::vca::VCA_Header& vca, const VCA_Side& vcaSide, bool refraction) {
  // For example, a record for "R" makes the "L" side not ordered. Its other fields stay as they
  // were, and a later update through write_SQL_Order then removes its rows.
  lOrder = covers(vca.cSide, cRL);
  if (!lOrder) return true;
  const Labels in{vcaSide};

  // Has to precede the diameter and prism thinning rules below, which replace values set here.
  for (const LabelField& f : kLabelFields) assign(*this, in, f);
  if (refraction) {
    for (const LabelField& f : kRefractionFields) assign(*this, in, f);
    // Without PRVM the earlier prism stays, unlike sphere, cylinder, axis and addition, which are
    // reset when their labels are missing.
    if (in.has("PRVM"))
      for (const LabelField& f : kPrismFields) assign(*this, in, f);
  }

  // With DIA 70 and VQ_DIAPHYS 65, nDia becomes 65 and nMDia 70. Without a positive VQ_DIAPHYS,
  // nDia keeps the DIA value and nMDia is not touched.
  if (in.positive("VQ_DIAPHYS")) {
    // The calculated diameter stays beside the physical one.
    nDia = in.number("VQ_DIAPHYS");
    nMDia = in.number("DIA");
  }

  // A pair is replaced as a whole. If one of its labels is missing, both earlier values stay, so
  // old and new curves are not mixed.
  for (const CurvePair& c : kCurvePairs)
    if (in.has(c.inset) && in.has(c.upset)) this->*c.pair = {in.number(c.inset), in.number(c.upset)};
  // Derived after the pairs are in place. BCOC 0.10/0.12 with BCSG 0.02/0.03 gives SGOC 0.08/0.09,
  // and the inserted-lens pair below is its negative, -0.08/-0.09. It is computed even when the
  // pairs kept earlier values.
  aSGOC = {aBCOC[0] - aBCSG[0], aBCOC[1] - aBCSG[1]};
  aInsOCSG = {-aSGOC[0], -aSGOC[1]};

  // -1 in both is the calculation's "no prism thinning".
  if (nPTPrvM == -1 && nPTPrvA == -1) nPTPrvM = nPTPrvA = 0;

  // Brings the insert's refraction into minus cylinder form; sphere and axis change along with the
  // cylinder, so all three are taken from the result. In optics +2.00 +1.00 at 30 is the same lens
  // as +3.00 -1.00 at 120.
  if (in.has("INSSPH") && in.has("INSCYL")) {
    const std::vector<double> minus =
        optics::TRANSFORMCYLINDER(in.number("INSSPH"), in.number("INSCYL"), in.number("INSAX"), "M");
    nInsSph = minus[0];
    nInsCyl = minus[1];
    nInsAx = minus[2];
  } else if (in.has("INSSPH")) {
    // A sphere alone means no cylinder, so cylinder and axis of an earlier answer are cleared.
    // Without INSSPH none of the three changes.
    nInsSph = in.number("INSSPH");
    nInsCyl = nInsAx = 0;
  }
  // Unlike the sphere, the addition is reset when missing; a negative one also becomes 0.
  nInsAdd = in.positive("INSADD") ? in.number("INSADD") : 0;

  // A stated crib type decides which label gives the second measure, even if that label is missing
  // and yields 0. Otherwise the type is derived from the first positive label among FLATA, ELLH
  // and CRIB: CRIB 65 with ELLH 60 gives "O", 65 and 60. If none applies, the earlier crib values
  // stay.
  if (const std::string* type = in.text("VQ_CRIBTYPE")) {
    cCribType = *type;
    nCrib1 = in.number("CRIB");
    if (cCribType == "R")
      nCrib2 = 0;
    else if (cCribType == "F")
      nCrib2 = in.number("FLATA");
    else
      nCrib2 = in.number("ELLH");
  } else if (in.positive("FLATA")) {
    cCribType = "F";
    nCrib1 = in.number("CRIB");
    nCrib2 = in.number("FLATA");
  } else if (in.positive("ELLH")) {
    cCribType = "O";
    nCrib1 = in.number("CRIB");
    nCrib2 = in.number("ELLH");
  } else if (in.positive("CRIB")) {
    // A single diameter describes the crib, so the second measure is cleared.
    cCribType = "R";
    nCrib1 = in.number("CRIB");
    nCrib2 = 0;
  }

  // Comes from the header, not from this side's labels, and is selected by the side letter.
  cSThkFmt = vca.GenerateVCAThickness(cRL);

  // Rebuilt from nothing on each answer, so measuring points that are no longer given disappear.
  cMeasPoint.clear();
  for (const MeasEntry& e : kMeasPoints) {
    if (!in.has(e.when[0]) || (e.when[1] && !in.has(e.when[1]))) continue;
    for (const MeasPart& p : e.parts) {
      if (!p.tag) break;
      cMeasPoint += p.tag;
      // The text is a run of tag#value; entries, so a ";" inside a value would end its entry
      // early; memoSafe is applied to the value for that reason. Plain numbers such as VQ_SCYL
      // -1.25 and VQ_SAX 90 appear as _SCYL#-1.25;_SAX#90;.
      cMeasPoint += memoSafe(in.value(p.label));
      cMeasPoint += ';';
    }
  }

  setVcaMemo(vcaSide);
  // setVcaMemo works on the memo object, so the cached text has to be taken again after it.
  cSpecial = oMemoSpecial->getText();
  if (lProd_Ext) setVcaExtended(vcaSide);
  return true;
}

// Changes the memo tag by tag without clearing it first, so tags that are not named here survive a
// new calculation.
void Production_Side::setVcaMemo(const VCA_Side& vcaSide) {
  const Labels in{vcaSide};
  for (const MemoTag& t : kSetOrDelete) {
    if (const std::string* v = in.text(t.label))
      setMemoTag(t.tag, *v);
    else
      oMemoSpecial->deleteTag(t.tag);
  }
  // Called even when the label is missing, then with "", so the setter gets to handle that case
  // too.
  setExtInterface(in.value("VQ_EXTINTERFACE"));

  if (const std::string* v = in.text("VQ_NUCFRNT"))
    setMemoTag("_NUCFRNT", *v);
  else
    oMemoSpecial->deleteTag("_NUCFRNT");
  // Three outcomes: "1" stores true, any other given text stores false, and a missing label
  // removes the tag.
  if (const std::string* v = in.text("DOINK"))
    oMemoSpecial->setLogical("DOINK", *v == "1");
  else
    oMemoSpecial->deleteTag("DOINK");
  for (const MemoTag& t : kSetOnlyFirst)
    if (const std::string* v = in.text(t.label)) setMemoTag(t.tag, *v);
  for (const TextGroup& g : kTextGroups) {
    const std::string* flag = in.text(g.flagLabel);
    // The comparison is exact, so "yes" does not count. Flag and texts of an earlier answer then
    // remain in the memo, as nothing is deleted here.
    if (!flag || *flag != "YES") continue;
    oMemoSpecial->setLogical(g.flagTag, true);
    // The digit is a character appended to a std::string; with the bare const char* the same +
    // would move the pointer. A missing text leaves its numbered tag as it was.
    for (char n = '1'; n <= '6'; ++n)
      if (const std::string* v = in.text(std::string(g.textLabel) + n))
        setMemoTag(std::string(g.textTag) + n, *v);
  }
  for (const MemoTag& t : kSetOnlyLast)
    if (const std::string* v = in.text(t.label)) setMemoTag(t.tag, *v);
}

// Rebuilds aProdExt from the answer. If no type qualifies the list ends up empty, and the next
// save of the side then deletes its stored extended rows.
void Production_Side::setVcaExtended(const VCA_Side& vcaSide) {
  const Labels in{vcaSide};
  aProdExt.clear();
  for (const ExtKind& k : kExtKinds) {
    if (!in.positive(k.when)) continue;
    auto e = std::make_shared<ProductionExtended>();
    // Holds the order number as the header has it; write_SQL_Order does not use this copy but
    // derives the key from the header again.
    e->cOrdNumb = oProduction ? oProduction->cOrdNumb : std::string();
    e->cSide = cRL;
    e->cProdType = k.type;
    if (k.front) e->nFrnt = in.number("FRNT");
    e->nAVal = in.number(k.aval);
    e->nSVal = in.number(k.sval);
    if (k.blkB) e->nBlkB = in.number(k.blkB);
    if (k.blkD) e->nBlkD = in.number(k.blkD);
    // The angle is read only together with its prism value, since an angle alone describes
    // nothing. The same holds for the second pair below.
    if (in.has(k.g.m)) {
      e->nGPrvM = in.number(k.g.m);
      e->nGPrvA = in.number(k.g.a);
    }
    if (in.has(k.k.m)) {
      e->nKPrvM = in.number(k.k.m);
      e->nKPrvA = in.number(k.k.a);
    }
    if (k.rngD) e->nRngD = in.number(k.rngD);
    if (k.rngH) e->nRngH = in.number(k.rngH);
    // The first of the four labels decides for all: without it the block values keep their
    // defaults, and with it a missing one of the others becomes 0. The null test covers types that
    // have no block labels.
    if (k.blk[0] && in.has(k.blk[0])) {
      e->nBlkDM = in.number(k.blk[0]);
      e->nBlkCeHi = in.number(k.blk[1]);
      e->nBlkRd = in.number(k.blk[2]);
      e->nLblHi = in.number(k.blk[3]);
    }
    aProdExt.push_back(std::move(e));
  }
}

}  // namespace orv::production
