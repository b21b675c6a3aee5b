// Tag replacement of the layout print control: finding a tag, its value
// from the order's objects (read by member name only) and its format.
#include <cmath>

#include "catalogue/ProductCodes.h"
#include "config/SplitText.h"
#include "config/VQ_Language.h"
#include "platform/Clock.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "print/MemberByName.h"
#include "print/PrintControl.h"

namespace orv::print {

using platform::Array;
using platform::EmptyNeedle;
using platform::Value;

namespace {

// Elements count from 1. An element beyond the end reads as NIL, so special entries and tag rows
// may be shorter than the full count. The result refers into the array and holds only as long as
// the array is neither resized nor destroyed.
const Value& el(const Array& a, size_t element) {
  static const Value nil;
  return element >= 1 && element <= a.size() ? a[element - 1] : nil;
}

// An empty part counts as not contained.
bool contains(std::string_view text, std::string_view part) {
  return platform::containsText(text, part, EmptyNeedle::NotContained);
}

// The text form of a value: a text itself, a date in the program's format,
// numbers and logicals in the runtime's default form; NIL (never set) and
// anything else the empty text.
std::string textForm(const Value& v) {
  switch (v.type()) {
    case platform::ValueType::Text:
      return v.text();
    case platform::ValueType::Date:
      return platform::dateToText(v.date());
    case platform::ValueType::Number:
      return platform::numberToText(v.number());
    case platform::ValueType::Logical:
      return v.logical() ? ".T." : ".F.";
    default:
      return {};
  }
}

// With logMissing false the lookup gets an empty caller name; the calls below use that where an
// object or member may well be absent, such as a side of an order that is NIL.
Value member(const Value& object, std::string_view name, bool logMissing = true) {
  return memberByName(object, name, logMissing ? "PrintControl" : "");
}

// Whether a side of the order is ordered; without an order none is.
bool ordered(const Value& order, bool right) {
  const Value side = member(order, right ? "oSideR" : "oSideL", false);
  const Value flag = member(side, "lOrder", false);
  return flag.isLogical() && flag.logical();
}

}  // namespace

// Works on the text of TEXT and BARCODE items and stores the result in the print text element. The
// layout's own text element is left as it was, so a later call with other objects starts from the
// tags again.
bool PrintControl::replaceTags(const Sources& objects) {
  for (const Value& entry : *aItem) {
    if (!entry.isArray()) continue;
    Array& it = *entry.array();
    // Layout items may be shorter than the full element count; the print text written at the end
    // of the loop needs its element to exist.
    if (it.size() < item::kCount) it.resize(item::kCount);
    const std::string kind = it[item::kKind - 1].text();
    if (kind != "TEXT" && kind != "BARCODE") continue;
    std::string text;
    const double lang = it[item::kLangNum - 1].number();
    // A language number above 0 takes precedence over the item's own text. Without a language
    // table the text stays empty and the item is only logged.
    if (lang > 0) {
      if (const auto& l = pub().oLang)
        text = l->getText(static_cast<long>(lang));
      else
        platform::runtimeLog("PrintControl: no language table for text " + platform::numberForMessage(lang));
    } else {
      text = it[item::kText - 1].text();
    }
    // Relies on the positions that a successful analyzeTag left behind: nPos1 and nPos2 are the
    // opening and closing "#", counted from 1. In "Job #JOB# x" they are 5 and 9, so the first 4
    // characters and everything from the tenth on are kept around cContent. After a failed
    // analysis nPos1 is 0 and must not be used here.
    const auto replace = [&] {
      text =
          text.substr(0, static_cast<size_t>(nPos1) - 1) + cContent + text.substr(static_cast<size_t>(nPos2));
    };
    if (text.find('#') != std::string::npos) {
      // Specials come before the fixed tag list, so a special that shares its name with a fixed
      // tag supplies the value. Each entry holds the name, a side mark and the value.
      for (const Value& special : *aSpecial) {
        if (!special.isArray()) continue;
        const Array& s = *special.array();
        const Value& name = el(s, 1);
        // The entry is dressed as a tag row so that analyzeTag can find it. A filled side mark
        // makes it side class "S", an empty one "H".
        const Array row{
            Value("S"), name,    Value("SPECIAL"), Value(""), Value(el(s, 2).isEmpty() ? "H" : "S"),
            Value(),    Value(), Value(),          Value()};
        // The name written in the text must equal the special's name, not merely have led to a
        // match.
        if (!analyzeTag(text, row) || cTagName != name.text()) continue;
        // A special's value goes in as plain text: format, control, prefix and suffix written in
        // the tag are removed with it but not applied.
        cContent = textForm(el(s, 3));
        replace();
        if (text.find('#') == std::string::npos) break;
      }
      if (text.find('#') != std::string::npos) {
        // Each row replaces at most one occurrence, the one analyzeTag found, and the next row
        // searches the text as already changed.
        for (const Value& row : *aTag) {
          if (!row.isArray() || !analyzeTag(text, *row.array())) continue;
          getTagContent(*row.array(), objects);
          replace();
          if (text.find('#') == std::string::npos) break;
        }
      }
    }
    // What is left is still printed as it stands; the log entry is the only sign of a misspelt
    // tag.
    if (text.find('#') != std::string::npos)
      platform::runtimeLog("PrintControl: item " + it[item::kNumber - 1].text() + " of layout \"" + cPrint +
                           "\" prints \"" + text + "\" with a \"#\" that is no tag it knows");
    it[item::kPrintText - 1] = text;
  }
  return true;
}

// Finds the row's tag in the text and splits it into the members that getTagContent and formatTag
// read afterwards. Those members always describe the last tag analyzed, so the value has to be
// fetched and replaced before the next call.
bool PrintControl::analyzeTag(const std::string& text, const Array& row) {
  const std::string name = el(row, tagrow::kName).text();
  size_t p1 = 0;
  // One row serves every tag that begins with "#VCA_"; getTagContent takes the member name from
  // the tag itself.
  if (name == "VCA_*") {
    p1 = platform::at("#VCA_", text);
  } else {
    // The ";" or "#" after the name keeps a short name from matching the start of a longer one.
    // The form with fields is tried first, wherever the two stand in the text.
    p1 = platform::at("#" + name + ";", text);
    if (p1 == 0) p1 = platform::at("#" + name + "#", text);
  }
  // platform::at counts from 1 and gives 0 for no match. Used as an index from 0, the same p1 is
  // the character after the opening "#", where the search for the closing one starts.
  nPos1 = static_cast<double>(p1);
  if (p1 == 0) return false;
  // Without a closing "#" the text is no tag: left as written.
  const size_t close = text.find('#', p1);
  if (close == std::string::npos) {
    nPos1 = 0;
    return false;
  }
  // The row supplies the defaults: a tag of side class "S" means the right side unless it names
  // another, and other tags start with no side.
  cSide = el(row, tagrow::kSideClass).text() == "S" ? "R" : "";
  cFormat = el(row, tagrow::kFormat).text();
  cControl = el(row, tagrow::kControl).text();
  cAddTextPre = el(row, tagrow::kPre).text();
  cAddTextSuf = el(row, tagrow::kSuf).text();
  nPos2 = static_cast<double>(close + 1);
  // The fields written in the tag overwrite the defaults in order, and the ones left out keep the
  // row's values. "#SPHERE;L;+99.99#" yields name SPHERE, side L and format +99.99, while control,
  // prefix and suffix stay as the row has them. Further fields are ignored.
  const auto fields = config::SPLITTEXT(std::string_view(text).substr(p1, close - p1), ";", true);
  std::string* targets[] = {&cTagName, &cSide, &cFormat, &cControl, &cAddTextPre, &cAddTextSuf};
  for (size_t i = 0; i < fields.size() && i < std::size(targets); ++i) *targets[i] = fields[i];
  return true;
}

// Fetches the value for the tag last analyzed and leaves its finished text in cContent. The row's
// kind decides the way: "S" values are worked out here, "M" values are read from a member of one
// of the objects.
void PrintControl::getTagContent(const Array& row, const Sources& objects) {
  // Needed before formatTag, whose number formats append to cContent.
  cContent.clear();
  // A tag that finds no source, side or object keeps this empty text and prints nothing.
  Value value("");
  const std::string kind = el(row, tagrow::kKind).text();
  const std::string name = el(row, tagrow::kName).text();
  const std::string source = el(row, tagrow::kSource).text();
  const std::string key = el(row, tagrow::kMember).text();
  const bool right = ordered(objects.order, true);
  const bool left = ordered(objects.order, false);
  // "M" means whichever side is ordered, the right one first. With both ordered it takes the
  // right, with only the left ordered the left. "R" or "L" on a side that is not ordered takes
  // neither. The order decides this even when the value comes from another record.
  const bool takeRight = (cSide == "R" || cSide == "M") && right;
  const bool takeLeft = !takeRight && (cSide == "L" || cSide == "M") && left;

  if (kind == "S") {
    if (name == "DATE") {
      value = platform::today();
    } else if (name == "TIME") {
      value = platform::currentTimeText().substr(0, 5);
    } else if (contains("LENS#LENSCODE#COAT#COATCODE#TINT#TINTCODE#HARD#HARDCODE#UV#UVCODE#CTO#CTOCODE#",
                        name + "#") &&
               source == "PRICE") {
      if (takeRight || takeLeft) {
        const char* sideName = takeRight ? "oSideR" : "oSideL";
        Value texts, codes;
        const Value ordNumb = member(objects.price, "cOrdNumb", false);
        // Without a price record, or with one that has no order number, products come from the
        // order's side; otherwise from the price record's component for that side.
        if (!objects.price.isObject() || platform::isEmptyText(ordNumb.text())) {
          const Value side = member(objects.order, sideName);
          texts = member(side, "aProdText");
          codes = member(side, "aCode");
        } else {
          const Value comp = member(member(objects.price, sideName), "oPriceComp");
          texts = member(comp, "aProd");
          codes = member(comp, "aCode");
        }
        // Stands in for members that are not arrays, so the product lookups get an empty list.
        static const Array none;
        const Array& codeList = codes.isArray() ? *codes.array() : none;
        const Array& textList = texts.isArray() ? *texts.array() : none;
        // For code tags the last four letters are cut off to get the product kind: "COATCODE" asks
        // for "COAT".
        if (contains("LENSCODE#TINTCODE#COATCODE#HARDCODE#UVCODE#", name + "#"))
          value = catalogue::GETPRODUCTCODE(name.substr(0, name.size() - 4), codeList, std::string("VQR"));
        else
          value = catalogue::GETPRODUCTTEXT(key, textList, codeList);
      }
    }
  } else if (kind == "M") {
    std::string memberName = key;
    // The member name is what follows "VCA_" in the tag. If that begins with "_" it gets "VQ" in
    // front: "VCA__X" reads "VQ_X", "VCA_X" reads "X".
    if (source == "VCA") {
      memberName = cTagName.size() > 4 ? cTagName.substr(4) : std::string();
      if (!memberName.empty() && memberName[0] == '_') memberName = "VQ" + memberName;
    }
    // The objects of a side and of the head for this source.
    Value rightObj, leftObj, head;
    // served tells whether the source can be read at all; withSide whether a SIDE tag of it prints
    // the side letter.
    bool withSide = false, served = true;
    const Value& order = objects.order;
    if (source == "ORDER") {
      served = order.isObject();
      rightObj = member(order, "oSideR", false);
      leftObj = member(order, "oSideL", false);
      head = order;
      withSide = true;
    } else if (source == "INDIVIDUAL") {
      const Value individual = member(order, "oIndividual", false);
      // Individual data counts only when its type contains "ZUW".
      served = order.isObject() && contains(member(individual, "cType", false).text(), "ZUW");
      rightObj = member(member(order, "oSideR", false), "oIndividSide", false);
      leftObj = member(member(order, "oSideL", false), "oIndividSide", false);
      head = individual;
      withSide = true;
    } else if (source == "FORM") {
      // This source sets no head object, so its tags need a side.
      served = order.isObject();
      rightObj = member(member(order, "oSideR", false), "oFormSide", false);
      leftObj = member(member(order, "oSideL", false), "oFormSide", false);
      withSide = true;
    } else if (source == "PRODUCTION") {
      served = objects.production.isObject();
      rightObj = member(objects.production, "oSideR", false);
      leftObj = member(objects.production, "oSideL", false);
      head = objects.production;
    } else if (source == "VCA") {
      served = order.isObject() && objects.vca.isObject();
      rightObj = member(objects.vca, "oSideR", false);
      leftObj = member(objects.vca, "oSideL", false);
      head = objects.vca;
    } else if (source == "CUSTOMER" || source == "CUSTOMERX") {
      // Customers have no sides: the value is read at once, and served stays false to skip the
      // side choice below.
      const Value& customer = source == "CUSTOMER" ? objects.customer : objects.customerX;
      served = false;
      value = member(customer, memberName);
    } else {
      served = false;
    }
    // A VCA label is read only where the object has it.
    const bool vca = source == "VCA";
    const auto read = [&](const Value& obj) {
      if (vca && !hasMemberNamed(obj, memberName)) return Value();
      return member(obj, memberName);
    };
    // The side letter is printed even for a side that is not ordered. The head object is read only
    // by a tag without a side; a tag whose side is not ordered does not fall back to it.
    if (served) {
      if (withSide && name == "SIDE" && (cSide == "R" || cSide == "L"))
        value = cSide;
      else if (takeRight)
        value = read(rightObj);
      else if (takeLeft)
        value = read(leftObj);
      else if (cSide.empty() && head.isObject())
        value = read(head);
    }
  }

  // Empty values skip formatting, except for the FLAG formats, which have a word for the empty
  // case too.
  if (!cFormat.empty() && (!platform::isEmptyText(textForm(value)) || contains(cFormat, "FLAG")))
    formatTag(value);
  else
    cContent = platform::allTrim(textForm(value));
  // Prefix and suffix belong to a value: with nothing to print, neither appears.
  if (!platform::isEmptyText(cContent) && !platform::isEmptyText(cAddTextPre))
    cContent = cAddTextPre + cContent;
  if (!platform::isEmptyText(cContent) && !platform::isEmptyText(cAddTextSuf)) cContent += cAddTextSuf;
}

void PrintControl::formatTag(const Value& original) {
  Value value = original;
  // "VAL" turns a text into its leading number, so that a number format can be applied to it.
  if (contains(cControl, "VAL") && value.isText()) value = platform::leadingNumber(value.text());
  // The control holds the words for yes and no, "1" and "0" when it is empty. A single word leaves
  // the second one empty, so "X" prints X or nothing.
  const auto words = [&] {
    auto w = config::SPLITTEXT(cControl, " ");
    if (cControl.empty()) w = {"1", "0"};
    w.resize(2);
    return w;
  };
  // A format that does not fit the value's type prints the value's text.
  const auto plain = [&] { cContent = platform::allTrim(textForm(value)); };
  if (cFormat == "FLAGLOG") {
    if (!value.isLogical()) return plain();
    cContent = words()[value.logical() ? 0 : 1];
  } else if (cFormat == "FLAGSTR") {
    cContent = words()[value.isEmpty() ? 1 : 0];
  } else if (cFormat == "SUBSTR") {
    if (!value.isText()) return plain();
    // The control holds start, counted from 1, and length: "3 2" takes "CD" from "ABCDEF". A start
    // outside the text or a length below 1 gives an empty text.
    const auto n = config::SPLITTEXT_N(cControl, " ", false, 2);
    const std::string& t = value.text();
    const long start = static_cast<long>(n[0]);
    const long count = static_cast<long>(n[1]);
    cContent.clear();
    if (start >= 1 && count > 0 && static_cast<size_t>(start) <= t.size())
      cContent = t.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
  } else if (cFormat == "DTOC") {
    if (!value.isDate()) return plain();
    cContent = platform::dateToText(value.date());
  } else if (cFormat == "DTOS") {
    if (!value.isDate()) return plain();
    cContent = value.date().dtos();
  } else if (!cFormat.empty() && (cFormat[0] == '+' || cFormat[0] == '9')) {
    // The length of the format is the width, and the characters after its point give the decimals.
    // A leading "+" always prints a sign, which uses one place of the width. "+99.99" with -1.5
    // gives width 5 and 2 decimals, hence "-1.50"; zero gets a "+".
    if (!value.isNumber()) return plain();
    double number = value.number();
    int width = static_cast<int>(cFormat.size());
    if (cFormat[0] == '+') {
      cContent += number < 0 ? "-" : "+";
      number = std::fabs(number);
      --width;
    }
    const size_t point = cFormat.find('.');
    if (point != std::string::npos) {
      const int decimals = static_cast<int>(cFormat.size() - (point + 1));
      cContent += platform::trimLeft(platform::numberToText(number, width, decimals));
    } else if (contains(cControl, "ZERO")) {
      // StrZero puts the sign of a negative number first and fills the
      // rest of the width with zeros.
      cContent += platform::numberToTextZero(number, width, 0);
    } else {
      cContent += platform::trimLeft(platform::numberToText(number, width, 0));
    }
    // "NN" suppresses a zero, including a sign already written; the empty content then also drops
    // prefix and suffix in getTagContent.
    if (contains(cControl, "NN") && value.number() == 0) cContent.clear();
  } else {
    plain();
  }
}

}  // namespace orv::print
