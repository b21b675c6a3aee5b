// The tracer dialogues' packets as serial tracers and the network tracer
// send them. Input: the first byte picks the reader, the rest is the packet:
// a Nidek network block (parsed, answered), a QAM block (escapes resolved,
// markers searched) or a VCA block (CRC line checked, reply built).
#include <string>

#include "FuzzSupport.h"
#include "shape/device/TracerPackets.h"

using namespace orv::shape::device;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::Input in(data, size);
  const uint8_t kind = in.byte();
  const std::string packet(in.rest());
  switch (kind % 3) {
    case 0:
      if (auto block = parseNdkBlock(packet)) {
        orv::fuzz::passed();
        (void)ndkAcknowledgement(block->wordA, block->wordB);
        (void)ndkStatusReply(block->wordA, block->wordB);
        (void)ndkClosingReply(block->wordB);
      }
      break;
    case 1:
      (void)qamUnescape(packet);
      (void)qamEditionRefuses(packet);
      if (qamIsRecordBlock(packet)) orv::fuzz::passed();
      break;
    default: {
      if (checkVcaCrc(packet) == VcaCrc::Match) orv::fuzz::passed();
      VcaReplyState state;
      bool trace = false;
      (void)vcaReplyLines(packet, kind & 4 ? "\r" : "\r\n", state, trace);
      (void)vcaReplyLines(packet, "\r\n", state, trace);
    }
  }
  return 0;
}
