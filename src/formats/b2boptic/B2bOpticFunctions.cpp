#include "formats/b2boptic/B2bOpticFunctions.h"

#include "config/IniObject.h"
#include "formats/b2boptic/B2bLensElement.h"
#include "order/Order_Side.h"
#include "platform/ClassInfo.h"
#include "platform/FunctionRegistry.h"

namespace orv::formats::b2boptic {
using platform::CallArgs;
using platform::Value;

namespace {

std::string text(const CallArgs& a, std::size_t i) { return a[i].isText() ? a[i].text() : std::string(); }

}  // namespace

void registerB2bOpticFunctions(platform::FunctionRegistry&) {
  platform::extendClass<order::Order_Side>(
      "write_XML_B2B",
      [](order::Order_Side& side, CallArgs& a) {
        LensElementCall call;
        call.cXmlVersion = text(a, 0);
        call.cXmlFormat = text(a, 1);
        call.lReadProduct = !a[2].isLogical() || a[2].logical();
        call.cCodeMode = a[3].isText() ? a[3].text() : "INT";
        call.cSection = text(a, 4);
        if (a[5].isObject())
          if (auto ini = std::dynamic_pointer_cast<config::IniObject>(a[5].object())) call.oIni = ini->ini;
        return Value(write_XML_B2B(side, call));
      },
      {{"cXmlVersion", Value()},
       {"cXmlFormat", Value()},
       {"lReadProduct", true},
       {"cCodeMode", "INT"},
       {"cSection", Value()},
       {"oIni", Value()}});
}

}  // namespace orv::formats::b2boptic
