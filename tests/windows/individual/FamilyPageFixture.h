#pragma once
// What the family page tests share: names joined for a table, a stored
// record in the fake order, and the lens page's PD and heights.
#include <QWidget>
#include <string>
#include <vector>

#include "IndividualFixture.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignSLE.h"

namespace orv::windows::individual {

inline std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
  return text;
}

// The order's record of that type, filled by the case.
inline void store(FakeOrderWindow& host, const std::string& type,
                  void (*fill)(::orv::individual::Individual_Side&, ::orv::individual::Individual_Side&)) {
  auto record = ::orv::individual::Individual_Header::create();
  record->Clear();
  record->cType = type;
  fill(*record->oSideR, *record->oSideL);
  host.order->oIndividual = record;
}

inline void lensPdAndHeights(FakeOrderWindow& host) {
  host.lensField("PDR")->setData("32");
  host.lensField("PDL")->setData("31");
  host.lensField("HeightR")->setData("22");
  host.lensField("HeightL")->setData("21");
}

// Typed into a field of a shown page.
inline void typeInto(QWidget* page, const char* name, const char* text) {
  ui::findControl<ui::XG_DesignSLE>(page, name)->setData(text);
}

}  // namespace orv::windows::individual
