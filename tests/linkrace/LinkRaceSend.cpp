// The send runs: the outbox, the send files and the documents an order goes out in.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "LinkRaceRoads.h"
#include "config/TIniFile.h"
#include "config/ZipFile.h"
#include "formats/b2boptic/B2bDocument.h"
#include "formats/edifact/EdiOrder.h"
#include "formats/vca/VcaFunctions.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/dbf/DbfOrderTest.h"
#include "platform/Base64.h"
#include "platform/MessageSink.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/RecordingMessageSink.h"
#include "support/SoapTestServer.h"
#include "support/TempDir.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "transfer/Communication.h"
#include "transfer/ConsultInterface.h"
#include "transfer/FtpClient.h"
#include "transfer/FtpTestServer.h"
#include "transfer/SendOrder.h"
#include "transfer/SoapAnswer.h"
#include "transfer/TransferFunctions.h"

namespace orv::test {

namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& file) {
  return platform::readPlainFile(file).bytes.value_or(std::string());
}

std::shared_ptr<order::Order_Header> rightLensOrder() {
  const auto order = order::Order_Header::create();
  order->clear();
  order->cOrdNumb = "1001";
  order->oSideR->lOrder = true;
  return order;
}

// The row's servers, started in its own process before the race.
std::unique_ptr<FtpTestServer> ftp;
std::unique_ptr<SoapTestServer> soap;

bool startFtp(const fs::path&) {
  ftp = std::make_unique<FtpTestServer>();
  return !ftp->port().empty();
}

std::shared_ptr<transfer::Communication> ftpSession() {
  static const std::shared_ptr<transfer::Communication> made = [] {
    auto comm = transfer::Communication::create("FTP", std::make_shared<config::TIniFile>("COMM.INI"));
    comm->Connect(ftp->address());
    comm->Login(FtpTestServer::kUser, FtpTestServer::kPassword);
    return comm;
  }();
  return made;
}

// A SOAP service called on the row's server: what it answers there
// ("attach": two attachments, saved into the temporary folder, the data
// folder here, and removed once the answer is done with); with diagnostic
// the request and the answer are kept in the working folder too.
std::string soapCall(const char* kind, bool diagnostic) {
  static const std::shared_ptr<transfer::Communication> comm = [] {
    ::setenv("TMPDIR", fs::current_path().c_str(), 1);
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    auto ini = std::make_shared<config::TIniFile>("COMM.INI");
    ini->SetString("COMM INFO", "SERVICE", "GetInfo");
    ini->SetString("COMM INFO", "TIMEOUT", "20");
    return transfer::Communication::create("SOAP", ini);
  }();
  auto variables = std::make_shared<platform::Array>();
  variables->push_back(platform::Value::newArray({platform::Value("A"), platform::Value("1")}));
  const auto answer = comm->ExecuteService("INFO", variables, "", diagnostic, {soap->url(kind)});
  if (answer) answer->getPayload()->removeFiles();
  return std::string();
}
std::string soapAttachments() { return soapCall("attach", false); }

// The certificate authority of the row's https server in a PEM text only
// the program user's copy of it makes valid: the Base64 padded to whole
// groups and followed by "privateA" (two more groups, read as bytes past
// the certificate) where the shop's copy has "shopA" (no whole group).
struct RaceCa {
  TempDir dir;
  std::string text;
};
const RaceCa& raceCa() {
  static RaceCa ca;
  static const bool made = [] {
    if (!makeSignedCertificate(ca.dir.path(), "race", "IP:127.0.0.1")) return false;
    const std::string pem = textOf(ca.dir / "race-ca.pem");
    std::string body;
    const std::size_t from = pem.find('\n') + 1, to = pem.find("-----END");
    for (std::size_t i = from; i < to; ++i)
      if (pem[i] != '\n') body += pem[i];
    std::string der = platform::base64Decode(body).value_or(std::string());
    der.append((3 - der.size() % 3) % 3, '\0');
    ca.text =
        "-----BEGIN CERTIFICATE-----\n" + platform::base64Encode(der) + "shopA\n-----END CERTIFICATE-----\n";
    return true;
  }();
  (void)made;
  return ca;
}

// What the month's archives of the send file's copies hold.
fs::path sendData;
std::string archived() {
  std::string all;
  std::error_code ec;
  for (fs::directory_iterator it(sendData / "ARCHIVE", ec), end; !ec && it != end; it.increment(ec)) {
    config::ZipFile zip;
    if (!zip.open(it->path(), config::ZipFile::Mode::Read)) continue;
    for (std::int64_t i = 0; i < zip.count(); ++i)
      zip.read(static_cast<std::uint64_t>(i), [&](const char* bytes, std::size_t n) {
        all.append(bytes, n);
        return true;
      });
  }
  return all;
}

// A send run as the order list drives it on the route given (the order
// section of the settings), its order made ready again each round: the
// send file written afresh, the order program called where the route has
// one, the copy archived and the order stamped. What the order program
// answered, where it did.
std::string sendRun(const std::string& route) {
  static const bool ready = [&] {
    // A run's notes and its summary, not this test's output.
    platform::setRuntimeLogHook([](std::string_view) {});
    platform::installMessageSink(std::make_shared<RecordingMessageSink>());
    std::ofstream("MEROVANT.INI", std::ios::binary)
        << "[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\nARCHORD=ARCH\\\r\n[ORDER]\r\n"
        << route << "FILEFORMAT=EDIFACT\r\nFILENAME=SEND.EDI\r\nSUPPLIER=QRS\r\n";
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
    platform::dbf::setHideDeleted(true);
    tables::createMissingTables(*pub().oLensIni);
    std::error_code ec;
    fs::create_directories("ARCH", ec);
    for (const auto& e : fs::directory_iterator("ORDER", ec))
      fs::copy_file(e.path(), "ARCH" / e.path().filename(), ec);
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pub().oLensIni) ||
        !tables::OPEN_DBF_TABLE(kOrderTables, *pub().oLensIni, false, false, true))
      return false;
    platform::FunctionRegistry scratch;
    order::registerDbfOrderFunctions(scratch);
    formats::vca::registerVcaFunctions(platform::functions());
    transfer::registerTransferFunctions(platform::functions());
    const auto stored = storedOrder("B", "3001");
    stored->cSupplier = "QRS";
    return stored->write_DBF_Order();
  }();
  if (!ready) return std::string();
  const auto again = order::Order_Header::create();
  again->clear();
  if (again->read_DBF_Order(platform::padL("3001", 10))) again->set_DBF_Status("PREP");
  transfer::SendOrder run;
  run.init(false);
  const std::vector<std::string> numbers{"3001"};
  if (run.get_Order(&numbers) > 0 && run.write_SendFile() && (run.cInterface.empty() || run.call_Interface()))
    run.write_Stamp();
  run.Stop_send();
  return run.cStatusAnswer;
}

// The order program of the interface route: its answer made where no file
// stands (the shell's noclobber), never written through a link.
constexpr const char* kOrderProgramAnswer = "000|0123001|0083 shop\r\n999|\r\n";
bool orderProgram(const fs::path& data) {
  std::ofstream(data / "INTERFACE.INI", std::ios::binary)
      << "[TESSA]\r\nPROGRAM=" << (data / "answer.sh").string() << "\r\nANSWERFILE=ANSWER.TXT\r\n";
  std::ofstream(data / "answer.txt", std::ios::binary) << kOrderProgramAnswer;
  std::ofstream(data / "answer.sh", std::ios::binary)
      << "#!/bin/sh\nset -C\ncat answer.txt > ANSWER.TXT 2>/dev/null\nexit 0\n";
  return true;
}

void consultSettings(const std::string& keys) {
  static const bool made = [&] {
    std::ofstream("INTERFACE.INI", std::ios::binary) << "[INTERFACE]\r\nCONSULTING=RACE\r\n[RACE]\r\n"
                                                     << keys;
    pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
    formats::vca::registerVcaFunctions(platform::functions());
    return true;
  }();
  (void)made;
}

}  // namespace

std::vector<RaceRoad> sendRaceRoads() {
  std::vector<RaceRoad> roads;
  // An interchange begun afresh, then an order added to it.
  roads.push_back({"appended", "formats/edifact/EdiWriter.cpp", "ORDERS.EDI", "", false, "UNH+A", {}, [] {
                     static bool fresh = true;
                     const auto order = rightLensOrder();
                     formats::edifact::EdiMessageCall call{"ORDERS.EDI", fresh, !fresh, 0, "V1.0", "pw"};
                     fresh = !fresh;
                     formats::edifact::writeEdiOrder(*order, call);
                     return std::string();
                   }});
  roads.push_back(
      {"written", "formats/b2boptic/B2bDocument.cpp", "ORDER.XML", "", false, "<b2bOptic", {}, [] {
         const auto order = rightLensOrder();
         formats::b2boptic::DocumentCall call;
         call.cFile = "ORDER.XML";
         formats::b2boptic::write_XML_B2B(*order, call);
         return std::string();
       }});
  // The character table the document's letters are escaped by: what it
  // holds shows in no document (only its decimal references do), so the
  // row meets only a link or a FIFO at its name.
  roads.push_back({"read",
                   "formats/b2boptic/B2bDocument.cpp",
                   "UTF8.TXT",
                   "\xC3\xA4 &#228; &shop;\r\n",
                   false,
                   "",
                   {},
                   [] {
                     formats::b2boptic::write_XML_B2B(*rightLensOrder(), {});
                     return std::string();
                   }});
  // A download renamed into place, and an upload read for the server.
  roads.push_back({"moved", "transfer/Communication.cpp", "ANSWER.TXT", "shop answer\r\n", true, "",
                   [](const fs::path& data) {
                     if (!startFtp(data)) return false;
                     std::ofstream(ftp->root() / "ANSWER.TXT", std::ios::binary) << "shop download\r\n";
                     return true;
                   },
                   [] { return ftpSession()->Receive("ANSWER.TXT") ? textOf("ANSWER.TXT") : std::string(); },
                   [] {
                     ftp.reset();
                     return std::string();
                   }});
  roads.push_back({"read", "transfer/Communication.cpp", "ORDERS.TXT", "shop orders\r\n", true, "", startFtp,
                   [] {
                     const auto comm = ftpSession();
                     if (!comm->Send("ORDERS.TXT")) return std::string();
                     // What the server took is what the upload read; the
                     // receiver takes it, so the next one may go up.
                     std::FILE* back = std::tmpfile();
                     std::string taken;
                     if (back && comm->oConnection->download("ORDERS.TXT", back).ok()) {
                       std::rewind(back);
                       char bytes[256];
                       for (std::size_t n; (n = std::fread(bytes, 1, sizeof bytes, back)) > 0;)
                         taken.append(bytes, n);
                     }
                     if (back) std::fclose(back);
                     comm->oConnection->remove("ORDERS.TXT");
                     return taken;
                   },
                   [] {
                     ftp.reset();
                     return std::string();
                   }});
  // A SOAP answer's attachments: the first written into the new file the
  // name was reserved by, the second removed with it.
  const auto startSoap = [](const fs::path&) {
    soap = std::make_unique<SoapTestServer>();
    return !soap->port().empty();
  };
  const auto stopSoap = [] {
    soap.reset();
    return std::string();
  };
  roads.push_back({"written", "transfer/SoapEnvelope.cpp", "SOAPATT.TMP", "", false, "", startSoap,
                   soapAttachments, stopSoap});
  roads.push_back({"moved", "transfer/SoapAnswer.cpp", "SOAPATT_1.TMP", "", false, "", startSoap,
                   soapAttachments, stopSoap});
  // A diagnostic call's request and answer, kept for support.
  for (const char* kept : {"request.xml", "response.xml"})
    roads.push_back({"written", "transfer/Communication.cpp", kept, "", false, "Envelope", startSoap,
                     [] { return soapCall("ok", true); }, stopSoap});
  // The order handed to the consulting program, and its answer read back
  // and archived.
  roads.push_back({"written", "transfer/ConsultInterface.cpp", "OUT.VCA", "", false, "SPH=-1.25", {}, [] {
                     consultSettings("EXPORTFILE=OUT.VCA\r\nEXPORTPATH=.\r\nEXPORTTYPE=VCA\r\n");
                     const auto consult = transfer::ConsultInterface::create(1);
                     consult->oOrder->oSideR->lOrder = true;
                     consult->oOrder->oSideR->nSphere = -1.25;
                     consult->exportOrder();
                     return std::string();
                   }});
  roads.push_back({"moved",
                   "transfer/ConsultInterface.cpp",
                   "ANSWER.VCA",
                   "SPH=-1.25\r\nCLIENT=shop\r\n",
                   true,
                   "",
                   {},
                   [] {
                     consultSettings("IMPORTFILE=ANSWER.VCA\r\nIMPORTPATH=.\r\nIMPORTTYPE=VCA\r\n");
                     const auto consult = transfer::ConsultInterface::create(1);
                     return consult->importOrder() ? consult->oOrder->cConsumerName : std::string();
                   }});
  // The certificate authority read for a web service over https.
  roads.push_back(
      {"read", "transfer/HttpPost.cpp", "CA.PEM", raceCa().text, false, "",
       [](const fs::path&) {
         const fs::path& ca = raceCa().dir.path();
         soap = std::make_unique<SoapTestServer>((ca / "race.pem").string(), (ca / "race.key").string());
         return !raceCa().text.empty() && !soap->port().empty();
       },
       [] {
         static const std::shared_ptr<transfer::Communication> comm = [] {
           auto ini = std::make_shared<config::TIniFile>("COMM.INI");
           ini->SetString("COMMUNICATION", "CAFILE", "CA.PEM");
           ini->SetString("COMM INFO", "SERVICE", "GetInfo");
           ini->SetString("COMM INFO", "TIMEOUT", "20");
           return transfer::Communication::create("SOAP", ini);
         }();
         auto variables = std::make_shared<platform::Array>();
         variables->push_back(platform::Value::newArray({platform::Value("A"), platform::Value("1")}));
         // Only the program user's copy trusts the server.
         return comm->ExecuteService("INFO", variables, "", false, {soap->url("ok")}) ? std::string("private")
                                                                                      : std::string();
       },
       stopSoap});
  // The send file of a send run, and its note of the copies archived.
  const auto sendSetUp = [](const fs::path& data) {
    sendData = data;
    return true;
  };
  const auto fileRoute = [] { return sendRun("TRANSFER=FILE\r\n"); };
  roads.push_back(
      {"read", "transfer/SendOrder.cpp", "SEND.EDI", "", false, "UNH+", sendSetUp, fileRoute, archived});
  roads.push_back({"written", "transfer/SendOrder.cpp", ".SEND.EDI.archived", "", false, "", sendSetUp,
                   fileRoute, archived});
  // The order program's answer, removed before it runs and read after.
  roads.push_back(
      {"read", "transfer/SendOrder.cpp", "ANSWER.TXT", kOrderProgramAnswer, true, "", orderProgram, [] {
         // Made runnable by the program user, once the shop's folder has its rights.
         static const bool runnable = ::chmod("answer.sh", 0755) == 0;
         return runnable ? sendRun("TRANSFER=INTERFACE\r\nINTERFACE=TESSA\r\n") : std::string();
       }});
  return roads;
}

}  // namespace orv::test
