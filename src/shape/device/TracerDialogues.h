#pragma once
// The dialogues of the serial and network tracer families behind the
// thread's GetRS2Data and GetLANData, installed on the thread's seams.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace orv::config {
class TIniFile;
class VQ_Log;
}  // namespace orv::config
namespace orv::platform {
class SocketConnection;
}

namespace orv::shape::device {

class VQ_TracerThread;

// An open serial port as a dialogue uses it: each read yields to the stop
// flag, each write and read is logged.
struct TracerLine {
  int port = 0;
  const std::atomic<bool>* stop = nullptr;
  config::VQ_Log* log = nullptr;

  // Start, end sets, a count (0: up to kMaxTracerAnswer) and a timeout in
  // seconds. An answer that outgrows the limit is refused: logged, "".
  std::string read(std::string_view start, std::string_view end, int count, int timeout) const;
  void send(std::string_view bytes) const;
  void write(std::string_view text, int level = 4) const;
  bool stopped() const { return stop && stop->load(); }
};

// The longest answer a read without a count takes.
constexpr size_t kMaxTracerAnswer = size_t{1024} * 1024;
// The longest XIQ upload taken.
constexpr size_t kMaxXiqUpload = size_t{1024} * 1024;
// The network conversation's bound in seconds (TRACER/CONVERSATIONTIMEOUT).
constexpr int kDefaultConversationSeconds = 60;

struct VcaOptions {
  bool sendCrc = true;   // TRACER/VCA_SENDCRC
  bool checkCrc = true;  // TRACER/VCA_CHECKCRC
};

std::string vcaDialogue(const TracerLine& line, std::string_view makerCode, const VcaOptions& options);
std::string nidekDialogue(const TracerLine& line);
std::string wecoReception(const TracerLine& line);
std::string qamJobDialogue(const TracerLine& line, std::string_view edition);
std::string qamLastJobDialogue(const TracerLine& line);
std::string xiqPhase(const TracerLine& line, std::string_view phase, size_t maxUpload = kMaxXiqUpload);
std::string takuboDialogue(const TracerLine& line);

struct NetworkOptions {
  int timeoutSeconds = 6;  // TRACER/TIMEOUT
  int conversationSeconds = kDefaultConversationSeconds;
};
std::string nidekNetworkDialogue(platform::SocketConnection& connection, config::VQ_Log& log,
                                 const NetworkOptions& options);
NetworkOptions networkOptions(const config::TIniFile* userIni);

// The family's serial dialogue for a tracer type code ("" when none).
std::string serialDialogue(const TracerLine& line, std::string_view tracerTyp, std::string_view phase,
                           const config::TIniFile* userIni);

// Puts the dialogues on the thread's seams; the program does it at start.
void installTracerDialogues();

}  // namespace orv::shape::device
