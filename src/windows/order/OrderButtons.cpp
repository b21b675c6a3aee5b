// The actions the order window gives its pages' buttons, by edition and
// settings: one table per page of {button, optional, when, action}, and the
// edition decisions of the lens page's buttons 07 and 08 as tables of cases.
#include "windows/order/OrderButtons.h"

#include <QPointer>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/DefaultSettings.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/IndividualWindowFunctions.h"
#include "windows/order/AdressData.h"
#include "windows/order/Consumer_2.h"
#include "windows/order/Order.h"
#include "windows/order/OrderEditions.h"
#include "windows/order/OrderSettings.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/TintTransition.h"
#include "windows/shape/OrderPage.h"

namespace orv::windows::order {

using Action = std::function<void(Order&)>;

namespace {

// One row of a page's table. bindAll hands each row to bind, and optional decides what a missing
// button means there: skipped in silence, or logged and restored.
struct Binding {
  const char* button;
  bool optional;
  // Takes the window as a parameter instead of capturing it, so bind can check that the window
  // still exists before the action runs.
  Action action;
};

// An expected button the bar's settings lack ("oB_Frame02": bar FRAME, key
// BUTTON02) is made from the shipped entry, so its action stays offered; the
// user is told once a run which entry SHELL.INI misses.
ui::XG_DesignButton* restoredButton(Order& window, std::string_view name) {
  // Three leading characters, at least one of bar name and two digits make six; with fewer than
  // five the unsigned size() - 5 below would wrap around.
  if (name.size() < 6) return nullptr;
  // "oB_Frame02" has ten characters, so five are taken from position 3: "Frame", then "FRAME",
  // which makes the section "FRAMEBUTTON".
  const std::string bar = platform::upper(std::string(name.substr(3, name.size() - 5)));
  const int number = static_cast<int>(platform::leadingNumber(std::string(name.substr(name.size() - 2))));
  char key[16];
  std::snprintf(key, sizeof key, "BUTTON%02d", number);
  const std::string section = bar + "BUTTON";
  ui::VQ_Controlbar* found = nullptr;
  // The loop does not stop at a match, so of several bars with the same name the last one found
  // gets the button.
  for (ui::VQ_Controlbar* b : window.findChildren<ui::VQ_Controlbar*>())
    if (platform::upper(b->cWindow) == bar) found = b;
  // Both the bar and a shipped entry are needed; if either is absent, nothing is made and the
  // caller gets null.
  const std::optional<std::string> entry = config::shippedValue("SHELL.INI", section, key);
  ui::XG_DesignButton* made = found && entry ? found->addButton(number, *entry) : nullptr;
  // Static, so the names already reported are shared by all order windows until the program ends.
  static std::set<std::string, std::less<>> told;
  // insert().second is true only for a new name. The message differs for a button that was made
  // and one that could not be, and only the first outcome for a name is told.
  if (told.insert(std::string(name)).second)
    platform::showMessage(config::text(made ? 98790 : 98791, {section, key}));
  return made;
}

// Binds the action; false when an optional button is not configured (an
// expected one is named in the log and made in its place).
bool bind(Order& window, const char* name, bool optional, Action action) {
  // The button is looked up at bind time. bindLensButtons binds some buttons twice and counts on
  // the later action taking the earlier one's place.
  ui::XG_DesignButton* button = pageButton(name);
  if (!button && !optional) {
    platform::runtimeLog(std::string("Order window: expected button ") + name + " is not configured");
    button = restoredButton(window, name);
  }
  // Still null when the restoring failed, so false can also be the answer for an expected button.
  if (!button) return false;
  // The button's closure may run after the window is gone; QPointer turns null when the window is
  // destroyed, and the click then does nothing.
  QPointer<Order> target(&window);
  button->setCodeBlock([target, action = std::move(action)] {
    if (target) action(*target);
  });
  return true;
}

// The results are dropped: a row that cannot be bound does not keep the following rows from being
// bound.
void bindAll(Order& window, const std::vector<Binding>& table) {
  for (const Binding& b : table) bind(window, b.button, b.optional, b.action);
}

Lens* lensOf(Order& o) { return o.lens(); }

// cText is set even when the button has no label object yet; the label itself is changed only
// where it exists.
void setButtonCaption(const char* name, const std::string& caption) {
  ui::XG_DesignButton* button = pageButton(name);
  if (!button) return;
  button->cText = caption;
  if (button->oText) ui::setCaption(button->oText, caption);
}

// Without a current order the click does nothing.
void enterConsumer(Order& o) {
  if (o.oOrder) EnterConsumer(o.oLensDlg, *o.oOrder);
}

// The code is captured by value because the action outlives this call. cRemarkInt keeps the remark
// with its line ends, while the field gets the one-line form, so the field's text must not be
// taken back as the remark.
Action remarkAction(const std::string& code) {
  return [code](Order& o) {
    if (Lens* page = o.lens()) {
      page->cRemarkInt = applyRemarkCode(page->cRemarkInt, code);
      if (page->RemarkInt) page->RemarkInt->setData(remarkFieldText(page->cRemarkInt));
    }
  };
}

// The first part of an entry equal to the program names the caption.
void consultingCaption(const char* button, const std::string& program, const char* listKey) {
  // With program "ABC" an entry "ABC;Advice" gives the caption "Advice" and an entry "ABC" gives
  // "ABC". Without a matching entry, or without the interface settings, the caption stays as it
  // is.
  const auto& ini = pub().oInterfaceIni;
  if (!ini) return;
  for (const std::vector<std::string>& parts : ini->getComponentArray("INTERFACE", listKey, ";")) {
    if (parts.empty() || parts[0] != program) continue;
    setButtonCaption(button, parts.size() > 1 ? parts[1] : parts[0]);
    return;
  }
}

// The edition decision of one button: the first case whose test holds.
struct EditionCase {
  // The closures in the case lists partly capture locals by reference. That holds because
  // firstCase runs them at once; actions stored in a button must capture by value.
  std::function<bool()> applies;
  std::function<void(Order&)> apply;
};

// The order of the list is the priority. A list ending in a case that is always true is sure to
// reach a decision.
void firstCase(Order& o, const std::vector<EditionCase>& cases) {
  for (const EditionCase& c : cases)
    if (c.applies()) {
      c.apply(o);
      return;
    }
}

}  // namespace

namespace {
// Blanks, tabs and line ends around the remark, so a code removed from its
// own line leaves no empty line behind.
std::string trimSpace(const std::string& text) {
  // Once a first character is found the search from the end must succeed too. For "  ab " the
  // positions are 2 and 3, so the length is 3 - 2 + 1 = 2.
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

// Code "APLC3" on "APLC2\r\nRush": the old code is erased, "\r\nRush" is trimmed to "Rush", and
// the result is "APLC3\r\nRush". Applying the same code again gives the same text, so repeated
// clicks do not pile up codes.
std::string applyRemarkCode(const std::string& remark, const std::string& code) {
  std::string rest = remark;
  for (const char* old : {"APLC2", "APLC3", "APLC4"}) {
    rest = trimSpace(rest);
    // 5 is the length of each of the three codes; a code of another length would need its own
    // count. Matches inside longer words are removed as well.
    for (size_t at; (at = rest.find(old)) != std::string::npos;) rest.erase(at, 5);
  }
  // The loop trims only before each search, so the blanks left by the last removal are dealt with
  // here.
  rest = trimSpace(rest);
  return rest.empty() ? code : code + "\r\n" + rest;
}

std::string remarkFieldText(const std::string& remark) {
  std::string shown = platform::allTrim(remark);
  // The three blanks contain no line end, so each pass removes one and the loop ends. A lone "\n"
  // is not replaced.
  for (size_t at; (at = shown.find("\r\n")) != std::string::npos;) shown.replace(at, 2, "   ");
  return shown;
}

// The settings are read once here and captured by value, so a later change acts only after binding
// again. The fixed table comes first, then the edition decisions for 07 and 08, then the optional
// buttons.
void Order::bindLensButtons() {
  const std::string price = config::lensSettings().text("CONFIGURATION", "PRICE");
  const bool orderEntryQt = config::lensSettings().logical("CONFIGURATION", "ORDERENTRYQT", false);
  const std::vector<Binding> table = {
      {"oB_Lens01", false, [](Order& o) { o.SaveOrder(); }},
      {"oB_Lens02", false,
       [price, orderEntryQt](Order& o) {
         Lens* page = lensOf(o);
         // PRICE "SALES" with ORDERENTRYQT saves the order and needs no lens page; "SALES" alone
         // shows the sales price, and any other value the normal price, both on the page.
         if (price == "SALES" && orderEntryQt)
           o.SaveOrder(true, false, false, false);
         else if (price == "SALES") {
           if (page) page->showPriceSales();
         } else if (page) {
           page->showPrice();
         }
       }},
      {"oB_Lens03", false,
       [](Order& o) {
         // The right product is used when it exists and has an individual type; otherwise the left
         // one is handed over without that test.
         const auto& product = o.oProductR && !o.oProductR->cIndType.empty() ? o.oProductR : o.oProductL;
         windows::individual::EnterIndividual(o, product);
       }},
      {"oB_Lens04", false, [](Order& o) { o.CalcOrder(); }},
      {"oB_Lens05", false, [](Order& o) { o.clear(); }},
  };
  bindAll(*this, table);

  const config::Edition edition = config::edition();
  const bool consumer = config::lensSettings().logical("CONFIGURATION", "CONSUMER", false);
  const std::string consulting = config::interfaceSettings().text("INTERFACE", "CONSULTING");
  const std::string consulting2 = config::interfaceSettings().text("INTERFACE", "CONSULTING2");

  // The consulting interface is the starting action. The cases below replace it, hide the button,
  // or, in the last one, keep it and change only the caption.
  if (bind(*this, "oB_Lens07", true, [](Order& o) {
        if (Lens* page = lensOf(o)) page->callInterface(1);
      })) {
    // The edition cases stand before the test for an empty CONSULTING; otherwise a remark code
    // edition without a consulting program would lose its button.
    firstCase(*this, {
                         {[&] { return consumerOnButton07(edition); },
                          [consumer](Order& o) {
                            if (consumer)
                              bind(o, "oB_Lens07", true, enterConsumer);
                            else
                              hideButton("oB_Lens07");
                          }},
                         {[&] { return remarkCodeButtons(edition); },
                          [](Order& o) { bind(o, "oB_Lens07", true, remarkAction("APLC2")); }},
                         {[&] { return consulting.empty(); }, [](Order&) { hideButton("oB_Lens07"); }},
                         {[] { return true; },
                          [&](Order&) { consultingCaption("oB_Lens07", consulting, "INTERFACECONS"); }},
                     });
  }

  // There is no common starting action as for 07: each case binds its own, and the last one serves
  // the editions none of the others names.
  if (pageButton("oB_Lens08")) {
    firstCase(
        *this,
        {
            {[&] { return lens::offersBaseCurveDocuments(edition); },
             [](Order& o) {
               bind(o, "oB_Lens08", true, [](Order& w) {
                 if (Lens* page = lensOf(w)) page->showBaseCurveInfo();
               });
               // The button starts disabled here even though its action is bound.
               enableButton("oB_Lens08", false);
             }},
            {[&] { return secondConsultingOnButton08(edition); },
             [&](Order& o) {
               bind(o, "oB_Lens08", true, [](Order& w) {
                 if (Lens* page = lensOf(w)) page->callInterface(2);
               });
               // The action is bound in both cases; without a second consulting program the button
               // is merely hidden.
               if (consulting2.empty())
                 hideButton("oB_Lens08");
               else
                 consultingCaption("oB_Lens08", consulting2, "INTERFACECONS2");
             }},
            {[&] { return remarkCodeButtons(edition); },
             [](Order& o) {
               bind(o, "oB_Lens08", true, remarkAction("APLC3"));
               // Buttons 09 and 10 get their actions in this case alone, so they depend on button
               // 08 being present.
               bind(o, "oB_Lens09", true, [](Order& w) {
                 if (w.oOrder) OXU_showAdressData(w.oOrder->oMemoAdress.get(), w.oLensDlg);
               });
               bind(o, "oB_Lens10", true, remarkAction("APLC4"));
             }},
            {[&] { return consumerOnButton08(edition); },
             [consumer](Order& o) {
               if (consumer)
                 bind(o, "oB_Lens08", true, enterConsumer);
               else
                 hideButton("oB_Lens08");
             }},
            {[] { return true; },
             [](Order& o) { bind(o, "oB_Lens08", true, [](Order& w) { w.SaveOrder(true, false, true); }); }},
        });
  }

  bind(*this, "oB_Lens11", true, [](Order& o) { o.clear("N"); });
  bind(*this, "oB_Lens12", true, [](Order& o) { o.SaveOrder(true, false, false, true, true); });
  // Bound but hidden from the start, so the action is ready if the button is shown later.
  if (bind(*this, "oB_Lens13", true, [](Order& o) {
        if (Lens* page = o.lens()) EnterTintTransition(*page);
      }))
    hideButton("oB_Lens13");
  // The individual-parameter window's entry shows it for an individual product.
  hideButton("oB_Lens03");
}

// Page names are compared exactly, in capitals; any other name binds nothing. The lens page has
// bindLensButtons instead.
void Order::bindPageButtons(const std::string& page) {
  if (page == "FORM") {
    bindAll(*this, {{"oB_Form01", false, [](Order& o) { o.SaveOrder(); }},
                    {"oB_Form06", false, [](Order& o) { o.CalcOrder(); }}});
  } else if (page == "DRILL") {
    bindAll(*this, {{"oB_Drill01", false, [](Order& o) { o.SaveOrder(); }},
                    {"oB_Drill03", false, [](Order& o) { o.CalcOrder(); }}});
  } else if (page == "FRAME") {
    const bool combi = config::lensSettings().logical("PRODUCT", "CHECKFRAMECOMBI", false);
    // The page is fetched at each click rather than kept, so a page that does not exist yet, or no
    // longer, is simply skipped.
    const auto frame = [](Order& o) { return o.framePage(); };
    bindAll(*this, {{"oB_Frame01", false, [](Order& o) { o.SaveOrder(); }},
                    {"oB_Frame03", false,
                     [frame](Order& o) {
                       if (auto* p = frame(o)) p->loadFrame("FRAME");
                     }},
                    {"oB_Frame04", false,
                     [frame](Order& o) {
                       if (auto* p = frame(o)) p->loadFrame("FORM");
                     }},
                    {"oB_Frame05", false, [frame](Order& o) {
                       if (auto* p = frame(o)) p->DeleteFrame();
                     }}});
    // Button 02 is expected only with CHECKFRAMECOMBI on, so only then is a missing one logged and
    // restored. Otherwise it is hidden.
    if (combi) {
      if (bind(*this, "oB_Frame02", false, [frame](Order& o) {
            if (auto* p = frame(o)) p->changeFilter();
          }))
        setButtonCaption("oB_Frame02", "Filter Glas ein");
    } else {
      hideButton("oB_Frame02");
    }
    // Deleting a frame starts disabled.
    enableButton("oB_Frame05", false);
  }
}

// The bar buttons the installation's settings hide or switch off, at create.
void Order::applyButtonSettings() {
  // Only the exact text "NO" hides the buttons; an empty or other value leaves them. The drill
  // page's button is touched only when the window has drilling.
  if (config::lensSettings().text("CONFIGURATION", "CALCULATION") == "NO") {
    hideButton("oB_Lens04");
    hideButton("oB_Form06");
    if (lDrill) hideButton("oB_Drill03");
  }
  if (config::lensSettings().text("CONFIGURATION", "PRICE") == "NO") hideButton("oB_Lens02");
}

}  // namespace orv::windows::order
