/*
 * Moves orders of the list from one status to another. create() preselects a transition from the
 * status of the first marked row; setStatus() then reads the buttons through chosenTransition(),
 * filters the rows with statusQualifies(), and loads and stores the orders one at a time. aRecNo,
 * aStat and aNumber run in parallel, one entry per list row, and aMark holds 1-based positions in
 * them. create() already reads aMark and aStat, so both must be filled before it is called.
 */
#include "windows/orderlist/ChangeStatus.h"

#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Actions.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/VQ_Controlbar.h"
#include "windows/orderlist/ListEditions.h"

namespace orv::windows::orderlist {

// chosenTransition() picks the first four rows by index, so they must stand in the same order as
// its button array. The fifth is its fallback and has to stay last.
const StatusTransition kStatusTransitions[5] = {
    {"RBRequPrep", "REQU;ERR", "PREP"},      {"RBPrepRequ", "PREP", "REQU"},
    {"RBPrepOrdM", "PREP;CHCK;ERR", "ORDM"}, {"RBArchive", "PREP;CHCK;ORDR;ORDM;REQU;DELV;IMPT;ERR", "ARCH"},
    {"", "ORDR;ORDM;ERR", "DELV"},
};

bool statusQualifies(std::string_view stored, std::string_view accepted) {
  const std::string s = platform::allTrim(stored);
  // The empty test must come first, since find() reports an empty text as found at position 0 of
  // every list.
  return !s.empty() && accepted.find(s) != std::string_view::npos;
}

std::string statusOutcome(int changes, bool failure) {
  const auto text = [](long n, const std::vector<config::LangParam>& p = {}) { return config::text(n, p); };
  // Held in the OEM code page: "\x84" is a-umlaut, "\x81" u-umlaut.
  const std::string note =
      "\r\n\r\nEs konnten nicht alle Auftr\x84ge ge\x84ndnert werden.\r\nAuftr\x84ge nicht verf\x81gbar oder "
      "in "
      "Bearbeitung.";
  if (changes == 0)
    return failure
               ? "Auftragsstatus wurde nicht ge\x84ndert.\r\nAuftrag nicht verf\x81gbar oder in Bearbeitung"
               : text(10020);
  const std::string done = changes == 1 ? text(10021) : text(10022, {std::to_string(changes)});
  return failure ? done + note : done;
}

ChangeStatus::ChangeStatus(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : _ChangeStatus(owner, pos, size, visible) {}

ChangeStatus& ChangeStatus::create() {
  _ChangeStatus::create();
  const QFont heading = ui::fontFromCompoundName("9.Arial Fett Kursiv");
  cStatusaenderung->setFont(heading);
  cStatusaendern->setFont(heading);
  const ui::Size area = ui::drawingArea(oWin);
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, "STATUS");

  // Archiving only where the archive is in use and its header file is there.
  const config::Settings lens = config::lensSettings();
  if (!(lens.logical("CONFIGURATION", "ARCHIVE", false)) ||
      !platform::fileExists(pub().cPubArchOrd + "Order_Header.dbf")) {
    RBArchive->hide();
    cArchivierung->hide();
  }

  RBMark->setData(true);
  // aMark counts from 1: a first mark of 3 reads aStat[2]. With no mark, or one outside the list,
  // first stays empty and RBOrdrDelv is preselected below.
  const std::string first = !aMark.empty() && aMark[0] >= 1 && aMark[0] <= static_cast<int>(aStat.size())
                                ? aStat[aMark[0] - 1]
                                : "";
  const bool kiwch = lens && changesPreparedToOrdered(config::edition(lens));
  if (first == "REQU")
    RBRequPrep->setData(true);
  else if ((first == "PREP" || first == "CHCK") && kiwch)
    RBPrepOrdM->setData(true);
  else if (first == "PREP")
    RBPrepRequ->setData(true);
  else if (first == "CHCK")
    RBPrepOrdM->setData(true);
  else
    RBOrdrDelv->setData(true);

  // Archiving is offered for marked orders only.
  ui::onHelpRequest(RBAll, [this] {
    // The choice has to move before the button is disabled: chosenTransition() tests for hidden,
    // not for disabled, and would still return the archive row.
    if (RBArchive->getData()) RBOrdrDelv->setData(true);
    RBArchive->disable();
  });
  ui::onHelpRequest(RBMark, [this] { RBArchive->enable(); });
  return *this;
}

const StatusTransition& ChangeStatus::chosenTransition() const {
  const ui::XG_DesignRadioButton* buttons[] = {RBRequPrep, RBPrepRequ, RBPrepOrdM, RBArchive};
  // Index 3 is RBArchive, which counts only while it is not hidden; create() hides it where the
  // archive is not in use.
  for (int i = 0; i < 4; ++i)
    if (buttons[i] && buttons[i]->getData() && (i != 3 || !buttons[i]->isHidden()))
      return kStatusTransitions[i];
  return kStatusTransitions[4];
}

bool ChangeStatus::setStatus() {
  auto held = std::make_shared<order::Order_Header>();
  order::Order_Header& order = *held;
  const orv::order::OrderStorage& storage = this->storage ? *this->storage : orv::order::dbfOrderStorage();
  int changes = 0;
  bool failure = false;
  const StatusTransition& t = chosenTransition();
  orv::order::StatusChange change;
  change.recStat = std::string(t.newStatus);
  std::vector<int> rows;
  if (RBMark->getData()) {
    rows = aMark;
  } else {
    for (size_t i = 0; i < aRecNo.size(); ++i) rows.push_back(static_cast<int>(i) + 1);
  }
  for (const int row : rows) {
    if (row < 1 || row > static_cast<int>(aRecNo.size()) || row > static_cast<int>(aStat.size())) continue;
    // A row in another status is passed over without counting as a failure. If that happens to
    // every row, changes is 0 and failure false, which gives text 10020.
    if (!statusQualifies(aStat[row - 1], t.accepted)) continue;
    order.clear();
    const long recNo = static_cast<long>(aRecNo[row - 1]);
    // The row must still stand for the order it showed when the dialog opened.
    const std::string expected =
        row <= static_cast<int>(aNumber.size()) ? platform::allTrim(aNumber[row - 1]) : std::string();
    // DBF rows name their header record, SQL rows only the number.
    const orv::order::OrderKey key =
        recNo > 0 ? orv::order::OrderKey::atRecord(recNo) : orv::order::OrderKey::of(expected);
    // With neither a record number nor an order number there is nothing to load the order by.
    if (recNo <= 0 && expected.empty()) {
      failure = true;
      continue;
    }
    // The load must come first because it fills the cOrdNumb compared here. A record that now
    // holds a different order fails the comparison, and its status is left untouched.
    const bool same =
        storage.load(order, key) == 0 && (expected.empty() || platform::allTrim(order.cOrdNumb) == expected);
    if (same && storage.setStatus(order, change, key) == 0)
      ++changes;
    else
      failure = true;
  }
  // A change of every order asked for is news; anything short of it a warning.
  platform::showMessage(
      statusOutcome(changes, failure), {},
      changes > 0 && !failure ? platform::MessageIcon::Asterisk : platform::MessageIcon::Exclamation);
  return changes > 0;
}

}  // namespace orv::windows::orderlist
