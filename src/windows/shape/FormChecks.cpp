// The page's entry checks against the plausibility limits, and the focus on
// the field of a failed order check.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "ui/MessageBoxes.h"
#include "windows/shape/Form.h"
#include "windows/shape/ShapeEditions.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

constexpr int kExclamation = 48;

// A limit pair; none for a key that is missing, empty or holds fewer than
// two numbers, whose check is then skipped (said once per key).
std::optional<std::array<double, 2>> limits(const std::string& key) {
  // The pair is read twice, as numbers and as text, because a number alone cannot tell an empty
  // entry from a real 0. "20;40" gives 20 and 40, while "20;" gives no limits.
  const config::TIniFile* ini = pub().oLensIni.get();
  const std::vector<double> pair = ini ? ini->getArrayN("PLAUSIBILITY", key, ";") : std::vector<double>{};
  const std::vector<std::string> texts =
      ini ? ini->getArray("PLAUSIBILITY", key, ";") : std::vector<std::string>{};
  if (pair.size() >= 2 && texts.size() >= 2 && !platform::allTrim(texts[0]).empty() &&
      !platform::allTrim(texts[1]).empty())
    return std::array<double, 2>{pair[0], pair[1]};
  // The set lives as long as the program, so a key is reported once and not at every check.
  // CORRSIZ is left out of the report: its check is skipped silently.
  static std::set<std::string> said;
  if (key != "CORRSIZ" && said.insert(key).second)
    platform::runtimeLog("Shape page: the plausibility limits " + key + " are not two numbers; not checked");
  return std::nullopt;
}

// The result has at least two parts, so callers may read index 1 without asking for the size.
// "3;33" gives "3" and "33"; a lone "3" gives "3" and an empty text.
std::vector<std::string> twoParts(const platform::Value& key) {
  std::vector<std::string> parts = config::SPLITTEXT(key.isText() ? key.text() : std::string(), ";", true);
  if (parts.size() < 2) parts.resize(2);
  return parts;
}

}  // namespace

bool Form::CheckEntryData() {  // NOLINT(bugprone-virtual-near-miss): see Form.h
  // The frame type key has two parts, the type and its edge. Both are compared as text, with "-1"
  // for not chosen.
  std::vector<std::string> edge = twoParts(oEFTyp->getKey());
  // Nothing chosen is an unchosen frame type.
  if (platform::allTrim(edge[0]).empty()) edge[0] = "-1";
  const std::vector<std::string> bevel = twoParts(oBevP->getKey());
  const std::string mm = " " + config::text(7022);
  const std::string title = config::text(7045);

  // It returns false so that a check can report, move the focus and end in one return statement.
  // The first failed check therefore ends the method, and the user sees one message at a time.
  const auto refuse = [&](const std::string& message, QWidget* focus) {
    ui::VQ_CONFIRMBOX(this, message, title, 0, kExclamation);
    focus->setFocus();
    return false;
  };
  // True when the entry passes or its limits are not configured.
  const auto inRange = [&](ui::XG_DesignSLE* field, const char* key, long caption, const std::string& unit,
                           int decimals, std::optional<std::string_view> side) {
    // Missing limits let the entry pass. Both bounds belong to the range: with 20 and 40, the
    // values 20 and 40 pass and 19.9 is refused.
    const auto range = limits(key);
    if (!range) return true;
    const double value = platform::leadingNumber(field->getData());
    if (value >= (*range)[0] && value <= (*range)[1]) return true;
    const std::string message =
        pub().oLang ? pub().oLang->getPlausiText(config::text(caption), side, unit, *range, decimals) : key;
    return refuse(message, field);
  };
  // The second part counts only when the caller asks for it. An empty second part passes, since
  // just "-1" is refused.
  const auto chosen = [&](bool edgeMatters) {
    if (edge[0] == "-1" || (edgeMatters && edge[1] == "-1")) return refuse(config::text(7171), oEFTyp);
    return true;
  };

  const auto record = oOrderDlg ? oOrderDlg->shapeRecord() : nullptr;
  // Without a shape there is nothing to check the entries against, so the focus goes to the first
  // PD field.
  if (!record || !record->lForm) return refuse(config::text(7170), oPDR);

  // These editions end here: the bridge and the full frame type are checked, and none of the later
  // ranges.
  if (shapeTakesBridgeOnly(oEdition)) return inRange(oDBL, "DBL", 39, mm, 1, std::nullopt) && chosen(true);

  if (checksCentringRanges(oEdition)) {
    struct Side {
      ui::XG_DesignSLE *pd, *height, *corr;
      const char* code;
    };
    // All fields of the right eye come before those of the left, so the message names the right
    // eye when both are wrong.
    for (const Side& s : {Side{oPDR, oHeightR, oCorrR, "R"}, Side{oPDL, oHeightL, oCorrL, "L"}}) {
      if (!inRange(s.pd, "PD", 27, mm, 1, s.code) || !inRange(s.height, "HEIGHT", 20, mm, 1, s.code) ||
          !inRange(s.corr, "CORRSIZ", 7239, mm, 1, s.code))
        return false;
    }
  }
  if (!inRange(oDBL, "DBL", 39, mm, 1, std::nullopt)) return false;
  // The edge has to be chosen unless the user setting FRAME is off; the type is required either
  // way.
  if (!chosen(config::userSettings().logical("OUTPUT", "FRAME", true))) return false;

  // Part "1" is checked as a length in mm against BEVM1, part "2" as a percentage against BEVM2.
  // With other values the bevel field is not checked.
  if (bevel[1] == "1" || bevel[1] == "2") {
    const bool length = bevel[1] == "1";
    if (const auto range = limits(length ? "BEVM1" : "BEVM2")) {
      const double value = platform::leadingNumber(oBevM->getData());
      if (value < (*range)[0] || value > (*range)[1]) {
        const auto limit = [length](double v) {
          return length ? platform::numberToText(v, 3, 1)
                        : platform::allTrim(platform::numberToText(v, 10, 0));
        };
        // The placeholders are filled in here because the percentage needs its own number format:
        // an upper limit of 50 becomes "50" followed by " %". The side is emptied, as both eyes
        // share this field.
        std::string message = config::text(8016);
        message = platform::strTran(message, "#UP#", limit((*range)[1]));
        message = platform::strTran(message, "#LOW#", limit((*range)[0]));
        message = platform::strTran(message, "#UNIT#", length ? mm : std::string(" %"));
        message = platform::strTran(message, "#TAG#", config::text(130));
        message = platform::strTran(message, "#SIDE#", "");
        return refuse(message, oBevM);
      }
    }
  }
  // Edges 3, 33 and 35 count only with type 3, but 36 and 37 with any type. So "3;33" and "2;37"
  // have their groove checked, and "2;33" does not.
  const bool grooved = (edge[0] == "3" && (edge[1] == "3" || edge[1] == "33" || edge[1] == "35")) ||
                       edge[1] == "36" || edge[1] == "37";
  if (grooved && (!inRange(oGWidth, "GWIDTH", 47, mm, 1, std::nullopt) ||
                  !inRange(oGDepth, "GDEPTH", 48, mm, 1, std::nullopt)))
    return false;
  // The chain stops at the first refusal, so no second message follows. The 0 decimals of the tilt
  // concern just the message; the comparison uses the value as entered.
  return inRange(oFPinB, "FPINB", 110, mm, 1, std::nullopt) &&
         inRange(oPinB, "PINB", 111, mm, 1, std::nullopt) &&
         inRange(oFTilt, "FTILT", 91, " " + config::text(7110), 0, std::nullopt);
}

// Turns the number of a failed order check into the field to correct. Any side other than "R"
// counts as the left one, and errors on fields both eyes share ignore the side.
void Form::HandleFocus(int error, const std::string& side) {
  const bool right = side == "R";
  QWidget* field = nullptr;
  switch (error) {
    case -1401:
      field = right ? oPDR : oPDL;
      break;
    case -1402:
      field = right ? oHeightR : oHeightL;
      break;
    case -1403:
      field = oDBL;
      break;
    case -1406:
      field = oGWidth;
      break;
    case -1407:
      field = oGDepth;
      break;
    case -1409:
      field = right ? oCorrR : oCorrL;
      break;
    case -1411:
      field = oBevM;
      break;
    case -1412:
      field = oFPinB;
      break;
    case -1413:
      field = oPinB;
      break;
    case -1414:
      field = oFTilt;
      break;
    // An error that belongs to no field here leaves the focus where it is.
    default:
      break;
  }
  if (field) field->setFocus();
}

}  // namespace orv::windows::shape
