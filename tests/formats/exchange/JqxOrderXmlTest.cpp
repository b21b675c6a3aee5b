#include <gtest/gtest.h>

#include "formats/exchange/JqxOrderXml.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "util/XmlTree.h"

namespace orv::formats::exchange {
namespace {

using platform::Value;

// The side read from a JexaOrder document after the order was cleared.
struct ReadSide {
  std::shared_ptr<order::Order_Header> order = order::Order_Header::create();
  util::XmlTree tree;
  order::Order_Side& side;
  // clear() makes the sides anew: the side is taken after it.
  ReadSide(const std::string& body, bool right = true)
      : tree(util::readXmlTree("<JexaOrder>" + body + "</JexaOrder>")), side(cleared(*order, right)) {
    const Value& root = tree.nodes.at(0);
    JQX_GETORDERXMLSIDE(*order, side, util::xmlChild(root, "lens"), util::xmlChild(root, "refraction"),
                        util::xmlChild(root, "frame"), util::xmlChild(root, "tracer"),
                        util::xmlChild(root, "individual"));
  }
  static order::Order_Side& cleared(order::Order_Header& o, bool right) {
    o.clear();
    return right ? *o.oSideR : *o.oSideL;
  }
  // The filled code entries as "code/type" joined by blanks.
  std::string codes() const {
    std::string out;
    for (const Value& e : *side.aCode)
      if (e.isArray() && !(*e.array())[0].text().empty())
        out += (out.empty() ? "" : " ") + (*e.array())[0].text() + "/" + (*e.array())[1].text();
    return out;
  }
};

TEST(JqxOrderSide, CodesInTheirOrder) {
  const struct {
    const char *body, *codes;
    bool cto;
    double baseCurve;
  } cases[] = {
      {"<lens><code> L1 </code><color><code>C1</code></color><coating><code>H1</code></coating>"
       "<options1><code>777</code></options1></lens>",
       "L1/01 C1/02 H1/03 777/??", false, 0},
      {"<lens><code>L1</code><coating><code>H1</code></coating></lens>", "L1/01 H1/03", false,
       0},  // the coating takes entry 2
      {"<lens><code>L1</code><options1><code>102</code></options1></lens><frame><UseMDO>1</UseMDO></frame>",
       "L1/01 102/20", true, 0},
      {"<lens><code>L1</code><options2><code>777</code></options2></lens><frame><UseMDO>1</UseMDO></frame>",
       "L1/01 777/?? 102/20", true, 0},
      {"<lens><code>L1</code><options1><code>106</code></options1></lens>", "L1/01", false, 6},
      {"<lens><code>L1</code><color/></lens>", "L1/01", false, 0},  // a colour without code
      {"<LENS><code>L1</code></LENS>", "", false, 0},               // names match exactly
  };
  for (const auto& c : cases) {
    ReadSide r(c.body);
    EXPECT_EQ(r.codes(), c.codes) << c.body;
    EXPECT_EQ(r.side.lCTO, c.cto) << c.body;
    EXPECT_EQ(r.side.nBasCurv, c.baseCurve) << c.body;
    EXPECT_EQ(r.side.oIndividSide->nBaseCur, c.baseCurve) << c.body;
  }
}

TEST(JqxOrderSide, RefractionDiameterCentrationAndIndividualValues) {
  ReadSide r(
      "<lens><diameter><right><value1>70</value1><value2>65</value2><elliptic>1</elliptic></right></"
      "diameter></lens>"
      "<refraction><right><sphere>-2.25</sphere><cylinder><power>-0.5</power><axis>5</axis></cylinder>"
      "<addition>2</addition><prism>1.5</prism><base>270</base></right><left><sphere>9</sphere></left></"
      "refraction>"
      "<frame><RPD>32.5</RPD><RHoehe>0</RHoehe><BorderThickness>0</BorderThickness>"
      "<Mindestranddicke>1.5</Mindestranddicke></frame>"
      "<tracer><PdRR>30</PdRR><HoeheR>22</HoeheR><Mindestranddicke>3</Mindestranddicke></tracer>"
      "<individual><ReadDistance>400</ReadDistance><HSA>13</HSA><FSW>5</FSW><Inklin>8</Inklin></individual>");
  const order::Order_Side& s = r.side;
  EXPECT_DOUBLE_EQ(s.nSphere, -2.25);
  EXPECT_DOUBLE_EQ(s.nCylinder, -0.5);
  EXPECT_EQ(s.cAxis, "005");
  EXPECT_DOUBLE_EQ(s.nAddition, 2);
  EXPECT_DOUBLE_EQ(s.nPrism1, 1.5);
  EXPECT_EQ(s.cBase1, "270");
  EXPECT_EQ(s.cForm, "O");
  EXPECT_DOUBLE_EQ(s.nDM1, 70);
  EXPECT_DOUBLE_EQ(s.nDM2, 65);
  EXPECT_DOUBLE_EQ(s.nDM3, 60);
  EXPECT_DOUBLE_EQ(s.nPD, 32.5);  // the frame's value wins
  EXPECT_DOUBLE_EQ(s.nDH, 22);    // a frame height of 0 lets the tracer's in
  EXPECT_DOUBLE_EQ(s.nMinEdg, 1.5);
  EXPECT_DOUBLE_EQ(s.oIndividSide->nObjectDist, 40);
  EXPECT_DOUBLE_EQ(s.oIndividSide->nCVD, 13);
  EXPECT_TRUE(s.oIndividSide->lFaceForm);
  EXPECT_DOUBLE_EQ(s.oIndividSide->nPanto, 8);

  ReadSide left("<refraction><left><sphere></sphere></left></refraction><lens><diameter/></lens>", false);
  EXPECT_DOUBLE_EQ(left.side.nSphere, 0);
  EXPECT_FALSE(left.side.lSphere);
  EXPECT_EQ(left.side.cForm, "R");
  EXPECT_DOUBLE_EQ(left.side.nDM3, 0);
}

}  // namespace
}  // namespace orv::formats::exchange
