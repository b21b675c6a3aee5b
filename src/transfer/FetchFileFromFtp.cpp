#include "transfer/FetchFileFromFtp.h"

#include "config/IniObject.h"
#include "config/LanguageText.h"
#include "config/Memofield.h"
#include "config/VQ_Language.h"
#include "platform/Paths.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "transfer/Communication.h"

namespace orv::transfer {

using platform::Value;

bool FETCHFILEFROMFTP(Value& ftp, std::string_view access, bool first, bool last, const Value& status,
                      const Value& commIni, std::string_view file) {
  const auto window = platform::statusWindowOf(status);
  auto show = [&](long number) {
    if (window) window->setStatus(config::text(number) + " ...");
  };
  auto error = [&](long number) {
    if (window) window->setError(config::text(number));
    return false;
  };

  if (first) {
    std::shared_ptr<config::TIniFile> ini;
    if (commIni.isObject())
      if (auto o = std::dynamic_pointer_cast<config::IniObject>(commIni.object())) ini = o->ini;
    auto made = Communication::create("FTP", ini);
    ftp = Value(made);
    const config::Memofield memo(access);
    made->cUser = memo.getString("FTPUSER", "", true);
    made->cPass = memo.getString("FTPPASSWORD", "", true);
    show(10355);
    if (!made->Connect(memo.getString("FTPSERVER", "", true))) return error(10356);
    show(10353);
    if (!made->Login()) {
      made->Disconnect();
      return error(10354);
    }
  }
  std::shared_ptr<Communication> comm;
  if (ftp.isObject()) comm = std::dynamic_pointer_cast<Communication>(ftp.object());
  if (!comm) return error(7364);

  show(10335);
  const std::string name = platform::allTrim(file);
  // The result and the file both count: a failed transfer leaves no file,
  // and a file of that name from before never passes for the new one.
  if (!comm->Receive(name) || !platform::fileExists(name)) {
    error(7364);
    comm->Disconnect();
    return false;
  }
  if (last) comm->Disconnect();
  return true;
}

}  // namespace orv::transfer
