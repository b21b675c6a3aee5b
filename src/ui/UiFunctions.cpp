#include "ui/UiFunctions.h"

#include "platform/Number.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/ProgramVariables.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/SystemInfo.h"
#include "ui/dialogs/PassWordDlg.h"
#include "ui/dialogs/SplashScreen.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::ui {

void registerUiFunctions(platform::FunctionRegistry& r) {
  using platform::Value;
  r.bind("SHOWSYSTINFO", &SHOWSYSTINFO);
  registerPassWordFunctions(r);
  registerSplashFunctions(r);
  r.bind("CREATEFONTS", &CREATEFONTS);
  // The measurements are kept as the program-wide variables lPubXP and aPubBorder.
  r.bind("CHECKSTYLE", [] {
    const bool xp = orv::ui::CHECKSTYLE();
    platform::programVariables().set("lPubXP", xp);
    return xp;
  });
  r.bind("CHECKBORDERSIZE", [] {
    orv::ui::CHECKBORDERSIZE();
    platform::programVariables().set("aPubBorder", Value::newArray({pubBorder().w, pubBorder().h}));
    return true;
  });
  r.bind(
      "VQ_MSGBOX",
      [](const std::string& message, const std::string& title) { return orv::ui::VQ_MSGBOX(message, title); },
      {{"cMessage", ""}, {"cTitle", ""}});
  // The owner is accepted; the box belongs to the active window. xButtons: a
  // button set by number or a list of captions.
  r.bind("VQ_CONFIRMBOX",
         [](const Value&, const std::string& message, const std::string& title, const Value& buttonsArg,
            int icon, int defaultButton) {
           ConfirmButtons buttons = -1;
           if (buttonsArg.isNumber()) {
             const std::optional<long long> set = platform::toWholeNumber(buttonsArg.number());
             if (!set) throw platform::EvalError("VQ_CONFIRMBOX: xButtons is not a number (NaN)");
             buttons = static_cast<int>(*set);
           } else if (buttonsArg.isArray()) {
             std::vector<std::string> captions;
             for (const Value& v : *buttonsArg.array()) captions.push_back(v.text());
             buttons = captions;
           }
           return orv::ui::VQ_CONFIRMBOX(nullptr, message, title, buttons, icon, defaultButton);
         },
         {"oOwner", {"cMessage", ""}, {"cTitle", ""}, "xButtons", {"nIcon", 0}, {"nDefault", 0}});
}

}  // namespace orv::ui
