// The panels whose control tables are not written yet: frames and boxes
// made from one list of the members the lens page asks of them.
#include "windows/selection/StandInPanel.h"

#include <QLabel>
#include <map>
#include <sstream>
#include <string_view>

#include "catalogue/selection/BrandBoxes.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"

namespace orv::windows::selection {

namespace brand = catalogue::selection::brand;

namespace {

// The generic boxes take their caption from the language table; brand and
// design names stay as written.
QString captionOf(const char* english) {
  // The keys are views of string literals, which live as long as the program, so the map can hold
  // them without copies.
  static const std::map<std::string_view, int> kTexts = {
      {"Standard", 97101},    {"Remote edging", 97102}, {"Glazing", 97103},       {"Spectacles", 97104},
      {"Plastic", 97105},     {"Glass", 97106},         {"Polycarbonate", 97107}, {"Photochromic", 97108},
      {"High index", 97109},  {"Single vision", 97110}, {"Progressive", 97111},   {"Multifocal", 97112},
      {"Degressive", 97113},  {"Individual", 10007},    {"Other", 97115},         {"Specific", 97116},
      {"Brand", 97117},       {"Net prices", 97118},    {"Private label", 97119}, {"Range", 97120},
      {"Supplier", 97121},    {"Free form", 97122},     {"Spherical", 97123},     {"Aspherical", 97124},
      {"Multi focal", 97125},
  };
  // The match is exact, including case and blanks: a caption changed in the tables below but not
  // here silently loses its translation.
  const auto it = kTexts.find(english);
  if (it == kTexts.end()) return QString::fromUtf8(english);
  // An empty text or one that begins with "L_" counts as missing, and the English word is shown
  // instead of a blank or a raw key.
  const std::string text = ui::langText(it->second);
  return text.empty() || text.starts_with("L_") ? QString::fromUtf8(english) : ui::toQString(text);
}

// A box and the panels that carry it (codes separated by blanks; "*" all).
struct Carried {
  // Becomes the object name of the control, so its spelling and case matter to whoever looks the
  // box up.
  const char* box;
  const char* caption;
  // Must not be null, since carries builds a string from it.
  const char* panels;
};

// Compares whole words, so a code that is just a part of another does not match: "Q" is not found
// in "QOD". An empty code matches nothing but "*".
bool carries(const char* panels, const std::string& code) {
  if (std::string_view(panels) == "*") return true;
  std::istringstream in(panels);
  for (std::string word; in >> word;)
    if (word == code) return true;
  return false;
}

// One frame: its name (empty for a frame nobody addresses), the panels
// that have it and its boxes in the order they are made.
struct Frame {
  const char* name;
  const char* panels;
  // An empty list marks the frame that takes the lens-group boxes of groupBoxes.
  std::vector<Carried> boxes;
};

// UWA is left out because makeStandInControls gives that panel lists in place of these boxes. A
// new panel code has to be added here, or its Order frame stays without boxes.
const char* const kAllButUwa = "UZU ZOV QOD WUB ZEQ VQR JQX WOX KWE XUH QAY XOK XAJ";

// The order of the entries is the order of the frames from top to bottom. Each of the fourteen
// codes occurs in just one of the two entries with an empty box list, so a panel gets its lens
// groups once.
const std::vector<Frame>& frames() {
  static const std::vector<Frame> kFrames = {
      {"Order",
       "*",
       {{"lStandard", "Standard", kAllButUwa},
        {"lRemEdge", "Remote edging", kAllButUwa},
        {"lGlazing", "Glazing", kAllButUwa},
        {"lSpect", "Spectacles", kAllButUwa}}},
      {"Material",
       "*",
       {{"lPlastic", "Plastic", kAllButUwa},
        {"lGlass", "Glass", kAllButUwa},
        {"lPolyCarb", "Polycarbonate", kAllButUwa},
        {"lTrivex", "Trivex", "XUH UZU XOK JQX QAY ZEQ WOX"},
        {"lCR39", "CR 39", "ZEQ WOX"},
        {"l15to156", "1.5 - 1.56", "ZOV"},
        {"lPhoto", "Photochromic", "ZEQ ZOV"},
        {"lHiIndex", "High index", "ZEQ ZOV"}}},
      // KWE and JQX hold their lens groups in a frame of no name.
      {"Group", "UZU ZOV QOD WUB ZEQ VQR WOX UWA XUH QAY XOK XAJ", {}},
      {"", "KWE JQX", {}},
      {"Type",
       "UZU ZOV WUB ZEQ VQR JQX WOX KWE UWA QAY XOK XAJ",
       {{"lMarke", "Brand", "UZU ZOV WUB ZEQ VQR JQX WOX QAY XOK XAJ"},
        {"lNetto", "Net prices", "UZU ZOV WUB ZEQ VQR JQX WOX QAY XOK XAJ"},
        {"lStandardPL", "Private label", "ZOV ZEQ WOX"}}},
      {"", "XUH", {{"lMarke", "Brand", "XUH"}, {"lNetto", "Net prices", "XUH"}}},
      {"Markebox", "KWE QOD", {{"lMarke", "Brand", "KWE QOD"}}},
      {"Nettobox", "KWE QOD", {{"lNetto", "Net prices", "KWE QOD"}}},
      {"", "KWE", {{brand::kBrenvik, "Brenvik", "KWE"}}},
      {"", "KWE JQX", {{brand::kPexor, "Pexor", "KWE JQX"}}},
      {"", "KWE", {{brand::kKYB, "KYB", "KWE"}}},
      {"",
       "QOD",
       {{brand::kVelt, "Velt", "QOD"}, {brand::kTrume, "Trume", "QOD"}, {brand::kKembra, "Kembra", "QOD"}}},
      {"XokBox", "XOK", {{brand::kXok, "Xok", "XOK"}}},
      {"JowBox", "XOK", {{brand::kJow, "Jow", "XOK"}}},
      {"", "JQX", {{brand::kJexa, "Jexa", "JQX"}}},
      {"", "JQX", {{brand::kOrbelle, "Orbelle", "JQX"}}},
      {"", "JQX", {{brand::kMade, "Made", "JQX"}}},
      {"Delivery", "ZEQ", {{"lRange", "Range", "ZEQ"}}},
  };
  return kFrames;
}

// The lens-group boxes, for the frame "Group" or the one of no name.
const std::vector<Carried>& groupBoxes() {
  // Order is again from top to bottom. The first six are in all panels, the others add to them:
  // QAY has five of its own, which makes eleven boxes.
  static const std::vector<Carried> kBoxes = {
      {"lSingle", "Single vision", "*"},
      {"lProgressiv", "Progressive", "*"},
      {"lMulti", "Multifocal", "*"},
      {"lDegressiv", "Degressive", "*"},
      {"lIndividual", "Individual", "*"},
      {"lOther", "Other", "*"},
      {"lSpecific", "Specific", "ZEQ WOX"},
      {"lSport", "Sport", "UZU WUB ZEQ JQX WOX KWE XUH XOK"},
      {"lSportSV", "Sport SV", "JQX"},
      {"lSportPR", "Sport PR", "UZU WUB XUH XOK"},
      {"lSportHD", "Sport HD", "XUH XOK"},
      {"lSportSI", "Sport SI", "UZU WUB"},
      {"lVetra", "Vetra", "XUH XOK"},
      {"lOtherSV", "Other SV", "QOD JQX KWE"},
      {"lEcoSV", "Eco SV", "KWE"},
      {"lEcoPr", "Eco PR", "KWE"},
      {"lEcoDeg", "Eco degressive", "KWE"},
      {"lIndividSV", "Individual SV", "QOD JQX"},
      {"lIndividDeg", "Individual deg.", "JQX KWE"},
      {"lOtherDeg", "Other deg.", "JQX KWE"},
      {"lFreeForm", "Free form", "QAY"},
      {"lDesign", "Design", "QAY"},
      {"lSpherical", "Spherical", "QAY"},
      {"lAspherical", "Aspherical", "QAY"},
      {"lMultiFocal", "Multi focal", "QAY"},
      {"lConvSI", "Conventional SI", "UZU WUB ZEQ WOX UWA"},
      {"lIndSI", "Individual SI", "UZU WUB ZEQ WOX UWA"},
      {"vOdodoRA", "Ododo RA", "UWA"},
      {"zEza", "Eza", "UWA"},
      {"lIndPR", "Individual PR", "UWA"},
      {"lSVstd", "SV standard", "ZOV"},
      {"lSVspec", "SV special", "ZOV"},
      {"lPRstd", "PR standard", "ZOV"},
      {"lPRspec", "PR special", "ZOV"},
      {"lDegrConv", "Degr. conventional", "XUH XOK"},
      {"lDegrHD", "Degr. HD", "XUH"},
      {"lDegrHDFF", "Degr. HD free form", "XUH"},
      {"lDegrFF", "Degr. free form", "XOK"},
      {"lKomfort", "Komfort", "JQX"},
  };
  return kBoxes;
}

// One row: the 18 of a box and 1 between boxes. Keep it above kBoxHeight, or neighbouring boxes
// overlap.
constexpr int kPitch = 19;
constexpr int kBoxHeight = 18;
constexpr int kFrameGap = 6;

// Returns the pointer with its own type, so the caller can name a new control and go on using it
// as a radio box or label.
template <class T>
T* named(T* control, std::string_view name) {
  // The length is passed because a string_view need not end in a zero.
  control->setObjectName(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
  return control;
}

}  // namespace

// Lays the frames out downwards from the top of the panel and puts the matching boxes into them.
// The panel must have its final size before the call, as the positions are computed once from it.
// The new controls are children of the panel or of its frames, so Qt deletes them with it; a
// second call would add a second set.
void makeStandInControls(QWidget* panel, const std::string& me) {
  const int width = ui::currentSize(panel).w;
  int top = ui::currentSize(panel).h - 4;  // the upper edge of the next frame
  const auto frameOf = [&](const char* name, int boxes) {
    // Four boxes give 4 * 19 + 6 = 82. In a panel 592 high the first such frame runs from 506 to
    // 588, and the next one starts at 500.
    const int h = boxes * kPitch + 6;
    auto* frame = named(new QLabel(panel), name);
    ui::place(frame, {4, top - h}, {width - 8, h});
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    top -= h + kFrameGap;
    return frame;
  };
  const auto boxesIn = [&](QWidget* frame, const std::vector<Carried>& boxes) {
    // In a frame 82 high the first box is at 60 and the fourth at 3, so 3 stays free at the foot
    // and 4 at the top.
    int y = ui::currentSize(frame).h - 3 - kPitch;
    for (const Carried& c : boxes) {
      // A box the panel lacks is skipped before y moves, so no hole is left. count applies the
      // same test, which keeps the frame height in step.
      if (!carries(c.panels, me)) continue;
      auto* box = named(
          new ui::XG_DesignRadioBox(frame, {28, y}, {ui::currentSize(frame).w - 32, kBoxHeight}), c.box);
      box->setText(captionOf(c.caption));
      y -= kPitch;
    }
  };
  const auto count = [&](const std::vector<Carried>& boxes) {
    int n = 0;
    for (const Carried& c : boxes) n += carries(c.panels, me);
    return n;
  };
  const auto combo = [&](QWidget* frame, const char* name, int row) {
    const int h = ui::currentSize(frame).h;
    // Puts the upper edge of the list at h - 6 - row * 26. The lists are 120 high but 26 apart, so
    // they overlap below their first line and may reach under the frame.
    return named(new ui::XG_DesignComboBox(frame, {8, h - 4 - (row + 1) * 26 - 96},
                                           {ui::currentSize(frame).w - 16, 120}),
                 name);
  };
  for (const Frame& f : frames()) {
    if (!carries(f.panels, me)) continue;
    const bool groups = f.boxes.empty();
    const std::vector<Carried>& boxes = groups ? groupBoxes() : f.boxes;
    int n = count(boxes);
    // The UWA panel chooses order kind, type and material from lists.
    const bool uwa = me == "UWA";
    // UWA has no boxes here, so the count would be 0; the rows are reserved for the lists instead.
    // Material with 3 gets 63, enough for two lists at 26 plus the margin of 4.
    if (uwa && std::string_view(f.name) == "Order") n = 2;
    if (uwa && std::string_view(f.name) == "Material") n = 3;
    if (uwa && std::string_view(f.name) == "Type") n = 2;
    if (uwa && groups) n += 2;
    // A named frame is made even without boxes, so it can still be looked up: KWE gets a Type
    // frame 6 high. This test must follow the UWA counts above.
    if (n == 0 && !*f.name) continue;
    QLabel* frame = frameOf(f.name, n);
    boxesIn(frame, boxes);
    if (!uwa) continue;
    if (std::string_view(f.name) == "Order") combo(frame, "cOrder", 0);
    if (std::string_view(f.name) == "Material") {
      combo(frame, "cMaterial", 0);
      combo(frame, "cPhoto", 1);
    }
    if (std::string_view(f.name) == "Type") combo(frame, "cType", 0);
    if (groups) combo(frame, "CBProgLen", count(boxes) / 2);
  }
  if (me == "UWA") {
    // The Order frame gives UWA no lSpect, so the box is made here under the same name, straight
    // on the panel below the last frame.
    auto* spect =
        named(new ui::XG_DesignRadioBox(panel, {28, top - kPitch}, {width - 36, kBoxHeight}), "lSpect");
    spect->setText(captionOf("Spectacles"));
    top -= kPitch + kFrameGap;
  }
  if (me == "VQR" || me == "XAJ") {
    auto* caption = named(new QLabel(panel), "cChooseSuppl");
    ui::place(caption, {8, top - 20}, {width - 16, 18});
    caption->setText(captionOf("Supplier"));
    // Starts 2 under the label: the label's lower edge is top - 20, the upper edge of the list top
    // - 22.
    named(new ui::XG_DesignComboBox(panel, {8, top - 20 - 122}, {width - 16, 120}), "CBSupplier");
  }
}

}  // namespace orv::windows::selection
