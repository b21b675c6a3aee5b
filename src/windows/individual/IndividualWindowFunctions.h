#pragma once
// The functions that open the individual parameter window and offer its
// button on the lens page, also registered by name.
#include <memory>
#include <string>

#include "windows/individual/IndividualHosts.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::windows::individual {

// Runs the window for the order window's order and the product's type; a
// confirmed window sets the lens page's lIndCheck.
void EnterIndividual(IndividualOrderHost& orderDlg, const std::shared_ptr<catalogue::LensProduct>& product);

// Runs the window for a stored SQL order under its lock; a confirmed window
// stores the order, a status event and the process flag in one transaction
// and, with refresh, shows the new status in the list's row of the order.
// True when the order was stored.
bool EnterIndividualSAL(IndividualListHost& list, const std::string& ordNumb, bool refresh = false);

// Shows and captions, or hides, the lens page's button oB_Lens03 by the side
// products and withdraws an earlier confirmation.
void SETINDDLG(IndividualOrderHost& orderDlg);

void registerIndividualWindowFunctions(platform::FunctionRegistry& r);

}  // namespace orv::windows::individual
