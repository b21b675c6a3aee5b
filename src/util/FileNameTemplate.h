#pragma once
// File names from templates with "#" placeholders, and reference texts.
#include <string>
#include <string_view>

#include "platform/Date.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util {

// The order values a template may use, in the order of the positional
// arguments 3 to 18. Texts are trimmed before use.
struct FileNameValues {
  std::string ordNumb;         // #ORDNUMB# #ORDNUMB;n#
  std::string reference;       // #REFERENCE#
  std::string ordNumbH;        // #ORDNUMBH# #ORDNUMBH;n# #ORDNUMBHLUHN;n#
  std::string side;            // "R"/"L": #SIDE# #SIDENUMBER# #SIDENUMBERXUH# #SIDE;r;l# #SIDETEXT;lang#
  std::string custNumb;        // #CUSTNUMB# #CUSTNUMB;n#
  std::string ordNumbS;        // #ORDNUMBS# #ORDNUMBS;n#
  double calcFlag = 0;         // #CALCFLAG#: "_C" when 0 or more
  std::string orderSide;       // #ORDERSIDE#
  std::string ffFormat;        // #FFFORMAT#
  double sequence = 1;         // #SEQ;n#
  platform::Date date;         // #DATE# #YYYY# #MM#; empty: today
  std::string delvNumb;        // #DELVNUMB# #DELVNUMB;n#
  std::string jobtray;         // #JOBTRAY;n#
  std::string ordNumbX;        // #ORDNUMBX# #ORDNUMBX;n#
  std::string custNumbX;       // #CUSTNUMBX# #CUSTNUMBX;n#
  bool removeInvalid = false;  // drop / \ : * ? < > | and " from the name
};

// The directory (unchanged) followed by the template with its placeholders
// replaced; with "#UNIQUE#" a name in the directory that no file has yet.
// Order values never bring "/", "\", ":" or ".." into the name, whatever
// removeInvalid says: they come from orders and other programs.
std::string VQ_CREATEFILENAME(std::string_view directory, std::string_view tmpl,
                              const FileNameValues& values = {});

// A value from an order or another program as one bare file name: trimmed,
// without "/", "\", ":", "..", control characters and the characters
// Windows reserves (< > " | ? *); fallback when no plain name is left.
std::string safeValue(std::string_view raw, std::string_view fallback = {});

struct OrderReferenceValues {
  std::string cOrdNumb, cOrdNumbH, cReference, cCustNumb;
};

// A reference text: #ORDNUMB#, #ORDNUMBH#, #DATE# (program date format),
// #TIME# (hh:mm:ss), #REFERENCE#, #CUSTNUMB#, and #ORDNUMBH;n#, #ORDNUMB;n#,
// #CUSTNUMB;n# padded with zeros to n (empty for n of 0 or less).
std::string VQ_CREATEREFERENCE(std::string_view tmpl, const OrderReferenceValues& order);

// Registers the functions above by name.
void registerFileNameTemplateFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util
