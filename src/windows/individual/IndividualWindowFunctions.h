#pragma once
// The functions that open the individual parameter window and offer its
// button on the lens page, also registered by name.
#include <memory>

#include "windows/individual/IndividualHosts.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::windows::individual {

// Runs the window for the order window's order and the product's type; a
// confirmed window sets the lens page's lIndCheck.
void EnterIndividual(IndividualOrderHost& orderDlg, std::shared_ptr<catalogue::LensProduct> product);

// Shows and captions, or hides, the lens page's button oB_Lens03 by the side
// products and withdraws an earlier confirmation.
void SETINDDLG(IndividualOrderHost& orderDlg);

void registerIndividualWindowFunctions(platform::FunctionRegistry& r);

}  // namespace orv::windows::individual
