/*
 * Runs the host's side of a tracer session in at most eight reads and returns the trace block as
 * hex, or an empty string when none came. Whole blocks with no CRC mismatch go through
 * vcaReplyLines, whose lines are framed and sent back. The reply and the state live across reads,
 * so a later block can build on an earlier one.
 */
#include "config/CipherKey.h"
#include "shape/device/TracerDialogues.h"
#include "shape/device/TracerPackets.h"
#include "util/VcaTags.h"

namespace orv::shape::device {

// The tracer leads; every block it sends is acknowledged and answered.
std::string vcaDialogue(const TracerLine& line, std::string_view makerCode, const VcaOptions& options) {
  const std::string_view maker = makerCode.substr(0, 3);
  // The # keeps a match from running across two codes. The empty test comes first because find
  // would accept an empty code at position 0.
  const bool crOnly = !maker.empty() && std::string_view("NOP#XIQ").find(maker) != std::string_view::npos;
  const std::string eol = crOnly ? "\r" : "\r\n";
  const bool bareRs =
      !maker.empty() && std::string_view("QAM#WCO#YUZ#TPC").find(maker) != std::string_view::npos;
  const std::string crcReplacement = bareRs ? std::string() : "CRC=" + eol;
  const std::string fs(1, ctl::FS), gs(1, ctl::GS), rs(1, ctl::RS);
  const std::string ack(1, ctl::ACK), nak(1, ctl::NAK), answers = ack + nak;

  std::string result, reply;
  bool traced = false;
  VcaReplyState state;
  for (int cycle = 0; cycle < 8; ++cycle) {
    const std::string block = line.read(fs, gs, 0, 30);
    line.write("<--- " + block);
    if (block.empty()) {
      if (line.stopped()) break;
      continue;
    }
    // A block cut short or spoilt on the line is not taken: NAK asks the
    // tracer to send it again.
    const bool whole = block.back() == ctl::GS;
    const VcaCrc crc = whole && options.checkCrc ? checkVcaCrc(block) : VcaCrc::None;
    if (!whole || crc == VcaCrc::Mismatch) {
      line.send(nak);
      line.write(
          whole ? "ERROR: CRC of the block does not match, NAK sent" : "ERROR: Incomplete block, NAK sent",
          1);
      continue;
    }
    line.send(ack);
    line.write("---> ACK");
    bool isTrace = false;
    const std::string lines = vcaReplyLines(block, eol, state, isTrace);
    // Without new lines the reply to an earlier block stands and is sent again.
    if (!lines.empty()) {
      const std::string head = fs + lines + rs;
      // The CRC is taken over FS, the lines and RS; GS is added after it.
      reply = head + (options.sendCrc ? util::VQ_GETVCACRC(head, true) : crcReplacement) + gs;
    }
    if (isTrace) {
      result = config::bytesToHex(block);
      traced = true;
    }
    if (reply.empty()) continue;
    line.send(reply);
    line.write("---> " + reply);
    const std::string answer = line.read(answers, answers, 0, 6);
    line.write("<--- " + config::bytesToHex(answer));
    // After a trace any answer ends the dialogue, even silence.
    if (answer == nak || traced) break;
  }
  return result;
}

}  // namespace orv::shape::device
