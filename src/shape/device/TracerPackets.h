#pragma once
// The byte-level pieces of the tracer dialogues that depend on nothing but
// the bytes: the frames sent, the checks of what came in and the Nidek
// network blocks. Every length is checked before a field is read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orv::shape::device {

namespace ctl {
inline constexpr char STX = 0x02, ETX = 0x03, EOT = 0x04, ENQ = 0x05, ACK = 0x06, CR = 0x0D, LF = 0x0A,
                      NAK = 0x15, SYN = 0x16, ETB = 0x17, EM = 0x19, ESC = 0x1B, FS = 0x1C, GS = 0x1D,
                      RS = 0x1E;
}

// What a received VCA block's CRC line says about the block.
enum class VcaCrc { None, Match, Mismatch };
// A block with a non-empty "CRC=" value is compared with the CRC-16 of its
// bytes after FS up to the CRC line (RS included).
VcaCrc checkVcaCrc(std::string_view block);

// The VCA reply to one received block, or "" when no reply row matches.
// isTrace tells whether the block is the trace; the format values carry over
// from block to block.
struct VcaReplyState {
  std::string trcFmt, zFmt;
};
std::string vcaReplyLines(std::string_view block, std::string_view eol, VcaReplyState& state, bool& isTrace);

// The fixed QAM frames.
std::string qamJobRequest();
std::string qamLastJobRequest();
std::string qamClosingFrame();
// ESC marks the next byte: its high digit 9 becomes 1, any other 0.
std::string qamUnescape(std::string_view bytes);
// The ZEQ edition's refusal: "|03L12" after the bytes LF CR "04|".
bool qamEditionRefuses(std::string_view answer);
// Whether a block is the one that carries the record.
bool qamIsRecordBlock(std::string_view block);

// The Takubo requests (1 or 2).
std::string takuboRequest(int n);
// The Nidek serial request.
std::string nidekRequest();

// One block of the Nidek network conversation.
struct NdkBlock {
  int command = 0;
  std::string wordA, wordB;  // two bytes each
  std::string payload;
};
// Nothing for a block shorter than its 12 framing bytes or whose length
// field disagrees with its size.
std::optional<NdkBlock> parseNdkBlock(std::string_view block);
// The replies; words A and B are two bytes each.
std::string ndkAcknowledgement(std::string_view wordA, std::string_view wordB);
std::string ndkStatusReply(std::string_view wordA, std::string_view wordB);
std::string ndkClosingReply(std::string_view wordB);
// The payload size below which a command-4 block carries no shape.
constexpr size_t kNdkMinShapePayload = 1070;

}  // namespace orv::shape::device
