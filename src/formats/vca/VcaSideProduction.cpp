// VCA_Side:setProduction: one side of the laboratory's production record into
// the side's labels, and POLAR and PHOTO of the header. The production record
// is read by member name (VcaByName.h).
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "config/CipherKey.h"
#include "config/Memofield.h"
#include "config/SplitText.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "formats/vca/VcaByName.h"
#include "formats/vca/VcaLabelNumber.h"
#include "formats/vca/VcaTags.h"
#include "platform/Text.h"
#include "platform/VQ_Crypt.h"
#include "shape/geometry/Cribs.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "util/TextUtil.h"

namespace orv::formats::vca {

using platform::allTrim;
using platform::isEmptyText;
using platform::Value;

namespace {

// When a number row is written. The tested value is the row's own source
// unless the row names another member.
enum class When {
  Always,
  NotZero,
  Positive,
  LabelEmpty,      // the label is still unset or blank
  UnlessKeepSboc,  // the keep-SBOC switch is off
  Sgoc,            // the SGOC switch is on
  SgocLabelEmpty,  // the SGOC switch is on and the label is empty
};

// writeNumbers takes the rows in table order, so a condition that looks at a label sees what
// earlier rows, tables and setters have written to it.
struct NumberRow {
  std::string_view label;
  std::string_view member;
  int width;
  int decimals;
  When when = When::Always;
  // This ties an angle to its magnitude. PRVA tests nPrvM: with a prism of 1.50 at angle 0 the
  // angle is still written, and without a prism neither label is touched.
  std::string_view tested = {};  // the member the condition reads; empty: member
  // The default of -1 reads the member as a single number; 0 and 1 go to numberAt as the index
  // into a pair.
  int element = -1;              // 0 or 1 for the first or second of a pair
};

// Prism, centre thickness and inspection values.
constexpr NumberRow kPrismRows[] = {
    {"PRVM", "nPrvM", 6, 2, When::NotZero},
    {"PRVA", "nPrvA", 3, 0, When::NotZero, "nPrvM"},
    {"CTHICK", "nCThk", 6, 2, When::Positive},
    {"INSSPH", "nInsSph", 6, 2},
    {"INSCYL", "nInsCyl", 6, 2, When::NotZero},
    {"INSAX", "nInsAx", 6, 2, When::NotZero, "nInsCyl"},
    {"INSADD", "nInsAdd", 6, 2, When::Positive},
    {"INSPRPRVM", "nInsPrvM", 6, 2},
    {"INSPRPRVA", "nInsPrvA", 3, 0},
    {"INSCTHK", "nInsCThk", 6, 2, When::Positive},
};

// Surfacing, block and addition values (MINCTR and MINEDG are texts).
constexpr NumberRow kSurfacingRows[] = {
    {"AVAL", "nAVal", 6, 2, When::Positive},        {"BACK", "nBack", 6, 2},
    {"BCOCIN", "aBCOC", 6, 2, When::Always, {}, 0}, {"BCOCUP", "aBCOC", 6, 2, When::Always, {}, 1},
    {"BCSGIN", "aBCSG", 6, 2, When::Always, {}, 0}, {"BCSGUP", "aBCSG", 6, 2, When::Always, {}, 1},
    {"BCTHK", "nBCThk", 6, 2, When::Positive},      {"BETHK", "nBEThk", 6, 2, When::Positive},
};
// An nBlkD of 0 writes nothing here. If BLKD is then still blank, the first row of kRemainingRows
// fills it from nRngD, so this table has to be written before that one.
constexpr NumberRow kBlockRows[] = {
    {"BLKB", "nBlkB", 6, 2, When::NotZero},
    {"BLKD", "nBlkD", 2, 0, When::NotZero},
    {"CPRVM", "nCPrvM", 6, 2, When::Positive},
    {"CPRVA", "nCPrvA", 3, 0, When::Positive, "nCPrvM"},
};

// Front curve and generator values.
constexpr NumberRow kGeneratorRows[] = {
    {"FINCMP", "nFinCmp", 6, 2, When::Positive},
    {"FRNT", "nFrnt", 7, 3, When::NotZero},
    {"VQ_FRNT", "nRadius1", 9, 3, When::NotZero},
    {"GAX", "nGAx", 3, 0},
    {"GBASE", "nGBase", 6, 2},
    {"GBASEX", "nGBaseX", 7, 3},
    {"GCROS", "nGCros", 6, 2},
    {"GCROSX", "nGCrosX", 7, 3},
    {"GPRVM", "nGPrvM", 6, 2, When::Positive},
    {"GPRVA", "nGPrvA", 3, 0, When::Positive, "nGPrvM"},
    {"GTHK", "nGThk", 6, 2, When::NotZero},
    {"OTHK", "nOThk", 6, 2, When::NotZero},
    {"KPRVM", "nKPrvM", 6, 2, When::Positive},
    {"KPRVA", "nKPrvA", 3, 0, When::Positive, "nKPrvM"},
};

// Material numbers and the thickness points of the lens.
constexpr NumberRow kMaterialRows[] = {
    {"LMATTYPE", "nLMatType", 6, 0},
    {"LIND", "nLInd", 6, 3},
};
constexpr NumberRow kThicknessPointRows[] = {
    {"VQ_THKR", "nThkRS", 5, 2}, {"VQ_THKA", "nThkAS", 3, 0}, {"VQ_THKP", "nThkPS", 6, 2},
    {"VQ_THNR", "nThnRS", 5, 2}, {"VQ_THNA", "nThnAS", 3, 0}, {"VQ_THNP", "nThnPS", 6, 2},
};

// Ring, prism, block-centre, segment, sag, thickness and index values of the
// second half.
constexpr NumberRow kRemainingRows[] = {
    {"BLKD", "nRngD", 2, 0, When::LabelEmpty},
    {"RNGD", "nRngD", 2, 0},
    {"RNGH", "nRngH", 2, 0},
    {"PTPRVM", "nPTPrvM", 7, 2, When::Positive},
    {"PTPRVA", "nPTPrvA", 4, 0, When::Positive, "nPTPrvM"},
    {"RPRVM", "nRPrvM", 6, 2, When::Positive},
    {"RPRVA", "nRPrvA", 3, 0, When::Positive, "nRPrvM"},
    {"SBBCIN", "aSBBC", 6, 2, When::Always, {}, 0},
    {"SBBCUP", "aSBBC", 6, 2, When::Always, {}, 1},
    {"SBOCIN", "aSBOC", 6, 2, When::UnlessKeepSboc, {}, 0},
    {"SBOCUP", "aSBOC", 6, 2, When::UnlessKeepSboc, {}, 1},
    {"SBSGIN", "aSBSG", 6, 2, When::Always, {}, 0},
    {"SBSGUP", "aSBSG", 6, 2, When::Always, {}, 1},
    {"SGOCIN", "aSGOC", 6, 2, When::SgocLabelEmpty, {}, 0},
    {"SGOCUP", "aSGOC", 6, 2, When::Sgoc, {}, 1},
    {"SVAL", "nSVal", 6, 2},
    {"SWIDTH", "nSWidth", 6, 2, When::Positive},
    {"THNR", "nThnR", 6, 2},
    {"THNA", "nThnA", 3, 0},
    {"THNP", "nThnP", 6, 2},
    {"THKR", "nThkR", 6, 2},
    {"THKA", "nThkA", 3, 0},
    {"THKP", "nThkP", 6, 2},
    {"TIND", "nTInd", 6, 3},
};

// Texts of the production side, trimmed. A NotEmpty row leaves its label
// alone when the text is blank.
struct TextRow {
  std::string_view label;
  std::string_view member;
  // By default a blank text is written as well, which wipes a value the label had from an earlier
  // setter.
  bool notEmpty = false;
};
constexpr TextRow kIdentityRows[] = {
    {"LMATID", "cLMatID"},
    {"VQ_LMATID2", "cLMatID2"},
    {"VQ_LNAM", "cLensCode", true},
    {"VQ_LENSGROUP", "cLensGroup"},
    {"LTYP", "cLTyp"},
    {"OPC", "cOPC"},
    {"VQ_DISP", "cDisp"},
    {"VQ_STOCKLOC", "cStockLoc"},
};
// None of these rows is marked notEmpty, so a blank cStockRX empties VQ_STOCKRX even when
// setDisposition filled it before.
constexpr TextRow kMaterialTextRows[] = {
    {"VQ_MATCODE", "cMatcode"}, {"VQ_MATTYPE", "cMaterial"},  {"VQ_PHOTO", "cPhoto"},
    {"VQ_STOCKRX", "cStockRX"}, {"VQ_SURFACE1", "cSurface1"}, {"VQ_SURFACE2", "cSurface2"},
};

// A key of a tagged text ("KEY#value;") and the label it fills.
struct TaggedRow {
  std::string_view key;
  std::string_view label;
};

// Keys of the measuring-point text.
constexpr TaggedRow kMeasPointRows[] = {
    {"RNGZ", "VQ_RNGZ"},
    {"KPRVMCOMP", "VQ_KPRVMCOMP"},
    {"KPRVACOMP", "VQ_KPRVACOMP"},
    {"DIASB", "VQ_DIASB"},
    {"_GPRVM", "VQ_GPRVM"},
    {"_GPRVA", "VQ_GPRVA"},
    {"_APRVM", "VQ_APRVM"},
    {"_APRVA", "VQ_APRVA"},
    {"_SLABPRVA", "VQ_SLABPRVA"},
    {"_SLABPRVM", "VQ_SLABPRVM"},
    {"_SDEC", "VQ_SDEC"},
    {"_SSPH", "VQ_SSPH"},
    {"_SCYL", "VQ_SCYL"},
    {"_SAX", "VQ_SAX"},
    {"_SIPD", "VQ_SIPD"},
    {"FCBCIN", "FCBCIN"},
    {"FCBCUP", "FCBCUP"},
    {"_SBCCIN", "VQ_SBCCIN"},
    {"_SBCCUP", "VQ_SBCCUP"},
    {"COBRNGZ", "VQ_COBRNGZ"},
    {"COBKPRVMCOMP", "VQ_COBKPRVMCOMP"},
    {"COBKPRVACOMP", "VQ_COBKPRVACOMP"},
    {"COBSVAL", "VQ_COBSVAL"},
    {"COBAVAL", "VQ_COBAVAL"},
    {"COBKPRVM", "VQ_COBKPRVM"},
    {"COBKPRVA", "VQ_COBKPRVA"},
    {"COBGPRVM", "VQ_COBGPRVM"},
    {"COBGPRVA", "VQ_COBGPRVA"},
    {"COBBLKRNG", "VQ_BLKRNG"},
    {"COBBLKINSC", "VQ_BLKINSC"},
    {"CMRNGZ", "VQ_CMRNGZ"},
    {"CMKPRVMCOMP", "VQ_CMKPRVMCOMP"},
    {"CMKPRVACOMP", "VQ_CMKPRVACOMP"},
    {"CMSVAL", "VQ_CMSVAL"},
    {"CMAVAL", "VQ_CMAVAL"},
    {"CMKPRVM", "VQ_CMKPRVM"},
    {"CMKPRVA", "VQ_CMKPRVA"},
    {"CMGPRVM", "VQ_CMGPRVM"},
    {"CMGPRVA", "VQ_CMGPRVA"},
    {"CMRNGD", "VQ_CMRNGD"},
    {"CMRNGH", "VQ_CMRNGH"},
    {"LOHSVAL", "VQ_LOHSVAL"},
    {"LOHAVAL", "VQ_LOHAVAL"},
    {"SBEV", "SBEV"},
    {"STHKI", "VQ_STHKI"},
    {"STHKT", "VQ_STHKT"},
    {"STHKO", "VQ_STHKO"},
    {"STHKB", "VQ_STHKB"},
};

// Keys of the special text.
constexpr TaggedRow kSpecialRows[] = {
    {"TOOLINDICATOR", "VQ_TOOLINDICATOR"},
    {"PROGTYPE", "VQ_PROGTYPE"},
    {"ANGFV", "VQ_ANGFV"},
    {"ANGPRP", "VQ_ANGPRP"},
    {"ANGNV", "VQ_ANGNV"},
    {"ERDRIN", "ERDRIN"},
    {"ERDRUP", "ERDRUP"},
    {"ERNRIN", "ERNRIN"},
    {"ERNRUP", "ERNRUP"},
    {"SAGFV", "VQ_SAGFV"},
    {"SAGNV", "VQ_SAGNV"},
    {"_BLKCEHI", "VQ_BLKCEHI"},
    {"_BLKDM", "VQ_BLKDM"},
    {"_BLKRD", "VQ_BLKRD"},
    {"_LBLHI", "VQ_LBLHI"},
    {"_NUCSVAL", "VQ_NUCSVAL"},
    {"_NUCAVAL", "VQ_NUCAVAL"},
    {"_ARTBLKCEHI", "VQ_ARTBLKCEHI"},
    {"_ARTBLKDM", "VQ_ARTBLKDM"},
    {"_ARTBLKRD", "VQ_ARTBLKRD"},
    {"_ARTLBLHI", "VQ_ARTLBLHI"},
    {"_ARTSVAL", "VQ_ARTSVAL"},
    {"_ARTAVAL", "VQ_ARTAVAL"},
    {"_ARTKPRVA", "VQ_ARTKPRVA"},
    {"_ARTKPRVM", "VQ_ARTKPRVM"},
    {"_ARTGPRVA", "VQ_ARTGPRVA"},
    {"_ARTGPRVM", "VQ_ARTGPRVM"},
    {"_ARTMBLKCEHI", "VQ_ARTMBLKCEHI"},
    {"_ARTMBLKDM", "VQ_ARTMBLKDM"},
    {"_ARTMBLKRD", "VQ_ARTMBLKRD"},
    {"_ARTMLBLHI", "VQ_ARTMLBLHI"},
    {"_ARTMSVAL", "VQ_ARTMSVAL"},
    {"_ARTMAVAL", "VQ_ARTMAVAL"},
    {"_ARTMKPRVA", "VQ_ARTMKPRVA"},
    {"_ARTMKPRVM", "VQ_ARTMKPRVM"},
    {"_ARTMGPRVA", "VQ_ARTMGPRVA"},
    {"_ARTMGPRVM", "VQ_ARTMGPRVM"},
    {"_NUCFRNT", "VQ_NUCFRNT"},
};

// The labels taken from the lens design system's output record, each under
// its own name.
constexpr std::string_view kDesignLabels[] = {
    "SMOCIN",  "SMOCUP", "ERDRIN",  "ERDRUP",   "ERNRIN",   "ERNRUP",   "ERSGIN",  "ERSGUP", "LDDRSPH",
    "LDDRCYL", "LDDRAX", "LDNRSPH", "LDNRCYL",  "LDNRAX",   "LDSGSPH",  "LDSGCYL", "LDSGAX", "LDADD",
    "LDPRVA",  "LDPRVM", "LAPAX",   "CCPOSDRP", "CCPOSNRP", "CCPOSPRP", "SAGBD",   "SAGCD",  "SAGRD",
};

// Lens type from the front surface: the first row whose surface matches,
// whose group matches (empty: any) and whose LTYP contains the letters
// (empty: any) gives LTYPEF and LTYPE; no row: the surface type itself.
struct FrontRow {
  // An empty group or contains is a wildcard, while surface must match exactly. contains is looked
  // for anywhere in LTYP, with regard to case.
  std::string_view surface, group, contains, type;
};
// The order decides: within a surface the narrow rows stand before the wildcard ones, which would
// otherwise hide them. Surface "AS", group "BI" and an LTYP of "FT28" pass over the EX row and
// give "BI FT AS"; with another group the same lens gives "SV AS".
constexpr FrontRow kFrontRows[] = {
    {"SP", "BI", "EX", "BI EX"},    {"SP", "BI", "FT", "BI FT"},    {"SP", "BI", "RD", "BI RD"},
    {"SP", "BI", "", "BI CT"},      {"SP", "", "", "SV"},           {"AS", "BI", "EX", "BI EX AS"},
    {"AS", "BI", "FT", "BI FT AS"}, {"AS", "BI", "RD", "BI RD AS"}, {"AS", "BI", "", "BI CT AS"},
    {"AS", "", "", "SV AS"},        {"PS", "", "", "PR"},
};

// Lens type from the back surface: LTYPEB and LTYPE by the exact surface;
// "FA" depends on the front surface (below).
struct BackRow {
  std::string_view surface, type;
};
// Other back surfaces that begin with "F", apart from "FA", get the default "PR FF" of
// setLensType.
constexpr BackRow kBackRows[] = {{"FD", "DG FF"}, {"FB", "BI FF"}};

// Photochromic and polarizing codes as the production side keeps them.
constexpr std::string_view kPolarCodes = "P#X";
// "X" stands in both lists, so it sets POLAR and PHOTO to "1" together, whereas "P" sets POLAR
// alone and "T" or "C" PHOTO alone.
constexpr std::string_view kPhotoCodes = "T#C#X";

// The count goes both to the shape generator and to nValues of the converter, which have to agree.
constexpr int kFlatCribPoints = 1000;

// These are handed over with kRemainingRows alone. The other tables run on the defaults, so a row
// there with a switch condition would not see the caller's choice.
struct Switches {
  bool keepSboc = false;
  bool sgoc = false;
};

// Decides from the record, the labels as they stand at this moment, and the switches. It changes
// nothing itself.
bool rowHolds(const NumberRow& row, const ByName& p, const VcaLabelValues& labels, const Switches& sw) {
  const std::string_view tested = row.tested.empty() ? row.member : row.tested;
  switch (row.when) {
    case When::Always:
      return true;
    case When::NotZero:
      // Negative values pass here. So does a value that is not a number, since it compares unequal
      // to 0; the Positive test below drops it.
      return p.number(tested) != 0;
    case When::Positive:
      return p.number(tested) > 0;
    case When::LabelEmpty:
      return labelEmpty(labels[row.label]);
    case When::UnlessKeepSboc:
      return !sw.keepSboc;
    case When::Sgoc:
      return sw.sgoc;
    case When::SgocLabelEmpty:
      // SGOCIN uses this condition and so keeps a value it already has, while SGOCUP uses Sgoc and
      // is overwritten whenever the switch is on.
      return sw.sgoc && labelEmpty(labels[row.label]);
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new condition is not handled.
  return false;
}

// The table is taken by reference to an array, so its length comes from the type and rows can be
// added without keeping a count.
template <std::size_t N>
void writeNumbers(const NumberRow (&rows)[N], const ByName& p, VcaLabelValues& labels,
                  const Switches& sw = {}) {
  for (const NumberRow& row : rows) {
    // A row whose condition fails leaves its label as it was; it does not clear it.
    if (!rowHolds(row, p, labels, sw)) continue;
    const double v = row.element < 0 ? p.number(row.member) : p.numberAt(row.member, row.element);
    setNumber(labels, row.label, v, row.width, row.decimals);
  }
}

template <std::size_t N>
void writeTexts(const TextRow (&rows)[N], const ByName& p, VcaLabelValues& labels) {
  for (const TextRow& row : rows) {
    const std::string v = p.text(row.member);
    if (row.notEmpty && isEmptyText(v)) continue;
    labels[row.label] = allTrim(v);
  }
}

// The value of a key in a production side's tagged text ("KEY#value;").
std::string tagged(std::string_view text, std::string_view key) {
  // The value comes back without trimming here, and callers that need it trimmed do so themselves.
  return util::GETDATAFROMFIELD(text, key, "#", ";");
}

// An absent or blank key leaves the label alone, so a value from an earlier setter survives, such
// as the ERNRIN that setIndividual writes.
template <std::size_t N>
void writeTagged(const TaggedRow (&rows)[N], std::string_view text, VcaLabelValues& labels) {
  for (const TaggedRow& row : rows)
    if (const std::string v = tagged(text, row.key); !isEmptyText(v)) labels[row.label] = allTrim(v);
}

std::string labelText(const VcaLabelValues& labels, std::string_view name) {
  // Unset and empty labels read alike, which lets setLensType compare plain strings.
  const LabelValue& v = labels[name];
  return v ? *v : std::string();
}

bool inCodeList(std::string_view code, std::string_view list) {
  // The list is the text searched and the code is what is looked for: "C" is found in "T#C#X".
  // NotContained keeps an empty code from counting as a match.
  return platform::containsText(list, code, platform::EmptyNeedle::NotContained);
}

}  // namespace

// The order of the steps matters, because later ones read labels written by earlier ones.
// setLensType needs the surfaces, the lens group and LTYP; setProductionRest copies LIND and looks
// at whether BLKD and SGOCIN are still empty.
void VCA_Side::setProduction(const Value& oProd, std::string_view cSide, bool lKeepRefraction,
                             bool lKeepLensName, bool lKeepSboc, bool lMasks, bool lSgoc) {
  const ByName p = ByName(oProd).member("oSide" + std::string(cSide));
  // Without an order for this side nothing is touched, neither the side's labels nor POLAR and
  // PHOTO of the header.
  if (!p.logical("lOrder")) return;
  const std::shared_ptr<VCA_Header> header = oVCA.lock();

  if (!lKeepRefraction) {
    setNumber(labels, "SPH", p.number("nSph"), 6, 2);
    if (p.number("nCyl") != 0) {
      setNumber(labels, "CYL", p.number("nCyl"), 6, 2);
      setCylinderAxis(labels, p.number("nAxe"));
    } else {
      // Both labels are written even without a cylinder, so that a CYL and AX from an earlier
      // source do not stay beside the new SPH.
      labels["CYL"] = std::string("0.00");
      labels["AX"] = std::string("0");
    }
    // An addition that is no number goes to its label, which refuses it.
    const double addition = p.number("nAdd");
    // A finite addition of 0 or below leaves ADD as it was.
    if (addition > 0 || !std::isfinite(addition)) setNumber(labels, "ADD", addition, 6, 2);
  }
  writeNumbers(kPrismRows, p, labels);

  writeNumbers(kSurfacingRows, p, labels);
  for (std::string_view member : {"cMinCtr", "cMinEdg"})
    if (const std::string v = p.text(member); !isEmptyText(v))
      labels[member == "cMinCtr" ? "MINCTR" : "MINEDG"] = v;
  writeNumbers(kBlockRows, p, labels);
  // nMDia takes precedence for DIA and moves nDia to VQ_DIAPHYS: 70 and 65 give DIA 70 and
  // VQ_DIAPHYS 65. With nMDia 0, DIA becomes 65 and VQ_DIAPHYS is not written.
  if (p.number("nMDia") > 0) {
    setNumber(labels, "DIA", p.number("nMDia"), 2, 0);
    setNumber(labels, "VQ_DIAPHYS", p.number("nDia"), 2, 0);
  } else if (p.number("nDia") > 0) {
    setNumber(labels, "DIA", p.number("nDia"), 2, 0);
  }
  setNumber(labels, "MADD", p.number("nMAdd"), 6, 2);

  // A blank crib type skips setCrib, so crib labels and lCrib keep what they had.
  if (const std::string cribType = p.text("cCribType"); !isEmptyText(cribType)) setCrib(p, cSide, cribType);

  writeNumbers(kGeneratorRows, p, labels);

  const std::string special = p.text("cSpecial");
  writeNumbers(kMaterialRows, p, labels);
  writeTexts(kIdentityRows, p, labels);
  for (std::string_view key : {"LMATID3", "LMATID4"})
    if (const std::string v = tagged(special, key); !isEmptyText(v))
      labels[key == "LMATID3" ? "VQ_LMATID3" : "VQ_LMATID4"] = allTrim(v);
  const std::string supplier = p.text("cLSupplier");
  // The supplier comes first and cLMfr is the fallback. When both are blank, LMFR is emptied. LNAM
  // below follows the same pattern with cLLensCode and cLNam, unless the caller keeps the lens
  // name.
  labels["LMFR"] = allTrim(isEmptyText(supplier) ? p.text("cLMfr") : supplier);
  if (!lKeepLensName) {
    const std::string code = p.text("cLLensCode");
    labels["LNAM"] = allTrim(isEmptyText(code) ? p.text("cLNam") : code);
  }
  labels["VQ_CALCMODE"] = std::string("AUTO");
  writeTexts(kMaterialTextRows, p, labels);
  writeNumbers(kThicknessPointRows, p, labels);
  labels["VQ_THKFLAG"] = allTrim(p.text("cMThick"));
  labels["VQ_XCALC"] = allTrim(p.text("cCalcType"));

  // The photochromic code as stored, untrimmed; a blank code is in no list.
  if (header) {
    const std::string photo = p.text("cPhoto");
    header->labels["POLAR"] = std::string(inCodeList(photo, kPolarCodes) ? "1" : "0");
    header->labels["PHOTO"] = std::string(inCodeList(photo, kPhotoCodes) ? "1" : "0");
  }

  // This reads labels instead of the record, so it has to follow kIdentityRows and
  // kMaterialTextRows, which fill VQ_LENSGROUP, LTYP and both surface labels.
  setLensType();

  // cCalcType stands in when cLDVen is blank; with both blank, LDVEN keeps its value.
  if (const std::string ven = p.text("cLDVen"); !isEmptyText(ven))
    labels["LDVEN"] = ven;
  else if (const std::string calc = p.text("cCalcType"); !isEmptyText(calc))
    labels["LDVEN"] = calc;

  // The production table keeps the thickness block with "#CRLF#" for its
  // line ends; the reader needs them back to see any line.
  if (header)
    if (const std::string block = p.text("cSThkFmt"); !block.empty())
      header->AnalyseVCA(platform::strTran(block, "#CRLF#", "\r\n"));

  setProductionRest(p, cSide, lKeepSboc, lMasks, lSgoc);
}

// Sets the crib sizes as labels first and then, for types other than "O" and "R", puts a contour
// into the header's converter. Sizes that do not belong to the type are reset, so nothing remains
// from an earlier crib.
void VCA_Side::setCrib(const ByName& p, std::string_view side, const std::string& cribType) {
  labels["VQ_CRIBTYPE"] = cribType;
  const double crib1 = p.number("nCrib1"), crib2 = p.number("nCrib2");
  // No branch below fills FLATB, so it ends up unset for every crib type.
  labels["FLATB"].reset();
  // For these three types CRIB is written even when nCrib1 is 0. The other types reset it in that
  // case.
  if (cribType == "F" || cribType == "O" || cribType == "R") {
    setNumber(labels, "CRIB", crib1, 2, 0);
    labels["ELLH"].reset();
    labels["FLATA"].reset();
    if (cribType == "O") setNumber(labels, "ELLH", crib2, 2, 0);
    if (cribType == "F") setNumber(labels, "FLATA", crib2, 2, 0);
  } else {
    labels["FLATA"].reset();
    if (crib1 != 0)
      setNumber(labels, "CRIB", crib1, 3, 0);
    else
      labels["CRIB"].reset();
    // The second size counts only when it is smaller than the first: 70 and 60 give ELLH 60, while
    // 70 and 70 leave ELLH unset.
    if (crib2 != 0 && crib1 > crib2)
      setNumber(labels, "ELLH", crib2, 3, 0);
    else
      labels["ELLH"].reset();
  }
  // These two types are described by their labels alone. They get no contour, and lCrib stays as
  // it was.
  if (cribType == "O" || cribType == "R") return;

  const std::shared_ptr<VCA_Header> header = oVCA.lock();
  // Without a header or converter the contour is skipped, but lCrib is still set at the end.
  if (header && header->oCribConvert) {
    shape::tracer::VQ_TracerConvert& crib = *header->oCribConvert;
    if (cribType == "F") {
      // Sizes the generator refuses leave an empty contour: the writer takes
      // it as a crib without points.
      shape::geometry::PolarShape points;
      // The labels hold full sizes and are halved for the generator: CRIB 60 and FLATA 50 are
      // passed as 30 and 25. They are read back from the labels, so the contour follows the sizes
      // as written there, without decimals.
      shape::geometry::GENERATECRIBSHAPE("F", labelValue(labels["CRIB"]) / 2, labelValue(labels["FLATA"]) / 2,
                                         25, kFlatCribPoints, points);
      auto& target = side == "R" ? crib.aTrcR : crib.aTrcL;
      target = shape::geometry::shapeValue(points).array();
      crib.nValues = kFlatCribPoints;
    } else {
      crib.SetTracerString(Value(p.text("cCribShape")), "TBL360", std::string(side));
    }
  }
  lCrib = true;
}

// LTYPE starts as the front type and is replaced when the back surface begins with "F". Called
// before the surface labels are filled, this would work on empty or older values.
void VCA_Side::setLensType() {
  const std::string front = labelText(labels, "VQ_SURFACE1");
  const std::string group = labelText(labels, "VQ_LENSGROUP");
  const std::string type = labelText(labels, "LTYP");
  std::string frontType = front;
  for (const FrontRow& row : kFrontRows) {
    if (front != row.surface) continue;
    if (!row.group.empty() && group != row.group) continue;
    if (!row.contains.empty() && type.find(row.contains) == std::string::npos) continue;
    frontType = std::string(row.type);
    break;
  }
  labels["LTYPEF"] = frontType;
  labels["LTYPE"] = frontType;

  const std::string back = labelText(labels, "VQ_SURFACE2");
  // LTYPE is not touched on this path and keeps the front type. An empty back surface must be
  // tested first, because front() needs at least one character.
  if (back.empty() || back.front() != 'F') {
    labels["LTYPEB"] = std::string("SV");
    return;
  }
  std::string backType = "PR FF";
  if (back == "FA") {
    labels["LTYPEB"] = std::string("SV FF");
    // LTYPEB is "SV FF" in either case, but LTYPE follows the front: "SP" or "AS" gives "SV FF",
    // anything else "PR FF".
    labels["LTYPE"] = std::string(front == "SP" || front == "AS" ? "SV FF" : "PR FF");
    return;
  }
  for (const BackRow& row : kBackRows)
    if (back == row.surface) backType = std::string(row.type);
  labels["LTYPEB"] = backType;
  labels["LTYPE"] = backType;
}

// Later steps overwrite earlier ones where they share a label, so the sequence sets the
// precedence: measuring-point tags, special tags, number rows, then the design record.
void VCA_Side::setProductionRest(const ByName& p, std::string_view side, bool keepSboc, bool masks,
                                 bool sgoc) {
  const std::string special = p.text("cSpecial");
  writeTagged(kMeasPointRows, p.text("cMeasPoint"), labels);
  writeTagged(kSpecialRows, special, labels);

  if (const std::string v = p.text("cExtInterface"); !isEmptyText(v)) labels["VQ_EXTINTERFACE"] = allTrim(v);
  // The comparison is exact, so "YES" gives "1" and any other text, "yes" included, gives "0".
  // Without the tag the label is left alone.
  if (const std::string v = tagged(special, "DOINK"); !isEmptyText(v))
    labels["DOINK"] = std::string(v == "YES" ? "1" : "0");
  if (const std::string v = tagged(special, "LENTICONTOUR"); !isEmptyText(v)) labels["VQ_LENTI"] = allTrim(v);
  if (const std::string v = tagged(special, "ENVELOPE"); !isEmptyText(v)) {
    labels["VQ_ENVELOPE"] = allTrim(v);
    // VQ_ENVELOPE keeps the whole value and LENVID gets the part before the first comma: "A12,B3"
    // gives an LENVID of "A12".
    labels["LENVID"] = config::SPLITTEXT(v, ",", true, 2).front();
  }

  // The special memo over the same text: tags without regard to case.
  const config::Memofield memo(special, "#", ";");
  // The tag is preferred and kept as text; nMBase is used when the tag is blank and the number is
  // above 0.
  if (const std::string base = memo.getString("MBASE"); !isEmptyText(base))
    labels["MBASE"] = base;
  else if (p.number("nMBase") > 0)
    setNumber(labels, "MBASE", p.number("nMBase"), 6, 2);

  writeNumbers(kRemainingRows, p, labels, Switches{keepSboc, sgoc});

  // PIND takes over whatever LIND holds now, so kMaterialRows must have been written before this.
  labels["PIND"] = labels["LIND"];
  // Written without a test, so a blank cLDNam empties the label.
  labels["LDNAM"] = p.text("cLDNam");

  // The design system's record is kept enciphered under the settings key.
  if (const std::string stored = p.text("cLDS_Out"); !isEmptyText(stored)) {
    const std::string record = platform::VQ_CRYPT(stored, config::cipherKeyText(), "D");
    // This loop comes after the special tags, so a nonblank ERDRIN, ERDRUP, ERNRIN or ERNRUP of
    // the design record replaces the one written from there. Tags the record lacks leave their
    // labels unchanged.
    for (std::string_view name : kDesignLabels)
      if (std::string v = VQ_GETVCATAG(record, name, side); !isEmptyText(v)) labels[name] = std::move(v);
  }

  // The masks are copied only when the caller asks for them, and a blank one leaves its label as
  // it was.
  if (masks)
    for (std::string_view tag : {"ENGMASK", "INKMASK"})
      if (std::string v = memo.getString(tag); !isEmptyText(v)) labels[tag] = std::move(v);
}

}  // namespace orv::formats::vca
