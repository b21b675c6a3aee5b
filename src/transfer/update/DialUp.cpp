#include "transfer/update/DialUp.h"

#include <cstring>
#include <mutex>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::transfer::update {

using platform::Value;

namespace {

void putU32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t getU32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return v;
}

// A field of size bytes keeps one NUL at its end.
void putText(std::string& b, std::size_t at, std::size_t size, const std::string& text) {
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(b.data() + at, text.data(), n);
}

std::string nameAt(const std::string& b, std::size_t at, std::size_t size) {
  const std::string field = b.substr(at, size);
  const std::size_t nul = field.find('\0');
  return nul == std::string::npos ? field : field.substr(0, nul);
}

std::string records(std::uint32_t count, std::uint32_t size) {
  std::string b(static_cast<std::size_t>(count) * size, ' ');
  for (std::uint32_t i = 0; i < count; ++i) putU32(b, static_cast<std::size_t>(i) * size, size);
  return b;
}

class MissingDialUp final : public DialUpApi {
 public:
  bool load() override { return false; }
  std::uint32_t dial(std::string&, std::uint32_t&) override { return 0; }
  void hangUp(std::uint32_t) override {}
  std::uint32_t enumEntries(std::string&, std::uint32_t&, std::uint32_t&) override { return 0; }
  std::uint32_t enumConnections(std::string&, std::uint32_t&, std::uint32_t&) override { return 0; }
};

struct Installed {
  std::mutex mutex;
  std::shared_ptr<DialUpApi> api;
  InternetProbe probe;
};

Installed& installed() {
  static Installed i;
  return i;
}

}  // namespace

std::string rasDialParams(const std::string& entry, const std::string& user, const std::string& password) {
  std::string b(kRasDialParamsSize, '\0');
  putU32(b, 0, kRasDialParamsSize);
  putText(b, 4, 257, entry);
  putText(b, 519, 257, user);
  putText(b, 776, 257, password);
  return b;
}

std::string rasEntryNameBuffer(std::uint32_t count) { return records(count, kRasEntryNameSize); }
std::string rasConnBuffer(std::uint32_t count) {
  std::string b = records(count, kRasConnSize);
  for (std::uint32_t i = 0; i < count; ++i) putU32(b, static_cast<std::size_t>(i) * kRasConnSize + 4, 0);
  return b;
}

std::vector<std::string> rasEntryNames(const std::string& buffer, std::uint32_t count) {
  std::vector<std::string> out;
  for (std::uint32_t i = 0; i < count && (i + 1) * std::size_t{kRasEntryNameSize} <= buffer.size(); ++i)
    out.push_back(nameAt(buffer, i * std::size_t{kRasEntryNameSize} + 4, 260));
  return out;
}

std::vector<std::pair<std::string, std::int32_t>> rasConnections(const std::string& buffer,
                                                                 std::uint32_t count) {
  std::vector<std::pair<std::string, std::int32_t>> out;
  for (std::uint32_t i = 0; i < count && (i + 1) * std::size_t{kRasConnSize} <= buffer.size(); ++i) {
    const std::size_t at = i * std::size_t{kRasConnSize};
    out.emplace_back(nameAt(buffer, at + 8, 257), static_cast<std::int32_t>(getU32(buffer, at + 4)));
  }
  return out;
}

std::shared_ptr<DialUpApi> dialUpApi() {
  Installed& i = installed();
  std::lock_guard lock(i.mutex);
  if (!i.api) i.api = std::make_shared<MissingDialUp>();
  return i.api;
}

void installDialUpApi(std::shared_ptr<DialUpApi> api) {
  Installed& i = installed();
  std::lock_guard lock(i.mutex);
  i.api = std::move(api);
}

void installInternetProbe(InternetProbe probe) {
  Installed& i = installed();
  std::lock_guard lock(i.mutex);
  i.probe = std::move(probe);
}

Value RASDIAL(const std::string& entry, const std::string& user, const std::string& password) {
  std::string params = rasDialParams(entry, user, password);
  const auto api = dialUpApi();
  if (!api->load()) return Value::newArray({Value(-1.0), Value()});
  std::uint32_t handle = 0;
  const std::uint32_t rc = api->dial(params, handle);
  std::fill(params.begin(), params.end(), '\0');  // the password leaves no copy behind
  return Value::newArray({Value(static_cast<double>(rc)), Value(static_cast<double>(handle))});
}

bool RASHANGUP(double handle) {
  const auto api = dialUpApi();
  if (!api->load()) return false;
  api->hangUp(static_cast<std::uint32_t>(static_cast<std::int64_t>(handle)));
  return true;
}

namespace {

template <class Enum>
bool enumerate(std::uint32_t recordSize, std::string buffer, Enum call, std::string& out,
               std::uint32_t& count) {
  const auto api = dialUpApi();
  if (!api->load()) return false;
  std::uint32_t size = recordSize;
  count = 0;
  const std::uint32_t rc = call(*api, buffer, size, count);
  if (rc != 0 && count != 0) {
    buffer = records(count, recordSize);
    if (recordSize == kRasConnSize) buffer = rasConnBuffer(count);
    count = 0;
    call(*api, buffer, size, count);
  }
  out = std::move(buffer);
  return true;
}

}  // namespace

bool RASENTRIES(Value& list) {
  list = Value::newArray();
  std::string buffer;
  std::uint32_t count = 0;
  if (!enumerate(
          kRasEntryNameSize, rasEntryNameBuffer(1),
          [](DialUpApi& a, std::string& b, std::uint32_t& s, std::uint32_t& c) {
            return a.enumEntries(b, s, c);
          },
          buffer, count))
    return false;
  platform::Array names;
  for (std::string& n : rasEntryNames(buffer, count)) names.emplace_back(std::move(n));
  list = Value::newArray(std::move(names));
  return true;
}

bool RASACTIVE(Value& list) {
  list = Value::newArray();
  std::string buffer;
  std::uint32_t count = 0;
  if (!enumerate(
          kRasConnSize, rasConnBuffer(1),
          [](DialUpApi& a, std::string& b, std::uint32_t& s, std::uint32_t& c) {
            return a.enumConnections(b, s, c);
          },
          buffer, count))
    return false;
  platform::Array conns;
  for (auto& [name, handle] : rasConnections(buffer, count))
    conns.push_back(Value::newArray({Value(name), Value(static_cast<double>(handle))}));
  list = Value::newArray(std::move(conns));
  return true;
}

long TESTCONNECTION() {
  InternetProbe probe;
  {
    Installed& i = installed();
    std::lock_guard lock(i.mutex);
    probe = i.probe;
  }
  return probe ? probe() : 0;
}

bool rasConnect(platform::StatusWindow* status, Value& rasConn, bool& dialled, std::string& error) {
  const auto& ini = pub().oUserIni;
  const std::string provider = ini ? ini->GetString("RAS", "PROVIDER") : "";
  const std::string user = ini ? ini->GetString("RAS", "USERNAME", "", true) : "";
  dialled = false;
  if (!platform::isEmptyText(provider) && !platform::isEmptyText(user)) {
    if (status) status->setStatus("Build connection");
    rasConn = RASDIAL(provider, user, ini->GetString("RAS", "PASSWORD", "", true));
    const double code = (*rasConn.array())[0].number();
    if (code != 0) {
      error = "ERROR " + std::to_string(static_cast<long long>(code)) + ": Could not open RAS connection";
      return false;
    }
    dialled = true;
    return true;
  }
  if (status) status->setStatus("Test connection");
  if (TESTCONNECTION() != 0) {
    error = "ERROR : No internet connection";
    return false;
  }
  return true;
}

bool RASCONNECT(const Value& status, Value& rasConn, Value& dialled, Value& error) {
  const std::unique_ptr<platform::StatusWindow> window = platform::statusWindowOf(status);
  bool flag = false;
  std::string text;
  const bool ok = rasConnect(window.get(), rasConn, flag, text);
  dialled = Value(flag);
  if (!ok) error = Value(text);
  return ok;
}

void registerDialUpFunctions(platform::FunctionRegistry& r) {
  r.bind("RASCONNECT", &RASCONNECT, {"oStatus", "aRasConn", "lRasDial", "cError"});
  r.bind("RASDIAL", &RASDIAL, {"cEntry", "cUser", "cPassword"});
  r.bind("RASHANGUP", &RASHANGUP, {"nHandle"});
  r.bind("RASENTRIES", &RASENTRIES, {"aEntries"});
  r.bind("RASACTIVE", &RASACTIVE, {"aActive"});
  r.bind("TESTCONNECTION", &TESTCONNECTION);
}

}  // namespace orv::transfer::update
