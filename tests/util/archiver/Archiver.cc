// An archiver in a process of its own, as each workstation sharing an
// archive folder is: it writes its send file and archives a stamped copy
// into ARCHIVE\, as a send does, again and again. Arguments: the folder to
// work in, its tag, how many copies, the copies' number ("pid": the process
// id modulo 1000, counted on, as sends once numbered them) and the second to
// stamp them with (yyyymmddhhmmss; "-": the clock's), and optionally how
// many bytes of noise follow the send file's first line. Prints "pid <id>",
// waits for the file GO in the folder, then prints "<tag> <i>" once copy i
// is archived.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "platform/Clock.h"
#include "platform/Date.h"
#include "util/FileArchive.h"

using namespace orv;

int main(int argc, char** argv) {
  if (argc < 6 || ::chdir(argv[1]) != 0) return 2;
  const std::string tag = argv[2];
  const int count = std::atoi(argv[3]);
  const std::string number = argv[4];
  const std::string when = argv[5];
  const std::size_t noise = argc > 6 ? std::stoul(argv[6]) : 0;
  std::unique_ptr<platform::ScopedClock> clock;
  if (when.size() == 14) {
    const auto part = [&](std::size_t at, std::size_t n) { return std::stoi(when.substr(at, n)); };
    clock = std::make_unique<platform::ScopedClock>(
        platform::Date::fromYmd(part(0, 4), part(4, 2), part(6, 2)), part(8, 2), part(10, 2), part(12, 2));
  }
  std::printf("pid %d\n", static_cast<int>(::getpid()));
  std::fflush(stdout);
  // Bounded, so a test that dies never leaves it waiting for long.
  for (int waited = 0; !std::filesystem::exists("GO"); ++waited) {
    if (waited > 30000) return 3;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::string file = "SEND_" + tag + ".TXT";
  int pidNumber = static_cast<int>(::getpid() % 1000);
  for (int i = 0; i < count; ++i) {
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << tag << ' ' << i << '\n';
      std::mt19937 random(static_cast<unsigned>(i));
      for (std::size_t n = 0; n < noise; ++n) out.put(static_cast<char>(random()));
    }
    util::ArchiveOptions o;
    o.folder = "ARCHIVE\\";
    o.keep = false;
    o.deleteFile = false;
    o.sequence = number == "pid" ? ++pidNumber % 1000 : std::atof(number.c_str());
    util::ARCHIVEFILES("EDI", file, o);
    std::printf("%s %d\n", tag.c_str(), i);
    std::fflush(stdout);
  }
  return 0;
}
