std::ifstream in(platform::hostPath("A.TXT"), std::ios::binary);
std::ofstream(file) << text;
const int fd = ::open(file.c_str(), O_RDONLY);
std::FILE* f = std::fopen(file.c_str(), "ab");
fs::remove(platform::hostPath("B.TXT"), ec);
std::filesystem::create_directories(folder, ec);
::rename(from.c_str(), to.c_str());
const int at = ::openat(AT_FDCWD, name, O_RDONLY);
// std::ifstream in a comment is no open.
platform::removeName(platform::hostPath("C.TXT"));
const bool opened = area.open(file, alias);
FtpResult FtpClient::rename(std::string_view from, std::string_view to);
const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW);
