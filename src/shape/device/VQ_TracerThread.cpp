/*
 * Runs one tracer connection as a thread: atStart opens the library, server or serial port,
 * execute polls every 0.1 s, and atEnd closes what was opened. Receptions meet in ReceiveShape,
 * called by the loop or by the server's handler, which stores a long enough text as the tracer
 * string and then fires the signal a waiting page holds. An opening failure sets the error fields,
 * the stop flag and the same signal, so the waiter wakes either way. stateMutex_ guards the
 * string, type, signal, status window and drill holes, while receiveMutex_ lets one reception run
 * at a time.
 */
#include "shape/device/VQ_TracerThread.h"

#include <cerrno>
#include <filesystem>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/ComPort.h"
#include "platform/OutsideLibrary.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/StatusWindow.h"
#include "platform/TcpServer.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/device/DeviceWait.h"
#include "shape/device/SerialPrimitives.h"
#include "shape/device/TracerLibrary.h"
#include "shape/device/TracerSeams.h"

namespace orv::shape::device {

using platform::fileExists;

namespace {

std::string trim(std::string_view s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string hexOf(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The unsigned type matters: a byte above 0x7F read as a signed char would give a negative
  // index. Byte 0x1F becomes "1F", so the text is twice as long as the data.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

int number(const std::string& text) {
  // std::stoi throws on text without a number and on values outside int; both become 0, which the
  // callers treat as not set. Trailing text is ignored.
  try {
    return std::stoi(text);
  } catch (...) {
    return 0;
  }
}

// A value of TRACER padded as the types are stored: six characters, or
// nine for a longer code.
std::string paddedTyp(std::string_view configured) {
  std::string t = trim(configured);
  if (t.size() < 6) return t + std::string(6 - t.size(), ' ');
  // resize pads as well as cuts: a seven-character code gains two spaces, a twelve-character one
  // loses its last three characters.
  if (t.size() > 6) t.resize(9, ' ');
  return t;
}

const char* logical(bool b) { return b ? ".T." : ".F."; }

}  // namespace

VQ_TracerThread::VQ_TracerThread(std::shared_ptr<config::TIniFile> oIni, std::string_view cTyp,
                                 std::string_view cLogFile)
    : oUserIni(oIni ? std::move(oIni) : orv::pub().oUserIni), traced_(std::make_shared<platform::Signal>()) {
  const auto ini = [this](std::string_view section, std::string_view key) {
    return oUserIni ? oUserIni->GetString(section, key) : std::string();
  };
  // A type passed in is used as it stands; only the one read from the ini is padded.
  cTracerTyp = cTyp.empty() ? paddedTyp(ini("TRACER", "TRACER")) : std::string(cTyp);
  const std::string logDir = ini("PATH", "LOG");
  // Characters four to six, "LAN" for "XIQLAN". It is derived once here and does not follow a
  // later SetTracerTyp.
  cDevMode = cTracerTyp.size() > 3 ? cTracerTyp.substr(3, 3) : std::string();
  // Both files have to be present for the library route, and the types listed below keep to their
  // own dialogue even then.
  lExtDll = fileExists("VQTRACERLIB.DLL") && fileExists("XBTBASE4.DLL");
  oLog.init(logDir, cLogFile.empty() ? std::string_view("Tracer.log") : cLogFile, "", false);
  static const char* const kNeverLibrary[] = {"QAMKAP", "QAMNAT", "QAMTES", "QAMVCA",
                                              "XIQNAT", "WCONAT", "TKBNAT"};
  for (const char* t : kNeverLibrary)
    if (cTracerTyp == t) lExtDll = false;
}

VQ_TracerThread::~VQ_TracerThread() {
  // A running thread still uses the members and virtual methods of this class, so it is told to
  // stop and synchronised with before they are destroyed.
  if (active()) {
    terminate();
    synchronize(0);
  }
}

std::string VQ_TracerThread::typ() const {
  std::lock_guard<std::mutex> lock(stateMutex_);
  return cTracerTyp;
}

// Puts a new signal in place instead of clearing the old one. Whoever holds the old pointer keeps
// a valid object but hears nothing more, so a waiter has to fetch oTraced() again after a reset.
bool VQ_TracerThread::resetSignal() {
  std::lock_guard<std::mutex> lock(stateMutex_);
  traced_ = std::make_shared<platform::Signal>();
  return true;
}

std::shared_ptr<platform::Signal> VQ_TracerThread::oTraced() const {
  std::lock_guard<std::mutex> lock(stateMutex_);
  return traced_;
}

// Callers set nError and cError first, and the flag is raised before the signal, so a page that
// wakes up finds the reason already there.
void VQ_TracerThread::failureEnding() {
  lterminated = true;
  oTraced()->signal();
}

void VQ_TracerThread::atStart() {
  const auto ini = [this](std::string_view key) {
    return oUserIni ? oUserIni->GetString("TRACER", key) : std::string();
  };
  const std::string t = typ();
  int level = oUserIni ? number(oUserIni->GetString("CONFIGURATION", "LOG")) : 0;
  // DOCU.YES is tested first: both files and level 0 give 3, level 3 gives 4.
  if (fileExists("DOCU.YES") && level < 3)
    level = 3;
  else if (fileExists("DIAG.YES") && level < 4)
    level = 4;
  // Mode 2 keeps receiving for as long as the thread runs; mode 1 makes a single reception. With
  // the library the mode starts at 1 and openLibrary may raise it.
  nMode = (!lExtDll && (has(t, "VCA") || has(t, "LAN") || has(t, "WCO"))) ? 2 : 1;
  oLog.create(level);
  oLog.write(t, 3);
  lDll = false;
  lDllOpen = false;
  portOpen_ = false;
  nPort = number(ini("PORT"));
  if (lExtDll) {
    oLog.write("Use tracer lib", 4);
    nHandle = VQLOADDLL(t);
    oLog.write("Handle " + std::to_string(nHandle), 4);
    // Set whatever handle came back, so execute takes the library branch and atEnd unloads even
    // when opening fails.
    lDll = true;
    openLibrary();
    return;
  }
  // The digitiser types have no device to open; execute reaches their window through ReceiveShape.
  if (t == "TBLNAT" || t == "TBL360") return;
  if (cDevMode == "LAN") {
    // A ".dat" file in the working folder stands in for the device, so the port is left alone, as
    // in openSerial.
    if (!fileExists(t + ".dat")) openServer();
    return;
  }
  openSerial();
}

void VQ_TracerThread::openServer() {
  const auto ini = [this](std::string_view key) {
    return oUserIni ? trim(oUserIni->GetString("TRACER", key)) : std::string();
  };
  const auto positive = [&](std::string_view key, int fallback) {
    const int n = number(ini(key));
    // A missing, unreadable, zero or negative setting falls back to the default.
    return n > 0 ? n : fallback;
  };
  platform::TcpServerOptions options;
  options.port = nPort;
  options.allowedPeer = ini("IP");
  options.bindAddress = ini("BINDIP");
  // A tracer sends one shape at a time; a few connections at once are plenty,
  // and a peer that stops sending gives its place up after the timeout.
  options.maxConnections = positive("MAXCONNECTIONS", kDefaultTracerConnections);
  options.readTimeoutSeconds = positive("READTIMEOUT", kDefaultTracerReadTimeout);
  oServer = std::make_unique<platform::TcpServer>(options);
  if (oServer->errorCode() > 0) {
    // The code is copied out because the server object is dropped below; with oServer empty, atEnd
    // has nothing to stop.
    const int code = oServer->errorCode();
    nError = -1;
    cError = "Could not start the server on port " + std::to_string(nPort);
    oLog.write("ERROR - " + cError, 1);
    oLog.write("ERROR code: " + std::to_string(code) + " (" + platform::TcpServer::errorText(code) + ")", 1);
    oServer.reset();
    failureEnding();
    return;
  }
  // Connections are not polled in execute: the handler brings them into ReceiveShape, whose lock
  // makes them take turns. Both handlers are set before start(), so the first peer already meets
  // them. The refusal handler holds options by copy, as it outlives this function.
  oServer->setHandler([this](platform::SocketConnection& c) { ReceiveShape("LAN", &c); });
  // Each refusal names the setting that would have admitted the peer.
  oServer->setRefusalHandler([this, options](const std::string& peer, const std::string& reason) {
    // Silent peers hold their places until the read timeout; serving only
    // the tracer's address turns strangers away before they take one.
    if (reason == "busy")
      oLog.write("ERROR - Connection refused from " + peer + " (too many connections: " +
                     std::to_string(options.maxConnections) + " are served at once, a silent one for up to " +
                     std::to_string(options.readTimeoutSeconds) + " s (TRACER/READTIMEOUT); " +
                     (options.allowedPeer.empty() ? "TRACER/IP names the one tracer to serve, " : "") +
                     "TRACER/MAXCONNECTIONS admits more)",
                 1);
    else
      oLog.write("ERROR - Connection refused from " + peer + " (not the configured tracer TRACER/IP=" +
                     options.allowedPeer + "; TRACER/IP=" + peer + " admits it)",
                 1);
  });
  if (options.allowedPeer.empty())
    oLog.write("Tracer port " + std::to_string(oServer->port()) +
                   " serves any peer; TRACER/IP names the one tracer to serve",
               1);
  oServer->start();
}

void VQ_TracerThread::openSerial() {
  const std::string t = typ();
  // Neither case is an error: the thread goes on without a port and can still take drop files.
  if (fileExists(t + ".dat") || nPort <= 0) {
    oLog.write("COM-Port not opened", 1);
    return;
  }
  // oUserIni needs no null check here: nPort is above 0, and that number can only have come from
  // the ini.
  const auto ini = [this](std::string_view key) { return oUserIni->GetString("TRACER", key); };
  const auto yes = [&](std::string_view key) { return ini(key) == "YES"; };
  int code = 0;
  std::string text;
  // On failure the opening words of text alone decide nError below. Rewording those messages in
  // VQ_COMINIT would turn an open failure into -4.
  if (VQ_COMINIT(nPort, number(ini("SPEED")), ini("PARITY"), number(ini("DATA")), number(ini("STOP")),
                 yes("COMSOFT"), yes("COMHARD"), yes("COMDTR"), code, text)) {
    portOpen_ = true;
    return;
  }
  // The thread keeps its own codes: -2 open, -3 line settings, -4 no DSR.
  if (text.rfind("Could not open", 0) == 0)
    nError = -2;
  else if (text.rfind("Could not initialise", 0) == 0)
    nError = -3;
  else
    nError = -4;
  cError = text;
  oLog.write("ERROR - " + text, 1);
  failureEnding();
}

void VQ_TracerThread::openLibrary() {
  const auto ini = [this](std::string_view key) {
    return oUserIni ? oUserIni->GetString("TRACER", key) : std::string();
  };
  const std::string portText = std::to_string(nPort);
  // The number is right-aligned to ten characters: port 3 gives "COM", nine spaces and "3".
  VQSETSERCOMPORT(nHandle,
                  "COM" + std::string(portText.size() < 10 ? 10 - portText.size() : 0, ' ') + portText);
  VQSETSERBAUDRATE(nHandle, number(ini("SPEED")));
  VQSETSERDATABITS(nHandle, number(ini("DATA")));
  VQSETSERSTOPBITS(nHandle, number(ini("STOP")));
  // COMHARD is asked first, so a stored DTR handshake, which sets COMHARD as well, also gives 1.
  VQSETSERFLOWCONTROL(nHandle, ini("COMHARD") == "YES" ? 1 : ini("COMSOFT") == "YES" ? 2 : 0);
  const std::string parity = ini("PARITY");
  VQSETSERPARITY(nHandle, (parity == "O" || parity == "U") ? 1 : parity == "E" ? 2 : 0);
  const std::string ip = ini("IP"), sn = ini("SN");
  if (!ip.empty() || !sn.empty()) VQSETIPFILTER(nHandle, ip, sn);
  const int result = VQOPEN(nHandle);
  const std::string t = typ();
  if (result == 1) {
    lDllOpen = true;
    // The tracer table spells the XI3 type "XQ3".
    if (has(t, "VCA") || has(t, "XI3") || has(t, "XQ3")) nMode = 2;
  } else {
    lDllOpen = false;
    // For a tableau type a library that does not open is no failure: the thread runs on with
    // lDllOpen false.
    if (!has(ini("TRACER"), "TBL")) {
      // The library writes into this blank-filled buffer and the padding is cut afterwards. If it
      // stays blank, find_last_not_of gives npos, npos + 1 wraps to 0, and cError is empty, which
      // leads to the fallback below.
      std::string buffer(500, ' ');
      VQGETERRORSTRING(nHandle, buffer, 500);
      nError = -2;
      cError = buffer.substr(0, buffer.find_last_not_of(' ') + 1);
      // A library that could not be loaded has no text of its own.
      if (cError.empty()) cError = platform::openLibrary(kTracerLibrary).error();
      oLog.write("ERROR - " + cError, 1);
      failureEnding();
      deviceWait(1000);
    }
  }
  oLog.write("Open " + std::to_string(result) + " | lDllOpen " + logical(lDllOpen), 4);
}

// The ".vca" file as hexadecimal text or the ".dat" file as it is; true when
// one of them exists (the cycle does nothing else then).
bool VQ_TracerThread::takeDropFiles() {
  const std::string t = typ();
  // ".vca" comes first, so a ".dat" beside it is not looked at. A refused or unreadable file also
  // returns true and keeps the device from being polled. Nothing here removes the file: while it
  // exists, each cycle takes it again.
  for (const char* ext : {".vca", ".dat"}) {
    const std::string name = t + ext;
    if (!fileExists(name)) continue;
    // Measured by the read itself: what a link put at the name leads to is
    // never looked at, not even for its size.
    const platform::PlainRead read =
        platform::readPlainFile(platform::hostPath(name), static_cast<std::uintmax_t>(kMaxDropFile));
    if (read.found.error == EFBIG) {
      oLog.write(
          "ERROR - Drop file " + name + " refused: more than " + std::to_string(kMaxDropFile) + " bytes", 1);
      return true;
    }
    const std::string bytes = read.bytes.value_or(std::string());
    if (!read.bytes) {
      oLog.write("Drop file " + name + " could not be read", 1);
      return true;
    }
    const std::string text = std::string_view(ext) == ".vca" ? hexOf(bytes) : bytes;
    // The length is that of the converted text, so a ".vca" file needs 50 bytes to reach 100
    // characters. A shorter one leaves the previous tracer string in place and wakes nobody.
    if (text.size() >= kMinShapeLength) {
      SetTracerString(text);
      oTraced()->signal();
    }
    return true;
  }
  return false;
}

void VQ_TracerThread::execute() {
  bool received = false;
  // Takes a waiting ".vca" file before the first 0.1 s pause.
  if (fileExists(typ() + ".vca")) takeDropFiles();
  while (true) {
    if (lterminated) {
      // The loop has no condition of its own; quit() is what ends it. The flag is lowered first,
      // as a flag left up would end a further run of this object on its first pass.
      lterminated = false;
      quit();
    }
    deviceWait(100);
    if (takeDropFiles()) continue;
    const std::string t = typ();
    if (lDll) {
      if (nMode == 2) {
        // The library is asked again only once the last shape has been cleared, for example by
        // DeleteShape, so an unread shape is not overwritten.
        if (GetTracerString().empty()) ReceiveShape("DLL");
      } else if (!received) {
        ReceiveShape("DLL");
        received = true;
      }
    } else if (cDevMode != "LAN") {
      if (nMode == 2) {
        // Reception starts only when bytes are waiting, so an idle line neither runs the dialogue
        // nor signals the page.
        const int waiting = platform::COM_COUNT(nPort);
        if (waiting > 0) {
          oLog.write("Bytes received: " + std::to_string(waiting), 3);
          ReceiveShape("RS2");
        }
      } else if (!received) {
        ReceiveShape(has(t, "TBL") ? "TBL" : "RS2");
        received = true;
      }
    }
  }
}

void VQ_TracerThread::atEnd() {
  // Exactly what atStart opened is closed.
  if (oServer) {
    // The handler uses this object and its log, so the server is stopped before the state is
    // cleared and the log destroyed.
    oServer->stop();
    oServer.reset();
  }
  if (portOpen_) {
    platform::COM_CLOSE(nPort);
    portOpen_ = false;
  }
  if (lDllOpen) {
    VQCLOSE(nHandle);
    lDllOpen = false;
  }
  // Tested apart from lDllOpen because a library that was loaded but failed to open still has to
  // be unloaded. VQCLOSE comes first, as it needs the handle.
  if (lDll) {
    VQUNLOADDLL(nHandle);
    nHandle = 0;
  }
  // The string of TBLNAT outlives the run and can still be read after the thread has ended.
  if (typ() != "TBLNAT") SetTracerString("");
  resetSignal();
  oLog.destroy();
}

bool VQ_TracerThread::ReceiveShape(std::string_view cKind, platform::SocketConnection* connection) {
  // The mutex is recursive, so a dialogue or window may call ReceiveShape again on the same thread
  // without blocking itself.
  std::lock_guard<std::recursive_mutex> lock(receiveMutex_);
  std::string text;
  const std::string t = typ();
  if (cKind == "DLL") {
    oLog.write("ReceiveShape...", 4);
    const int result = VQREADTRACER(nHandle);
    oLog.write("Shape received (" + std::to_string(result) + ")", 4);
    if (result == 1) {
      std::string empty;
      // The call with length 0 only asks for the size; the second one fills a buffer of exactly
      // that many bytes.
      const int length = VQGETRAW(nHandle, empty, 0);
      oLog.write("Bytes received: " + std::to_string(length), 4);
      if (length > 0) {
        std::string buffer(static_cast<size_t>(length), ' ');
        VQGETRAW(nHandle, buffer, length);
        text = hexOf(buffer);
      }
    }
  } else if (cKind == "TBL") {
    DigitiserResult holes;
    // Blocks until the window closes. Without a host the drill holes end up empty and the string
    // the thread already held is used.
    if (auto host = digitiserHost()) holes = host->run(*this, t == "TBL360" ? 360 : 0);
    text = GetTracerString();
    // The string is taken out here and put back further down only if it is long enough, so a short
    // digitiser result is dropped.
    SetTracerString("");
    // Locked only now because GetTracerString and SetTracerString take the same mutex, which is
    // not recursive; holding it earlier would deadlock. It is released at the end of this branch,
    // before the string is stored.
    std::lock_guard<std::mutex> state(stateMutex_);
    aDrillholeR = std::move(holes.drillholeR);
    aDrillholeL = std::move(holes.drillholeL);
  } else if (cKind == "LAN") {
    if (connection) text = GetLANData(*connection);
  } else if (t == "XIQNAT") {
    std::shared_ptr<platform::StatusWindow> dlg;
    {
      std::lock_guard<std::mutex> state(stateMutex_);
      // The pointer is copied under the lock and used without it, so the window object stays alive
      // even if SetStatusDlg replaces it meanwhile.
      dlg = oStatusDlg;
    }
    const auto langText = [](long n) {
      auto lang = orv::pub().oLang;
      return lang ? lang->getText(n) : std::string();
    };
    if (dlg) dlg->setStatus(langText(7149));
    // The second phase runs only if the first one answered. Its reply is dropped below 1000
    // characters; otherwise 1024 zeros go in front, so 1000 characters become 2024.
    if (!GetRS2Data("UPLOAD1").empty()) {
      if (dlg) dlg->setStatus(langText(7150) + "...");
      text = GetRS2Data("UPLOAD2");
      text = text.size() < 1000 ? std::string() : std::string(1024, '0') + text;
    }
  } else {
    text = GetRS2Data();
  }
  const bool shape = text.size() >= kMinShapeLength;
  if (shape) {
    if (cKind == "RS2") platform::COM_FLUSH(nPort);
    SetTracerString(std::move(text));
  }
  // A library poll without a shape stays silent, as it may be repeated every cycle. The other
  // kinds signal even when nothing usable came, so the waiting page is not left hanging. The
  // string is stored before the signal, so the page finds it on waking.
  if (!lterminated && (cKind != "DLL" || shape)) oTraced()->signal();
  // The result is true even without a shape; callers have to look at GetTracerString.
  return true;
}

std::string VQ_TracerThread::GetRS2Data(std::string_view phase) {
  // The stored type may carry padding, so it is trimmed to match the plain code used at
  // registration. Without a dialogue the empty text counts as a reception without a shape.
  if (auto dialogue = serialDialogueFor(trim(typ()))) return dialogue(*this, phase);
  oLog.write("No serial dialogue for tracer " + typ(), 1);
  return {};
}

std::string VQ_TracerThread::GetLANData(platform::SocketConnection& connection) {
  if (auto dialogue = networkDialogueFor(trim(typ()))) return dialogue(*this, connection);
  oLog.write("No network dialogue for tracer " + typ(), 1);
  return {};
}

platform::Value VQ_TracerThread::GetAllTracer() const {
  platform::EvalResult r = platform::functions().call("GETALLTRACER");
  // A failed call gives an empty array, so callers can loop over the result without checking for
  // an error.
  return r.ok() ? r.value : platform::Value::newArray();
}

void VQ_TracerThread::SetStatusDlg(std::shared_ptr<platform::StatusWindow> oDlg) {
  std::lock_guard<std::mutex> lock(stateMutex_);
  oStatusDlg = std::move(oDlg);
}

void VQ_TracerThread::SetTracerString(std::string cString) {
  std::lock_guard<std::mutex> lock(stateMutex_);
  // After the swap cString holds the old text, which is freed once the lock has been released.
  cTracerString.swap(cString);
}

std::string VQ_TracerThread::GetTracerString() const {
  std::lock_guard<std::mutex> lock(stateMutex_);
  return cTracerString;
}

void VQ_TracerThread::SetTracerTyp(std::string cTyp) {
  std::lock_guard<std::mutex> lock(stateMutex_);
  cTracerTyp = std::move(cTyp);
}

std::string VQ_TracerThread::GetTracerTyp() const { return typ(); }

bool VQ_TracerThread::DeleteShape() {
  SetTracerString("");
  return true;
}

// Finds each label followed by 1, 2 or 3 and returns the text from that digit up to the carriage
// return: "TRCFMT=1;400;E" before a '\r' gives "1;400;E". Digit 1 is searched through the whole
// record first, so it wins over an earlier 2. Without a '\r' the output becomes empty; without the
// label it keeps what the caller put in, so callers should initialise it.
bool VQ_TracerThread::VCA_AnalyseFormat(std::string_view cVca, std::string& cTrcFmt, std::string& cZFmt) {
  const auto take = [&](std::string_view label, std::string& out) {
    for (char digit : {'1', '2', '3'}) {
      const std::string full = std::string(label) + digit;
      const size_t at = cVca.find(full);
      if (at == std::string_view::npos) continue;
      const size_t from = at + label.size();
      const size_t cr = cVca.find('\r', from);
      out = cr == std::string_view::npos ? std::string() : std::string(cVca.substr(from, cr - from));
      return;
    }
  };
  take("TRCFMT=", cTrcFmt);
  take("ZFMT=", cZFmt);
  return true;
}

platform::Array VQ_TracerThread::getDrillhole(std::string_view cSide) const {
  std::lock_guard<std::mutex> lock(stateMutex_);
  // Any side other than exactly "R" gives the left holes.
  return cSide == "R" ? aDrillholeR : aDrillholeL;
}

}  // namespace orv::shape::device
