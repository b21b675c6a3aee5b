// The end-customer window and the simple end-customer window: lists by
// key, the hidden e-mail and consent, the birthday, the entry-field chains,
// confirming and cancelling, the required surname.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <functional>
#include <string>

#include "SmallDialogFixture.h"
#include "StoreWidths.h"
#include "order/Order_Header.h"
#include "platform/Date.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Events.h"
#include "ui/WindowTools.h"
#include "ui/WindowValue.h"
#include "windows/order/Consumer.h"
#include "windows/order/Consumer_2.h"
#include "windows/order/OrderWindowFunctions.h"

namespace orv::windows::order {
namespace {

using ::orv::order::Order_Header;

// An entry is key, semicolon, shown text. The titles are numbered with two digits and the
// languages with three, so both numbering styles are read from one ini text.
constexpr const char* kLists =
    "[CONSUMER_TITLE]\r\nITEM01=H;Herr\r\nITEM02=F;Frau\r\nITEM03=DR;Dr.\r\nITEM04=PROF;Professor\r\n"
    "[CONSUMER_LANGUAGE]\r\nITEM001=de;Deutsch\r\nITEM002=en;English\r\n";

// The lists come first because useIni hands over a complete ini text; without them the two combo
// boxes would hold just their empty entry.
std::string commercial(bool on) {
  return std::string(kLists) + "[CONSUMER]\r\nCOMMERCIAL=" + (on ? "YES" : "NO") + "\r\n";
}

// The blanks in "F " and " Muster " are there on purpose: a confirmed window stores "Muster", so
// an order still holding " Muster " afterwards proves that nothing was written.
Order_Header filledOrder() {
  Order_Header o;
  o.cConsumerTitle = "F ";
  o.cConsumerLang = "en";
  o.cConsumerName = " Muster ";
  o.cConsumerForeName = "Erika";
  o.cConsumerStreet = "Weg 1";
  o.cConsumerZIPCode = "12345";
  o.cConsumerCity = "Stadt";
  o.cConsumerPhone = "0123";
  o.cConsumerMail = "e@x.de";
  o.lCommercial = true;
  o.dConsumerBirthday = platform::textToDate("03.04.1970", "dd.mm.yyyy");
  return o;
}

// Runs EnterConsumer on order with the action answering the window.
bool enter(Order_Header& order, QWidget* owner, std::function<void(Consumer_2*)> act) {
  ::orv::test::whenShown("CONSUMER_2", [act](QWidget* w) { act(static_cast<Consumer_2*>(w)); });
  // Returns true when the window was confirmed and false when it was cancelled or closed. The call
  // blocks until then, so act must end the window.
  return EnterConsumer(owner, order);
}

// The window argument is unused, since the button is reached by its name; the parameter lets the
// function stand as an action for enter.
void confirm2(Consumer_2*) { test::DialogEnv::press("oB_Consumer_201"); }

class EndCustomer : public ::testing::Test {
 protected:
  // Takes the whole ini text, not an addition to the present one. Tests call it before opening the
  // window, because the lists and the visible fields depend on it.
  void useIni(const std::string& ini) { env.writeLensIni(ini); }
  test::DialogEnv env{commercial(true)};
};

// The XUH installation, whose DBF order tables keep both.
constexpr const char* kKeepsMailAndConsent = "[PRODUCT]\r\nCHECK=XUH\r\n[CONFIGURATION]\r\nTYPE=XUH\r\n";

TEST_F(EndCustomer, ConfirmingWritesAllElevenFieldsAndCancelNothing) {
  // COMMERCIAL=YES alone is not enough to show the e-mail and the consent; the store settings have
  // to allow them too, and this test works with both.
  useIni(commercial(true) + kKeepsMailAndConsent);
  Order_Header o = filledOrder();
  EXPECT_TRUE(enter(o, &env.owner, [](Consumer_2* d) {
    EXPECT_EQ(ui::currentPos(d), ui::VQ_CENTERWINDOW({593, 400}));
    EXPECT_EQ(d->focusWidget(), d->FORENAME);
    // The order holds "F " and the list has "F": the trailing blank does not prevent the match.
    EXPECT_EQ(d->CBTITLE->getKey().text(), "F");
    EXPECT_EQ(d->CBLANGUAGE->getKey().text(), "en");
    EXPECT_EQ(d->NAME->getData(), "Muster");
    EXPECT_EQ(d->BIRTHDAY->getData(), "03.04.1970");
    EXPECT_TRUE(d->CHBCOMMERCIAL->getData());
    EXPECT_TRUE(d->MAIL->isVisible());
    // Three controls are changed and the rest left alone, so the checks below cover both new
    // values and values passed through untouched.
    d->CBTITLE->setKey(platform::Value("H"));
    d->CHBCOMMERCIAL->setData(false);
    d->CITY->setData("Dorf ");
    confirm2(d);
  }));
  EXPECT_EQ(o.cConsumerTitle, "H");
  EXPECT_EQ(o.cConsumerLang, "en");
  EXPECT_EQ(o.cConsumerName, "Muster");  // shown without its blanks, stored as shown
  EXPECT_EQ(o.cConsumerForeName, "Erika");
  EXPECT_EQ(o.cConsumerStreet, "Weg 1");
  EXPECT_EQ(o.cConsumerZIPCode, "12345");
  // Blanks are cut when the order is shown, not when it is stored: the loaded " Muster " came back
  // as "Muster", while "Dorf ", set in the field, keeps its blank.
  EXPECT_EQ(o.cConsumerCity, "Dorf ");
  EXPECT_EQ(o.cConsumerPhone, "0123");
  EXPECT_EQ(o.cConsumerMail, "e@x.de");
  EXPECT_FALSE(o.lCommercial);
  EXPECT_EQ(platform::dateToText(o.dConsumerBirthday, "dd.mm.yyyy"), "03.04.1970");

  const Order_Header before = filledOrder();
  // Way 0 presses the cancel button, way 1 closes by the frame. Both must return false and leave
  // the order as it was.
  for (int way = 0; way < 2; ++way) {
    Order_Header c = filledOrder();
    EXPECT_FALSE(enter(c, &env.owner, [way](Consumer_2* d) {
      d->NAME->setData("Other");
      d->CBLANGUAGE->setKey(platform::Value("de"));
      if (way == 0)
        test::DialogEnv::press("oB_Consumer_202");
      else
        d->close();
    }));
    EXPECT_EQ(c.cConsumerName, before.cConsumerName);
    EXPECT_EQ(c.cConsumerLang, before.cConsumerLang);
  }
}

TEST_F(EndCustomer, ListKeysOfTwoAndThreeDigitsUnknownAndLongKeys) {
  // The first two columns are what the order holds, the last two the keys the window must choose
  // for them. "PR" is only the beginning of "PROF" and so must not select it.
  const struct {
    const char* title;
    const char* lang;
    const char* shownTitle;
    const char* shownLang;
  } cases[] = {
      {"DR", "de", "DR", "de"},  // ITEM01.. and ITEM001..
      {"dr", "fr", "", ""},      // another letter case, an unknown key: the empty entry
      {"PROF", "", "PROF", ""},  // a key longer than two characters is chosen whole
      {"PR", "en ", "", "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Order_Header o;
    o.cConsumerTitle = c.title;
    o.cConsumerLang = c.lang;
    EXPECT_TRUE(enter(o, &env.owner, [&](Consumer_2* d) {
      // Four titles and two languages, each list with one empty entry added: 5 and 3.
      EXPECT_EQ(d->CBTITLE->count(), 5);
      EXPECT_EQ(d->CBLANGUAGE->count(), 3);
      EXPECT_EQ(d->CBTITLE->getKey().text(), c.shownTitle);
      EXPECT_EQ(d->CBLANGUAGE->getKey().text(), c.shownLang);
      confirm2(d);
    }));
    // Confirming writes the chosen key back, not the original one: "dr" and "fr" become empty in
    // the order, and "en " becomes "en".
    EXPECT_EQ(o.cConsumerTitle, c.shownTitle);
    EXPECT_EQ(o.cConsumerLang, c.shownLang);
  }
  // Sections without ITEM keys: the empty entry only.
  useIni("[CONSUMER_TITLE]\r\nOTHER=1\r\n");
  Order_Header o;
  o.cConsumerTitle = "H";
  EXPECT_TRUE(enter(o, &env.owner, [](Consumer_2* d) {
    EXPECT_EQ(d->CBTITLE->count(), 1);
    EXPECT_EQ(d->CBLANGUAGE->count(), 1);
    confirm2(d);
  }));
  // "H" is no longer in the list, so the empty entry was shown and its key replaced the stored
  // one.
  EXPECT_EQ(o.cConsumerTitle, "");
}

TEST_F(EndCustomer, WithoutCommercialMailAndConsentAreHiddenButKept) {
  // The fixture starts with COMMERCIAL=YES, so it has to be switched off before the window opens.
  useIni(commercial(false));
  Order_Header o = filledOrder();
  EXPECT_TRUE(enter(o, &env.owner, [](Consumer_2* d) {
    for (QWidget* w : std::initializer_list<QWidget*>{d->MAIL, d->CMAIL, d->CWERBUNG, d->CHBCOMMERCIAL})
      EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // The chain passes over the hidden e-mail field.
    ::orv::test::key(d->PHONENUMBER, Qt::Key_Return);
    // The e-mail field follows the phone number in the chain; as it is hidden, Enter goes on to
    // the start of the chain.
    EXPECT_EQ(d->focusWidget(), d->FORENAME);
    confirm2(d);
  }));
  // The window was confirmed, not cancelled, so this shows that confirming does not empty the
  // values behind hidden controls.
  EXPECT_EQ(o.cConsumerMail, "e@x.de");
  EXPECT_TRUE(o.lCommercial);
}

// What is typed into a field the order tables do not keep would be lost on
// save: the window offers the e-mail and the consent only where the store
// keeps them (DBF: the XUH product check and edition; SQL: the Special
// column of the table control file, the XUH editions), and keeps what the
// order holds of a hidden one.
TEST_F(EndCustomer, TheMailAndConsentAreOfferedOnlyWhereTheOrderTablesKeepThem) {
  // lens goes into the lens ini and table into TABLE.INI; mail and consent say which of the two
  // must be visible. They are decided separately: some rows show one without the other.
  const struct {
    const char* what;
    std::string lens, table;
    bool mail, consent;
  } rows[] = {
      {"DBF of the shipped edition", "[MEROVANT]\r\nDATAACCESS=DBASE\r\n", "", false, false},
      {"DBF with the XUH product check", "[MEROVANT]\r\nDATAACCESS=DBASE\r\n[PRODUCT]\r\nCHECK=XUH\r\n", "",
       true, false},
      {"DBF of the XUH edition", std::string("[MEROVANT]\r\nDATAACCESS=DBASE\r\n") + kKeepsMailAndConsent, "",
       true, true},
      {"SQL of the shipped edition", "[MEROVANT]\r\nDATAACCESS=SQL\r\n", "", false, false},
      {"SQL with the Special column", "[MEROVANT]\r\nDATAACCESS=SQL\r\n", "[ORDER_HEADER]\r\nSPECIAL=YES\r\n",
       true, false},
      {"SQL of a KESTROLIN of edition XUH", "[MEROVANT]\r\nDATAACCESS=SQL\r\n[KESTROLIN]\r\nTYPE=XUH\r\n", "",
       false, true},
  };
  // The table ini is shared state outside the fixture's own members, so it is kept here and put
  // back after the loop.
  const auto tableIni = pub().oTableIni;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // COMMERCIAL is YES in every row, so a hidden field can only come from the store settings of
    // that row.
    useIni(r.lens + commercial(true));
    env.fixture.dir.write("TABLE.INI", r.table);
    // Created after the row's text has been written, so that the new object stands for this row's
    // file and not for the previous one.
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    Order_Header o = filledOrder();
    EXPECT_TRUE(enter(o, &env.owner, [&](Consumer_2* d) {
      EXPECT_EQ(d->MAIL->isVisible(), r.mail);
      EXPECT_EQ(d->CMAIL->isVisible(), r.mail);
      EXPECT_EQ(d->CHBCOMMERCIAL->isVisible(), r.consent);
      EXPECT_EQ(d->CWERBUNG->isVisible(), r.consent);
      confirm2(d);
    }));
    // Holds for all six rows, whether the field was shown or hidden.
    EXPECT_EQ(o.cConsumerMail, "e@x.de");
    EXPECT_TRUE(o.lCommercial);
  }
  // The loop uses EXPECT and not ASSERT, so a failing row does not leave the test before this
  // line.
  pub().oTableIni = tableIni;
}

TEST_F(EndCustomer, EnterFollowsTheChainFromMailToForenameToName) {
  Order_Header o;
  EXPECT_FALSE(enter(o, &env.owner, [](Consumer_2* d) {
    // aEntry is the order in which Enter moves through the fields. Its end leads back to its
    // start, hence from MAIL to FORENAME.
    EXPECT_EQ(d->aEntry, (std::vector<ui::XG_DesignSLE*>{d->FORENAME, d->NAME, d->STREET, d->ZIPCODE, d->CITY,
                                                         d->BIRTHDAY, d->PHONENUMBER, d->MAIL}));
    ::orv::test::key(d->MAIL, Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), d->FORENAME);
    ::orv::test::key(d->FORENAME, Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), d->NAME);
    test::DialogEnv::press("oB_Consumer_202");
  }));
}

TEST_F(EndCustomer, BirthdayValidEmptyOrRefused) {
  // An empty field and a date mask with blanks only both count as no birthday and may be
  // confirmed. 31.02.1980 has the right form but is no existing day, so it is refused like "12a";
  // stored is not looked at for refused cases.
  const struct {
    const char* typed;
    bool closes;
    const char* stored;  // dd.mm.yyyy; "" the empty date
  } cases[] = {
      {"24.12.1980", true, "24.12.1980"}, {"", true, ""},     {"  .  .    ", true, ""},
      {"31.02.1980", false, ""},          {"12a", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Order_Header o = filledOrder();
    // The recorded boxes add up over the cases, so each case compares with the count before its
    // window was opened.
    const size_t shown = env.boxes->boxes().size();
    const bool confirmed = enter(o, &env.owner, [&](Consumer_2* d) {
      d->BIRTHDAY->setData(c.typed);
      d->NAME->setData("Neu");
      confirm2(d);
      // A refused confirmation leaves the window open; without this cancel the call to enter would
      // not return.
      if (!c.closes) {
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->focusWidget(), d->BIRTHDAY);
        test::DialogEnv::press("oB_Consumer_202");
      }
    });
    EXPECT_EQ(confirmed, c.closes);
    if (c.closes) {
      EXPECT_EQ(env.boxes->boxes().size(), shown);
      // An empty date is compared as "" and not passed to dateToText.
      EXPECT_EQ(o.dConsumerBirthday.empty() ? "" : platform::dateToText(o.dConsumerBirthday, "dd.mm.yyyy"),
                c.stored);
      EXPECT_EQ(o.cConsumerName, "Neu");
    } else {
      // Must be an ASSERT, because back() on an empty list would be undefined behaviour.
      ASSERT_EQ(env.boxes->boxes().size(), shown + 1);
      EXPECT_EQ(env.boxes->boxes().back().text, "Birthday is not a valid date");
      EXPECT_EQ(o.cConsumerName, " Muster ");  // nothing written
      // The birthday from filledOrder is still there: the check runs before anything is written,
      // so the order is not left half changed.
      EXPECT_FALSE(o.dConsumerBirthday.empty());
    }
  }
}

TEST_F(EndCustomer, ControlCharactersAreRefusedInTheField) {
  Order_Header o = filledOrder();
  EXPECT_FALSE(enter(o, &env.owner, [](Consumer_2* d) {
    // setData puts the tab straight into the text; pressing the Tab key would normally move the
    // focus instead.
    d->FORENAME->setData("Eri\tka");
    confirm2(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->focusWidget(), d->FORENAME);
    test::DialogEnv::press("oB_Consumer_202");
  }));
  // Exactly one message, from the confirmation; cancelling afterwards adds none.
  ASSERT_EQ(env.boxes->boxes().size(), 1u);
  EXPECT_EQ(env.boxes->boxes()[0].text, "First name contains control characters");
  EXPECT_EQ(o.cConsumerForeName, "Erika");
}

TEST_F(EndCustomer, TypedTextsStopAtTheFieldLimits) {
  Consumer_2 d(&env.owner);
  d.create();
  Consumer s(&env.owner);
  s.create();
  // Longer than the largest limit below, which is 30, so every field has to cut something off:
  // ZIPCODE keeps 5 of the 40 characters.
  const std::string longText(40, 'x');
  const std::pair<ui::XG_DesignSLE*, int> limits[] = {
      {d.FORENAME, 20}, {d.NAME, 30},        {d.STREET, 30}, {d.ZIPCODE, 5}, {d.CITY, 30},
      {d.BIRTHDAY, 10}, {d.PHONENUMBER, 18}, {d.MAIL, 30},   {s.NAME, 30},   {s.VNAME, 20},
      {s.STREET, 30},   {s.ZIPCODE, 5},      {s.CITY, 30}};
  for (const auto& [field, limit] : limits) {
    // Some fields can be hidden or disabled by the settings, and typing needs a field that takes
    // input, so each one is enabled and shown first.
    field->setEnabled(true);
    field->show();
    ::orv::test::type(field, longText);
    EXPECT_EQ(field->getData().size(), static_cast<size_t>(limit)) << field->objectName().toStdString();
  }
}

TEST_F(EndCustomer, WithoutBarButtonsTheFrameStillCancels) {
  // With an empty shell text there are no bar buttons to press, so the handler must end the window
  // through close().
  env.fixture.writeShell("");
  Order_Header o = filledOrder();
  EXPECT_FALSE(enter(o, &env.owner, [](Consumer_2* d) {
    d->NAME->setData("Other");
    d->close();
  }));
  EXPECT_EQ(o.cConsumerName, " Muster ");
}

// The counterpart of enter for the simple window: true for confirmed, false for cancelled, and act
// again has to end the window.
bool simple(Order_Header& order, QWidget* owner, std::function<void(Consumer*)> act) {
  ::orv::test::whenShown("CONSUMER", [act](QWidget* w) { act(static_cast<Consumer*>(w)); });
  return runConsumer(owner, order);
}

TEST_F(EndCustomer, SimpleWindowNeedsASurnameAndStoresItAsReference) {
  Order_Header o;
  EXPECT_TRUE(simple(o, &env.owner, [](Consumer* d) {
    EXPECT_EQ(ui::currentPos(d), ui::VQ_CENTERWINDOW({593, 220}));
    EXPECT_EQ(d->focusWidget(), d->NAME);
    // The order is new, so every field starts empty.
    for (ui::XG_DesignSLE* f : d->aEntry) EXPECT_EQ(f->getData(), "");
    d->NAME->setData("   ");
    test::DialogEnv::press("oB_Consumer01");  // blanks only: refused, the window stays
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->focusWidget(), d->NAME);
    d->NAME->setData("Muster ");
    d->VNAME->setData("Max");
    d->STREET->setData("Weg 2");
    d->ZIPCODE->setData("54321");
    d->CITY->setData("Ort");
    test::DialogEnv::press("oB_Consumer01");
  }));
  // The one box comes from the attempt with blanks; the second confirmation passed without a
  // message.
  ASSERT_EQ(env.boxes->boxes().size(), 1u);
  EXPECT_EQ(env.boxes->boxes()[0].text, "Surname is missing");
  // The surname is tested for being blank but not trimmed for storing, so reference and name both
  // keep "Muster " with its trailing blank.
  EXPECT_EQ(o.cReference, "Muster ");
  EXPECT_EQ(o.cConsumerName, "Muster ");
  EXPECT_EQ(o.cConsumerForeName, "Max");
  EXPECT_EQ(o.cConsumerStreet, "Weg 2");
  EXPECT_EQ(o.cConsumerZIPCode, "54321");
  EXPECT_EQ(o.cConsumerCity, "Ort");
}

TEST_F(EndCustomer, SimpleWindowChainAndCancel) {
  Order_Header o;
  EXPECT_FALSE(simple(o, &env.owner, [](Consumer* d) {
    ::orv::test::key(d->CITY, Qt::Key_Return);
    // The simple window has its own chain, which also closes in a circle: the city leads back to
    // the surname, and that to the first name.
    EXPECT_EQ(d->focusWidget(), d->NAME);
    ::orv::test::key(d->NAME, Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), d->VNAME);
    d->NAME->setData("Muster");
    test::DialogEnv::press("oB_Consumer02");
  }));
  // The surname was filled in before cancelling, so an empty reference shows that the order is
  // written on confirming only.
  EXPECT_EQ(o.cReference, "");
  EXPECT_EQ(o.cConsumerName, "");
}

TEST_F(EndCustomer, ReachableByName) {
  platform::FunctionRegistry r;
  registerOrderWindowFunctions(r);
  auto order = std::make_shared<Order_Header>();
  ::orv::test::whenShown("CONSUMER_2", [](QWidget* w) {
    static_cast<Consumer_2*>(w)->NAME->setData("ByName");
    test::DialogEnv::press("oB_Consumer_201");
  });
  // The empty first value stands for the owner: the window can be opened by name without one.
  platform::EvalResult res = r.call("ENTERCONSUMER", {platform::Value(), platform::Value(order)});
  ASSERT_TRUE(res.ok()) << res.error;
  EXPECT_TRUE(res.value.logical());
  EXPECT_EQ(order->cConsumerName, "ByName");

  ::orv::test::whenShown("CONSUMER", [](QWidget*) { test::DialogEnv::press("oB_Consumer02"); });
  res = r.call("RunConsumer", {platform::Value(), platform::Value(order)});
  ASSERT_TRUE(res.ok()) << res.error;
  // Cancelling is a normal result: the call succeeds and returns false.
  EXPECT_FALSE(res.value.logical());
  // A text in place of the order makes the call itself fail, unlike a cancel. No handler is set,
  // because no window is expected to open.
  EXPECT_FALSE(r.call("EnterConsumer", {platform::Value(), platform::Value("no order")}).ok());
}

// The pictures for the docs: ORV_DIALOGS_PNG_DIR=FOLDER under Xvfb.
TEST_F(EndCustomer, Pictures) {
  env.useDefaultFiles();
  Order_Header o = filledOrder();
  Consumer_2 d2(nullptr, {0, 0}, {593, 400});
  // The window keeps a pointer to the order. o is declared before d2 and therefore destroyed after
  // it, so the pointer stays valid for the window's whole life.
  d2.oOrder = &o;
  d2.create();
  // Needs the order set and the controls created, since it fills the fields from the order; the
  // tests that go through EnterConsumer do not have to call it.
  d2.loadData();
  d2.show();
  // This window gets no order and is pictured with empty fields.
  Consumer d1(nullptr, {0, 0}, {593, 220});
  d1.create();
  d1.show();
  ::orv::test::processEvents();
  if (const char* dir = std::getenv("ORV_DIALOGS_PNG_DIR")) {
    EXPECT_TRUE(d2.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("consumer2.png")));
    EXPECT_TRUE(d1.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("consumer.png")));
  }
}

// Each field takes no more than the store it is saved to keeps (the phone
// goes into the end customer's reference behind title, language and
// birthday), so what the window took is stored whole.
TEST_F(EndCustomer, EveryTextFieldTakesNoMoreThanItsStoreKeeps) {
  // Pairs a field's control name with every place its text is saved to; a field with several
  // places has to fit the narrowest of them.
  struct Row {
    const char* field;
    std::vector<test::StoredAs> stored;
  };
  const std::vector<Row> simpleRows = {
      {"NAME", {{"CONSNAME", "ConsName"}, {"REFERENCE", "Reference"}}},  // also the order's reference
      {"VNAME", {{"CONSAREA", "ConsArea"}}},
      {"STREET", {{"CONSSTREET", "ConsStreet"}}},
      {"CITY", {{"CONSCITY", "ConsCity"}}},
      {"ZIPCODE", {{"CONSZIPC", "ConsZIPC"}}},
  };
  const std::vector<Row> fullRows = {
      {"FORENAME", {{"CONSAREA", "ConsArea"}}},   {"NAME", {{"CONSNAME", "ConsName"}}},
      {"STREET", {{"CONSSTREET", "ConsStreet"}}}, {"CITY", {{"CONSCITY", "ConsCity"}}},
      {"ZIPCODE", {{"CONSZIPC", "ConsZIPC"}}},    {"PHONENUMBER", {{"CONSREF", "ConsRef", 12}}},
  };
  // sql chooses which store's widths are compared, as the same column can have different names and
  // widths in the two.
  const auto check = [](QWidget* d, const std::vector<Row>& rows, bool sql) {
    for (const Row& r : rows)
      for (const test::StoredAs& stored : r.stored) {
        auto* f = qobject_cast<ui::XG_DesignSLE*>(ui::findControl(d, r.field));
        // A failed ASSERT returns from this lambda only: the remaining rows are skipped, but the
        // caller still goes on to close the window.
        ASSERT_TRUE(f) << r.field;
        // Less than or equal, because a field may take less than its column holds; only more would
        // lose text on saving.
        EXPECT_LE(f->maxLength(), test::storeWidth(stored, sql)) << r.field << " " << stored.dbf;
      }
  };
  for (const bool sql : {false, true}) {
    SCOPED_TRACE(sql ? "SQL" : "DBASE");
    useIni(std::string("[MEROVANT]\r\nDATAACCESS=") + (sql ? "SQL" : "DBASE") + "\r\n" + commercial(true));
    Order_Header o = filledOrder();
    // The result is ignored: the window is opened just to read its limits and then closed, which
    // leaves o unchanged for the simple window below.
    enter(o, &env.owner, [&](Consumer_2* d) {
      check(d, fullRows, sql);
      d->close();
    });
    simple(o, &env.owner, [&](Consumer* d) {
      check(d, simpleRows, sql);
      d->close();
    });
  }
}

}  // namespace
}  // namespace orv::windows::order
