#include "platform/SerialPorts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

#include "platform/NoCase.h"

namespace fs = std::filesystem;

namespace orv::platform {
namespace {

struct Family {
  std::string_view prefix;
  int firstCom;
};
constexpr std::array<Family, 3> kFamilies = {{{"ttyS", 1}, {"ttyUSB", 33}, {"ttyACM", 65}}};
constexpr int kPerFamily = 32;

// The index n of "<prefix>n", or -1.
int indexAfter(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return -1;
  int n = 0;
  for (char c : name.substr(prefix.size())) {
    if (!std::isdigit(static_cast<unsigned char>(c)) || n > 1000) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool uartPresent(const fs::path& sysTtyRoot, const std::string& name) {
  std::ifstream type(sysTtyRoot / name / "type");
  int t = 0;
  return type && (type >> t) && t != 0;  // 0: PORT_UNKNOWN, no UART behind the node
}

}  // namespace

std::vector<SerialPort> listSerialPorts(const fs::path& devRoot, const fs::path& sysTtyRoot) {
  std::vector<SerialPort> out;
  std::error_code ec;
  for (fs::directory_iterator it(devRoot, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    for (const Family& f : kFamilies) {
      int n = indexAfter(name, f.prefix);
      if (n < 0 || n >= kPerFamily) continue;
      if (f.prefix == "ttyS" && !uartPresent(sysTtyRoot, name)) break;
      int com = f.firstCom + n;
      out.push_back({com, "COM" + std::to_string(com), it->path()});
      break;
    }
  }
  std::sort(out.begin(), out.end(),
            [](const SerialPort& a, const SerialPort& b) { return a.number < b.number; });
  return out;
}

std::optional<fs::path> serialDeviceForCom(std::string_view comName, const fs::path& devRoot) {
  if (comName.size() < 4) return std::nullopt;
  if (upperAscii(comName.substr(0, 3)) != "COM") return std::nullopt;
  int com = indexAfter(comName.substr(3), "");
  if (com < 1) return std::nullopt;
  for (const Family& f : kFamilies)
    if (com >= f.firstCom && com < f.firstCom + kPerFamily)
      return devRoot / (std::string(f.prefix) + std::to_string(com - f.firstCom));
  return std::nullopt;
}

std::string comNameForSerialDevice(const fs::path& device) {
  std::string name = device.filename().string();
  for (const Family& f : kFamilies) {
    int n = indexAfter(name, f.prefix);
    if (n >= 0 && n < kPerFamily) return "COM" + std::to_string(f.firstCom + n);
  }
  return {};
}

}  // namespace orv::platform
