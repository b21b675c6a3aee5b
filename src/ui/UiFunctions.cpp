#include "ui/UiFunctions.h"

#include "platform/FunctionRegistry.h"
#include "platform/ProgramVariables.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/SystemInfo.h"
#include "ui/VQ_DesignDlg.h"

namespace orv::ui {

void registerUiFunctions(platform::FunctionRegistry& r) {
  using platform::CallArgs;
  using platform::Value;
  r.add("SHOWSYSTINFO", [](CallArgs&) {
    SHOWSYSTINFO();
    return Value();
  });
  r.add("CREATEFONTS", [](CallArgs&) {
    CREATEFONTS();
    return Value();
  });
  // The measurements are kept as the program-wide variables lPubXP and aPubBorder.
  r.add("CHECKSTYLE", [](CallArgs&) {
    const bool xp = orv::CHECKSTYLE();
    platform::programVariables().set("lPubXP", xp);
    return Value(xp);
  });
  r.add("CHECKBORDERSIZE", [](CallArgs&) {
    orv::CHECKBORDERSIZE();
    platform::programVariables().set("aPubBorder", Value::newArray({pubBorder().w, pubBorder().h}));
    return Value(true);
  });
  r.add("VQ_MSGBOX", [](CallArgs& a) { return Value(orv::VQ_MSGBOX(a[0].text(), a[1].text())); },
        {{"cMessage", ""}, {"cTitle", ""}});
  r.add("VQ_CONFIRMBOX",
        [](CallArgs& a) {
          ConfirmButtons buttons = -1;
          if (a[3].isNumber()) {
            buttons = static_cast<int>(a[3].number());
          } else if (a[3].isArray()) {
            std::vector<std::string> captions;
            for (const Value& v : *a[3].array()) captions.push_back(v.text());
            buttons = captions;
          }
          return Value(orv::VQ_CONFIRMBOX(nullptr, a[1].text(), a[2].text(), buttons,
                                          static_cast<int>(a[4].number()), static_cast<int>(a[5].number())));
        },
        {{"oOwner", {}}, {"cMessage", ""}, {"cTitle", ""}, {"xButtons", {}}, {"nIcon", 0}, {"nDefault", 0}});
}

}  // namespace orv::ui
