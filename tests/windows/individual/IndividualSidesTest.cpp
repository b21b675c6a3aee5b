// The per-eye fields after loading: disabled (and mostly emptied) for a side
// that is not ordered, PD and heights opened for an ordered side without a
// frame shape.
#include <gtest/gtest.h>

#include <QComboBox>

#include "IndividualFixture.h"
#include "config/TIniFile.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/Individual.h"

namespace orv::windows::individual {
namespace {

struct Field {
  const char* name;
  bool enabled;
  const char* text;  // "1" kept, "" emptied
};

struct Case {
  const char* type;
  const char* edition;
  bool right, left, shape, aravore;
  std::vector<Field> fields;
  bool dummyLensesLocked = false;
};

TEST(IndividualSides, FieldsFollowTheOrderedSidesAndTheShape) {
  const Case cases[] = {
      {"KYB", "ABC", true, true, false, false, {{"PDR", true, "1"}, {"PDL", true, "1"}}},
      // The combined page of edition KWE: the height keeps its value.
      {"KYB",
       "KWE",
       false,
       true,
       false,
       false,
       {{"PDR", false, ""}, {"HeightNullR", false, "1"}, {"PDL", true, "1"}, {"HeightNullL", false, "1"}}},
      {"KY2", "KWE", true, true, false, false, {{"HeightNullR", true, "1"}, {"HeightNullL", true, "1"}}},
      {"QE2",
       "ABC",
       true,
       false,
       false,
       false,
       {{"PDR", true, "1"},
        {"HeightR", true, "1"},
        {"PDL", false, "1"},
        {"HeightL", false, "1"},
        {"InsetL", false, "1"}}},
      {"QOD",
       "ABC",
       true,
       false,
       false,
       false,
       {{"PDR", true, "1"}, {"HSAKR", true, "1"}, {"PDL", false, ""}, {"HSAKL", false, ""}},
       true},
      // A shape supplies PD and heights: nothing opens them.
      {"QEV", "ABC", true, true, true, false, {{"PDR", false, "1"}, {"PDL", false, "1"}}},
      {"KI5", "ABC", true, true, false, false, {{"PDR", false, "1"}, {"HeightL", false, "1"}}},
      {"KI5", "ABC", true, true, false, true, {{"PDR", true, "1"}, {"HeightL", true, "1"}}},
      {"KI2",
       "ABC",
       false,
       true,
       false,
       false,
       {{"PDR", false, ""}, {"HSAR", false, ""}, {"PDL", true, "1"}}},
      // The height-only page outside KWE has no side rule.
      {"WUF", "ABC", false, false, false, false, {{"ReadDist", false, "1"}}},
      {"ZIT",
       "ABC",
       true,
       false,
       false,
       false,
       {{"HSAKR", true, "1"}, {"HSAKL", false, ""}, {"PDL", false, "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.edition);
    IndividualEnv env(c.edition);
    FakeOrderWindow host;
    host.right->setData(c.right);
    host.left->setData(c.left);
    host.form->lForm = c.shape;
    host.productR = individualProduct(c.type);
    Individual w(&host, c.type, "L1", host.productR, c.aravore);
    ASSERT_TRUE(w.lValid);
    // Every field filled and locked, then the sides applied again.
    for (const Field& f : c.fields) {
      auto* sle = qobject_cast<ui::XG_DesignSLE*>(w.control(f.name));
      ASSERT_TRUE(sle) << f.name;
      sle->setData("1");
      sle->setEnabled(false);
    }
    for (const char* n : {"CHBFictR", "CHBFictL"})
      if (auto* box = qobject_cast<ui::XG_DesignCheckBox*>(w.control(n))) {
        box->setEnabled(true);
        box->setData(true);
      }
    w.setRightLeft();
    for (const Field& f : c.fields) {
      auto* sle = qobject_cast<ui::XG_DesignSLE*>(w.control(f.name));
      EXPECT_EQ(sle->isEnabled(), f.enabled) << f.name;
      EXPECT_EQ(sle->getData(), f.text) << f.name;
    }
    if (c.dummyLensesLocked)
      for (const char* n : {"CHBFictR", "CHBFictL"}) {
        auto* box = qobject_cast<ui::XG_DesignCheckBox*>(w.control(n));
        ASSERT_TRUE(box) << n;
        EXPECT_FALSE(box->isEnabled()) << n;
        EXPECT_FALSE(box->getData()) << n;
      }
  }
}

// The configured page locks the row controls of a side that is not ordered
// and empties them, except PD, height and a vertex distance both eyes share.
TEST(IndividualSides, ConfiguredPageLocksTheRowsOfAMissingSide) {
  for (const bool shape : {false, true}) {
    SCOPED_TRACE(shape);
    IndividualEnv env("ABC", "[ZUW]\r\nPARAMETER=PD;CVD;INSET\r\n");
    FakeOrderWindow host;
    host.right->setData(shape);  // with the shape both sides are ordered
    host.form->lForm = shape;
    host.productR = individualProduct("ZUW");
    Individual w(&host, "ZUW", "L1", host.productR, false);
    ASSERT_TRUE(w.lValid);
    w.lCVDSingle = true;
    const char* right[] = {"PDR", "HSAKR", "INSETR", "HeightR"};
    const char* left[] = {"PDL", "HSAKL", "INSETL", "HeightL"};
    w.aRight.clear();
    w.aLeft.clear();
    for (int i = 0; i < 4; ++i) {
      w.aRight.push_back(w.control(right[i]));
      w.aLeft.push_back(w.control(left[i]));
    }
    for (QWidget* c : w.aRight) ASSERT_TRUE(c);
    for (QWidget* c : w.aLeft) ASSERT_TRUE(c);
    for (QWidget* c : w.aRight) {
      qobject_cast<ui::XG_DesignSLE*>(c)->setData("1");
      c->setEnabled(true);
    }
    for (QWidget* c : w.aLeft) {
      qobject_cast<ui::XG_DesignSLE*>(c)->setData("1");
      c->setEnabled(true);
    }
    w.setRightLeft();
    if (!shape) {
      for (const char* n : right) EXPECT_FALSE(w.control(n)->isEnabled()) << n;
      EXPECT_EQ(w.fieldText("PDR"), "1");
      EXPECT_EQ(w.fieldText("HeightR"), "1");
      EXPECT_EQ(w.fieldText("HSAKR"), "1");
      EXPECT_EQ(w.fieldText("INSETR"), "");
      for (const char* n : left) EXPECT_TRUE(w.control(n)->isEnabled()) << n;
    } else {
      for (const char* n : {"PDR", "PDL", "HeightR", "HeightL"}) EXPECT_FALSE(w.control(n)->isEnabled()) << n;
      for (const char* n : {"HSAKR", "INSETR", "HSAKL", "INSETL"})
        EXPECT_TRUE(w.control(n)->isEnabled()) << n;
      EXPECT_EQ(w.fieldText("INSETR"), "1");
    }
  }
}

// The sport page takes the lens page's base curve: the right list first,
// found in the page's base curves; the page's empty first entry counts.
TEST(IndividualSides, SportPageTakesTheLensPagesBaseCurve) {
  struct Case {
    const char* setting;
    const char *right, *left;
    bool free;
    const char* shown;  // the page list's text, or the free field's
  };
  const Case cases[] = {
      {"", "", "4.5", false, "4.5"},   {"", "6.0", "4.5", false, "6.0"}, {"NOT", "", "4.5", false, ""},
      {"no", "", "4.5", false, "4.5"}, {"", "", "5.0", false, ""},       {"", "7.25", "", true, "7.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + "/" + c.right + "/" + c.left);
    IndividualEnv env;
    env.fixture.dir.write("MEROVANT.INI", std::string("[CONFIGURATION]\r\nBASECURVE=") + c.setting + "\r\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    FakeOrderWindow host;
    for (const auto& [name, text] : {std::pair{"CBBaseCurveR", c.right}, {"CBBaseCurveL", c.left}}) {
      auto* box = FakeOrderWindow::named(new QComboBox(host.lensPage), name);
      box->addItem(QString::fromLatin1(text));
    }
    FakeOrderWindow::named(new ui::XG_DesignSLE(host.lensPage, {0, 0}, {50, 20}), "BaseCurR")
        ->setData(c.right);
    host.productR = individualProduct("ZOR");
    Individual w(&host, "ZOR", "L1", host.productR, false);
    ASSERT_TRUE(w.lValid);
    auto* list = qobject_cast<ui::XG_DesignComboBox*>(w.control("CBBaseCurve"));
    ASSERT_TRUE(list);
    list->clear();
    for (const char* t : {"", "4.5", "6.0"}) list->addItem(t);
    list->setData(1);
    w.aBase = {4.5, 6.0};
    w.lBaseFree = c.free;
    w.setRightLeft();
    EXPECT_EQ(c.free ? w.fieldText("BaseCur") : list->currentText().toStdString(), c.shown);
  }
}

// A field's value to the lens page, the shape page and the shape record of
// one side; nothing for another side code or in list mode.
TEST(IndividualSides, CopiesAFieldToTheOrderWindowsPagesOfItsSide) {
  IndividualEnv env;
  FakeOrderWindow host;
  for (const char* n : {"BaseCurR", "BaseCurL"})
    FakeOrderWindow::named(new ui::XG_DesignSLE(host.lensPage, {0, 0}, {50, 20}), n);
  host.productR = individualProduct("QEV");
  Individual w(&host, "QEV", "L1", host.productR, false);
  ui::XG_DesignSLE field(nullptr, {0, 0}, {50, 20});
  field.setData("33.5");
  host.form->oSideR->nPD = 31;
  w.setPD(field, "L");
  EXPECT_EQ(host.shapeField("oPDL")->getData(), "33.5");
  EXPECT_EQ(host.lensField("PDL")->getData(), "33.5");
  EXPECT_EQ(host.form->oSideL->nPD, 33.5);
  EXPECT_EQ(host.lensField("PDR")->getData(), "");
  EXPECT_EQ(host.form->oSideR->nPD, 31);
  w.setPD(field, "r");
  EXPECT_EQ(host.lensField("PDR")->getData(), "");

  field.setData("");
  host.form->oSideR->nHeight = 20;
  w.setHeight(field, "R");
  EXPECT_EQ(host.form->oSideR->nHeight, 0);
  EXPECT_EQ(host.shapeField("oHeightR")->getData(), "");

  field.setData("4.5");
  w.setHSA(field, "R");
  EXPECT_EQ(ui::findControl<ui::XG_DesignSLE>(host.lensPage, "BaseCurR")->getData(), "4.5");
  EXPECT_EQ(host.shapeField("oHeightR")->getData(), "");

  // A stored order has no order window to copy to.
  Individual stored(nullptr, "QEV", "", nullptr, false, true, nullptr, host.order);
  field.setData("30");
  stored.setPD(field, "R");
  EXPECT_EQ(host.lensField("PDR")->getData(), "");

  w.oIndividual->cType = "QEV";
  w.oIndividual->oSideR->nCVD = 13;
  w.clear();
  EXPECT_EQ(w.oIndividual->oSideR->nCVD, 0);
}

}  // namespace
}  // namespace orv::windows::individual
