// One lens element into one side, as a table of small elements: ordering
// and virtual lenses, codes and coatings under each coating rule, the code
// list's end, refraction and prisms, centration, diameters, decentration,
// thickness, thinning prism, geometry, the program's own extensions and the
// individual parameters.
#include <gtest/gtest.h>

#include <vector>

#include "ImportFixture.h"
#include "formats/edifact/EdifactFunctions.h"
#include "order/Order_Side.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/Form_Side.h"

using namespace orv;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// One right lens with its settings and expected values. The lens text starts inside the start tag,
// so it must contain the ">" that ends the tag, even without attributes. Besides the names field()
// knows, fields may hold the name "codes", which check() resolves itself.
struct Row {
  const char* what;
  std::string settings;
  std::string lens;  // attributes, ">" and the content of the right lens
  Fields fields;
};

// The filled places of a code list: "place:code/type/extended".
std::string codeList(const order::Order_Side& s) {
  // Places are counted from 1 and keep their number when one before them is skipped, so a gap in
  // the list stays visible: "1:WFS1/01/WFS1 3:HC/04/HC" means that place 2 holds no code. A side
  // without a code list gives an empty text.
  std::string out;
  for (std::size_t i = 0; s.aCode && i < s.aCode->size(); ++i) {
    const platform::Value& e = (*s.aCode)[i];
    if (!e.isArray()) continue;
    const platform::Array& a = *e.array();
    // Entries with fewer than three parts can't be shown and are skipped. The first place belongs
    // to the lens code and is left out when that code is empty, which lets a lens that wasn't read
    // compare as "". At later places an empty code would still be printed, so a coating wrongly
    // stored without a code shows up.
    if (a.size() < 3 || (i == 0 && a[0].text().empty())) continue;
    out += (out.empty() ? "" : " ") + std::to_string(i + 1) + ":" + a[0].text() + "/" + a[1].text() + "/" +
           a[2].text();
  }
  return out;
}

class ImportLens : public test::ImportFixture {
 protected:
  // The base fixture is set up first, then the EDIFACT functions are entered in the function
  // registry; the header tests run without them. GoogleTest makes a new fixture object for each
  // test, so this runs before every test of the class and not once for the program.
  void SetUp() override {
    ImportFixture::SetUp();
    formats::edifact::registerEdifactFunctions(platform::functions());
  }
  // Puts the row's text straight behind the side attribute. " quantity=\"0\">..." becomes <lens
  // side="RIGHT" quantity="0">...</lens>, so attributes need their leading blank. The side is
  // fixed; tests for the left side or a wrong side build the element themselves.
  std::string document(const std::string& lens) {
    return test::b2bDocument("", "", "<lens side=\"RIGHT\"" + lens + "</lens>");
  }
  // The reason from import() isn't looked at. Some rows rely on that: a lens without a code or
  // with quantity 0 refuses the order, and still the sphere read before that is compared.
  void check(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.what);
      reset();
      // No INTERFACE.INI key is blanked here as in the header tests. A default coating type given
      // by an earlier row has no effect once the interface name is empty, as the row "OTHER
      // without interface" shows.
      interface_.clear();
      settings(r.settings);
      import(document(r.lens));
      for (const auto& [name, expected] : r.fields)
        EXPECT_EQ(name == "codes" ? codeList(*imported_->oSideR) : field(name), expected) << name;
    }
  }
};

// The smallest content that makes a lens ordered. Without a code the import refuses the order, so
// rows about other values start with it. It is a plain character pointer, hence the
// std::string(">") in front wherever texts are joined.
const char* kCode = "<commercialCode>SV15</commercialCode>";

TEST_F(ImportLens, OrderedOrNot) {
  // A virtual lens is skipped altogether unless the edition knows it: QOD marks the individual
  // side, KIWCH the side itself, and both read the lens as ordered. Quantity 0 is different, since
  // the values are read and just lOrder stays off. cControl is a text of 30 characters with one
  // flag per place; the balancing lens sets the first, which gives "1" and 29 blanks.
  check({
      {"a lens with a code",
       "",
       std::string(">") + kCode,
       {{"R.lOrder", "T"}, {"L.lOrder", "F"}, {"codes", "1:SV15/01/SV15"}}},
      {"virtual lens elsewhere: nothing read",
       "",
       std::string(" virtualLens=\"true\">") + kCode + "<sphere>2</sphere>",
       {{"R.lOrder", "F"}, {"R.nSphere", "0"}, {"codes", ""}}},
      {"virtual lens of QOD: marked, read whole",
       "ini LENS CONFIGURATION TYPE=QOD",
       std::string(" virtualLens=\"1\">") + kCode + "<sphere>2</sphere>",
       {{"R.lOrder", "T"}, {"IR.cFictiv", "1"}, {"R.nSphere", "2"}}},
      {"virtual lens of KIWCH",
       "ini LENS CONFIGURATION TYPE=KIWCH",
       std::string(" virtualLens=\"TRUE\">") + kCode,
       {{"R.lOrder", "T"}, {"R.lFictiv", "T"}}},
      {"balancing lens",
       "",
       std::string(" balancingLens=\"1\">") + kCode,
       {{"R.cControl", "1" + std::string(29, ' ')}}},
      {"quantity 0 still reads",
       "",
       std::string(" quantity=\"0\">") + kCode + "<sphere>2</sphere>",
       {{"R.lOrder", "F"}, {"R.nSphere", "2"}}},
      {"no lens code", "", "><sphere>2</sphere>", {{"R.lOrder", "F"}, {"R.nSphere", "2"}}},
      {"OPC code trimmed", "", std::string(">") + kCode + "<OPCCode> 123 </OPCCode>", {{"R.cOPC", "123"}}},
  });
}

// The lens code takes place 1 with type 01, and coatings follow from place 2 in document order
// with a type derived from coatingType or, for OTHER, from the settings.
TEST_F(ImportLens, Coatings) {
  // Builds a coating from type and code. The code is inserted unchanged, so a row can pass blanks
  // around it or a character reference such as H&#220;.
  const auto coat = [](const char* type, const char* code) {
    return std::string("<coating coatingType=\"") + type + "\"><commercialCode>" + code +
           "</commercialCode></coating>";
  };
  const std::string lens = std::string(">") + kCode;
  check({
      {"typed coatings; a blank code takes no place",
       "",
       lens + coat("HARD", " HC ") + coat("ANTIREFLEX", " ") + coat("ANTIREFLEX", "AR") + coat("UV", "UV1"),
       {{"codes", "1:SV15/01/SV15 2:HC/04/HC 3:AR/03/AR 4:UV1/05/UV1"}}},
      {"tint with intensities",
       "",
       lens +
           "<coating coatingType=\"COLOR\"><commercialCode>T1</commercialCode><minIntensity>10</minIntensity>"
           "<maxIntensity>80</maxIntensity></coating>",
       {{"codes", "1:SV15/01/SV15 2:T1/02/T1"}, {"R.nAbsoBottom", "10"}, {"R.nAbsoTop", "80"}}},
      {"types compare exactly", "", lens + coat("hard", "HC"), {{"codes", "1:SV15/01/SV15 2:HC/?\?/HC"}}},
      {"OTHER with the interface's default type",
       "interface B2B\nini IFACE B2B XMLCOATINGDFT=21",
       lens + coat("OTHER", "X1"),
       {{"codes", "1:SV15/01/SV15 2:X1/21/X1"}}},
      {"OTHER without interface",
       "ini IFACE B2B XMLCOATINGDFT=21",
       lens + coat("OTHER", "X1"),
       {{"codes", "1:SV15/01/SV15 2:X1/?\?/X1"}}},
      {"mountings of ZEQ",
       "ini LENS CONFIGURATION TYPE=ZEQ\nini LENS PRODUCT NYLOR=NY",
       lens + coat("OTHER", "GLS") + coat("OTHER", "NY"),
       {{"codes", "1:SV15/01/SV15 2:GLS/66/GLS 3:NY/67/NY"}}},
      {"eye code of KIWCH",
       "ini LENS MEROVANT TYPE=KIWCH",
       lens + coat("OTHER", "778"),
       {{"codes", "1:SV15/01/SV15 2:778/61/778"}}},
      {"cut-to-order option",
       "ini LENS PRODUCT CODE_CTO=CTO1",
       lens + coat("OTHER", "CTO1"),
       {{"codes", "1:SV15/01/SV15 2:CTO1/20/CTO1"}, {"R.lCTO", "T"}}},
      {"code table: an additional entry once, after its own",
       "ini LENS PRODUCT CHECK=XUH",
       lens + coat("OTHER", "FXU") + coat("OTHER", "PER"),
       {{"codes", "1:SV15/01/SV15 2:FXB   /20/FXB    3:UVF   /05/UVF    4:PER   /04/PER   "},
        {"R.lCTO", "T"}}},
      {"YOZ with a WFS lens: no entry, no cut to order",
       "ini LENS CONFIGURATION TYPE=YOZ",
       "><commercialCode>WFS1</commercialCode>" + coat("OTHER", "X1") + coat("HARD", "HC") +
           "<thicknessReduction>true</thicknessReduction>",
       {{"codes", "1:WFS1/01/WFS1 3:HC/04/HC"}, {"R.lCTO", "F"}}},
      // A code is counted in the code page it is stored in: a UTF-8 letter
      // is one character of it.
      {"codes' letters in the order's code page",
       "",
       "><commercialCode>SV-CR39-1\xC3\x9C</commercialCode>" + coat("HARD", "H&#220;"),
       {{"codes", "1:SV-CR39-1\x9A/01/SV-CR39-1\x9A 2:H\x9A/04/H\x9A"}}},
      {"YOZ with another lens",
       "ini LENS CONFIGURATION TYPE=YOZ",
       lens + coat("OTHER", "X1"),
       {{"codes", "1:SV15/01/SV15 2:X1/?\?/X1"}}},
  });
}

// The list has 20 places and the lens code uses the first, so 19 of the 25 coatings fit. C1 is at
// index 1 and C19 at index 19; C20 to C25 are dropped.
TEST_F(ImportLens, CodeListEndsAtItsLastPlace) {
  std::string many = std::string(">") + kCode;
  for (int i = 1; i <= 25; ++i)
    many +=
        "<coating coatingType=\"HARD\"><commercialCode>C" + std::to_string(i) + "</commercialCode></coating>";
  logged_.clear();
  import(document(many));
  const order::Order_Side& s = *imported_->oSideR;
  // The size is asserted first because the next line reads index 19 directly.
  ASSERT_EQ(s.aCode->size(), 20u);
  EXPECT_EQ((*(*s.aCode)[19].array())[0].text(), "C19");
  // One message covers all six dropped codes, and it names C20, the first without a place. The
  // address lines of a ship-to party differ in this: there each dropped line is logged.
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("C20"), std::string::npos) << logged_[0];
}

TEST_F(ImportLens, RefractionAndPrisms) {
  const std::string lens = std::string(">") + kCode;
  // The axis is rounded and kept as three digits, so 179.6 gives 180 and 5 gives 005. It wins over
  // the cylinder's base, which serves as the axis only when no axis is given. lSphere tells that
  // the element had text: a blank one leaves it off, "abc" sets it with the value 0. The third
  // prism has no place and is left out without moving the first two.
  check({
      {"refraction",
       "",
       lens + "<rxData><sphere>-1.25</sphere><cylinder><power>-0.5</power><base>90</base><axis>179.6</axis>"
              "</cylinder><addition>2</addition></rxData>",
       {{"R.nSphere", "-1.25"},
        {"R.lSphere", "T"},
        {"R.nCylinder", "-0.5"},
        {"R.cAxis", "180"},
        {"R.nAddition", "2"}}},
      {"base alone as axis", "", lens + "<cylinder><base>5</base></cylinder>", {{"R.cAxis", "005"}}},
      {"blank sphere", "", lens + "<sphere> </sphere>", {{"R.nSphere", "0"}, {"R.lSphere", "F"}}},
      {"no sphere", "", lens, {{"R.lSphere", "F"}}},
      {"a sphere that is no number",
       "",
       lens + "<sphere>abc</sphere>",
       {{"R.nSphere", "0"}, {"R.lSphere", "T"}}},
      {"the first two prisms",
       "",
       lens + "<prism><power>1</power><base>0</base></prism><prism><power>2</power><base>270</base></prism>"
              "<prism><power>3</power><base>90</base></prism>",
       {{"R.nPrism1", "1"}, {"R.cBase1", "000"}, {"R.nPrism2", "2"}, {"R.cBase2", "270"}}},
  });
}

// A numeric element takes a decimal comma; any other text that is no number
// refuses the order, as does a lens that cannot be told apart or is not
// ordered at all.
TEST_F(ImportLens, NumbersAndLensesThatRefuseTheOrder) {
  // Each row either expects a value or a refusal, and sphere decides which: a null pointer means
  // refused. A refused row must give a reason that isn't empty, because searching for an empty
  // text succeeds in any string and the row would pass even if the order had been read.
  const struct {
    const char* what;
    std::string side, lens;
    const char* sphere;  // R.nSphere when read
    const char* reason;  // part of the refusal; empty when read
  } rows[] = {
      {"decimal comma", "RIGHT", std::string(">") + kCode + "<sphere>-1,25</sphere>", "-1.25", ""},
      {"sign and blanks", "RIGHT", std::string(">") + kCode + "<sphere> +0,50 </sphere>", "0.5", ""},
      {"decimal point", "RIGHT", std::string(">") + kCode + "<sphere>-1.25</sphere>", "-1.25", ""},
      {"a minus as character reference", "RIGHT", std::string(">") + kCode + "<sphere>&#45;1.25</sphere>",
       "-1.25", ""},
      {"digits as hex references", "RIGHT", std::string(">") + kCode + "<sphere>&#x2B;&#x31;,5</sphere>",
       "1.5", ""},
      {"a minus sign beyond ASCII", "RIGHT", std::string(">") + kCode + "<sphere>&#8722;1.25</sphere>",
       nullptr, "\"&#8722;1.25\" is no number"},
      {"empty", "RIGHT", std::string(">") + kCode + "<sphere></sphere>", "0", ""},
      {"a letter", "RIGHT", std::string(">") + kCode + "<sphere>abc</sphere>", nullptr,
       "\"abc\" is no number"},
      {"two commas", "RIGHT", std::string(">") + kCode + "<sphere>-1,2,5</sphere>", nullptr, "\"-1,2,5\""},
      {"point and comma", "RIGHT", std::string(">") + kCode + "<sphere>1.2,5</sphere>", nullptr, "no number"},
      {"a sign alone", "RIGHT", std::string(">") + kCode + "<sphere>-</sphere>", nullptr, "no number"},
      {"an exponent", "RIGHT", std::string(">") + kCode + "<sphere>1e1</sphere>", nullptr, "no number"},
      // (shown with twelve digits)
      {"fifteen whole digits", "RIGHT", std::string(">") + kCode + "<sphere>-999999999999999</sphere>",
       "-1e+15", ""},
      {"sixteen whole digits", "RIGHT", std::string(">") + kCode + "<sphere>1000000000000000</sphere>",
       nullptr, "\"1000000000000000\" is out of range"},
      {"three hundred digits", "RIGHT",
       std::string(">") + kCode + "<sphere>-1" + std::string(300, '0') + "</sphere>", nullptr,
       "out of range"},
      {"a cut number in a prism", "RIGHT",
       std::string(">") + kCode + "<prism><power>1.</power><base>9O</base></prism>", nullptr,
       "\"9O\" is no number"},
      {"no lens code", "RIGHT", "><sphere>2</sphere>", nullptr, "side R has no commercialCode"},
      {"not ordered, no other lens", "RIGHT", " quantity=\"0\">" + std::string(kCode), nullptr,
       "no lens of the order could be read"},
      {"side in small letters", "right", std::string(">") + kCode, nullptr,
       "side \"right\" is neither RIGHT nor LEFT"},
      {"no side", "", std::string(">") + kCode, nullptr, "side \"\" is neither"},
  };
  // Up to fifteen whole digits are accepted and sixteen are out of range, whatever the sign. The
  // check covers numbers other than the sphere too: in the prism row the base ends in a letter O,
  // and the reason quotes it.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    reset();
    // An empty side leaves out the whole attribute instead of writing side="". The reason quotes
    // the missing side as an empty text.
    const std::string lens =
        (r.side.empty() ? std::string("<lens") : "<lens side=\"" + r.side + "\"") + r.lens + "</lens>";
    const std::string reason = import(test::b2bDocument("", "", lens));
    // When the order is read, the reason has to be exactly empty. For a refusal a part of it is
    // enough, so the wording around the quoted value may change.
    if (r.sphere) {
      EXPECT_EQ(reason, "");
      EXPECT_EQ(field("R.nSphere"), r.sphere);
    } else {
      EXPECT_NE(reason.find(r.reason), std::string::npos) << reason;
    }
  }
}

TEST_F(ImportLens, CentrationDiametersAndDecentration) {
  const std::string lens = std::string(">") + kCode;
  // An elliptic lens with no vertical diameter gets 60 for a physical 70. A vertical diameter of
  // 55 makes the form O even where elliptic says false, but 70 isn't below 70 and the lens stays
  // round. cB2BElliptic keeps the document's text in either case. PEJ takes half the difference of
  // the diameters as decentration: (70 - 65) / 2 = 2.5. Equal diameters give 0 and leave lDecentX
  // off.
  check({
      {"centration to side and eye",
       "",
       lens + "<centration><monocularCentrationDistance reference=\"NEAR\">31.5</monocularCentrationDistance>"
              "<height reference=\"FAR\">22</height><backVertexDistance>13</backVertexDistance>"
              "<eyeRotationCenterDistance>27</eyeRotationCenterDistance></centration>",
       {{"R.nPD", "31.5"},
        {"IR.nPD", "31.5"},
        {"R.nDH", "22"},
        {"IR.nHeight", "22"},
        {"IR.nCVD", "13"},
        {"IR.nDERC", "27"},
        {"R.cCentering", ""}}},
      {"PEJ keeps the references",
       "ini LENS CONFIGURATION TYPE=PEJ",
       lens + "<monocularCentrationDistance reference=\"NEAR\">31.5</monocularCentrationDistance>"
              "<height reference=\"near\">22</height>",
       {{"R.cCentering", "qy"}}},
      {"PEJ with a height only",
       "ini LENS CONFIGURATION TYPE=PEJ",
       lens + "<height reference=\"NEAR\">22</height>",
       {{"R.cCentering", "h"}}},
      {"elliptic",
       "",
       lens + "<diameter><physical>70</physical><elliptic>TRUE</elliptic></diameter>",
       {{"R.cForm", "O"}, {"R.nDM1", "70"}, {"R.nDM3", "60"}, {"R.cB2BElliptic", "TRUE"}}},
      {"vertical diameter below the first",
       "",
       lens + "<diameter><physical>70</physical><elliptic>false</elliptic><physicalVertical>55</"
              "physicalVertical>"
              "</diameter>",
       {{"R.cForm", "O"}, {"R.nDM3", "55"}, {"R.cB2BElliptic", "false"}}},
      {"vertical diameter not below",
       "",
       lens + "<diameter><physical>70</physical><physicalVertical>70</physicalVertical></diameter>",
       {{"R.cForm", "R"}, {"R.nDM3", "0"}}},
      {"order and additional",
       "",
       lens + "<diameter><order>70</order><additional>65</additional></diameter>",
       {{"R.nDM1", "65"}, {"R.nDM2", "70"}}},
      {"decentration",
       "",
       lens + "<decentration><horizontal>-1.5</horizontal></decentration>",
       {{"R.nDecentX", "-1.5"}, {"FR.nDecX", "-1.5"}, {"R.lDecentX", "T"}, {"R.lDecentY", "F"}}},
      {"PEJ decentration from the diameters",
       "ini LENS CONFIGURATION TYPE=PEJ",
       lens + "<diameter><physical>65</physical><optical>70</optical></diameter>",
       {{"R.nDecentX", "2.5"}, {"R.lDecentX", "T"}}},
      {"PEJ equal diameters",
       "ini LENS CONFIGURATION TYPE=PEJ",
       lens + "<diameter><physical>65</physical><optical>65</optical></diameter>",
       {{"R.nDecentX", "0"}, {"R.lDecentX", "F"}}},
  });
  // The left side takes the negative.
  reset();
  // PEJ is set again because reset() comes first. The lens is written out in full, since
  // document() builds right lenses only.
  settings("ini LENS CONFIGURATION TYPE=PEJ");
  import(test::b2bDocument("", "",
                           std::string("<lens side=\"LEFT\">") + kCode +
                               "<diameter><physical>65</physical><optical>70</optical></diameter></lens>"));
  // Same diameters as on the right, (70 - 65) / 2 = 2.5, with the sign turned.
  EXPECT_EQ(field("L.nDecentX"), "-2.5");
}

TEST_F(ImportLens, ThicknessPrismAndGeometry) {
  const std::string lens = std::string(">") + kCode;
  // The third place of cControl belongs to the thinning prism: "none" in any case puts 1 there.
  // The program's own prismThinning is stronger and turns it into 0 with lRedPrism on. References
  // compare exactly, so "edge" stores nothing. Flat wins over moreCurved when both are true, and
  // of design type XY just the first letter is kept. A progression length or a filled inset makes
  // the individual type ZUW; the blank inset in the curve row doesn't.
  check({
      {"edge thickness; only the first counts",
       "",
       lens + "<thickness reference=\"EDGE\">1.2</thickness><thickness reference=\"CENTER\">2</thickness>",
       {{"R.nMinEdg", "1.2"}, {"R.nMinCtr", "0"}}},
      {"drill-hole thickness without holes",
       "",
       lens + "<thickness reference=\"DRILLHOLE\">2.2</thickness>",
       {{"F.nDrMinThk", "2.2"}}},
      {"another reference", "", lens + "<thickness reference=\"edge\">1.2</thickness>", {{"R.nMinEdg", "0"}}},
      {"thickness reduction", "", lens + "<thicknessReduction>True</thicknessReduction>", {{"R.lCTO", "T"}}},
      {"no thinning prism, then allowed by the extension",
       "",
       lens + "<thinningPrism><auto>none</auto></thinningPrism>",
       {{"R.cControl", "  1" + std::string(27, ' ')}, {"R.lRedPrism", "F"}}},
      {"thinning prism value 0",
       "",
       lens + "<thinningPrism><value>0</value></thinningPrism>",
       {{"R.lRedPrism", "F"}}},
      {"extension wins",
       "",
       lens +
           "<thinningPrism><auto>NONE</auto></thinningPrism><experimental><prismThinning>true</prismThinning>"
           "</experimental>",
       {{"R.cControl", "  0" + std::string(27, ' ')}, {"R.lRedPrism", "T"}}},
      {"curve and fitting values",
       "",
       lens +
           "<curve><baseCurve>4.25</baseCurve><moreCurved>true</moreCurved><flat>TRUE</flat></curve>"
           "<inset> </inset><designType>XY</designType><engraving>J&amp;K</engraving><frameFit>2</frameFit>",
       {{"R.nBasCurv", "4.25"},
        {"IR.nBaseCur", "4.25"},
        {"IR.cBasecurve", "F"},
        {"IR.lInset", "F"},
        {"IR.cNearType", "X"},
        {"IR.cInitial", "J&K"},
        {"IR.nFrameFit", "2"},
        {"IR.lFrameFit", "T"},
        {"I.cType", ""}}},
      {"a progression length makes the type ZUW",
       "",
       lens + "<progressionLength>18</progressionLength>",
       {{"IR.nProgLen", "18"}, {"I.cType", "ZUW"}}},
      {"an inset too",
       "",
       lens + "<inset>2.5</inset>",
       {{"IR.nInset", "2.5"}, {"IR.lInset", "T"}, {"I.cType", "ZUW"}}},
  });
}

// Elements below experimental can share a name with one directly in the lens. Engraving is such a
// case: the lens's own goes to the individual side's cInitial, the one below experimental to the
// side's cEngMask.
TEST_F(ImportLens, ProgramExtensions) {
  const std::string lens = std::string(">") + kCode;
  // The flags decide whether texts are taken: with engFlag TRUE the list has six places and text 3
  // stays third, text 2 being empty; with cliFlag false the list is empty although cliText1 is
  // given. Individualstring is split at semicolons and read by position, so "13.0;7;N F" gives
  // nCVD 13 and nHeadIncl 7. The 13 is expected without decimals because field() writes numbers in
  // their shortest form.
  check({
      {"engraving texts",
       "",
       lens + "<experimental><engFlag>TRUE</engFlag><engText1>A</engText1><engText3>C</engText3>"
              "<cliFlag>false</cliFlag><cliText1>Z</cliText1><Cliche>CL</Cliche><engraving>EM</engraving>"
              "<envelope>E1</envelope><drive> D </drive><AbsoEdge> 6:4 </AbsoEdge></experimental>",
       {{"R.aEngText", "{A, , C, , , }"},
        {"R.aCliText", "{}"},
        {"R.cInkMask", "CL"},
        {"R.cEngMask", "EM"},
        {"O.cEnvelope", "E1"},
        {"IR.cDrive", "D"},
        {"R.cAbsoEdge", "6:4"}}},
      {"lens engraving before the extension's",
       "",
       lens + "<engraving>JK</engraving><experimental><engraving>EM</engraving></experimental>",
       {{"IR.cInitial", "JK"}, {"R.cEngMask", "EM"}}},
      {"type and string",
       "",
       lens +
           "<experimental><Individualtype>KYB</Individualtype><Individualstring>13.0;7;N F</Individualstring>"
           "</experimental>",
       {{"I.cType", "KYB"}, {"IR.nCVD", "13"}, {"IR.nHeadIncl", "7"}}},
  });
}

}  // namespace
