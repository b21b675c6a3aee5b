#pragma once
#include <string>

// The calculation window the rows of the windows and of the files written
// whole both drive.
namespace orv::windows::calculation {
class Calculation;
}

namespace orv::test {

class SoapTestServer;

// The calculation window with an order of both eyes loaded, its service the
// loopback server's (a calculation library in the loader's folder takes
// the library's route instead).
windows::calculation::Calculation* calculationByService(const SoapTestServer& server);
windows::calculation::Calculation* calculationByService(const std::string& serviceUrl);

}  // namespace orv::test
