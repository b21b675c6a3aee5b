// The add-on option picker: which options it lists, how "<<", ">>" and
// emptying move them, what AddOptions hands back and the result text.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <cstdlib>
#include <string>
#include <vector>

#include "SmallDialogFixture.h"
#include "catalogue/LensProduct.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Events.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/WindowValue.h"
#include "windows/order/AddOption.h"
#include "windows/order/OrderWindowFunctions.h"

namespace orv::windows::order {
namespace {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

// A product's entry has four elements: code, text, a number and the flag that says whether it is
// offered. The tests rely on the first, second and fourth.
Value option(const std::string& code, const std::string& text, bool offered = true) {
  return Value::newArray({Value(code), Value(text), Value(7), Value(offered)});
}
// As the lens page rebuilds it from a stored order: code and text only.
Value stored(const std::string& code, const std::string& text) {
  return Value::newArray({Value(code), Value(text)});
}
ArrayPtr list(std::vector<Value> entries) { return std::make_shared<Array>(std::move(entries)); }

// Reads the labels the user sees, so they can be compared with the arrays the picker keeps behind
// its boxes.
std::vector<std::string> items(const ui::XG_DesignListBox* box) {
  std::vector<std::string> out;
  for (int i = 0; i < box->count(); ++i) out.push_back(ui::fromQString(box->item(i)->text()));
  return out;
}
// Uses the picker's own optionText, so these helpers work for both the two-element and the
// four-element entries.
std::vector<std::string> texts(const std::vector<Value>& entries) {
  std::vector<std::string> out;
  for (const Value& e : entries) out.push_back(AddOption::optionText(e));
  return out;
}
// Dereferences the pointer, so the array must not be null.
std::vector<std::string> texts(const ArrayPtr& entries) { return texts(*entries); }

// Every test gets its own product with five offered options, A to E, and may replace the list
// before opening a picker.
class AddOptionPicker : public ::testing::Test {
 protected:
  AddOptionPicker() {
    product.aOther = list({option("A", "Alpha"), option("B", "Beta"), option("C", "Gamma"),
                           option("D", "Delta"), option("E", "Epsilon")});
  }
  // A picker made and created as AddOptions makes it, without its loop.
  std::unique_ptr<AddOption> open(ArrayPtr handed) {
    auto dlg = std::make_unique<AddOption>(&env.owner, ui::Pos{0, 0}, ui::Size{708, 370});
    // Product and chosen options must be set before create(), which fills both boxes from them.
    // The picker holds a plain pointer to the product, which outlives it as a member of the
    // fixture.
    dlg->oProduct = &product;
    dlg->aOption = std::move(handed);
    dlg->create();
    return dlg;
  }
  test::DialogEnv env;
  catalogue::LensProduct product;
};

// An option is left out of the product list when its code is already chosen or its flag is false.
// Here A drops out as chosen and X as not offered, while the chosen side keeps all four entries, X
// included.
TEST_F(AddOptionPicker, ListsOfferedOptionsNotChosenByExactCode) {
  product.aOther = list({option("A", "Alpha"), option("b", "Beta"), option("C", "Gamma"),
                         option("X", "Hidden", false), option("E", "Epsilon")});
  // "B" differs from "b" in case and "C " from "C" by a blank: both stay offered.
  auto dlg =
      open(list({stored("A", "Alpha"), stored("B", "Beta"), stored("C ", "Gamma"), stored("X", "Hidden")}));
  EXPECT_EQ(items(dlg->LBSELOPT), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Hidden"}));
  EXPECT_EQ(items(dlg->LBPRODOPT), (std::vector<std::string>{"Beta", "Gamma", "Epsilon"}));
  // The array and the box must keep the same order, since a marked row is found in the array by
  // its position.
  EXPECT_EQ(texts(dlg->aOptProd), items(dlg->LBPRODOPT));
  EXPECT_EQ(dlg->LBSELOPT->selectionMode(), QAbstractItemView::ExtendedSelection);

  // With nothing chosen, X is still missing from the product list, so its flag alone keeps it out.
  auto empty = open(list({}));
  EXPECT_TRUE(items(empty->LBSELOPT).empty());
  EXPECT_EQ(items(empty->LBPRODOPT), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Epsilon"}));
}

// Moved entries are appended in list order and are never sorted back. After each step the array
// behind a box is compared with the box itself, and the marks must be gone.
TEST_F(AddOptionPicker, MovesMarkedEntriesToTheEndOfTheOtherList) {
  auto dlg = open(list({stored("Z", "Zeta")}));
  dlg->addOption();  // nothing marked
  EXPECT_EQ(items(dlg->LBSELOPT), (std::vector<std::string>{"Zeta"}));
  EXPECT_EQ(dlg->aOptProd.size(), 5u);

  // Marks count from 1, so 2 and 4 are Beta and Delta.
  dlg->LBPRODOPT->setData({2, 4});
  ::orv::test::click(dlg->PBADD);  // "<<"
  EXPECT_EQ(items(dlg->LBSELOPT), (std::vector<std::string>{"Zeta", "Beta", "Delta"}));
  EXPECT_EQ(items(dlg->LBPRODOPT), (std::vector<std::string>{"Alpha", "Gamma", "Epsilon"}));
  EXPECT_EQ(texts(dlg->aOptSel), items(dlg->LBSELOPT));
  EXPECT_TRUE(dlg->LBPRODOPT->getData().empty());

  // Row 1 is Zeta, which was chosen earlier but is not in the product's list. It goes to the
  // product side like any other entry.
  dlg->LBSELOPT->setData({1});
  ::orv::test::click(dlg->PBDEL);  // ">>": also an option the product does not offer
  EXPECT_EQ(items(dlg->LBSELOPT), (std::vector<std::string>{"Beta", "Delta"}));
  EXPECT_EQ(items(dlg->LBPRODOPT), (std::vector<std::string>{"Alpha", "Gamma", "Epsilon", "Zeta"}));
  EXPECT_EQ(texts(dlg->aOptProd), items(dlg->LBPRODOPT));
  EXPECT_TRUE(dlg->LBSELOPT->getData().empty());
  dlg->DelOption();  // nothing marked
  EXPECT_EQ(dlg->aOptSel.size(), 2u);

  // One row is marked on each side to show that the third button ignores marks: both remaining
  // entries move, and the marks on the product side are cleared.
  dlg->LBSELOPT->setData({2});
  dlg->LBPRODOPT->setData({1});
  env.press("oB_AddOption03");  // empties the choice, marked or not
  EXPECT_TRUE(items(dlg->LBSELOPT).empty());
  EXPECT_TRUE(dlg->aOptSel.empty());
  EXPECT_EQ(items(dlg->LBPRODOPT),
            (std::vector<std::string>{"Alpha", "Gamma", "Epsilon", "Zeta", "Beta", "Delta"}));
  EXPECT_TRUE(dlg->LBPRODOPT->getData().empty());
}

TEST_F(AddOptionPicker, AcceptingReturnsACopyOfTheSelectionAndItsText) {
  const ArrayPtr handed = list({stored("Z", " Zeta ")});
  env.owner.show();
  ::orv::test::whenShown("ADDOPTION", [](QWidget* w) {
    auto* dlg = static_cast<AddOption*>(w);
    EXPECT_EQ(ui::currentPos(dlg), ui::VQ_CENTERWINDOW({708, 370}));
    // The rows are marked as 5, 1, yet the result has Alpha before Epsilon: entries move in list
    // order, not in the order of marking.
    dlg->LBPRODOPT->setData({5, 1});
    ::orv::test::click(dlg->PBADD);
    test::DialogEnv::press("oB_AddOption01");
  });
  std::string text = "old";
  // The call returns only when the dialog closes, so the steps above had to be registered
  // beforehand.
  const ArrayPtr got = AddOptions(&env.owner, &product, handed, text);
  // The returned entry keeps the blanks in " Zeta "; only the joined text is trimmed.
  EXPECT_EQ(texts(got), (std::vector<std::string>{" Zeta ", "Alpha", "Epsilon"}));
  EXPECT_EQ(text, "Zeta / Alpha / Epsilon");
  EXPECT_EQ(handed->size(), 1u);                            // the caller's array is only read
  EXPECT_FALSE((*got)[1].identical((*product.aOther)[0]));  // a copy, not the product's entry
  EXPECT_EQ(texts(product.aOther).size(), 5u);

  // Accepting an empty selection: an empty list and an empty text.
  ::orv::test::whenShown("ADDOPTION", [](QWidget*) {
    test::DialogEnv::press("oB_AddOption03");
    test::DialogEnv::press("oB_AddOption01");
  });
  // The same handed list is used again, which works because the first call did not change it. The
  // text still holds the first result and must be overwritten with an empty one.
  const ArrayPtr none = AddOptions(&env.owner, &product, handed, text);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(text, "");
}

// Each way out first moves both entries away, so getting them back proves that the changes were
// dropped.
TEST_F(AddOptionPicker, CancelFrameAndForeignCloseKeepTheHandedListAsANewArray) {
  const ArrayPtr handed = list({stored("Q", "Quartz"), option("A", "Alpha")});
  QWidget other;
  struct Way {
    const char* name;
    std::function<void(QWidget*)> leave;
  };
  // Covers the cancel button, the window frame and a close event posted to the picker itself. All
  // three must end the call with the same result.
  const Way ways[] = {
      {"cancel", [](QWidget*) { test::DialogEnv::press("oB_AddOption02"); }},
      {"frame", [](QWidget* w) { w->close(); }},
      {"own close event", [](QWidget* w) { ui::post(w, ui::ev::Close); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ::orv::test::whenShown("ADDOPTION", [&](QWidget* w) {
      auto* dlg = static_cast<AddOption*>(w);
      dlg->LBSELOPT->setData({1, 2});
      ::orv::test::click(dlg->PBDEL);
      // A close for another window leaves the picker open.
      ui::post(&other, ui::ev::Close);
      ::orv::test::processEvents();
      EXPECT_TRUE(w->isVisible());
      way.leave(w);
    });
    std::string text;
    const ArrayPtr got = AddOptions(&env.owner, &product, handed, text);
    ASSERT_EQ(got->size(), 2u);
    // The outer array and each entry are new objects, so the caller can change the result without
    // touching the handed list. Entry lengths stay at 2 and 4 elements.
    EXPECT_NE(got.get(), handed.get());
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_FALSE((*got)[i].identical((*handed)[i]));
      EXPECT_EQ(AddOption::optionText((*got)[i]), AddOption::optionText((*handed)[i]));
      EXPECT_EQ((*got)[i].array()->size(), (*handed)[i].array()->size());
    }
    // The text is filled in after a cancel too, from the handed list.
    EXPECT_EQ(text, "Quartz / Alpha");
  }
}

TEST_F(AddOptionPicker, WithoutBarButtonsTheFrameStillCancels) {
  // With an empty shell file there are no bar buttons to press, so the test empties the choice by
  // calling the method and leaves through the frame.
  env.fixture.writeShell("");
  const ArrayPtr handed = list({stored("Q", "Quartz")});
  ::orv::test::whenShown("ADDOPTION", [](QWidget* w) {
    static_cast<AddOption*>(w)->DelAllOptions();
    w->close();
  });
  std::string text;
  const ArrayPtr got = AddOptions(&env.owner, &product, handed, text);
  EXPECT_EQ(texts(got), (std::vector<std::string>{"Quartz"}));
  EXPECT_EQ(text, "Quartz");
}

TEST(AddOptionText, TrimsEachTextAndJoinsWithSlashes) {
  // A separator is added only once the text so far is not empty. "A", "" and "B" therefore give "A
  // /  / B", while a leading empty text leaves no trace and "", "B" gives just "B".
  const struct {
    std::vector<std::string> in;
    std::string out;
  } cases[] = {
      {{" A ", "", "B"}, "A /  / B"}, {{"", "B"}, "B"}, {{"A"}, "A"}, {{}, ""}, {{"  ", "  C"}, "C"},
  };
  for (const auto& c : cases) {
    std::vector<Value> entries;
    for (const std::string& t : c.in) entries.push_back(stored("K", t));
    EXPECT_EQ(optionsText(list(entries)), c.out);
  }
  // A null list is allowed and counts as empty.
  EXPECT_EQ(optionsText(nullptr), "");
}

TEST_F(AddOptionPicker, ReachableByNameWithTheTextByReference) {
  platform::FunctionRegistry r;
  registerOrderWindowFunctions(r);
  ::orv::test::whenShown("ADDOPTION", [](QWidget* w) {
    static_cast<AddOption*>(w)->LBPRODOPT->setData({2});
    ::orv::test::click(static_cast<AddOption*>(w)->PBADD);
    test::DialogEnv::press("oB_AddOption01");
  });
  // The argument needs a product held by a shared pointer, which the fixture's member is not, so a
  // new one takes over its option list.
  auto productValue = std::make_shared<catalogue::LensProduct>();
  productValue->aOther = product.aOther;
  Value text("old");
  platform::ArgList args;
  // The first argument is an empty owner. The last is passed by reference, which is how the caller
  // gets the joined text back beside the returned array.
  args.add(Value()).add(Value(productValue)).add(Value(list({stored("Z", "Zeta")}))).ref(text);
  const platform::EvalResult res = r.call("ADDOPTIONS", args);
  // Stops on a failed call, since the result is only meaningful when the call succeeded.
  ASSERT_TRUE(res.ok()) << res.error;
  EXPECT_EQ(texts(res.value.array()), (std::vector<std::string>{"Zeta", "Beta"}));
  EXPECT_EQ(text.text(), "Zeta / Beta");
}

// The picture for the docs: ORV_DIALOGS_PNG_DIR=FOLDER under Xvfb.
TEST_F(AddOptionPicker, Picture) {
  env.useDefaultFiles();
  auto dlg = open(list({stored("B", "Beta")}));
  dlg->show();
  ::orv::test::processEvents();
  // Without the variable the dialog is only built and shown, and no picture is saved.
  if (const char* dir = std::getenv("ORV_DIALOGS_PNG_DIR")) {
    EXPECT_TRUE(dlg->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("addoption.png")));
  }
}

}  // namespace
}  // namespace orv::windows::order
