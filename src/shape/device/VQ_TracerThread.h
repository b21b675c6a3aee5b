#pragma once
// The worker that takes a frame shape from the configured tracer: it opens
// the serial port, a TCP server (network tracers), the tracer library or
// nothing (the digitiser window), polls every 0.1 s, picks up shapes dropped
// into the working folder, keeps the received record as its tracer string
// and wakes the waiting shape page through its signal.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "config/VQ_Log.h"
#include "platform/RuntimeThread.h"
#include "platform/runtime/Value.h"

namespace orv::config {
class TIniFile;
}
namespace orv::platform {
class FunctionRegistry;
class SocketConnection;
class StatusWindow;
class TcpServer;
}  // namespace orv::platform

namespace orv::shape::device {

// The largest drop file read; a larger one is refused and logged.
constexpr long long kMaxDropFile = 1024LL * 1024;
// Below this many characters a received text is no shape.
constexpr size_t kMinShapeLength = 100;
// The network tracer's port: connections served at once (TRACER/MAXCONNECTIONS)
// and seconds a connection may stay silent (TRACER/READTIMEOUT).
constexpr int kDefaultTracerConnections = 4;
constexpr int kDefaultTracerReadTimeout = 30;

class VQ_TracerThread : public platform::RuntimeThread {
 public:
  explicit VQ_TracerThread(std::shared_ptr<config::TIniFile> oIni = nullptr, std::string_view cTyp = {},
                           std::string_view cLogFile = {});
  ~VQ_TracerThread() override;

  void terminate() { lterminated = true; }
  bool resetSignal();
  std::shared_ptr<platform::Signal> oTraced() const;

  bool ReceiveShape(std::string_view cKind = "RS2", platform::SocketConnection* connection = nullptr);
  platform::Value GetAllTracer() const;
  // The family dialogues (filled in by name, see TracerSeams.h).
  std::string GetRS2Data(std::string_view phase = {});
  std::string GetLANData(platform::SocketConnection& connection);
  void SetStatusDlg(std::shared_ptr<platform::StatusWindow> oDlg);
  void SetTracerString(std::string cString);
  std::string GetTracerString() const;
  void SetTracerTyp(std::string cTyp);
  std::string GetTracerTyp() const;
  // Clears the shape without waiting for a reception in progress (the
  // digitiser window calls it while its reception holds the lock).
  bool DeleteShape();
  static bool VCA_AnalyseFormat(std::string_view cVca, std::string& cTrcFmt, std::string& cZFmt);
  platform::Array getDrillhole(std::string_view cSide) const;

  // For the dialogues and tests.
  int port() const { return nPort; }
  int mode() const { return nMode; }
  bool usesLibrary() const { return lDll; }
  bool libraryOpen() const { return lDllOpen; }
  int handle() const { return nHandle; }
  config::VQ_Log& log() { return oLog; }
  // Set at construction and never replaced, so any thread may read it.
  std::shared_ptr<config::TIniFile> userIni() const { return oUserIni; }
  const std::atomic<bool>& stopFlag() const { return lterminated; }

  bool lExtDll = false;
  std::atomic<bool> lterminated{false};
  int nError = 0;
  std::string cError;

 protected:
  void atStart() override;
  void execute() override;
  void atEnd() override;

 private:
  void failureEnding();
  void openSerial();
  void openServer();
  void openLibrary();
  bool takeDropFiles();
  std::string typ() const;

  int nPort = 0;
  std::string cTracerTyp;
  std::string cTracerString;
  std::shared_ptr<config::TIniFile> oUserIni;
  std::string cDevMode;
  std::atomic<int> nMode{1};
  std::unique_ptr<platform::TcpServer> oServer;
  config::VQ_Log oLog;
  std::shared_ptr<platform::StatusWindow> oStatusDlg;
  platform::Array aDrillholeR, aDrillholeL;
  int nHandle = 0;
  bool lDll = false;
  bool lDllOpen = false;
  bool portOpen_ = false;  // what atEnd has to close

  mutable std::mutex stateMutex_;  // the tracer string, type, signal and drill holes
  std::shared_ptr<platform::Signal> traced_;
  std::recursive_mutex receiveMutex_;  // ReceiveShape is synchronised
};

void registerTracerDeviceFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::device
