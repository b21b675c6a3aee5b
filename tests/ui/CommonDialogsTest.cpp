/*
 * Drives the two modal dialogs, DataDlg and PassWordDlg, as a user would. Both calls under test
 * return only after their dialog has ended, so every test hands over an action first, which
 * whenShown runs on the dialog once it is up; the checks on the result follow after the call. The
 * password tests share one fixture that writes USER.INI, runs CHECKPASSWORD and reads back what
 * was stored.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <variant>

#include "UiFixture.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "support/RecordingMessageSink.h"
#include "ui/Events.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/dialogs/DataDlg.h"
#include "ui/dialogs/PassWordDlg.h"
#include "uisupport/UiHarness.h"
#include "util/PasswordHash.h"

namespace orv::ui {
namespace {

using Answer = std::variant<std::string, double>;

// Opens a DataDlg, lets act work on it once shown, and returns its answer.
Answer ask(std::function<void(DataDlg*)> act, const std::string& type = "C", bool check = false,
           int layout = 2) {
  auto* d = new DataDlg();
  d->SetLayout(layout);
  // Has to be registered before getData, which does not return until the dialog is closed. The
  // cast relies on the name "DataDlg" matching that class.
  test::whenShown("DataDlg", [act](QWidget* w) { act(static_cast<DataDlg*>(w)); });
  return d->getData("", type, check, "Please type something", "Empty");
}

// The answers are variants, so the comparison covers the type as well as the value: a cancelled
// "N" must give the number 0, not an empty string.
TEST(DataDlg, AnswersByButtonEnterAndValueType) {
  test::UiFixture f;
  struct Case {
    const char* typed;
    const char* type;
    const char* how;  // "ok", "enter", "cancel"
    Answer expected;
  };
  // Numbers take a decimal comma ("12,5" gives 12.5), stop at the first character that does not
  // fit ("7 cm" gives 7) and are 0 without digits.
  const Case cases[] = {
      {"word", "C", "ok", std::string("word")},
      {"word", "C", "enter", std::string("word")},
      {"word", "C", "cancel", std::string()},
      {"word", "N", "cancel", 0.0},
      {"12,5", "N", "ok", 12.5},
      {"7 cm", "N", "ok", 7.0},
      {"abc", "N", "enter", 0.0},
      {"", "C", "ok", std::string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed << " " << c.type << " " << c.how);
    const Answer a = ask(
        [&c](DataDlg* d) {
          EXPECT_EQ(caption(d->cMessage), langText(10060));
          test::type(d->oMessage, c.typed);
          // Made a string so that the comparisons look at the text and not at pointers.
          const std::string how = c.how;
          if (how == "ok") test::click(d->oBttnOk);
          if (how == "enter") test::key(d->oMessage, Qt::Key_Return);
          if (how == "cancel") test::click(d->oBttnCancel);
        },
        c.type);
    EXPECT_EQ(a, c.expected);
  }
}

// With the check on, three blanks count as no entry: one box appears and the dialog stays open for
// another try.
TEST(DataDlg, CheckRefusesBlanksAndKeepsTheDialog) {
  test::UiFixture f;
  test::MessageRecorder boxes;
  const Answer a = ask(
      [&](DataDlg* d) {
        test::type(d->oMessage, "   ");
        test::click(d->oBttnOk);
        ASSERT_EQ(boxes->boxes().size(), 1u);
        EXPECT_EQ(boxes->boxes()[0].text, "Please type something");
        EXPECT_EQ(boxes->boxes()[0].title, "Empty");
        EXPECT_TRUE(d->isVisible());
        // Without this the three blanks would take up places in the field, and fewer than 20 of
        // the 30 typed characters would fit.
        d->oMessage->clear();
        test::type(d->oMessage, std::string(30, 'x'));  // the field takes 20 at most
        test::click(d->oBttnOk);
      },
      "C", true);
  EXPECT_EQ(a, Answer(std::string(20, 'x')));
}

TEST(DataDlg, OnlyItsOwnCloseEndsItsLoopAndTheFrameCloseKeepsTheText) {
  test::UiFixture f;
  QWidget other;
  other.show();
  const Answer a = ask([&](DataDlg* d) {
    post(&other, ev::Close);  // another window's close
    test::processEvents();
    EXPECT_TRUE(d->isVisible());
    // Set directly, without typing. Closing from the frame returns this text, whereas the Cancel
    // button answers with an empty value.
    d->cText = "typed before";
    d->close();  // from the window frame
  });
  EXPECT_EQ(a, Answer(std::string("typed before")));
}

TEST(DataDlg, LayoutsLeaveOkAloneAndMaskTheEntry) {
  test::UiFixture f;
  for (int layout : {1, 2, 3, 7}) {
    SCOPED_TRACE(layout);
    ask(
        [layout](DataDlg* d) {
          // Layouts 1 and 3 show OK alone and moved to the right; 2 and 7 show both buttons. Only
          // 3 masks the entry.
          const bool okAlone = layout == 1 || layout == 3;
          EXPECT_EQ(d->oBttnCancel->isVisible(), !okAlone);
          EXPECT_EQ(d->oBttnOk->currentPos(), (okAlone ? Pos{113, 12} : Pos{42, 12}));
          EXPECT_EQ(d->oMessage->echoMode(), layout == 3 ? QLineEdit::Password : QLineEdit::Normal);
          test::click(d->oBttnOk);
        },
        "C", false, layout);
  }
}

// The bar's two buttons, which the tests reach as oB_PassWord01 for OK and oB_PassWord02 for
// Cancel.
constexpr const char* kPasswordBar =
    "[PASSWORDBUTTON]\nBUTTON=2\nBUTTON01={49,50,51};OK;6021;180;\nBUTTON02={52,53,54};Cancel;7136;140;\n";

// A password dialog with a USER.INI of the given text.
class PassWord : public testing::Test {
 protected:
  // An empty USER.INI means no stored password, which the dialog treats as first use.
  void SetUp() override { useUserIni(""); }
  void useUserIni(const std::string& text) {
    f.dir.write("USER.INI", text);
    // A new object is put in place after the file is written, so the dialog works on the new text
    // and not on settings read before.
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  }
  // Opens the file anew instead of asking the object in pub(), so it shows what has really reached
  // the disk.
  std::string stored(const char* key, bool enciphered = false) {
    return config::TIniFile("USER.INI").GetString("PRICCALC", key, "", enciphered);
  }
  // Runs CHECKPASSWORD with act working on the shown dialog.
  bool check(std::function<void(PassWordDlg*)> act) {
    test::whenShown("PassWordDlg", [act](QWidget* w) { act(static_cast<PassWordDlg*>(w)); });
    return CHECKPASSWORD("PRICCALC");
  }
  static void ok(PassWordDlg* d) { test::click(test::control(d, "oB_PassWord01")); }
  // Clears first, since a refused entry may still stand in the field and typing would add to it.
  static void entry(XG_DesignSLE* field, const std::string& text) {
    field->clear();
    test::type(field, text);
  }
  std::vector<std::string> texts() { return boxes->texts(); }

  test::UiFixture f{kPasswordBar};
  test::MessageRecorder boxes;
};

// First use asks for the password twice. Each bad pair must bring one message and put the focus on
// the field to correct; only then does a good pair get stored.
TEST_F(PassWord, FirstUseRefusesBadEntriesThenStoresAHash) {
  EXPECT_TRUE(check([this](PassWordDlg* d) {
    EXPECT_TRUE(d->lNew);
    EXPECT_TRUE(d->PassWord2->isVisible());
    struct Step {
      const char* password;
      const char* again;
      std::string message;
      XG_DesignSLE* focus;
    };
    // The second pair agrees and is still refused, so the password is judged before the
    // confirmation. The last pair differs only in the case of one letter.
    const Step steps[] = {
        {"", "", "L_8044", d->PassWord},
        {"abc", "abc", langText(10216), d->PassWord},
        {"secret1", "", "L_8044", d->PassWord2},
        {"secret1", "secreT1", langText(10214), d->PassWord2},
    };
    for (const Step& s : steps) {
      // Emptied for each step, so that the comparison below means exactly one message per try.
      boxes->clear();
      entry(d->PassWord, s.password);
      entry(d->PassWord2, s.again);
      ok(d);
      EXPECT_EQ(texts(), std::vector<std::string>{s.message}) << s.password << "/" << s.again;
      EXPECT_EQ(QApplication::focusWidget(), s.focus);
    }
    entry(d->PassWord, "secret1");
    test::key(d->PassWord, Qt::Key_Return);  // Enter in the password field moves to the confirmation
    EXPECT_EQ(QApplication::focusWidget(), d->PassWord2);
    entry(d->PassWord2, "secret1");
    test::key(d->PassWord2, Qt::Key_Return);  // Enter in the confirmation acts as OK
  }));
  // Read without deciphering: the hash is stored as it is, and the password must not appear in it.
  const std::string hash = stored("PASSWORD");
  EXPECT_TRUE(util::isPasswordHash(hash));
  EXPECT_TRUE(util::verifyPassword("secret1", hash));
  EXPECT_EQ(hash.find("secret1"), std::string::npos);
  EXPECT_EQ(stored("PASSWORDENTRY"), "YES");
}

TEST_F(PassWord, StoredHashGrantsOnlyTheExactPassword) {
  // "tenletters" has exactly the ten characters the field takes, so the longer entry below is cut
  // to the right password and accepted.
  useUserIni("[PRICCALC]\nPASSWORDENTRY=YES\nPASSWORD=" + util::hashPassword("tenletters", 1000) + "\n");
  const std::string before = stored("PASSWORD");
  EXPECT_TRUE(check([this](PassWordDlg* d) {
    EXPECT_FALSE(d->lNew);
    EXPECT_FALSE(d->PassWord2->isVisible());
    entry(d->PassWord, "tenletterS");
    ok(d);
    EXPECT_EQ(texts(), std::vector<std::string>{langText(8070)});
    entry(d->PassWord, "tenletters!");  // an eleventh character is not taken
    EXPECT_EQ(d->PassWord->getData(), "tenletters");
    test::key(d->PassWord, Qt::Key_Return);
  }));
  // Compared as a whole: hashing the same password anew could give another string, which would
  // show up here.
  EXPECT_EQ(stored("PASSWORD"), before);  // nothing written
}

TEST_F(PassWord, OldEncipheredValueIsAcceptedOnceAndBecomesAHash) {
  useUserIni("[PRICCALC]\nPASSWORDENTRY=YES\n");
  // Stored enciphered and not as a hash, the form that has to be converted on the first success.
  pub().oUserIni->SetString("PRICCALC", "PASSWORD", "oldpass", true);
  // The wrong try comes first and ends with Cancel, so the check after it can prove that a refusal
  // leaves the old value alone.
  EXPECT_FALSE(check([this](PassWordDlg* d) {
    entry(d->PassWord, "oldpasz");
    ok(d);
    EXPECT_EQ(texts(), std::vector<std::string>{langText(8070)});
    test::click(test::control(d, "oB_PassWord02"));
  }));
  EXPECT_EQ(stored("PASSWORD", true), "oldpass");  // a refused try converts nothing
  EXPECT_TRUE(check([](PassWordDlg* d) {
    entry(d->PassWord, "oldpass");
    ok(d);
  }));
  EXPECT_TRUE(util::verifyPassword("oldpass", stored("PASSWORD")));
  // A second login now runs against the hash and must accept the same password.
  EXPECT_TRUE(check([](PassWordDlg* d) {
    entry(d->PassWord, "oldpass");
    ok(d);
  }));
}

TEST_F(PassWord, SwitchingTheQueryOff) {
  // First use: the box skips the entry checks; "no" unticks it, "yes" switches off.
  boxes->queueAnswer(platform::MessageAnswer::No);
  // Answers are queued before the dialog opens and used in order: the first OK gets No, the second
  // gets Yes.
  boxes->queueAnswer(platform::MessageAnswer::Yes);
  EXPECT_TRUE(check([this](PassWordDlg* d) {
    test::click(d->chbOff->oStat);
    ok(d);
    EXPECT_FALSE(d->chbOff->getData());
    EXPECT_TRUE(d->isVisible());
    // The No has unticked the box, so this click ticks it again.
    test::click(d->chbOff->oStat);
    // As short as the "abc" refused on first use, and without confirmation. It passes only because
    // the ticked box skips those checks.
    entry(d->PassWord, "new");
    ok(d);
  }));
  ASSERT_EQ(boxes->boxes().size(), 2u);
  EXPECT_TRUE(boxes->boxes()[1].question);
  EXPECT_EQ(stored("PASSWORDCHECK", true), "NO");
  // Switching off on first use stores no password, although one was typed.
  EXPECT_EQ(stored("PASSWORD"), "");
  EXPECT_EQ(stored("PASSWORDENTRY"), "");

  // With a password set, a wrong one is refused even with the box ticked.
  useUserIni("[PRICCALC]\nPASSWORDENTRY=YES\nPASSWORD=" + util::hashPassword("secret1", 1000) + "\n");
  boxes->clear();
  boxes->queueAnswer(platform::MessageAnswer::Yes);
  EXPECT_TRUE(check([this](PassWordDlg* d) {
    test::click(d->chbOff->oStat);
    entry(d->PassWord, "wrong12");
    ok(d);
    // Only the refusal is listed, so the question has not been asked yet and the queued Yes is
    // still there for the right password.
    EXPECT_EQ(texts(), std::vector<std::string>{langText(8070)});
    entry(d->PassWord, "secret1");
    ok(d);
  }));
  EXPECT_EQ(stored("PASSWORDCHECK", true), "NO");
}

TEST_F(PassWord, CancelAndFrameCloseWriteNothing) {
  // Both ways out run on the same USER.INI. The second pass is a first use again only because the
  // first wrote nothing.
  for (bool frame : {false, true}) {
    EXPECT_FALSE(check([frame](PassWordDlg* d) {
      test::type(d->PassWord, "pass");
      test::key(d->PassWord, Qt::Key_A, Qt::ControlModifier);  // control characters do no harm
      test::key(d->PassWord, Qt::Key_Escape);
      if (frame)
        d->close();
      else
        test::click(test::control(d, "oB_PassWord02"));
    }));
  }
  EXPECT_EQ(stored("PASSWORD"), "");
  EXPECT_EQ(stored("PASSWORDENTRY"), "");
}

TEST_F(PassWord, WithoutBarButtonsTheDialogStillCloses) {
  f.writeShell("");  // no [PASSWORDBUTTON]: the bar is empty, the frame close still ends it
  EXPECT_FALSE(check([](PassWordDlg* d) {
    // Enter finds no OK button to act for and must not grant anything; the result stays false.
    test::key(d->PassWord, Qt::Key_Return);
    d->close();
  }));
}

}  // namespace
}  // namespace orv::ui
