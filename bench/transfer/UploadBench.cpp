// What one upload (Send by name, as its callers make it) costs on a server
// that answers each command 20 ms late: its time, and as counters the
// commands it sent, the listings of the whole folder and the looks at one
// name among them. On a server that sizes, on one that sizes nothing, on
// one whose SIZE refusals give no reason, and on a sizing drop box of 5,000
// files; the first upload of a session and a later one. The source uses only the interface of
// Communication, so the same file built against the earlier upload compares
// the two in one run (bench/transfer/compare-upload.sh runs old and new
// binaries alternating).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../Smoke.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/runtime/Object.h"
#include "transfer/Communication.h"

extern char** environ;

namespace orv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUser = "optician";
constexpr const char* kPassword = "Bench-9f2a";

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The tests' loopback server, each command answered 20 ms late.
class StandIn {
 public:
  StandIn(const std::vector<std::string>& extra, int files)
      : dir_(fs::temp_directory_path() /
             ("orv-bench-upload-" + std::to_string(::getpid()) + "-" + std::to_string(++made_))) {
    fs::create_directories(dir_ / "root" / "data");
    for (int n = 0; n < files; ++n)
      std::ofstream(dir_ / "root" / "data" / ("IN" + std::to_string(n) + ".VCA"));
    std::vector<std::string> args = {"/usr/bin/python3",
                                     ORV_FTP_SERVER_SCRIPT,
                                     "--root",
                                     (dir_ / "root").string(),
                                     "--log",
                                     log().string(),
                                     "--user",
                                     kUser,
                                     "--password",
                                     kPassword,
                                     "--delay-ms",
                                     "20"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (dir_ / "start.out").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pid_ > 0 && port_.empty() && std::chrono::steady_clock::now() < end) {
      const std::string text = readAll(dir_ / "start.out");
      if (text.find('\n') != std::string::npos) port_ = text.substr(0, text.find('\n'));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~StandIn() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  bool up() const { return !port_.empty(); }
  std::string address() const { return "127.0.0.1:" + port_; }
  fs::path log() const { return dir_ / "server.log"; }
  // The commands of the dialogue so far; of them the listings of the whole
  // folder, and the looks at one name (MLST, or a listing of the name).
  void count(long& commands, long& listings, long& looks) const {
    std::istringstream in(readAll(log()));
    commands = listings = looks = 0;
    for (std::string line; std::getline(in, line);) {
      const size_t at = line.find("<- ");
      if (at == std::string::npos) continue;
      ++commands;
      const std::string cmd = line.substr(at + 3);
      const std::string verb = cmd.substr(0, 4);
      if (verb == "MLST" || ((verb == "NLST" || verb == "LIST") && cmd.size() > 5))
        ++looks;
      else if (verb == "NLST" || verb == "LIST" || verb == "MLSD")
        ++listings;
    }
  }

 private:
  static inline int made_ = 0;
  fs::path dir_;
  pid_t pid_ = -1;
  std::string port_;
};

std::shared_ptr<transfer::Communication> session(const StandIn& server) {
  auto comm = transfer::Communication::create("FTP");
  if (!comm->Connect(server.address()) || !comm->Login() || !comm->SetWorkingDirectory("data"))
    return nullptr;
  return comm;
}

bool sendByName(const std::shared_ptr<transfer::Communication>& comm, const std::string& file) {
  const platform::EvalResult r = platform::callMethod(platform::Value(comm), "Send", {platform::Value(file)});
  return r.ok() && r.value.logical();
}

// laterInSession: one session for all uploads, else a session of its own
// for each (its first upload), the log-in outside the time.
void upload(benchmark::State& state, const std::vector<std::string>& server, int files, bool laterInSession) {
  const fs::path cwd = fs::current_path();
  const fs::path work = fs::temp_directory_path() / ("orv-bench-upload-work-" + std::to_string(::getpid()));
  fs::create_directories(work);
  fs::current_path(work);
  {
    ScopedPub values;
    config::TIniFile ini("COMMUNICATION.INI");
    ini.SetString("COMMUNICATION", "USERNAME", kUser, true);
    ini.SetString("COMMUNICATION", "PASSWORD", kPassword, true);
    StandIn stand(server, bench::sized(files, std::min(files, 50)));
    if (!stand.up()) {
      state.SkipWithError("the FTP stand-in did not start");
    } else {
      std::shared_ptr<transfer::Communication> comm = laterInSession ? session(stand) : nullptr;
      std::ofstream("ORDERS.VCA", std::ios::binary) << "REQ=UPL\r\n";
      if (comm && !sendByName(comm, "ORDERS.VCA")) state.SkipWithError("the session's first upload failed");
      long n = 0, commands = 0, listings = 0, looks = 0;
      for (auto _ : state) {
        state.PauseTiming();
        if (!laterInSession) comm = session(stand);
        const std::string name = "ORDER" + std::to_string(++n) + ".VCA";
        std::ofstream(name, std::ios::binary) << "REQ=UPL\r\n" << std::string(4096, 'v');
        long c0 = 0, l0 = 0, k0 = 0;
        stand.count(c0, l0, k0);
        state.ResumeTiming();
        const bool sent = comm && sendByName(comm, name);
        state.PauseTiming();
        long c1 = 0, l1 = 0, k1 = 0;
        stand.count(c1, l1, k1);
        commands += c1 - c0;
        listings += l1 - l0;
        looks += k1 - k0;
        if (!laterInSession && comm) comm->Disconnect();
        state.ResumeTiming();
        if (!sent) {
          state.SkipWithError("the upload failed");
          break;
        }
      }
      state.counters["commands"] =
          benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kAvgIterations);
      state.counters["listings"] =
          benchmark::Counter(static_cast<double>(listings), benchmark::Counter::kAvgIterations);
      state.counters["looks"] =
          benchmark::Counter(static_cast<double>(looks), benchmark::Counter::kAvgIterations);
    }
  }
  fs::current_path(cwd);
  std::error_code ec;
  fs::remove_all(work, ec);
}

const std::vector<std::string> kSizes = {};
const std::vector<std::string> kSizesNothing = {"--refuse", "SIZE"};

void BM_UploadFirstOfSessionSizingServer(benchmark::State& s) { upload(s, kSizes, 0, false); }
void BM_UploadLaterInSessionSizingServer(benchmark::State& s) { upload(s, kSizes, 0, true); }
void BM_UploadFirstOfSessionServerSizingNothing(benchmark::State& s) { upload(s, kSizesNothing, 0, false); }
void BM_UploadLaterInSessionServerSizingNothing(benchmark::State& s) { upload(s, kSizesNothing, 0, true); }
// Sizes, but its refusal of a name it does not hold gives no reason, and it
// does not know MLST (as vsftpd).
const std::vector<std::string> kSizesGivingNoReason = {"--size-answer", "*=550 Could not get file size.",
                                                       "--refuse", "MLST"};

// Sizes, and knows MLST, but its refusal of a name it does not hold gives
// no reason.
const std::vector<std::string> kSizesRefusingWithoutReason = {"--size-answer",
                                                              "*=550 Could not get file size."};
void BM_UploadFirstOfSessionSizingWithoutReason(benchmark::State& s) {
  upload(s, kSizesRefusingWithoutReason, 0, false);
}

void BM_UploadDropBoxOf5000Files(benchmark::State& s) { upload(s, kSizes, 5000, true); }
void BM_UploadDropBoxOf5000FilesSizingWithoutReason(benchmark::State& s) {
  upload(s, kSizesGivingNoReason, 5000, true);
}

// Fixed iterations of wall time: the server's delay is no CPU time.
void timed(benchmark::internal::Benchmark* b) {
  b->Iterations(bench::iterations(20))->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_UploadFirstOfSessionSizingServer)->Apply(timed);
BENCHMARK(BM_UploadLaterInSessionSizingServer)->Apply(timed);
BENCHMARK(BM_UploadFirstOfSessionServerSizingNothing)->Apply(timed);
BENCHMARK(BM_UploadLaterInSessionServerSizingNothing)->Apply(timed);
BENCHMARK(BM_UploadFirstOfSessionSizingWithoutReason)->Apply(timed);
BENCHMARK(BM_UploadDropBoxOf5000Files)->Apply(timed);
BENCHMARK(BM_UploadDropBoxOf5000FilesSizingWithoutReason)->Apply(timed);

}  // namespace
}  // namespace orv
