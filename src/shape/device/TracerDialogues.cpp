/*
 * Chooses the conversation to hold with a tracer from its type code, and wraps an open serial port
 * so that the dialogues read, send and log the same way. Once installTracerDialogues has run, the
 * thread's serial step reaches serialDialogue with a fresh TracerLine, while the network step goes
 * straight to the Nidek dialogue. Nothing is kept here between calls: port, stop flag, log and
 * settings are fetched from the thread each time.
 */
#include "shape/device/TracerDialogues.h"

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Log.h"
#include "platform/ComPort.h"
#include "shape/device/SerialPrimitives.h"
#include "shape/device/TracerSeams.h"
#include "shape/device/VQ_TracerThread.h"

namespace orv::shape::device {

std::string TracerLine::read(std::string_view start, std::string_view end, int count, int timeout) const {
  const int limit = count > 0 ? count : static_cast<int>(kMaxTracerAnswer);
  std::string got = VQ_COMREAD(port, start, end, {}, limit, timeout, stop);
  // An answer that fills the limit is kept if its last byte is one of the end bytes; otherwise it
  // was cut off and must not pass as a whole record. A read with a count is meant to stop at that
  // length and skips this test.
  if (count == 0 && got.size() >= kMaxTracerAnswer && (end.empty() || end.find(got.back()) == end.npos)) {
    write("ERROR: Answer longer than " + std::to_string(kMaxTracerAnswer) + " bytes refused", 1);
    return {};
  }
  return got;
}

void TracerLine::send(std::string_view bytes) const { platform::COM_WRITE(port, bytes); }

void TracerLine::write(std::string_view text, int level) const {
  if (log) log->write(text, level);
}

std::string serialDialogue(const TracerLine& line, std::string_view tracerTyp, std::string_view phase,
                           const config::TIniFile* userIni) {
  const std::string_view maker = tracerTyp.substr(0, 3);
  // substr throws when its start lies past the end, so a code shorter than three letters is caught
  // first. "NDKNAT" splits into NDK and NAT.
  const std::string_view variant = tracerTyp.size() > 3 ? tracerTyp.substr(3, 3) : std::string_view();
  const auto is = [](std::string_view code, std::initializer_list<std::string_view> any) {
    for (std::string_view a : any)
      if (code == a) return true;
    return false;
  };
  if (is(maker, {"NDK", "YUZ"}) && variant == "NAT") return nidekDialogue(line);
  if (maker == "WCO" && variant == "NAT") return wecoReception(line);
  if (maker == "QAM") {
    // VOZ and PHI are one variant spelt two ways.
    if (is(variant, {"NAT", "VOZ", "PHI", "TES"})) {
      return qamJobDialogue(line, config::edition().configurationOrTypeIfMissing());
    }
    if (variant == "KAP") return qamLastJobDialogue(line);
  }
  if (maker == "XIQ" && variant == "NAT") return xiqPhase(line, phase);
  // Not tied to a maker: QAMVCA falls through the QAM block above and lands here. Without an ini
  // both CRC options stay true.
  if (variant == "VCA") {
    VcaOptions options;
    if (userIni) {
      options.sendCrc = userIni->getLogical("TRACER", "VCA_SENDCRC", true);
      options.checkCrc = userIni->getLogical("TRACER", "VCA_CHECKCRC", true);
    }
    return vcaDialogue(line, maker, options);
  }
  if (maker == "TKB" && variant == "NAT") return takuboDialogue(line);
  return {};
}

NetworkOptions networkOptions(const config::TIniFile* userIni) {
  NetworkOptions o;
  if (!userIni) return o;
  const auto seconds = [&](std::string_view key, int fallback) {
    // 2.5 becomes 3.499 and is cut to 3, while 2 becomes 2.999 and stays 2. The cap comes before
    // the cast, so a huge entry cannot overflow the int.
    const double n = config::Settings(userIni).number("TRACER", key, 0);
    // Whole seconds, a fraction rounded up; 0 or less takes the default.
    return n > 0 ? static_cast<int>(std::min(n + 0.999, 86400.0)) : fallback;
  };
  o.timeoutSeconds = seconds("TIMEOUT", 6);
  o.conversationSeconds = seconds("CONVERSATIONTIMEOUT", kDefaultConversationSeconds);
  return o;
}

void installTracerDialogues() {
  setSerialDialogue("", [](VQ_TracerThread& t, std::string_view phase) {
    const TracerLine line{t.port(), &t.stopFlag(), &t.log()};
    // Held in a local until the dialogue returns, because serialDialogue gets only the bare
    // pointer.
    const auto ini = t.userIni();
    return serialDialogue(line, t.GetTracerTyp(), phase, ini.get());
  });
  // Only Nidek framing is spoken on the tracer's socket, whatever the type.
  setNetworkDialogue("", [](VQ_TracerThread& t, platform::SocketConnection& c) {
    const auto ini = t.userIni();
    return nidekNetworkDialogue(c, t.log(), networkOptions(ini.get()));
  });
}

}  // namespace orv::shape::device
