#pragma once
// One FTP session to one server over libcurl: connect, log in once, then
// every transfer and command reuses the same control connection until
// close(). The server's current folder is kept here (curl has none of its
// own) and every request names it as an absolute path.
//
// Errors are libcurl's codes and texts (curl_easy_strerror), never curl's
// detailed error buffer, so no address, user or password ends up in a text
// shown to the user. Credentials go to curl through its user and password
// options, never inside a URL.
//
// Not thread-safe: one client (one curl handle) per thread. The calculation
// runs two workers; each makes its own Communication object and so its own
// client.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ClassInfo.h"

namespace orv::transfer {

struct FtpOptions {
  bool passive = true;
  // Explicit FTPS: AUTH TLS on the control connection, both channels
  // encrypted, certificate and host name always verified.
  bool tls = false;
  // PEM file of the certificates to trust instead of the system's; empty:
  // the system's store.
  std::string caFile;
  // Seconds for connecting, for each server answer and for a stalled transfer.
  long timeoutSeconds = 60;
  // A download into a file stops past this many bytes (the disk is not the
  // server's to fill); 0: no limit.
  std::uint64_t maxDownloadBytes = std::uint64_t{512} << 20;
  // Receives the dialogue (commands and answers), the password masked.
  std::function<void(std::string_view line)> trace;
};

struct FtpResult {
  int code = 0;      // the libcurl code, 0 on success
  std::string text;  // libcurl's text for the code
  // An upload: the server opened the transfer, so what stands under the
  // name now came from this upload.
  bool opened = false;
  std::uint64_t sent = 0;  // an upload: the bytes it read from its source
  bool ok() const { return code == 0; }
};

// The name of one LIST line, read by its format: the long form of Unix
// servers (a link's "NAME -> target" gives NAME) and the MS-DOS form of
// Windows servers, blanks inside the name kept. Nothing for a line of
// neither form (a "total" line, a server's own format).
std::optional<std::string> listedName(std::string_view line);

// The file names of a listing: one name a line (NLST), or with namesOnly
// false each LIST line's name (listedName; the last blank-separated word of
// a line of no known form). Empty lines, "." and "..", names with control
// characters and names longer than a host file name are left out; a path
// keeps its last part.
std::vector<std::string> listingNames(std::string_view listing, bool namesOnly);

// What a server says of a name in a folder: it holds a file (or folder) of
// it, it does not, or it would not tell.
enum class FtpPresence { Held, Absent, Untold };

// True when a server's refusal ("550 ORDERS.VCA: No such file or
// directory") says that the name is not there. A 550 is "not taken" for
// any reason (no such file, no access, a folder): one that gives another
// reason too (in brackets, after ";", in a second sentence or line), or
// none, says nothing of the name.
bool saysNoSuchName(std::string_view answer);

// What a session learnt of the server's SIZE.
enum class FtpSizing { Unknown, SizesFiles, SizesNothing };

// The server's answer to SIZE: the size of a file it holds (the number
// first, words may follow), a refusal that says the name is not there, one
// that does not say why (no access, a folder, words of its own), an answer
// that cannot be read (a size written another way, a busy server, none at
// all), or no SIZE at all (the server does not size).
struct FtpSize {
  enum Kind { Sized, NoSuchFile, Untold, Unread, Refused } kind = Refused;
  std::uint64_t bytes = 0;
};

// A server's SHA-256 digest of a file (64 lowercase hexadecimal digits) and
// the byte range it covers as the server wrote it ("0-8192"): the servers
// differ in whether the last number is the last byte or the one after it.
struct FtpDigest {
  std::string hex;
  std::uint64_t first = 0, last = 0;
};

class FtpClient : public platform::Object {
  ORV_OBJECT(FtpClient)

 public:
  FtpClient();
  ~FtpClient() override;
  FtpClient(const FtpClient&) = delete;
  FtpClient& operator=(const FtpClient&) = delete;

  // Checks that the server answers with its greeting and keeps the address
  // for login. The address is "host", "host:port" or "ftp://host[:port][/folder]";
  // a folder becomes the working folder after login.
  FtpResult connect(std::string_view address, const FtpOptions& options);
  // Logs in and opens the session the later calls reuse.
  FtpResult login(std::string_view user, std::string_view password);
  // Ends the session (QUIT); safe to call at any time.
  void close();

  bool loggedIn() const { return loggedIn_; }
  const std::string& server() const { return host_; }

  // An absolute folder ("/data"), relative to the current one ("data",
  // "..") or empty for the folder the login started in.
  FtpResult changeFolder(std::string_view folder);
  const std::string& folder() const { return folder_; }

  // Downloads a file of the current folder into out (left open); a file
  // larger than maxDownloadBytes fails with CURLE_FILESIZE_EXCEEDED.
  FtpResult download(std::string_view name, std::FILE* out);
  FtpResult upload(const std::filesystem::path& source, std::string_view name);
  // Raw commands run in the current folder (DELE, RNFR/RNTO, SITE ...).
  FtpResult command(const std::vector<std::string>& commands);
  FtpResult remove(std::string_view name);
  // The SHA-256 digest the server gives of a file it holds by the HASH
  // command, with the range it says it covers; none where it gives no such
  // digest, or gives one of another name.
  std::optional<FtpDigest> sha256(std::string_view name);
  FtpResult rename(std::string_view from, std::string_view to);

  // The file names of the current folder: NLST, and when the server refuses
  // it (also with 450, which libcurl takes for an empty folder), each LIST
  // line's name. Names with control characters or longer than the host
  // allows are left out.
  FtpResult list(std::vector<std::string>& names);

  // SIZE of a name of the current folder: one command.
  FtpSize size(std::string_view name);

  // Whether the current folder holds that name: a look at that one name
  // (MLST, which also gives the name as the server spells it), else its
  // size (SIZE), else a look by NLST of the name, else the folder's listing,
  // as a drop box may refuse to size what it holds. Each answer counts only
  // for what it says of the name asked for: an MLST of another name's facts
  // says nothing. A server that sizes files (it sized one of ours) and says
  // "no such file" for the name does not hold it: Absent without a further
  // look. Any other refusal of SIZE, or a size answer that cannot be read,
  // cannot tell, and the look goes on. What the server showed of its sizing
  // goes into sizing; own names a file this session wrote there, sized to
  // learn it when the name is not. A name of the folder's listing counts
  // without regard to letter case, as a server that ignores it would take
  // it; a listing with lines of no known form that does not name it leaves
  // it Untold. A SIZE answered "no such file" whose looks are all refused
  // counts as Absent. Held: heldName() is the name as the server showed it.
  FtpPresence holds(std::string_view name, FtpSizing& sizing, std::string_view own = {});
  FtpPresence holds(std::string_view name) {
    FtpSizing unknown = FtpSizing::Unknown;
    return holds(name, unknown);
  }
  const std::string& heldName() const { return held_; }

  // True when a name may travel in a command: no line breaks or other
  // control characters, not empty, not too long.
  static bool isCommandSafe(std::string_view name);
  // The result of a libcurl code with its text.
  static FtpResult failure(int code);

 private:
  struct Curl;
  FtpResult perform(const std::string& path, const std::function<void(void*)>& setup);
  // Lines of NLST (namesOnly) or LIST; a 450 answer is a refusal here.
  FtpResult fetchListing(bool namesOnly, std::string& text);
  // The listing's names; told false: LIST lines of no known form.
  FtpResult listing(std::vector<std::string>& names, bool& told);
  // What the server says of that one name: MLST, or NLST of the name.
  FtpPresence machineLook(std::string_view name);
  FtpPresence nameListLook(std::string_view name);
  std::string urlOf(std::string_view path) const;
  std::string joinFolder(std::string_view folder) const;

  std::unique_ptr<Curl> curl_;
  FtpOptions options_;
  std::string host_;  // host[:port] as given, for the URLs
  std::string startFolder_;
  std::string entry_;   // the folder the login started in
  std::string folder_;  // the current folder, absolute
  std::string user_, password_;
  struct Answers {
    std::vector<std::string> lines;  // the server's answer lines of the last request
    std::string fact;                // MLST's fact line ("type=file;size=11; /data/a.txt")
    std::string more;                // the earlier lines of an answer of several ("550-...")
  };
  Answers answers_;
  std::string held_;   // the name the server showed for the last Held
  bool ascii_ = true;  // the session is in ASCII mode (its start, a listing), where some servers refuse SIZE
  // What this session learnt of the server: it does not know MLST, or NLST
  // of one name; its SIZE refusals of a name it did not hold said nothing.
  bool noMachineLook_ = false;
  bool sizeRefused_ = false;
  bool noHash_ = false;
  std::optional<std::uint64_t> factSize_;  // the size fact of the last look at one name
  bool noNameListLook_ = false;
  bool sizeSaysNothing_ = false;
  bool connected_ = false;
  bool loggedIn_ = false;
};

}  // namespace orv::transfer
