/*
 * Builds the frames sent to tracers and takes apart those received, working on bytes alone. For
 * VCA, checkVcaCrc judges a block and vcaReplyLines picks the answer, with the formats carried
 * between blocks in the caller's state. For the Nidek network, parseNdkBlock hands out the words
 * that the ndk replies are built from. The QAM, Takubo and serial Nidek requests are fixed byte
 * strings.
 */
#include "shape/device/TracerPackets.h"

#include "shape/device/VQ_TracerThread.h"
#include "shape/geometry/NidekDrill.h"
#include "util/VcaTags.h"

namespace orv::shape::device {

namespace {

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The digit '0' (0x30), not zero bytes.
std::string zeros(int n) { return std::string(static_cast<size_t>(n), '0'); }

std::string word(int value) { return geometry::ENCODENDK(value, 2, "LAN"); }

}  // namespace

VcaCrc checkVcaCrc(std::string_view block) {
  // The CRC line follows RS; a block without RS may still carry one.
  size_t at = block.find(
      "\x1E"
      "CRC=");
  // The first search lands on RS, so one is added to point at the C in both cases. That also
  // leaves RS inside the bytes summed below.
  at = at == std::string_view::npos ? block.find("CRC=") : at + 1;
  if (at == std::string_view::npos) return VcaCrc::None;
  const size_t from = at + 4;
  size_t to = from;
  while (to < block.size() && block[to] != ctl::CR && block[to] != ctl::LF && block[to] != ctl::GS) ++to;
  const std::string_view value = block.substr(from, to - from);
  // A CRC line without a value counts as no CRC, not as a wrong one.
  if (value.empty()) return VcaCrc::None;
  unsigned long got = 0;
  for (char c : value) {
    // More than five digits cannot be a 16-bit value.
    if (c < '0' || c > '9' || value.size() > 5) return VcaCrc::Mismatch;
    got = got * 10 + static_cast<unsigned>(c - '0');
  }
  // In FS, "A=1", RS, "CRC=..." the RS is byte 4, at is 5 and start is 1, so the sum covers bytes
  // 1 to 4.
  const size_t start = !block.empty() && block.front() == ctl::FS ? 1 : 0;
  if (at < start) return VcaCrc::Mismatch;
  return util::crc16Ccitt(block.substr(start, at - start)) == got ? VcaCrc::Match : VcaCrc::Mismatch;
}

std::string vcaReplyLines(std::string_view block, std::string_view eol, VcaReplyState& state, bool& isTrace) {
  isTrace = false;
  const auto tag = [&](std::string_view label) { return util::VQ_GETVCATAG(block, label); };
  const auto line = [&](std::string_view text) { return std::string(text) + std::string(eol); };
  const auto formats = [&] {
    std::string out;
    if (!state.trcFmt.empty()) out += line("TRCFMT=" + state.trcFmt);
    if (!state.zFmt.empty()) out += line("ZFMT=" + state.zFmt);
    return out;
  };
  // The tests are substring searches, so their order matters: the exact INI and TRC rows must come
  // before the general "REQ=" and "ANS=" rows, which would match the same blocks.
  if (has(block, "REQ=INI")) return line("ANS=INI") + line("STATUS=0");
  if (has(block, "ANS=INI")) {
    const std::string dev = tag("DEV"), def = tag("DEF");
    VQ_TracerThread::VCA_AnalyseFormat(block, state.trcFmt, state.zFmt);
    std::string out = line("ANS=INI") + line("STATUS=0");
    if (!dev.empty()) out += line("DEV=" + dev);
    // The device's own DEF value is kept in front: "X" gives "DEF=X;8888", and none gives
    // "DEF=;8888".
    out += line(def.empty() ? std::string("DEF=;8888") : "DEF=" + def + ";8888");
    return out + formats();
  }
  if (has(block, "REQ=TRC")) {
    const std::string job = tag("JOB");
    VQ_TracerThread::VCA_AnalyseFormat(block, state.trcFmt, state.zFmt);
    // The JOB line ends in CR LF here whatever eol is; the other lines use eol.
    return line("ANS=TRC") + "JOB=" + job + "\r\n" + line("STATUS=0") + formats();
  }
  if (has(block, "ANS=TRC")) {
    isTrace = true;
    return line("ANS=TRC") + line("JOB=" + tag("JOB")) + line("STATUS=0");
  }
  if (has(block, "REQ=")) return line("ANS=" + tag("REQ")) + line("JOB=" + tag("JOB")) + line("STATUS=0");
  // An answer other than INI is taken as the trace too, not just TRC.
  if (has(block, "ANS=")) {
    isTrace = true;
    return line("ANS=" + tag("ANS")) + line("JOB=" + tag("JOB")) + line("STATUS=0");
  }
  return {};
}

std::string qamJobRequest() {
  // The explicit length 3 keeps the closing zero byte, at which a plain literal would end. The
  // same holds for the other frames built with a length.
  return std::string(1, ctl::FS) + zeros(16) + std::string("\x1B\x9B\x00", 3) + "DLECTB" +
         "|0102|04LE|0802|99FIN" + "\x93\x76" + ctl::EM;
}

std::string qamLastJobRequest() {
  return std::string(1, ctl::FS) + zeros(16) + std::string("\x20\x00", 2) + "USER_DEMANDE_LAST_JOB" +
         "|0102|99FIN" + "\xBB\x89" + ctl::EM;
}

std::string qamClosingFrame() {
  return std::string(1, ctl::ETB) + zeros(16) + std::string("\x00\x00", 2) + "\x1B\x96\xD9" + ctl::EM;
}

std::string qamUnescape(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  bool mark = false;
  for (char c : bytes) {
    // ESC itself is never copied: a second ESC in a row only sets the mark again, and one at the
    // very end vanishes.
    if (c == ctl::ESC) {
      mark = true;
      continue;
    }
    if (mark) {
      const unsigned char u = static_cast<unsigned char>(c);
      // After ESC, 0x9B becomes 0x1B and 0x83 becomes 0x03. The unsigned copy matters, since a
      // signed char 0x9B would shift to a negative number and never equal 9.
      c = static_cast<char>(((u >> 4) == 9 ? 0x10 : 0x00) | (u & 0x0F));
      mark = false;
    }
    out += c;
  }
  return out;
}

// Searched in the bytes themselves: a search in their hexadecimal text could
// match across a byte boundary.
bool qamEditionRefuses(std::string_view answer) {
  const size_t lead = answer.find("\x0A\x0D\x30\x34\x7C");
  if (lead == std::string_view::npos) return false;
  // The search starts at lead, so the bar that ends "04|" may itself begin "|03". Only the first
  // "|03" is looked at, and a tail shorter than three bytes simply compares unequal.
  const size_t bar = answer.find("|03", lead);
  return bar != std::string_view::npos && answer.substr(bar + 3, 3) == "L12";
}

bool qamIsRecordBlock(std::string_view block) { return has(block, "BINAIRE"); }

std::string takuboRequest(int n) {
  const std::string cr(1, ctl::CR);
  // The two choices on n belong together and must switch as a pair; a value other than 1 gives the
  // second request.
  return std::string(1, ctl::STX) + cr + "0506" + (n == 1 ? "0001" : "0003") + "03" + cr +
         (n == 1 ? "0B" : "0D") + cr + ctl::ETX;
}

std::string nidekRequest() { return std::string("\x52\x00\x00\x09\x5B", 5); }

std::optional<NdkBlock> parseNdkBlock(std::string_view block) {
  // Start byte, three words, the length word, then payload and a 3-byte trailer.
  constexpr size_t kFraming = 12;
  if (block.size() < kFraming) return std::nullopt;
  // The length word counts the payload alone: a block of 1082 bytes must say 1070. The size test
  // above comes first so that the fixed positions up to byte 8 exist.
  const size_t length = static_cast<size_t>(geometry::decodeNdkNumber(block.substr(7, 2)));
  if (length != block.size() - kFraming) return std::nullopt;
  NdkBlock b;
  b.command = static_cast<int>(geometry::decodeNdkNumber(block.substr(1, 2)));
  b.wordA = std::string(block.substr(3, 2));
  b.wordB = std::string(block.substr(5, 2));
  b.payload = geometry::decodeNdkText(block);
  return b;
}

// Words A and B trade places compared with the block they came from. The length word is 0, so with
// two-byte words the frame is exactly the 12 framing bytes.
std::string ndkAcknowledgement(std::string_view wordA, std::string_view wordB) {
  return std::string(1, ctl::ETB) + word(2) + std::string(wordB) + std::string(wordA) + word(0) + word(0) +
         ctl::EM;
}

// The length word 2 announces the one word of payload, 3, which makes 14 bytes in the layout
// parseNdkBlock reads. A change to the payload needs a new length.
std::string ndkStatusReply(std::string_view wordA, std::string_view wordB) {
  return std::string(1, ctl::SYN) + word(7) + std::string(wordB) + std::string(wordA) + word(2) + word(3) +
         word(0) + ctl::EM;
}

// Word B again goes where A stood, but the place of B is filled with 0, so word A is not needed.
std::string ndkClosingReply(std::string_view wordB) {
  return std::string(1, ctl::SYN) + word(5) + std::string(wordB) + word(0) + word(0) + word(0) + ctl::EM;
}

}  // namespace orv::shape::device
