#pragma once
// The byte carriers between a frame tracer and the program: the serial port
// set-up and read, and the framed socket read.
#include <atomic>
#include <string>
#include <string_view>

namespace orv::platform {
class FunctionRegistry;
class SocketConnection;
}  // namespace orv::platform

namespace orv::shape::device {

// Opens and sets up a serial port with a DSR check and one retry; the codes
// and texts of a failure go to nError and cError.
bool VQ_COMINIT(int nPort, int nBaud, std::string_view cParity, int nDataBits, int nStopBits, bool lSoft,
                bool lHard, bool lDtr, int& nError, std::string& cError);

// Collects characters from an open port (start, end and skip sets, a count,
// a timeout in seconds); gives up with the empty text once *stop is set.
std::string VQ_COMREAD(int nPort, std::string_view cStart, std::string_view cEnd, std::string_view cSkip,
                       int nCount, int nTimeout, const std::atomic<bool>* stop = nullptr);

// One message of a connection in a framing mode ("STD", "STD_BYTE", "NDK",
// "LDCS", "VCA", "MNK", "LOH").
std::string VQ_LANREAD(platform::SocketConnection& oSocket, std::string_view cMode = "STD", int nLength = 0,
                       bool lFlag = false, int nTimeout = 10);

// The largest "LDCS" body taken; a longer one is refused.
constexpr long long kMaxLdcsBody = 16LL * 1024 * 1024;

}  // namespace orv::shape::device
