#pragma once
// The small order dialogs by name, for the lens page, the order window's
// button actions and the consulting export (which lies below the windows
// and reaches the simple end-customer window only this way):
//   AddOptions(oCaller, oProduct, aOption, @cText) -> the new option list
//   EnterConsumer(oLensDlg, oOrder)                -> confirmed
//   EnterTintTransition(oLensDlg)                  -> NIL
//   OXU_showAdressData(oMemo, oOwner)              -> NIL
//   RunConsumer(oOwner, oOrder)                    -> confirmed
// Windows are window values (ui/WindowValue.h), oProduct a LensProduct,
// oOrder an Order_Header; oMemo an Order_Header (its address memo) or the
// memo text.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::windows::order {

void registerOrderWindowFunctions(platform::FunctionRegistry& r);

}  // namespace orv::windows::order
