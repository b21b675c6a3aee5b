/*
 * Makes the b2bOptic writer and reader callable by name from the runtime. Each method lambda turns
 * loosely typed arguments into a typed call, runs the C++ function and wraps the result as a
 * Value. Text, number and logical arguments of the wrong type count as missing and raise no error
 * here. Order and side share the method names but take different parameters.
 */
#include "formats/b2boptic/B2bOpticFunctions.h"

#include "config/IniObject.h"
#include "formats/b2boptic/B2bDateTime.h"
#include "formats/b2boptic/B2bDocument.h"
#include "formats/b2boptic/B2bImport.h"
#include "formats/b2boptic/B2bLensElement.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/FieldCheck.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionBinder.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::formats::b2boptic {
using platform::CallArgs;
using platform::Value;

namespace {

std::string text(const CallArgs& a, std::size_t i) { return a[i].isText() ? a[i].text() : std::string(); }

}  // namespace

// The indexes into a[] follow the parameter list given after each lambda, so a parameter inserted
// in the middle shifts every index behind it.
void registerB2bOpticFunctions(platform::FunctionRegistry& r) {
  r.bind("CREATEXMLDATETIME", &CREATEXMLDATETIME, {"dDate", "cTime"});
  r.bind("CORRECTABERLUX", [](std::string_view text) { return CORRECTABERLUX(text); }, {"cText"});
  // Missing arguments keep their defaults; the eighth, by reference, tells
  // whether the file was written.
  platform::extendClass<order::Order_Header>(
      "write_XML_B2B",
      [](order::Order_Header& o, CallArgs& a) {
        DocumentCall call;
        call.cFile = text(a, 0);
        if (a[1].isObject())
          if (auto ini = std::dynamic_pointer_cast<config::IniObject>(a[1].object())) call.oIni = ini->ini;
        call.cSection = text(a, 2);
        // The version, format and points are overwritten only by an argument of the right type, so
        // the defaults of DocumentCall survive a NIL.
        if (a[3].isText()) call.cXmlVersion = a[3].text();
        if (a[4].isText()) call.cXmlFormat = a[4].text();
        if (a[5].isNumber()) call.nPoints = a[5].number();
        // Only an explicit false turns this off; NIL or another type counts as true.
        call.lReadProduct = !a[6].isLogical() || a[6].logical();
        const DocumentWritten written = write_XML_B2B(o, call);
        a.assign(7, Value(written.written));
        return Value(written.text);
      },
      {{"cFile", Value()},
       {"oIni", Value()},
       {"cSection", Value()},
       {"cXmlVersion", Value()},
       {"cXmlFormat", Value()},
       {"nPoints", Value()},
       {"lReadProduct", Value()},
       {"lWritten", Value()}});
  platform::extendClass<order::Order_Side>(
      "write_XML_B2B",
      [](order::Order_Side& side, CallArgs& a) {
        LensElementCall call;
        // Unlike the order's method, a missing version or format arrives here as empty text and
        // replaces whatever default LensElementCall has.
        call.cXmlVersion = text(a, 0);
        call.cXmlFormat = text(a, 1);
        call.lReadProduct = !a[2].isLogical() || a[2].logical();
        // The parameter list supplies INT for an omitted argument; this covers one passed as NIL
        // or as another type.
        call.cCodeMode = a[3].isText() ? a[3].text() : "INT";
        call.cSection = text(a, 4);
        if (a[5].isObject())
          if (auto ini = std::dynamic_pointer_cast<config::IniObject>(a[5].object())) call.oIni = ini->ini;
        // A value no document may hold leaves no element: empty text, the reason in the log.
        const platform::FieldCheck check;
        // The check must exist before this call. A refused number still yields text (see
        // b2bNumberPadded), so the element itself does not show the refusal and has to be dropped
        // afterwards.
        std::string element = write_XML_B2B(side, call);
        if (!check.refused()) return Value(std::move(element));
        platform::runtimeLog("b2bOptic: no lens element written: " + check.refusal());
        return Value(std::string());
      },
      {{"cXmlVersion", Value()},
       {"cXmlFormat", Value()},
       {"lReadProduct", true},
       {"cCodeMode", "INT"},
       {"cSection", Value()},
       {"oIni", Value()}});
  // The import; the callers clear the order first. The answer is why the
  // order is refused, empty when it was read.
  platform::extendClass<order::Order_Header>(
      "read_XML_B2B",
      [](order::Order_Header& o, CallArgs& a) {
        return Value(read_XML_B2B(o, text(a, 0), text(a, 1), text(a, 2)));
      },
      {{"cXML", Value()}, {"cOrderXML", Value()}, {"cInterface", Value()}});
  platform::extendClass<order::Order_Side>("read_XML_B2B",
                                           [](order::Order_Side& side, CallArgs& a) {
                                             read_XML_B2B(side, a[0], text(a, 1));
                                             // The answer is the side itself, not a copy, which
                                             // requires that a shared_ptr already owns it.
                                             return Value(side.shared_from_this());
                                           },
                                           {{"aNode", Value()}, {"cInterface", Value()}});
}

}  // namespace orv::formats::b2boptic
