#pragma once
// What the tracer thread asks of others by name: the dialogue of a serial or
// network tracer family (filled in by the dialogues as they are built) and
// the digitiser window, which the GUI registers and which runs on the GUI
// thread while the tracer thread waits for it to close.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {
class SocketConnection;
}

namespace orv::shape::device {

class VQ_TracerThread;

// GetRS2Data(phase) of a tracer family: the received text or "".
using SerialDialogue = std::function<std::string(VQ_TracerThread& thread, std::string_view phase)>;
// GetLANData for one connection.
using NetworkDialogue =
    std::function<std::string(VQ_TracerThread& thread, platform::SocketConnection& connection)>;

// The dialogue for a tracer type code; nullptr removes it. A dialogue given
// for "" serves every type without one of its own.
void setSerialDialogue(std::string_view tracerTyp, SerialDialogue dialogue);
void setNetworkDialogue(std::string_view tracerTyp, NetworkDialogue dialogue);
SerialDialogue serialDialogueFor(std::string_view tracerTyp);
NetworkDialogue networkDialogueFor(std::string_view tracerTyp);

// The drill holes the user placed in the digitiser window.
struct DigitiserResult {
  platform::Array drillholeR;
  platform::Array drillholeL;
};

class DigitiserHost {
 public:
  virtual ~DigitiserHost() = default;
  // Shows the window for the thread (which reads and sets the thread's tracer
  // string) and returns once it has closed. outSize 0: the window's default.
  virtual DigitiserResult run(VQ_TracerThread& thread, int outSize) = 0;
};

// nullptr: no digitiser window (a reception gives what the thread held).
void installDigitiserHost(std::shared_ptr<DigitiserHost> host);
std::shared_ptr<DigitiserHost> digitiserHost();

}  // namespace orv::shape::device
