/*
 * Runs the base's create() and then adjusts the controls by two lens settings, after which the
 * page writes and empties the fields by name. Each field is looked up under a name joined from
 * row, side and lens digit, so these names must agree with the control table. Hidden fields stay
 * in the layout and can still be written.
 */
#include "windows/calculation/CalcFormGeo.h"

#include "config/Settings.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"

namespace orv::windows::calculation {

namespace {

constexpr const char* kGeometryRows[] = {"oDiaBC", "oDiaOC", "oCrib", "oDezX", "oDezY"};
constexpr const char* kInspectionRows[] = {"oSph", "oCyl", "oAxe", "oPrvm", "oPrva"};

}  // namespace

CalcFormGeo::CalcFormGeo(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size)
    : _CALCFORMGEO(parent, owner, pos, size) {
  // Without a parent the panel becomes a window of its own, frameless and of tool type. The flags
  // are set before create() calls show().
  if (!parent) setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
}

CalcFormGeo& CalcFormGeo::create() {
  const config::Settings lens = config::lensSettings();
  const bool inspection = lens.logical("CALCULATION", "SHOWINSP", false);
  const bool hideCompare = lens.logical("CALCULATION", "HIDECOMPARE", false);
  _CALCFORMGEO::create();
  for (QWidget* w : {cRight, cLeft, cDiaR, cDezR, cDiaL, cDezL, cInspR, cInspL})
    ui::SETPUBFONT(w, "9.Arial Fett");

  // Right side first, then left: "oDiaBC", "R" and "1" give "oDiaBCR1". A name the layout lacks is
  // left out, so the loops below never meet a null pointer.
  const auto fields = [this](const char* const* rows, size_t count, const char* digit) {
    std::vector<ui::XG_DesignSLE*> out;
    for (const char* side : {"R", "L"})
      for (size_t i = 0; i < count; ++i)
        if (auto* f = layout().get<ui::XG_DesignSLE>(std::string(rows[i]) + side + digit)) out.push_back(f);
    return out;
  };
  const auto geometry1 = fields(kGeometryRows, 5, "1"), geometry2 = fields(kGeometryRows, 5, "2");
  const auto inspection1 = fields(kInspectionRows, 5, "1"), inspection2 = fields(kInspectionRows, 5, "2");
  // A missing colour key gives the light grey of the colour read.
  for (ui::XG_DesignSLE* f : geometry1) ui::setForeground(f, ui::shellColor("COLOR", "SHAPE_ORIGINAL"));
  for (ui::XG_DesignSLE* f : geometry2) ui::setForeground(f, ui::shellColor("COLOR", "SHAPE_COMPARE"));
  for (const auto* group : {&geometry1, &geometry2, &inspection1, &inspection2})
    for (ui::XG_DesignSLE* f : *group) f->disable();
  if (hideCompare)
    for (ui::XG_DesignSLE* f : geometry2) f->hide();
  if (!inspection) {
    for (QWidget* w :
         {cInspR, cInspL, cSphR, cCylR, cAxeR, cPrvmR, cPrvaR, cSphL, cCylL, cAxeL, cPrvmL, cPrvaL})
      w->hide();
    for (const auto* group : {&inspection1, &inspection2})
      for (ui::XG_DesignSLE* f : *group) f->hide();
  }
  // The comparison column of the inspection block thus needs SHOWINSP on and HIDECOMPARE off.
  if (hideCompare)
    for (ui::XG_DesignSLE* f : inspection2) f->hide();
  show();
  return *this;
}

void CalcFormGeo::setField(const std::string& name, const std::string& text) {
  if (auto* f = layout().get<ui::XG_DesignSLE>(name)) f->setData(text);
}

// A text other than "1", "2" or empty matches neither digit and clears nothing. The inspection
// fields keep their text.
void CalcFormGeo::clearFields(const std::string& lens) {
  for (const char* digit : {"1", "2"}) {
    if (!lens.empty() && lens != digit) continue;
    for (const char* side : {"R", "L"})
      for (const char* row : kGeometryRows) setField(std::string(row) + side + digit, "");
  }
}

}  // namespace orv::windows::calculation
