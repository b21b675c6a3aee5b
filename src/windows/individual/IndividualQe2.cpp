// The QE2 group page: a value is either measured (typed) or estimated (an
// estimate box standing for a reference value of INDIVIDUAL.INI [QE2]).
#include "windows/individual/IndividualQe2.h"

#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/IndividualActions.h"
#include "windows/individual/IndividualEditions.h"

namespace orv::windows::individual {

using ::orv::individual::Individual_Side;
using Names = std::vector<std::string_view>;

namespace {

// A value with its field, value code, estimate boxes and their codes.
struct ValueGroup {
  // boxes and boxCodes run in parallel: index i names one estimate in both, and the same index
  // picks its value from the matching reference list. An entry added to one has to be added to the
  // other.
  std::string_view field, valueCode;
  Names boxes, boxCodes;
  bool objectDist = false;  // the group the WUB insets are the alternative of
};

// The order of the groups is fixed, because other code picks them by index: 0 for HSAK, 1 for
// FaceForm, 2 for Panto and 3 for ObjectDist.
const std::vector<ValueGroup>& valueGroups() {
  static const std::vector<ValueGroup> table = {
      {"HSAK", "HSAV", {"CHBHSASHORT", "CHBHSANORMAL", "CHBHSALONG"}, {"HSAS", "HSAN", "HSAL"}},
      {"FaceForm", "FSWV", {"CHBFFNORMAL", "CHBFFSTRONG"}, {"FSWN", "FSWS"}},
      {"Panto", "PANV", {"CHBPTNORMAL", "CHBPTSTRONG"}, {"PANN", "PANS"}},
      {"ObjectDist", "SIZV", {"CHBH160", "CHBH160180", "CHBH180"}, {"SIZS", "SIZM", "SIZL"}, true},
  };
  return table;
}

// A thin view over the window, made on the spot wherever it is needed. A control that is missing
// or of another class reads as unticked or empty, and writing to it does nothing, so callers need
// no tests of their own.
struct Page {
  const Individual& w;

  ui::XG_DesignCheckBox* box(std::string_view n) const {
    return qobject_cast<ui::XG_DesignCheckBox*>(w.control(n));
  }
  ui::XG_DesignSLE* field(std::string_view n) const { return qobject_cast<ui::XG_DesignSLE*>(w.control(n)); }
  bool ticked(std::string_view n) const {
    auto* b = box(n);
    return b && b->getData();
  }
  bool anyTicked(const Names& names) const {
    for (std::string_view n : names)
      if (ticked(n)) return true;
    return false;
  }
  // setData raises no change action, so unticking here starts no chain.
  void untick(std::string_view n) const {
    if (auto* b = box(n)) b->setData(false);
  }
  void tick(std::string_view n) const {
    if (auto* b = box(n)) b->setData(true);
  }
  void active(std::string_view n) const {
    if (auto* f = field(n)) f->setColorBG(0);
  }
  // The inactive look always empties the field: its estimate counts.
  void inactive(std::string_view n) const {
    if (auto* f = field(n)) {
      f->setData("");
      f->setColorBG(ui::shellColor("COLOR", "BACKGROUND"));
    }
  }
  std::string text(std::string_view n) const {
    auto* f = field(n);
    return f ? f->getData() : std::string();
  }
  bool blank(std::string_view n) const { return platform::allTrim(text(n)).empty(); }
  double number(std::string_view n) const { return platform::leadingNumber(text(n)); }
  void show(std::string_view n, double value, int width, int decimals) const {
    if (auto* f = field(n)) f->setData(platform::allTrim(platform::numberToText(value, width, decimals)));
  }
};

// Which eyes are ordered: the stored order's sides in list mode, the lens
// page's side boxes otherwise.
std::pair<bool, bool> orderedEyes(const Individual& w) {
  if (w.lSAL) {
    const auto& o = w.oOrder;
    // Each missing link, from the order down to the side, counts as an eye not ordered.
    return {o && o->oSideR && o->oSideR->lOrder, o && o->oSideL && o->oSideL->lOrder};
  }
  QWidget* lens = w.oOrderDlg ? w.oOrderDlg->individualLensPage() : nullptr;
  const auto ticked = [lens](const char* n) {
    auto* b = lens ? ui::findControl<ui::XG_DesignCheckBox>(lens, n) : nullptr;
    return b && b->getData();
  };
  return {ticked("lRight"), ticked("lLeft")};
}

// The reference lists of INDIVIDUAL.INI [QE2], QE3 reading them too.
struct References {
  // Each list follows the order of its group's estimate boxes, so the settings' first value
  // belongs to the first box.
  std::vector<double> cvd, panto, face, body;

  static std::vector<double> read(std::string_view key) {
    std::vector<double> values;
    for (const std::string& piece : config::individualSettings().list("QE2", key))
      values.push_back(platform::leadingNumber(piece));
    return values;
  }
  References() : cvd(read("REFCVD")), panto(read("REFPANTO")), face(read("REFFACE")), body(read("REFBODY")) {}
};

// The first position (0-based) holding the value; none when the list has
// no such entry.
std::optional<size_t> position(const std::vector<double>& list, double value) {
  // The comparison is exact, and of two equal entries the first wins, so a value that appears
  // twice brings back the earlier box.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return i;
  return std::nullopt;
}

// A reference value by position; a short list gives none.
std::optional<double> at(const std::vector<double>& list, size_t i) {
  if (i < list.size()) return list[i];
  return std::nullopt;
}

std::string handedness(const Page& p) {
  // With both boxes ticked the right one wins; with neither, a single blank is stored, which
  // loadHand matches to no box.
  if (p.ticked("CHBRight")) return "R";
  if (p.ticked("CHBLeft")) return "L";
  return " ";
}

void loadHand(Individual& w, const Individual::Frame& f) {
  const Page p{w};
  if (!f.current) return;
  if (f.current->cHand == "R") p.tick("CHBRight");
  if (f.current->cHand == "L") p.tick("CHBLeft");
}

// Ticks the box of the value's reference position and hands its code
// over; true when one was ticked.
bool tickReference(Individual& w, const ValueGroup& g, const std::vector<double>& list, double value) {
  // With references 10, 13 and 16, a value of 13 is at position 1, which ticks CHBHSANORMAL and
  // passes on "HSAN". A position beyond the group's boxes counts as no match, and the caller then
  // treats the value as typed.
  const auto i = position(list, value);
  if (!i || *i >= g.boxes.size()) return false;
  Page{w}.tick(g.boxes[*i]);
  // Ticking from code raises no change action, so the follow-up work of clearing the other boxes
  // and the field has to be started by hand.
  w.setPelumoMio(g.boxCodes[*i], true);
  return true;
}

}  // namespace

// Keeps typed values and estimates exclusive. The key is the code of what changed and falls in one
// of three families, tried in turn: a group's value code, an inset code, or an estimate box's
// code. The first match ends the call, and an unknown key changes nothing.
void Individual::setPelumoMio(std::string_view key, bool on) {
  if (!oIndDlg) return;
  const Page p{*this};
  const bool wub = qe2ObjectDistanceExcludesInsets(byConfiguration(cProgType));
  const ValueGroup& body = valueGroups()[3];
  for (const ValueGroup& g : valueGroups()) {
    if (key != g.valueCode) continue;
    if (on) {
      // A typed value drops the group's estimates. Where object distance and insets exclude each
      // other, typing the distance empties both insets too.
      for (std::string_view b : g.boxes) p.untick(b);
      p.active(g.field);
      if (g.objectDist && wub) {
        p.inactive("InsetR");
        p.inactive("InsetL");
      }
    } else if (p.anyTicked(g.boxes)) {
      // When a value is withdrawn, its field turns inactive only if an estimate stands in for it;
      // otherwise it stays open for typing.
      p.inactive(g.field);
    }
    return;
  }
  if (key.find("INS") != std::string_view::npos) {
    if (!wub) return;
    if (on) {
      // Typing an inset discards the object distance, both estimate and typed value. Only the
      // inset field named by the key becomes active, so the other eye's inset is left untouched.
      for (std::string_view b : body.boxes) p.untick(b);
      p.inactive(body.field);
      p.active(key == "INSR" ? "InsetR" : "InsetL");
    } else if (p.anyTicked(body.boxes) || p.number(body.field) > 0) {
      p.inactive("InsetR");
      p.inactive("InsetL");
    }
    return;
  }
  for (const ValueGroup& g : valueGroups())
    for (size_t i = 0; i < g.boxCodes.size(); ++i) {
      if (key != g.boxCodes[i]) continue;
      if (on) {
        // At most one estimate per group stays ticked; the box at index i is skipped because it is
        // the one just chosen.
        for (size_t j = 0; j < g.boxes.size(); ++j)
          if (j != i) p.untick(g.boxes[j]);
        p.inactive(g.field);
        if (g.objectDist && wub) {
          p.inactive("InsetR");
          p.inactive("InsetL");
        }
      } else {
        p.active(g.field);
        if (g.objectDist && wub) {
          // Once the distance estimate is gone the insets become available again, but only for the
          // eyes that are ordered.
          const auto [right, left] = orderedEyes(*this);
          if (right) p.active("InsetR");
          if (left) p.active("InsetL");
        }
      }
      return;
    }
}

void setUpQe2Labels(Individual& w) {
  // With an interface code page the program-wide font of that name, where
  // there is one.
  const auto font = [&w](std::string_view name, std::string_view compound) {
    QWidget* c = w.control(name);
    if (!c) return;
    ui::setFontByName(c, compound);
  };
  // Without a QE2 design of its own the page only gets fonts for its labels; the captions below
  // are set for the own design alone.
  if (!opensOwnQe2Design(byConfiguration(w.cProgType))) {
    for (std::string_view n :
         {"cHSA", "cFassungSch", "cFassungsvorneigung", "cLesedistanz", "cGroesse", "cInset"})
      font(n, "8.Arial Fett");
    for (std::string_view n : {"cHaendigkeit", "cMorfologia", "cCondizione"}) font(n, "9.Arial Fett");
    for (std::string_view n : {"cPosizion", "cCalzata"}) font(n, "9.Arial");
    return;
  }
  static const std::vector<std::pair<std::string_view, int>> captions = {
      {"CKURZ", 7250},  {"CNORMAL1", 10259}, {"CNORMAL2", 10259}, {"CNORMAL3", 10259},
      {"CLANG", 10258}, {"CSTARK1", 7254},   {"CSTARK2", 7254},
  };
  // The three normal labels share one language text and the two strong ones another. The texts are
  // lowered here, so they need not exist in a second spelling.
  for (const auto& [name, text] : captions)
    if (QWidget* c = w.control(name)) ui::setCaption(c, platform::lower(ui::langText(text)));
  for (std::string_view n : {"cGemessen", "cAngenaeherte", "cHaendigkeit"})
    if (QWidget* c = w.control(n))
      c->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial9FettKurs)
                                        : ui::fontFromCompoundName("9.Arial Fett Kursiv"));
}

void loadQE2(Individual& w, const Individual::Frame& f) {
  const Page p{w};
  const References ref;
  const auto& g = valueGroups();
  loadHand(w, f);
  if (const Individual_Side* s = f.current) {
    // A stored value is first looked up among the references and shown as an estimate. Only a
    // non-zero value without a match goes into the field as typed.
    if (!tickReference(w, g[0], ref.cvd, s->nCVD) && s->nCVD != 0) {
      p.show("HSAK", s->nCVD, 5, 1);
      w.setPelumoMio("HSAV", true);
    }
    // Here the flag decides and not the value, so an entered 0 that matches no reference still
    // shows as "0.0".
    if (!tickReference(w, g[2], ref.panto, s->nPanto) && s->lPanto) {
      p.show("Panto", s->nPanto, 5, 1);
      w.setPelumoMio("PANV", true);
    }
    if (!tickReference(w, g[1], ref.face, s->nFaceForm) && s->lFaceForm) {
      p.show("FaceForm", s->nFaceForm, 5, 1);
      w.setPelumoMio("FSWV", true);
    }
    static const std::vector<std::string_view> sizes = {"H1", "H2", "H3"};
    for (size_t i = 0; i < sizes.size(); ++i) {
      if (s->cBodyHeight != sizes[i]) continue;
      p.tick(g[3].boxes[i]);
      w.setPelumoMio(g[3].boxCodes[i], true);
      const auto reference = at(ref.body, i);
      // The box is ticked first and its code empties the field, so a differing distance must be
      // shown afterwards. With a reference of 40, a stored 40 keeps the box, while 45 is shown as
      // "45.0" and SIZV then unticks the box again.
      if (s->nObjectDist != 0 && (!reference || *reference != s->nObjectDist)) {
        p.show("ObjectDist", s->nObjectDist, 5, 1);
        w.setPelumoMio("SIZV", true);
      }
    }
    if (s->nObjectDist != 0 && s->cBodyHeight.empty()) {
      p.show("ObjectDist", s->nObjectDist, 5, 1);
      w.setPelumoMio("SIZV", true);
    }
  }
  for (const char* n : {"PDR", "PDL", "HeightR", "HeightL"}) w.setFieldText(n, w.lensText(n));
  if (w.oOrderDlg)
    if (const auto form = w.oOrderDlg->shapeRecord(); form && form->oSideR && form->oSideR->nFTilt > 0)
      p.show("FaceForm", form->oSideR->nFTilt, 5, 1);
  if (f.shape)
    for (const char* n : {"PDR", "PDL", "HeightR", "HeightL"}) switchControl(w.control(n), false);
  if (w.oIndividual) {
    // The insets come last because where they exclude the object distance, their codes clear it,
    // so a stored inset wins. The flag lets a stored inset of 0 show as well.
    const auto inset = [&](const std::shared_ptr<Individual_Side>& s, const char* field, const char* code) {
      if (s && (s->nInset != 0 || s->lInset)) {
        p.show(field, s->nInset, 3, 1);
        w.setPelumoMio(code, true);
      }
    };
    inset(w.oIndividual->oSideL, "InsetL", "INSL");
    inset(w.oIndividual->oSideR, "InsetR", "INSR");
  }
}

void saveQE2(Individual& w, const Individual::Frame&) {
  const Page p{w};
  const References ref;
  auto& ind = *w.oIndividual;
  ind.cType = w.cIndType;
  const std::string hand = handedness(p);
  const auto side = [&](Individual_Side& s, const char* pd, const char* height, const char* inset) {
    // PD, height and inset come from the eye's own fields; everything else is read from the same
    // field for both sides. The flags record whether anything was typed, so "0" and a blank field
    // stay distinct.
    s.nPD = p.number(pd);
    s.nHeight = p.number(height);
    s.nCVD = p.number("HSAK");
    s.nObjectDist = p.number("ObjectDist");
    s.nPanto = p.number("Panto");
    s.nFaceForm = p.number("FaceForm");
    s.nInset = p.number(inset);
    s.lFaceForm = !p.blank("FaceForm");
    s.lPanto = !p.blank("Panto");
    s.lInset = !p.blank(inset);
    s.cHand = hand;
    s.setParameter();
  };
  side(*ind.oSideR, "PDR", "HeightR", "InsetR");
  side(*ind.oSideL, "PDL", "HeightL", "InsetL");

  // A ticked estimate stands for its reference value; a position the list
  // lacks gives none, so the side keeps 0 and its flag stays false.
  const auto both = [&ind](auto apply) {
    apply(*ind.oSideR);
    apply(*ind.oSideL);
  };
  const auto estimate = [&](const ValueGroup& g, const std::vector<double>& list) -> std::optional<double> {
    // The first ticked box decides. If the second box is ticked and the list holds 10, 13 and 16,
    // the result is 13.
    for (size_t i = 0; i < g.boxes.size(); ++i)
      if (p.ticked(g.boxes[i])) return at(list, i);
    return std::nullopt;
  };
  const auto& g = valueGroups();
  // Estimates fill in only for blank fields. A typed 0 is not blank and therefore stands, even
  // with a box ticked.
  if (p.blank("HSAK"))
    if (const auto v = estimate(g[0], ref.cvd)) both([v](Individual_Side& s) { s.nCVD = *v; });
  if (p.blank("Panto"))
    if (const auto v = estimate(g[2], ref.panto))
      both([v](Individual_Side& s) {
        s.nPanto = *v;
        s.lPanto = true;
      });
  if (p.blank("FaceForm"))
    if (const auto v = estimate(g[1], ref.face))
      both([v](Individual_Side& s) {
        s.nFaceForm = *v;
        s.lFaceForm = true;
      });
  static const std::vector<std::string> sizes = {"H1", "H2", "H3"};
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (!p.ticked(g[3].boxes[i])) continue;
    const auto reference = at(ref.body, i);
    const bool empty = p.blank("ObjectDist");
    both([&](Individual_Side& s) {
      // The body size is stored whenever its box is ticked, but the reference distance only where
      // the field is blank, so a typed distance is kept beside the size.
      s.cBodyHeight = sizes[i];
      if (empty && reference) s.nObjectDist = *reference;
    });
    break;
  }
}

void loadQE4(Individual& w, const Individual::Frame& f) { loadHand(w, f); }

void saveQE4(Individual& w, const Individual::Frame&) {
  auto& ind = *w.oIndividual;
  ind.cType = w.cIndType;
  const std::string hand = handedness(Page{w});
  // Only the type and the hand are written here; the other members of both sides keep their
  // earlier values, and setParameter follows once the hand is in place.
  ind.oSideR->cHand = hand;
  ind.oSideL->cHand = hand;
  ind.oSideR->setParameter();
  ind.oSideL->setParameter();
}

}  // namespace orv::windows::individual
