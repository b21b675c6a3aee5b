/*
 * Talks to two kinds of tracer and hands back what they send as hex, or the word ERROR when a step
 * fails. xiqPhase keeps nothing between calls, so the caller has to run the phases in order, each
 * going on where the last one left the tracer; takuboDialogue makes both its requests in one call.
 */
#include "config/CipherKey.h"
#include "shape/device/TracerDialogues.h"
#include "shape/device/TracerPackets.h"

namespace orv::shape::device {

namespace {

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

constexpr size_t kXiqInit = 512;
constexpr size_t kXiqMinUpload = 3056;

}  // namespace

// One phase per call; the thread runs UPLOAD1, then UPLOAD2.
std::string xiqPhase(const TracerLine& line, std::string_view phase, size_t maxUpload) {
  // Phases are found by substring; a name that matches none gives an empty string, not ERROR.
  if (has(phase, "INIT")) {
    line.send("C");
    line.write("---> (1)");
    const std::string got = line.read(std::string(1, ctl::ACK), {}, 1, 10);
    line.write("<--- " + got);
    if (got.empty()) return "ERROR";
    line.send("I");
    line.write("---> (2)");
    const std::string data = line.read({}, {}, static_cast<int>(kXiqInit), 20);
    line.write("<--- " + data);
    return data.size() == kXiqInit ? config::bytesToHex(data) : std::string("ERROR");
  }
  if (has(phase, "UPLOAD1")) {
    const std::string got = line.read("B", {}, 1, 20);
    line.write("<--- " + got);
    return got.empty() ? std::string("ERROR") : config::bytesToHex(got);
  }
  if (has(phase, "UPLOAD2")) {
    const std::string got = line.read("T", {}, 1, 120);
    line.write("<--- " + got);
    if (got.empty()) return "ERROR";
    line.send("TS");
    line.write("---> (3)");
    // Until the line goes quiet, but never without end.
    std::string data;
    for (std::string more; !(more = line.read({}, {}, 1, 2)).empty();) {
      data += more;
      // Tested after the append, so exactly maxUpload bytes are still taken and the first read
      // beyond them is refused.
      if (data.size() > maxUpload) {
        line.write("ERROR: Upload longer than " + std::to_string(maxUpload) + " bytes refused", 1);
        return "ERROR";
      }
    }
    line.write("<--- " + data);
    // A short upload ends here, before F is sent.
    if (data.size() < kXiqMinUpload) return "ERROR";
    line.send("F");
    line.write("---> (4)");
    return config::bytesToHex(data);
  }
  return {};
}

std::string takuboDialogue(const TracerLine& line) {
  const std::string stx(1, ctl::STX), etx(1, ctl::ETX);
  line.send(takuboRequest(1));
  line.write("---> (1)");
  line.write(config::bytesToHex(takuboRequest(1)));
  const std::string first = line.read(stx, etx, 17, 10);
  line.write("<--- (2)");
  line.write(config::bytesToHex(first));
  // The first answer only has to be non-empty: it is logged, and its content decides nothing.
  if (first.empty()) return "ERROR";
  line.send(takuboRequest(2));
  line.write("---> (3)");
  line.write(config::bytesToHex(takuboRequest(2)));
  const std::string answer = line.read(stx, etx, 0, 10);
  line.write("<--- " + answer);
  line.write(config::bytesToHex(answer));
  return answer.empty() ? std::string("ERROR") : config::bytesToHex(answer);
}

}  // namespace orv::shape::device
