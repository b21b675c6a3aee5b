#pragma once
// What the online downloads share of the server's answers: the judge of a
// SOAP answer with its fault text, and the record text of the product-data,
// price-design and frame answers.
//
// Record text: an optional header "#FTP#" with the FTP access text in
// positions 6-100, then records of a version text (47 characters), a
// supplier code (3) and the data up to "#END#" or the end. The data may be
// the bytes of an archive, so nothing here stops at a NUL or changes a byte
// other than the blanks trimmed at both ends.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::transfer {
class Communication;
class SoapAnswer;
}  // namespace orv::transfer

namespace orv::transfer::update {

struct ServiceAnswer {
  enum class Kind { Response, Fault, Unusable };
  Kind kind = Kind::Unusable;
  std::string text;                // the first variable, decoded
  bool hasFileList = false;        // a second variable was there
  std::vector<std::string> files;  // the second variable, decoded and split at ";"
  std::string fault;               // the fault text of a fault
};

// A response without a first variable, or whose first variable is no valid
// Base64, is unusable, as is an
// answer that is neither response nor fault, or none at all. fileList: the
// second variable is the list of file names.
ServiceAnswer judgeAnswer(const std::shared_ptr<SoapAnswer>& answer, bool fileList = true);
// The service asked and its answer judged. No answer at all is a server
// not reached (or not understood): its error, when the connection names
// one, is the fault to tell.
ServiceAnswer askService(Communication& comm, std::string_view service, bool fileList = true);
// "Error" [+ " " + error code] + ": " + faultstring.
std::string faultText(const SoapAnswer& answer);
// The error code under detail, e:faultdetails; empty without a detail.
std::string faultCode(const SoapAnswer& answer);
std::string faultString(const SoapAnswer& answer);

// More than 50 characters once trimmed: anything shorter carries no record.
bool usableUpdateText(std::string_view text);

struct UpdateRecord {
  std::string version;   // trimmed
  std::string supplier;  // trimmed, may be empty
  std::string data;      // trimmed
};

struct UpdateText {
  bool ftp = false;
  std::string ftpAccess;  // with ftp: the trimmed positions 6-100
  std::vector<UpdateRecord> records;
};

// The records in their order. A remainder of fewer than 50 characters ends
// the text. header: a leading "#FTP#" is the FTP header; single: the first
// record's data runs to the end.
UpdateText parseUpdateText(std::string_view text, bool header = true, bool single = false);

// A supplier code a server may name: one to three letters or digits.
bool plainSupplierCode(std::string_view code);

}  // namespace orv::transfer::update
