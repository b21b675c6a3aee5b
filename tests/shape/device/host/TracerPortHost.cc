// A program that serves the network tracer port as the order window's tracer
// thread does, for tests that need it in a process of its own (its threads and
// memory measured from outside). Arguments: the folder to work in, the port
// and the TRACER/MAXCONNECTIONS value. Prints "ready" once the port answers,
// then "shape <length>" for each shape received; ends when the file "quit"
// appears in the folder.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "config/TIniFile.h"
#include "platform/TcpServer.h"
#include "shape/device/SerialPrimitives.h"
#include "shape/device/TracerSeams.h"
#include "shape/device/VQ_TracerThread.h"

using namespace orv;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 4 || ::chdir(argv[1]) != 0) return 2;
  const std::string port = argv[2];
  {
    std::ofstream ini("USER.INI", std::ios::binary);
    ini << "[CONFIGURATION]\r\nLOG=1\r\n[TRACER]\r\nTRACER=NDKLAN\r\nPORT=" << port
        << "\r\nMAXCONNECTIONS=" << argv[3] << "\r\n";
  }
  shape::device::setNetworkDialogue("NDKLAN",
                                    [](shape::device::VQ_TracerThread&, platform::SocketConnection& c) {
                                      return shape::device::VQ_LANREAD(c, "VCA");
                                    });
  shape::device::VQ_TracerThread tracer(std::make_shared<config::TIniFile>("USER.INI"));
  if (!tracer.start()) return 3;
  bool ready = false;
  for (int i = 0; i < 500 && !ready; ++i) {
    ready = platform::connectTcp("127.0.0.1", std::stoi(port)) != nullptr;
    if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ready) return 4;
  std::printf("ready\n");
  std::fflush(stdout);
  std::string last;
  // Bounded, so a test that dies never leaves it behind for long.
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (!fs::exists("quit") && std::chrono::steady_clock::now() < end) {
    tracer.oTraced()->wait(50);
    const std::string shape = tracer.GetTracerString();
    if (shape != last && !shape.empty()) {
      std::printf("shape %zu\n", shape.size());
      std::fflush(stdout);
    }
    last = shape;
  }
  tracer.terminate();
  return tracer.synchronize(500) ? 0 : 5;
}
