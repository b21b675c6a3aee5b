#pragma once
// The installer's zip archives, on QuaZip. Operations answer yes or no; after
// a no, error holds this class's own number (see ZipError) and zipError the
// number QuaZip reported. error is set only by failures, never reset.
//
// Unpacking treats the archive as hostile: every entry name is checked before
// anything is written, each target is written to a temporary file in its
// folder and renamed over the old one only after the entry's data read back
// whole with a matching CRC.
#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>

#include <QBuffer>
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv::updater {

class IniText;

namespace ZipError {
constexpr int kArchiveMissing = -11;       // open: an archive to read does not exist
constexpr int kOpenFailed = -12;           // open: QuaZip cannot open the archive
constexpr int kFileMissing = -21;          // addEntry: the file to add does not exist
constexpr int kFileUnreadable = -22;       // addEntry: it cannot be opened for reading
constexpr int kEntryNotCreated = -23;      // addEntry: the new entry cannot be opened
constexpr int kTempOpenFailed = -31;       // open: QuaZip cannot open the temporary archive
constexpr int kTempEntryNotCreated = -32;  // removeEntries: an entry cannot be opened in it
constexpr int kEntryRefused = -41;         // unpacking: a name, link or encrypted entry refused
constexpr int kTargetOutside = -42;        // unpacking: the target resolves outside the destination
constexpr int kOverLimit = -43;            // unpacking: too many entries or too many bytes
constexpr int kEntryNotWritten = -51;      // addEntry: writing or closing the entry failed
constexpr int kTempEntryNotWritten = -52;  // removeEntries: copying an entry failed
constexpr int kEntryDamaged = -61;         // unpacking or testing: a read failed or the CRC differs
constexpr int kTargetNotWritten = -62;     // unpacking: writing or renaming the target failed
}  // namespace ZipError

// Caps on what one archive may unpack to; an update is far below them.
struct ZipLimits {
  int64_t maxEntries = 20000;
  int64_t maxTotalBytes = int64_t{4} << 30;

  // Keys UNZIPMAXFILES and UNZIPMAXMB of section UPDATE; missing or
  // non-positive values keep the defaults.
  static ZipLimits fromIni(const IniText& ini);
};

class ZipFile {
 public:
  ZipFile();
  virtual ~ZipFile();
  ZipFile(const ZipFile&) = delete;
  ZipFile& operator=(const ZipFile&) = delete;

  bool open(std::string_view archive, bool forReading, bool temporary);
  bool close(bool temporary);
  void closeIfOpen();

  bool extract(std::string_view archive, std::string_view destination, bool keepPaths, bool makeFolders);
  bool extractAll(std::string_view destination, bool keepPaths, bool makeFolders);
  // Reads every entry whole and checks its CRC, writing nothing.
  bool testArchive(std::string_view archive);
  // The same on an archive held in memory: what was checked is what unpacks.
  bool extractData(const QByteArray& data, std::string_view destination, bool keepPaths, bool makeFolders);
  bool testData(const QByteArray& data);
  bool makeDir(std::string_view folder, std::string_view base);

  bool addEntry(std::string_view fileName, bool keepPath);
  bool addFiles(const std::vector<std::string>& fileNames, std::string_view archive, bool replace,
                bool keepPath);
  bool addFile(std::string_view fileName, std::string_view archive, bool replace, bool keepPath);
  bool removeEntries(const std::vector<std::string>& entryNames);
  bool removeFiles(const std::vector<std::string>& entryNames, std::string_view archive, bool openFirst);
  bool removeFile(std::string_view entryName, std::string_view archive, bool openFirst);
  std::vector<std::string> fileList(std::string_view archive, bool openFirst);
  std::vector<std::string> fileList();

  void setLimits(ZipLimits limits) { limits_ = limits; }

  int error() const { return error_; }
  int zipError() const { return zipError_; }
  const std::string& zipName() const { return zipName_; }
  // Why an entry was refused (kEntryRefused), in English; empty otherwise.
  const std::string& refusal() const { return refusal_; }

 private:
  bool openData(const QByteArray& data);
  bool testOpened();
  bool extractOpened(std::string_view destination, bool keepPaths, bool makeFolders);
  bool checkEntries();
  bool extractEntry(const QString& storedName, const std::string& destHost, bool keepPaths, bool makeFolders,
                    int64_t& written);
  bool copyEntry(QuaZipFile& from, QuaZipFile& to);
  void fail(int error) { error_ = error; }

  QuaZip zip_;
  QuaZip tempZip_;
  QuaZipFile entry_;
  QuaZipFile tempEntry_;
  QBuffer data_;
  std::string zipName_;
  std::string refusal_;
  int error_ = 0;
  int zipError_ = 0;
  ZipLimits limits_;
};

}  // namespace orv::updater
