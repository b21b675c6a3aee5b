#pragma once
// The barcode generator: one object per printed barcode, for interleaved
// 2 of 5 ("2OF5"), Code 39 ("3OF9"), EAN-13 ("EAN13") and Code 128
// ("CODE128"). Data becomes a module string ("1" a bar module, "0" a space
// module; empty when the data cannot be encoded), which PrintBarcode draws as
// vertical bars on a presentation space.
#include <string>
#include <string_view>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"
#include "ui/PresentationSpace.h"

namespace orv::print {

// Width and height of the bar area in page units. PrintBarcode reports a
// failure through the width: 0 for data it cannot encode, the number of
// modules when the width is too small for one unit per module.
struct BarcodeSize {
  double width = 0;
  double height = 0;
};

class VQ_Barcode : public platform::Object {
  ORV_OBJECT(VQ_Barcode)

 public:
  explicit VQ_Barcode(std::string barType = {}, bool checkSum = false) { init(std::move(barType), checkSum); }

  VQ_Barcode& init(std::string barType = {}, bool checkSum = false);

  // Mode "BLOCK" draws every run of bars as one thick line and clears a strip
  // of clearingHeight below and above the bars; any other mode draws each
  // module as lines one unit apart. False when nothing was drawn (size.width
  // then tells why); true after drawing.
  bool PrintBarcode(std::string_view mode, ui::PresentationSpace& ps, ui::PagePoint position,
                    BarcodeSize& size, std::string_view data, double clearingHeight = 5,
                    bool reverse = false) const;

  std::string CreateBarcode(std::string_view data, bool reverse = false) const;

  std::string EncodeI2of5(std::string_view pair) const;
  std::string EncodeCode39(std::string_view cChar) const;
  // Set "O" the odd, "E" the even left-hand code, anything else the right-hand code.
  std::string EncodeEAN13(std::string_view cChar, std::string_view codeSet = {}) const;

  struct Code128Symbol {
    int value = -1;  // -1 with an empty pattern: no entry in that set's column
    std::string pattern;
  };
  // Set "A", "B", anything else set C.
  Code128Symbol EncodeCode128(std::string_view entry, std::string_view codeSet) const;

  // Mode 0: whether the last character is the check digit (a logical); any
  // other mode: the check digit (a number). 0 for other symbologies.
  platform::Value CalcChecksum(std::string_view data, double mode = 1) const;
  static std::string Bar2Bin(std::string_view widthPattern);

  std::string cBarType;
  bool lCheckSum = false;

  // The tables as arrays of records of texts, as reached by name.
  static platform::Value aCode39();
  static platform::Value aI2of5();
  static platform::Value aEAN13();
  static platform::Value aEAN13_Matrix();
  static platform::Value aCode128();

 private:
  int checkDigit(std::string_view data) const;
  std::string code128(std::string_view data) const;
  std::string ean13(std::string_view data) const;
};

}  // namespace orv::print
