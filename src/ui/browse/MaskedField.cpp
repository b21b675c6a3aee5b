#include "ui/browse/MaskedField.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Date.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "ui/browse/PictureFormat.h"
#include "ui/browse/RuntimeLocale.h"

namespace orv::ui::browse {

using platform::Value;

namespace {

constexpr std::string_view kTemplateChars = "AXN9#LY!, ";

// Character p (1-based) of a text; '\0' past its end.
char charAt(const std::string& s, int p) {
  return (p >= 1 && p <= static_cast<int>(s.size())) ? s[p - 1] : '\0';
}

// A position past the end of the template counts as a template position, so
// text beyond the template stays editable.
bool isTemplatePosition(const std::string& mask, int p) {
  const char m = charAt(mask, p);
  return m == '\0' || kTemplateChars.find(m) != std::string_view::npos;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string removeAll(std::string text, std::string_view what) {
  if (what.empty()) return text;
  return platform::strTran(text, what, "");
}

std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
  if (what.empty()) return text;
  return platform::strTran(text, what, with);
}

// Position (1-based) of the first occurrence, 0 when none.
int findPos(const std::string& text, std::string_view what, int from = 1) {
  if (what.empty() || from < 1) return 0;
  const size_t at = text.find(what, static_cast<size_t>(from - 1));
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

bool isBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

std::string typeLetter(const Value& v) { return std::string(1, v.typeLetter()); }

}  // namespace

MaskedField::MaskedField() {
  const RuntimeLocale& loc = runtimeLocale();
  cDecimalPoint = loc.decimalPoint;
  cThousand = loc.thousand;
  cDateSeperator = loc.dateSeparator;
  cCurrency = loc.currency;
}

void MaskedField::SetMarked(int start, int end) {
  const int limit = static_cast<int>(text_.size()) + 1;
  markStart_ = std::clamp(start, 1, limit);
  markEnd_ = std::clamp(end, 1, limit);
}

void MaskedField::setBufferLength(int length) {
  bufferLength_ = std::max(0, length);
  if (static_cast<int>(text_.size()) > bufferLength_) baseSetData(text_);
}

void MaskedField::baseSetData(const std::string& text) {
  text_ = text.substr(0, static_cast<size_t>(std::max(0, BufferLength())));
  SetMarked(markStart_, markEnd_);
}

void MaskedField::baseKeyboard(int key) {
  // The plain editing of the base field: characters are inserted at the
  // caret (over a marked range), the arrows and Home/End move.
  std::string t = text_;
  int s = std::min(markStart_, markEnd_);
  int e = std::max(markStart_, markEnd_);
  const int len = static_cast<int>(t.size());
  if (key >= 32 && key <= 255) {
    t.erase(s - 1, e - s);
    if (static_cast<int>(t.size()) < BufferLength()) {
      t.insert(t.begin() + (s - 1), static_cast<char>(key));
      ++s;
    }
    text_ = t;
    SetMarked(s, s);
  } else if (key == 65573) {
    SetMarked(std::max(1, s - (s == e ? 1 : 0)), std::max(1, s - (s == e ? 1 : 0)));
  } else if (key == 65575) {
    SetMarked(std::min(len + 1, e + (s == e ? 1 : 0)), std::min(len + 1, e + (s == e ? 1 : 0)));
  } else if (key == 65572) {
    SetMarked(1, 1);
  } else if (key == 65571) {
    SetMarked(len + 1, len + 1);
  } else if (key == kBackspace) {
    if (s != e) {
      t.erase(s - 1, e - s);
    } else if (s > 1) {
      t.erase(s - 2, 1);
      --s;
    }
    text_ = t;
    SetMarked(s, s);
  } else if (key == kDelete) {
    if (s != e) {
      t.erase(s - 1, e - s);
    } else if (s <= len) {
      t.erase(s - 1, 1);
    }
    text_ = t;
    SetMarked(s, s);
  }
  if (keyboardCallback) keyboardCallback(key);
}

void MaskedField::putChar(int p, char c) {
  std::string t = EditBuffer();
  if (p < 1) return;
  if (p > static_cast<int>(t.size())) t.resize(p, ' ');
  t[p - 1] = c;
  baseSetData(t);
}

// ---------------------------------------------------------------- picture

void MaskedField::setPicture(const std::string& pictureIn) {
  std::string picture = pictureIn;
  isAtR = false;
  if (picture.find("@K") != std::string::npos) {
    IsatK = true;
    std::string rebuilt;
    bool atDone = false;
    bool kDone = false;
    for (const char c : picture) {
      if (c == '@' && !atDone) {
        atDone = true;
        continue;
      }
      if (c == 'K' && !kDone) {
        kDone = true;
        continue;
      }
      rebuilt += c;
    }
    picture = platform::trimLeft(rebuilt);
  } else {
    IsatK = false;
  }
  Picture = picture;
  const size_t at = Picture.find('@');
  if (at != std::string::npos) {
    const size_t afterFunc = std::min(Picture.size(), at + 2);
    cMask = platform::trimLeft(std::string_view(Picture).substr(afterFunc));
    cFunc = platform::trimRight(std::string_view(Picture).substr(0, afterFunc));
    if (cFunc == "@D" && cMask.empty()) {
      DataType = "D";
      const RuntimeLocale& loc = runtimeLocale();
      const std::string year = loc.century == "1" ? "9999" : "99";
      if (loc.dateOrder == "0" || loc.dateOrder == "1") {
        cMask = "99/99/" + year;
        cFunc.clear();
      } else if (loc.dateOrder == "2") {
        cMask = year + "/99/99";
        cFunc.clear();
      }
    } else if (cFunc == "@R") {
      isAtR = true;
    }
  } else {
    cMask = Picture;
    cFunc.clear();
  }
}

// ---------------------------------------------------------------- data

std::string MaskedField::setData() {
  if (DataLink) return setData(DataLink(nullptr));
  return setData(Value(EditBuffer()));
}

std::string MaskedField::setData(const Value& value) {
  const RuntimeLocale& loc = runtimeLocale();
  orgDataType = typeLetter(value);
  std::string text;
  if (value.isNumber()) {
    DataType = "N";
    text = Picture.empty() ? platform::numberToText(value.number())
                           : platform::allTrim(formatNumber(value.number(), Picture));
  } else if (value.isDate()) {
    DataType = "D";
    text = Picture.empty() ? platform::dateToText(value.date()) : transform(value, Picture);
  } else if (value.isLogical()) {
    DataType = "L";
    text = Picture.empty() ? (value.logical() ? loc.yesText : loc.noText) : transform(value, Picture);
  } else {
    const std::string raw = value.isText() ? value.text() : std::string();
    text = platform::padR(raw, BufferLength());
    if (isAtR) text = formatText(text, Picture);
  }
  orgValue = text;
  if (BufferLength() < static_cast<int>(cMask.size())) setBufferLength(static_cast<int>(cMask.size()));
  baseSetData(platform::allTrim(text));
  return EditBuffer();
}

Value MaskedField::transformToOrgDataType() const {
  std::string text = EditBuffer();
  if (orgDataType == "N") {
    if (isAtR) {
      for (const char m : cMask) {
        if (std::string_view("-,.#9").find(m) == std::string_view::npos)
          text = removeAll(text, std::string(1, m));
      }
    }
    if (!Picture.empty()) {
      text = removeAll(text, cThousand);
      text = replaceAll(text, cDecimalPoint, ".");
      text = removeAll(text, cCurrency);
      text = removeAll(text, "(");
      text = removeAll(text, ")");
    }
    return platform::leadingNumber(text);
  }
  if (orgDataType == "D") return platform::textToDate(text);
  if (orgDataType == "L") return platform::upper(text) == runtimeLocale().yesText;
  if (isAtR) {
    std::string kept;
    for (size_t i = 0; i < text.size(); ++i) {
      const char m = i < cMask.size() ? cMask[i] : 'X';
      if (std::string_view(",#9AXLN").find(m) != std::string_view::npos) kept += text[i];
    }
    return kept;
  }
  if (orgDataType == "C" && cMask.size() > text.size())
    text = platform::padR(text, static_cast<int>(cMask.size()));
  return text;
}

Value MaskedField::getData() {
  Value value = transformToOrgDataType();
  if (DataLink) DataLink(&value);
  return value;
}

std::string MaskedField::setChanged(bool flag) {
  std::string before = orgValue;
  if (!flag) orgValue = EditBuffer();
  return before;
}

bool MaskedField::isChanged() const { return !platform::equalsPlain(orgValue, EditBuffer()); }

void MaskedField::undo() { baseSetData(orgValue); }

// ---------------------------------------------------------------- focus

void MaskedField::SetInputFocus() {
  if (DataType == "N" && !Picture.empty()) {
    std::string text = EditBuffer();
    text = removeAll(text, cCurrency);
    text = removeAll(text, "(");
    text = removeAll(text, ")");
    baseSetData(isAtR ? formatNumber(platform::leadingNumber(text), Picture) : text);
  } else if (DataType != "N" && isBlank(EditBuffer()) && !Picture.empty()) {
    std::string text = cMask;
    for (char& c : text) {
      if (std::string_view("AXN9#L!,").find(c) != std::string_view::npos) c = ' ';
    }
    if (DataType == "D") text = replaceAll(text, "/", cDateSeperator);
    baseSetData(isAtR ? formatText(text, Picture) : text);
  } else if (DataType != "N" && isAtR) {
    baseSetData(transform(transformToOrgDataType(), Picture));
  }
  const int len = static_cast<int>(EditBuffer().size());
  if (WindatK) {
    SetMarked(1, len + 1);
  } else {
    SetMarked(1, 1);
  }
}

void MaskedField::KillInputFocus() {
  FirstTime = true;
  if (DataType == "N" && !Picture.empty() && (!lEmpty || !isBlank(EditBuffer()))) {
    std::string text = EditBuffer();
    text = removeAll(text, cThousand);
    text = replaceAll(text, cDecimalPoint, ".");
    text = replaceAll(text, ",", ".");
    text = removeAll(text, cCurrency);
    text = removeAll(text, "(");
    text = removeAll(text, ")");
    baseSetData(platform::allTrim(formatNumber(platform::leadingNumber(text), Picture)));
  }
  if (DataType == "D" && TestDate) {
    if (DateValidBlock) {
      const Value result = DateValidBlock(EditBuffer(), Value(), *this);
      if (result.isDate()) {
        baseSetData(platform::dateToText(result.date()));
      } else if (result.isText()) {
        baseSetData(result.text());
      } else {
        focusBack();
      }
    } else if (!SLEVALIDATEDATE(*this)) {
      focusBack();
    }
  } else if (orgDataType != "C" && (!lEmpty || !isBlank(EditBuffer()))) {
    std::string shown = transform(transformToOrgDataType(), Picture);
    if (DataType == "N") shown = platform::allTrim(shown);
    baseSetData(shown);
  }
  const int maskLen = static_cast<int>(cMask.size());
  if (DataType == "C" && maskLen > 0 && kTemplateChars.find(cMask.back()) == std::string_view::npos) {
    std::string text = platform::padR(EditBuffer(), maskLen);
    text.back() = cMask.back();
    baseSetData(text);
  }
  if (DataType == "C" && maskLen > 0 && kTemplateChars.find(cMask.front()) == std::string_view::npos) {
    std::string text = EditBuffer();
    if (isBlank(text)) text = std::string(maskLen, ' ');
    text[0] = cMask.front();
    baseSetData(text);
  }
  if (RangeBlock) {
    const Value result = RangeBlock(Value(), EditBuffer(), Value(), *this);
    if (result.isLogical() && !result.logical()) focusBack();
  }
  if (SetonKillFocus) setChanged();
}

// ---------------------------------------------------------------- paste

bool MaskedField::Pasteclipboard() {
  const std::vector<int> marked = QueryMarked();
  const int start = std::min(marked[0], marked[1]);
  const int count = std::abs(marked[1] - marked[0]);
  SetMarked(start, start);
  // The clipboard is only read: its content stays as the user left it.
  if (const std::optional<std::string> text = clipboardText()) {
    const int n = std::min(count, static_cast<int>(text->size()));
    for (int i = 0; i < n; ++i) Keyboard(static_cast<unsigned char>((*text)[i]));
  }
  return true;
}

// ---------------------------------------------------------------- keys

void MaskedField::Keyboard(int key) {
  if (Picture.empty()) {
    if (key == kReturn || key == kDown) {
      postKey(kTab);
    } else if (key == kUp) {
      postKey(kShiftTab);
    } else if (key == kEscape) {
      undo();
      FirstTime = true;
    } else {
      baseKeyboard(key);
    }
    return;
  }
  switch (key) {
    case kReturn:
    case kDown:
      postKey(kTab);
      return;
    case kUp:
      postKey(kShiftTab);
      return;
    case kDelete:
    case kBackspace:
      Chkkey(key);
      return;
    case kCtrlU:
    case kEscape:
      undo();
      FirstTime = true;
      return;
    case kCtrlV:
    case kShiftInsert:
      Pasteclipboard();
      return;
    default:
      break;
  }
  if (key >= 32 && key <= 254) {
    Chkkey(key);
    return;
  }
  FirstTime = false;
  baseKeyboard(key);
}

std::string MaskedField::Chkkey(int key) {
  {
    const std::vector<int> m = QueryMarked();
    if (m[Pindex2 - 1] != m[Pindex1 - 1]) {
      const int s = std::min(m[0], m[1]);
      const int n = std::abs(m[1] - m[0]);
      std::string t = EditBuffer();
      for (int i = s; i < s + n && i <= static_cast<int>(t.size()); ++i) t[i - 1] = ' ';
      baseSetData(t);
      setCaret(s);
      FirstTime = false;
    }
  }
  int p = caret();
  const int decimalAt = findPos(EditBuffer(), cDecimalPoint);
  auto atRStep = [&] {
    if (isAtR && p > 1) {
      --p;
      if (!isTemplatePosition(cMask, p)) {
        putChar(p, ' ');
        setCaret(p + 1);
      }
    }
  };
  auto reformat = [&] { baseSetData(transform(transformToOrgDataType(), cMask)); };
  if (key == kDelete) {
    const std::string t = EditBuffer();
    if (DataType != "N" && p <= BufferLength() + 1 && p <= static_cast<int>(t.size())) {
      if (isTemplatePosition(cMask, p)) putChar(p, ' ');
      setCaret(p + 1);
    } else if (DataType == "N" && decimalAt >= p) {
      std::string u = t;
      if (decimalAt != p) u.erase(p - 1, 1);
      baseSetData(" " + u);
      reformat();
      setCaret(p + 1);
    } else {
      baseKeyboard(key);
    }
    atRStep();
    return {};
  }
  if (key == kBackspace) {
    const std::string t = EditBuffer();
    if (DataType != "N" && p > 1) {
      if (isTemplatePosition(cMask, p - 1)) putChar(p - 1, ' ');
      setCaret(p - 1);
    } else if (DataType == "N" && decimalAt >= p) {
      if (charAt(cMask, std::max(p - 1, 1)) == charAt(cThousand, 1)) --p;
      if (p > 1) {
        std::string u = t;
        u.erase(p - 2, 1);
        baseSetData(" " + u);
      }
      const int comma = findPos(cMask, ",");
      if (comma <= p) reformat();
      setCaret(std::max(p, 1));
    } else {
      baseKeyboard(key);
    }
    atRStep();
    return {};
  }
  if (cFunc == "@!") {
    std::string result = TestPic(key, caret());
    const int c = caret();
    baseSetData(platform::upper(EditBuffer()));
    setCaret(c);
    return result;
  }
  if (lKomma && key == 44) key = 46;
  return TestPic(key, caret());
}

std::string MaskedField::TestPic(int key, int position) {
  if (cMask.empty()) {
    baseKeyboard(key);
    return key >= 0 && key <= 255 ? std::string(1, static_cast<char>(key)) : std::string();
  }
  if (key == 44 && !cDecimalPoint.empty()) key = static_cast<unsigned char>(cDecimalPoint[0]);
  const std::vector<int> m = QueryMarked();
  const bool marked = m[0] != m[Pindex2 - 1];
  const int maskLen = static_cast<int>(cMask.size());
  if (!(position <= maskLen || marked)) return {};
  if (position > maskLen) position = FirstTime ? 1 : maskLen;
  if (position < 1) position = 1;
  const char mc = cMask[position - 1];
  const char kc = static_cast<char>(key);
  const std::string ch(1, kc);
  const bool number = DataType == "N";
  const RuntimeLocale& loc = runtimeLocale();
  const std::string text = EditBuffer();
  auto alpha = [&] { return (key >= 65 && key <= 90) || (key >= 97 && key <= 122); };
  auto digit = [&] { return key >= 48 && key <= 57; };

  if (mc == 'A') return alpha() ? ProcessKey(position, ch, key, false, 2) : std::string();
  if (mc == 'N') return (alpha() || digit()) ? ProcessKey(position, ch, key, false, 2) : std::string();
  if (mc == 'X') return (key >= 32 && key <= 254) ? ProcessKey(position, ch, key, false, 2) : std::string();
  if ((mc == '9' || mc == '#') && number) {
    const bool isPoint = ch == cDecimalPoint;
    if (!(key == 45 || isPoint || (key >= 47 && key <= 57))) return {};
    if (isPoint) {
      if (findPos(text, cDecimalPoint) > 0) return {};
      if (cMask.find('.', static_cast<size_t>(position)) == std::string::npos) return {};
      const int p0 = position;
      position = findPos(cMask, ".", position);
      std::string t = text;
      const bool negativeZero = platform::padR(platform::allTrim(t), 2).rfind("-0", 0) == 0;
      const int firstDot = findPos(cMask, ".");
      if (cMask.find(',') != std::string::npos || p0 < firstDot) {
        if (cMask.find(',') != std::string::npos) t = removeAll(t, cThousand);
        t = platform::trimRight(formatNumber(std::trunc(platform::leadingNumber(t)),
                                             cMask.substr(0, static_cast<size_t>(position - 1))));
      }
      if (negativeZero && (t.empty() || t[0] != '-')) t = platform::padL("-0", static_cast<int>(t.size()));
      baseSetData(t);
    }
    return ProcessKey(position, ch, key, false, 2);
  }
  if (mc == '9') return digit() ? ProcessKey(position, ch, key, false, 2) : std::string();
  if (mc == '#')
    return ((key >= 43 && key <= 57) || key == 32) ? ProcessKey(position, ch, key, false, 2) : std::string();
  if (mc == 'L' || mc == 'Y') {
    const std::string up = platform::upper(ch);
    std::string placed;
    if (up == loc.yesText || (mc == 'L' && up == "T")) {
      placed = up;
    } else if (mc == 'L' && (kc == 'F' || kc == 'f')) {
      placed = "F";
    } else {
      const std::string no = platform::upper(loc.noText);
      placed = no.empty() ? std::string(" ") : no.substr(0, 1);
    }
    return ProcessKey(position, placed, static_cast<unsigned char>(placed[0]), false, 2);
  }
  if (mc == '!') {
    std::string placed = ch;
    if (key >= 97 && key <= 122) placed[0] = static_cast<char>(key - 32);
    return ProcessKey(position, placed, key, false, 2);
  }
  if (mc == ',') {
    std::string placed = ch;
    bool retest = false;
    if (number && ch == cDecimalPoint) {
      if (findPos(text, cDecimalPoint) > 0) return {};
      if (cMask.find('.', static_cast<size_t>(position)) == std::string::npos) return {};
      position = findPos(cMask, ".", position);
      std::string t = text;
      position += COUNTCHR(t, cThousand);
      t = removeAll(t, cThousand);
      const size_t lastDot = cMask.rfind('.');
      t = platform::trimRight(formatNumber(std::trunc(platform::leadingNumber(t)), cMask.substr(0, lastDot)));
      baseSetData(t);
    } else if (number && ch != cThousand) {
      if (!isDigit(kc)) return {};  // no separator and no digit for a non-digit key
      const char l = charAt(text, std::max(position - 1, 1));
      const char r = charAt(text, std::min(position + 1, static_cast<int>(text.size())));
      if (isDigit(l) && (isDigit(r) || r == ' ')) {
        placed = cThousand;
        retest = true;
      } else if (!isDigit(l) && isDigit(r)) {
        --position;
        key = static_cast<unsigned char>(charAt(cThousand, 1));
        retest = true;
      } else {
        placed = " ";
        retest = true;
      }
    } else if (!number && ch != cThousand) {
      placed = cThousand;
      retest = true;
    }
    return ProcessKey(position, placed, key, retest, 1);
  }
  if (mc == '.') {
    if (ch == cDecimalPoint || ch == ",") return ProcessKey(position, ".", key, false, 1);
    return ProcessKey(position, cDecimalPoint, key, true, 1);
  }
  if (mc == '/') {
    const bool retest = ch != cDateSeperator;
    FirstTime = false;
    return ProcessKey(position, cDateSeperator, key, retest, 1);
  }
  if (kc == mc) return ProcessKey(position, ch, key, false, 1);
  return ProcessKey(position, std::string(1, mc), key, true, 1);
}

std::string MaskedField::ProcessKey(int position, std::string ch, int key, bool retest, int mode) {
  const std::vector<int> m = QueryMarked();
  const int start = m[Pindex1 - 1];
  const int end = m[Pindex2 - 1];
  if (!IsatK && !WindatK) FirstTime = false;
  const bool allMarked = start == 1 && end == BufferLength() + 1;
  const bool replaceAll = mode == 1
                              ? ((position == 1 && FirstTime && isTemplatePosition(cMask, 1)) || allMarked)
                              : ((position == 1 && FirstTime) || allMarked);
  if (replaceAll) {
    FirstTime = false;
    baseSetData(ch);
    setCaret(2);
    return ch;
  }
  FirstTime = false;
  if (end <= BufferLength() + 1 || start != end) {
    const int n = start == end ? 1 : std::abs(end - start);
    std::string t = EditBuffer();
    if (position > static_cast<int>(t.size())) {
      t += ch;
    } else {
      t.replace(static_cast<size_t>(position - 1), static_cast<size_t>(n), ch);
    }
    baseSetData(t);
    const int next = position + static_cast<int>(ch.size());
    setCaret(next);
    if (mode == 1 && retest && ch.size() == 1) TestPic(key, next);
  }
  return ch;
}

// ---------------------------------------------------------------- date check

int COUNTCHR(std::string_view text, std::string_view ch) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (platform::equalsPlain(text.substr(i, 1), ch)) ++count;
  }
  return count;
}

bool SLEVALIDATEDATE(MaskedField& field) {
  const std::string text = field.EditBuffer();
  bool result = true;
  if (text.find_first_of("0123456789") == std::string::npos) return true;
  const RuntimeLocale& loc = runtimeLocale();
  auto show = [&](std::string message) {
    platform::showMessage(replaceAll(std::move(message), "/", field.cDateSeperator));
  };
  auto part = [&](int at) {
    return platform::leadingNumber(at <= static_cast<int>(text.size()) ? text.substr(at - 1, 2)
                                                                       : std::string());
  };
  int monthAt = 0;
  int dayAt = 0;
  int separatorAt = 3;
  std::string layout;
  if (loc.dateOrder == "0") {
    monthAt = 1, dayAt = 4, layout = "MM/DD/YY";
  } else if (loc.dateOrder == "1") {
    monthAt = 4, dayAt = 1, layout = "DD/MM/YY";
  } else if (loc.dateOrder == "2" && loc.century == "1") {
    // The year takes four places, so the first separator follows it.
    monthAt = 6, dayAt = 9, layout = "YYYY/MM/DD", separatorAt = 5;
  } else if (loc.dateOrder == "2") {
    monthAt = 4, dayAt = 7, layout = "YY/MM/DD";
  }
  if (monthAt > 0) {
    const double month = part(monthAt);
    if (month == 0 || month > 12) show("Date format is not valid! Month " + layout);
    const double day = part(dayAt);
    if (day == 0 || day > 31) {
      show("Date format is not valid! Day " + layout);
      result = false;
    }
  }
  const std::string sep(1, charAt(text, separatorAt));
  if (charAt(text, separatorAt) == '\0' || sep != field.cDateSeperator) {
    show("Date format is not valid! Missing Delimiter.");
    return false;
  }
  if (result && platform::textToDate(text).empty()) {
    show("Date format is not valid! Unable to parse.");
    return false;
  }
  if (!result) field.focusBack();
  return result;
}

}  // namespace orv::ui::browse
