#pragma once
// One generated selection panel class as data: its name, the defaults of
// position and size for a caller that leaves them out, and its control
// table in creation order (declaration order of its members).
#include <span>
#include <string_view>
#include <vector>

#include "ui/Geometry.h"
#include "ui/LayoutTable.h"

namespace orv::windows::selection {

struct PanelClass {
  std::string_view name;  // "_SELECTIONUZU"
  ui::Pos pos;
  ui::Size size;
  ui::LayoutTable table;
};

// Every generated panel class of the lens page, once, in the order of their
// codes.
std::span<const PanelClass> panelClasses();
// The panels of SQL installations, _SELECTIONVQR_SQL and _SELECTIONVQI_SQL,
// which the lens page chooses by storage rather than by code.
std::span<const PanelClass> sqlPanelClasses();
// The class of that name (any letter case), _SELECTIONVAR and the SQL
// panels among them, or null.
const PanelClass* findPanelClass(std::string_view name);

// The tables, one per panel.
const PanelClass& selectionUZU();
const PanelClass& selectionZOV();
const PanelClass& selectionQOD();
const PanelClass& selectionWUB();
const PanelClass& selectionZEQ();
const PanelClass& selectionVQR();
const PanelClass& selectionJQX();
const PanelClass& selectionWOX();
const PanelClass& selectionKWE();
const PanelClass& selectionUWA();
const PanelClass& selectionXUH();
const PanelClass& selectionQAY();
const PanelClass& selectionXOK();
const PanelClass& selectionXAJ();
const PanelClass& selectionVQRSql();
const PanelClass& selectionVQISql();
// The layout of the configurable panel (not one of the lens page's
// generated panels, found by name all the same).
const PanelClass& selectionVAR();

// The member of a panel class that a lens-page spelling names ("lBrenvik"
// is LMORDIX on the KWE panel); the spelling itself when the page uses the
// table's name.
std::string_view memberOf(std::string_view className, std::string_view spelling);

struct PanelAlias {
  std::string_view className;
  std::string_view spelling;  // as the lens page and the filter rules write it
  std::string_view member;    // as the panel's table names it
};
// The lens page's spellings that differ from the tables' names.
std::span<const PanelAlias> panelAliases();

}  // namespace orv::windows::selection
