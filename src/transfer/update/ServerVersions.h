#pragma once
// The update server's version stamps: by FTP from the version files of its
// folder "data", or by SOAP from its information services (one service
// INFO, or one per kind when section COMM INFO_PROD has a MODE). On the way
// the information and news files are left in the working folder.
//
// A stamp the server did not deliver, or one that is no date (letters, too
// short), is absent: that kind is never newer.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::config {
class TIniFile;
}
namespace orv::transfer {
class Communication;
}

namespace orv::transfer::update {

struct ServerStamp {
  std::string text;
  double number = 0;
};

struct ServerVersions {
  std::optional<ServerStamp> program, product, price, frame;
  // Per position of the installation's supplier list (several suppliers).
  bool productList = false, priceList = false;
  std::vector<std::optional<ServerStamp>> productEntries, priceEntries;
};

struct VersionQuery {
  Communication* comm = nullptr;
  std::string mode;
  bool own = false;  // the check made the object: only then is FTP asked
  std::string server, customer, password;
  bool customerMode = false;
  bool price = false, frame = false;
  std::size_t suppliers = 0;
  std::shared_ptr<config::TIniFile> commIni;
};

// A stamp of the plain layout (yyyymmdd[hhmm]) or of "DDMMYY"; absent when
// the text is no such date.
std::optional<ServerStamp> serverStamp(std::string_view text, std::string_view layout = {});
// The items "name,value" of an information text, separated by ";".
void readInfoText(std::string_view info, std::size_t suppliers, ServerVersions& out);
// False only when the server refused: FTP connection or login, or a fault.
bool queryServerVersions(const VersionQuery& q, ServerVersions& out);

}  // namespace orv::transfer::update
