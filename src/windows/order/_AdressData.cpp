/*
 * Lays out the customer address and the delivery address side by side as two columns with the same
 * ten rows. A macro generates both halves of a row from one tag, and the constructor finds the
 * entry fields again through kTags, so index i means the same address part in both arrays.
 * create() has to run after construction to finish the layout and show the window.
 */
#include "windows/order/_AdressData.h"

#include "platform/Pub.h"
#include "ui/Actions.h"
#include "ui/GeneratedLayout.h"

namespace orv::windows::order {
namespace {

using ui::ControlRow;
using ui::Family;

constexpr ControlRow heading(std::string_view name, int x, std::string_view text) {
  return ControlRow(name, Family::Static)
      .at(x, 400)
      .size(100, 24)
      .text(text)
      .right()
      .withFont("9.Arial Fett");
}
constexpr ControlRow label(std::string_view name, int x, int y, std::string_view text) {
  return ControlRow(name, Family::Static).at(x, y).size(60, 24).text(text).right();
}
constexpr ControlRow field(std::string_view name, int x, int y) {
  return ControlRow(name, Family::Entry).at(x, y).size(250, 24);
}
// Rows go down as y shrinks: row 0 lies at 360, row 9 at 108.
constexpr int rowY(int row) { return 360 - 28 * row; }

// Tags must be string literals, since the names are joined by the preprocessor, and must match
// kTags. Row 4 with "ZIPCODE" gives cZIPCODE, ZIPCODE, cDELVZIPCODE and DELVZIPCODE, all at y 248.
#define ORV_ADRESS_ROW(n, tag, text)                                                                  \
  label("c" tag, 20, rowY(n), text), field(tag, 90, rowY(n)), label("cDELV" tag, 350, rowY(n), text), \
      field("DELV" tag, 420, rowY(n))

// The labels are the window's own texts, not numbered language texts.
constexpr ControlRow kRows[] = {
    heading("cKundendaten", 20, "Kundendaten"),  heading("cLieferadresse", 350, "Lieferadresse"),
    ORV_ADRESS_ROW(0, "COMPANY", "Firma: "),     ORV_ADRESS_ROW(1, "NAME", "Name: "),
    ORV_ADRESS_ROW(2, "FIRSTNAME", "Vorname: "), ORV_ADRESS_ROW(3, "STREET", "Strasse: "),
    ORV_ADRESS_ROW(4, "ZIPCODE", "PLZ: "),       ORV_ADRESS_ROW(5, "CITY", "Ort: "),
    ORV_ADRESS_ROW(6, "COUNTRY", "Land: "),      ORV_ADRESS_ROW(7, "EMAIL", "Mail: "),
    ORV_ADRESS_ROW(8, "PHONE", "Telefon: "),     ORV_ADRESS_ROW(9, "FAX", "Fax: "),
};
#undef ORV_ADRESS_ROW

}  // namespace

ui::LayoutTable _AdressData::controlTable() { return kRows; }

_AdressData::_AdressData(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : ui::VQ_DesignDlg(owner, pos, size, false), visible_(visible) {
  setObjectName("ADRESSDATA");
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  cKundendaten = layout_.get<QLabel>("cKundendaten");
  cLieferadresse = layout_.get<QLabel>("cLieferadresse");
  for (size_t i = 0; i < kTags.size(); ++i) {
    aCustomer[i] = layout_.get<ui::XG_DesignSLE>(kTags[i]);
    aDelivery[i] = layout_.get<ui::XG_DesignSLE>("DELV" + std::string(kTags[i]));
    // A missing field is only logged, so its array entry stays null; the message gives the tag
    // without telling which of the two columns lacks it.
    if (!aCustomer[i] || !aDelivery[i]) ui::logLine("_AdressData: no field " + std::string(kTags[i]));
  }
}

_AdressData& _AdressData::create() {
  ui::createGeneratedLayout(oWin, layout_);
  if (visible_) show();
  return *this;
}

}  // namespace orv::windows::order
