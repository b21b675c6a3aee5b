#pragma once
// Dial-up connection and internet test before a data exchange.
//
// The Windows dial-up library is reached through DialUpApi; on this system
// none is installed, so every dial-up call answers "not available" (the
// library cannot be loaded) and the internet test is a probe that tests and
// installations replace. The record layouts the library takes are plain
// functions over byte buffers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
class StatusWindow;
}  // namespace orv::platform

namespace orv::transfer::update {

constexpr std::uint32_t kRasDialParamsSize = 1052;
constexpr std::uint32_t kRasEntryNameSize = 264;
constexpr std::uint32_t kRasConnSize = 412;

// The dial parameters record; a text longer than its field is cut so that
// the field keeps its terminating NUL.
std::string rasDialParams(const std::string& entry, const std::string& user, const std::string& password);
// count records, each with its size in the first field and blanks after it.
std::string rasEntryNameBuffer(std::uint32_t count);
std::string rasConnBuffer(std::uint32_t count);
// The names (and handles) of the first count records, never more than the
// buffer holds; a name ends at its first NUL.
std::vector<std::string> rasEntryNames(const std::string& buffer, std::uint32_t count);
std::vector<std::pair<std::string, std::int32_t>> rasConnections(const std::string& buffer,
                                                                 std::uint32_t count);

// The library calls. load() false: the library is missing.
class DialUpApi {
 public:
  virtual ~DialUpApi() = default;
  virtual bool load() = 0;
  virtual std::uint32_t dial(std::string& params, std::uint32_t& handle) = 0;
  virtual void hangUp(std::uint32_t handle) = 0;
  virtual std::uint32_t enumEntries(std::string& buffer, std::uint32_t& size, std::uint32_t& count) = 0;
  virtual std::uint32_t enumConnections(std::string& buffer, std::uint32_t& size, std::uint32_t& count) = 0;
};

// The installed library (one that cannot be loaded unless replaced);
// nullptr restores that.
std::shared_ptr<DialUpApi> dialUpApi();
void installDialUpApi(std::shared_ptr<DialUpApi> api);
// The internet test: 0 when the internet can be reached. Without a probe
// installed it answers 0; a connection that then fails reports its own error.
using InternetProbe = std::function<long()>;
void installInternetProbe(InternetProbe probe);

// {result code, handle}: -1 and no handle when the library is missing.
platform::Value RASDIAL(const std::string& entry, const std::string& user, const std::string& password);
bool RASHANGUP(double handle);
bool RASENTRIES(platform::Value& list);
bool RASACTIVE(platform::Value& list);
long TESTCONNECTION();
// Dials PROVIDER of section RAS of USER.INI, or tests the internet when no
// entry (or no user name) is configured. dialled is always set; rasConn only
// when it dials; error only on failure.
bool rasConnect(platform::StatusWindow* status, platform::Value& rasConn, bool& dialled, std::string& error);
bool RASCONNECT(const platform::Value& status, platform::Value& rasConn, platform::Value& dialled,
                platform::Value& error);

void registerDialUpFunctions(platform::FunctionRegistry& r);

}  // namespace orv::transfer::update
