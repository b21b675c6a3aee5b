// Sending with the program's own order interface from the list's send
// button, when the other side or the disk stops half-way: what leaves the
// shop is whole and stamped, or it is neither and the shop is told why in
// its language.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <set>

#include "OrderListFixture.h"
#include "config/LanguageText.h"
#include "formats/edifact/EdiSegments.h"
#include "formats/vca/VCA_Header.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/OrderRead.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/runtime/ClassRegistry.h"
#include "support/FullDisk.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingStatusWindow.h"
#include "support/SoapTestServer.h"
#include "transfer/SendFileFormats.h"
#include "transfer/SendOrder.h"

namespace orv::windows::orderlist {
namespace {

// The prepared orders, in the order of the header table, with their references.
const std::vector<std::pair<std::string, std::string>> kPrepared = {
    {"1002", "smith"},  {"1011", "Odd type"}, {"1012", "Ref twelve"},
    {"1013", "Ref 13"}, {"1014", "Ref 14"},   {"1015", "Ref 15"}};

std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ListSendRoad : public OrderList {
 protected:
  void SetUp() override {
    OrderList::SetUp();
    transfer::registerSendOrderClass();
    platform::installStatusWindowFactory([this](const platform::StatusWindowOptions&) {
      return std::make_unique<test::ForwardingStatusWindow>(window_);
    });
    for (std::size_t i = 2; i < kPrepared.size(); ++i)
      add("OrdHead", {kPrepared[i].first.c_str(), "PREP", "N", kPrepared[i].second.c_str(), 12});
  }
  void TearDown() override {
    platform::installStatusWindowFactory(nullptr);
    platform::classes().remove("SendOrder");
    OrderList::TearDown();
  }
  std::string statusOf(const std::string& number) {
    for (const data::RecordRow& r : tables::dbfTable("OrdHead")->fetchArray({}, {}, {"ORDNUMB", "RECSTAT"}))
      if (platform::allTrim(r[0].text()) == number) return r[1].text();
    return "gone";
  }
  std::set<std::string> stamped() {
    std::set<std::string> out;
    for (const auto& [number, reference] : kPrepared)
      if (statusOf(number) == "ORDR") out.insert(number);
    return out;
  }
  // What the format's writer makes of each prepared order as the run's
  // first, second ... order, written into a file of its own.
  std::vector<std::string> texts(const std::string& format) {
    const transfer::SendFileWriter writer = transfer::sendFileWriter(format);
    transfer::SendFileCall call;
    call.fileName = "SCRATCH." + format;
    std::vector<std::string> out;
    for (std::size_t k = 0; k < kPrepared.size(); ++k) {
      auto o = order::flow::readSendOrder(order::orderStorage(config::StorageMode::Dbf),
                                          platform::padL(kPrepared[k].first, 10), 0);
      EXPECT_TRUE(o) << kPrepared[k].first;
      if (!o) return {};
      call.first = k == 0;
      call.last = false;
      call.started = k > 0;
      const transfer::SendFileWritten w = writer(*o, call);
      EXPECT_TRUE(w.written) << kPrepared[k].first;
      out.push_back(w.text);
    }
    return out;
  }

  test::RecordingStatusWindow window_;
  test::MessageRecorder boxes_;
};

// The outbox's disk fills during a run of several orders: the send file
// keeps only whole records, each of an order that is stamped; the others
// stay prepared and the window says the file did not take them all.
TEST_F(ListSendRoad, AFullOutboxDiskLeavesOnlyWholeRecordsOfStampedOrdersInTheFile) {
  List& l = open();
  for (const std::string format : {"VCA", "EDIFACT"}) {
    SCOPED_TRACE(format);
    const std::string file = "OUTBOX\\ORDERS." + format;
    lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=" + format + "\nFILENAME=" + file + "\n");
    for (const auto& [number, reference] : kPrepared) {
      auto o = order::Order_Header::create();
      o->clear();
      ASSERT_TRUE(o->read_DBF_Order(platform::padL(number, 10))) << number;
      ASSERT_TRUE(o->set_DBF_Status("PREP")) << number;
    }
    const std::vector<std::string> whole = texts(format);
    ASSERT_EQ(whole.size(), kPrepared.size());
    fs::create_directories(dir_ / "OUTBOX");
    window_ = {};
    {
      // Room for two orders and half of the third.
      test::FullDisk disk(dir_ / "OUTBOX", whole[0].size() + whole[1].size() + whole[2].size() / 2);
      l.sendOrder();
    }
    EXPECT_NE(window_.error.find(config::text(12410, {file})), std::string::npos) << window_.error;
    const std::set<std::string> sent = stamped();
    EXPECT_EQ(sent, (std::set<std::string>{"1002", "1011"}));
    const std::string text = fileText(platform::hostPath(file));
    if (format == "VCA") {
      // Read back record by record: each one whole, of a stamped order.
      std::vector<std::string> records;
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = text.find("\r\nOMAV=", at);
        const std::size_t end = next == std::string::npos ? text.size() : next + 2;
        records.push_back(text.substr(at, end - at));
        at = end;
      }
      EXPECT_EQ(records.size(), sent.size());
      for (const std::string& record : records) {
        auto back = formats::vca::VCA_Header::create();
        back->AnalyseVCA(record);
        const std::string number = back->labels["VQ_EID"].value_or("");
        EXPECT_EQ(sent.count(number), 1u) << number;
        const auto at = std::find_if(kPrepared.begin(), kPrepared.end(),
                                     [&](const auto& p) { return p.first == number; });
        ASSERT_NE(at, kPrepared.end()) << record;
        std::string wanted = whole[static_cast<std::size_t>(at - kPrepared.begin())];
        EXPECT_EQ(record, wanted);
      }
    } else {
      // One interchange from UNB to UNZ, a message for each stamped order.
      formats::edifact::Delimiters d;
      const std::string prepared = formats::edifact::GETDELIMITER(text, d);
      EXPECT_EQ(formats::edifact::checkEdiInterchange(prepared, d), "");
      std::set<std::string> references;
      for (const std::string& ref : formats::edifact::getEdiOrder(prepared, d).refs)
        references.insert(platform::allTrim(ref));
      EXPECT_EQ(references, (std::set<std::string>{"smith", "Odd type"}));
    }
  }
}

// Another program (one of Clipper's kind) stopped inside its write of an
// index of the order tables, holding the lock byte the index's header names.
class IndexHolder {
 public:
  explicit IndexHolder(const fs::path& ntx) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(ntx.c_str(), O_RDWR);
      unsigned char signature = 0;
      if (fd < 0 || ::pread(fd, &signature, 1, 0) != 1) ::_exit(2);
      struct flock byte {};
      byte.l_type = F_WRLCK;
      byte.l_whence = SEEK_SET;
      byte.l_start = (signature & 0x10) ? 0xFFFFFFFF : 1000000000;
      byte.l_len = 1;
      if (::fcntl(fd, F_SETLKW, &byte) != 0) ::_exit(3);
      ::raise(SIGSTOP);
      ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(pid_, &status, WUNTRACED), pid_);
    EXPECT_TRUE(WIFSTOPPED(status)) << "status " << status;
  }
  ~IndexHolder() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  IndexHolder(const IndexHolder&) = delete;
  IndexHolder& operator=(const IndexHolder&) = delete;

 private:
  pid_t pid_ = -1;
};

// The run's status window, telling the test each status line it shows and
// its end (an empty line).
class WatchedStatusWindow final : public platform::StatusWindow {
 public:
  WatchedStatusWindow(test::RecordingStatusWindow& to, std::function<void(const std::string&)> watch)
      : to_(to), watch_(std::move(watch)) {}
  void setTitle(std::string_view t) override { to_.setTitle(t); }
  void setStatus(std::string_view t) override {
    to_.setStatus(t);
    watch_(std::string(t));
  }
  void startLight(int lit) override { to_.startLight(lit); }
  void setError(std::string_view t) override { to_.setError(t); }
  void setMessage(std::string_view t) override { to_.setMessage(t); }
  void waitUntilClosed() override { to_.waitUntilClosed(); }
  void close() override {
    to_.close();
    watch_({});
  }

 private:
  test::RecordingStatusWindow& to_;
  std::function<void(const std::string&)> watch_;
};

class HeldIndexSend : public ListSendRoad, public ::testing::WithParamInterface<const char*> {};

// A process holds an index of a side or status table from before the send,
// or from the moment the window says the orders are stamped: the order is
// in the send file and stamped, or neither, and an order not sent is named
// with the index.
TEST_P(HeldIndexSend, AnOrderIsSentAndStampedOrNeitherAndTheIndexIsNamed) {
  lens("[ORDER]\nTRANSFER=FILE\nFILEFORMAT=VCA\nFILENAME=OUTBOX\\ORDERS.VCA\n");
  // The one prepared order, with records in every side table: lens
  // properties, components, the shape with its trace, a status.
  for (const auto& [number, reference] : kPrepared) {
    auto o = order::Order_Header::create();
    o->clear();
    ASSERT_TRUE(o->read_DBF_Order(platform::padL(number, 10))) << number;
    ASSERT_TRUE(o->set_DBF_Status("ORDR")) << number;
  }
  auto stored = test::storedOrder("B", "1016");
  stored->oForm->cTracerTyp = "TBL360";
  for (int i = 0; i < 36; ++i) stored->oForm->cTracerHex += "2500";
  ASSERT_TRUE(stored->write_DBF_Order());
  status("OrdStatus", "1016", "10", "entered");
  const fs::path index = dir_ / "ORDER" / GetParam();
  std::unique_ptr<IndexHolder> holder;
  bool atStamp = false, stamped = false;
  platform::installStatusWindowFactory([&](const platform::StatusWindowOptions&) {
    return std::make_unique<WatchedStatusWindow>(window_, [&](const std::string& line) {
      if (atStamp && !holder && line == config::text(10077)) {
        holder = std::make_unique<IndexHolder>(index);
        stamped = true;
      }
      if (line.empty()) holder.reset();  // the list's refresh after the run reads without it
    });
  });
  List& l = open();
  pub().oLang->setLang("de");
  const std::string held = "Ein anderer Arbeitsplatz hält gerade die Indexdatei ORDER\\" +
                           std::string(GetParam()) +
                           " der Auftragstabellen. Bitte gleich noch einmal versuchen.";
  for (const bool stamping : {false, true}) {
    SCOPED_TRACE(stamping ? "held from the stamp on" : "held from the start");
    atStamp = stamping;
    window_ = {};
    if (!stamping) holder = std::make_unique<IndexHolder>(index);
    l.sendOrder();
    if (stamping) {
      EXPECT_TRUE(stamped) << "the window never said it stamps";
    }
    holder.reset();
    const bool inFile = fileText(dir_ / "OUTBOX" / "ORDERS.VCA").find("_EID=1016\r\n") != std::string::npos;
    EXPECT_EQ(inFile, statusOf("1016") == "ORDR");
    if (stamping) {
      // Read before it was written, it is stamped without another read.
      EXPECT_EQ(window_.error, "");
      EXPECT_EQ(statusOf("1016"), "ORDR");
    } else {
      EXPECT_EQ(statusOf("1016"), "PREP");
      EXPECT_NE(platform::oemToUtf8(window_.error).find("Der Auftrag 1016 wurde nicht gesendet: " + held),
                std::string::npos)
          << platform::oemToUtf8(window_.error);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachIndex, HeldIndexSend,
                         ::testing::Values("ORDER_LENSPROPERTIES.NTX", "ORDER_COMPONENT.NTX",
                                           "ORDER_SHAPE.NTX", "ORDER_STATUS.NTX"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           std::string name = i.param;
                           name = name.substr(6, name.find('.') - 6);
                           name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                           return name;
                         });

// The SOAP order server route.
class ListSendSoapRoad : public ListSendRoad {
 protected:
  void SetUp() override {
    ListSendRoad::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(server_.port().empty()) << server_.log();
    lens("[ORDER]\nTRANSFER=SOAP\nFILEFORMAT=VCA\nFILENAME=OUTBOX\\ORDERS.VCA\n");
    comm_ = std::make_shared<config::TIniFile>("COMMUNICATION.INI");
    comm_->SetString("COMM ORDER", "SERVICE", "SendOrder");
    comm_->SetString("COMM ORDER", "TIMEOUT", "2");
  }
  void orderServer(const std::string& url) { comm_->SetString("COMM ORDER", "SERVER01", url, true); }
  std::string answerFile(const std::string& body) {
    const fs::path p = fs::absolute(dir_ / "ANSWER.XML");
    std::ofstream(p, std::ios::binary) << body;
    return server_.url("answer") + "?f=" + p.string();
  }

  test::SoapTestServer server_;
  std::shared_ptr<config::TIniFile> comm_;
};

// Only the answer of the order method confirms an order; every other
// ending of the call leaves the orders prepared and says, in the shop's
// language, which server did what. A refused login ends the run at once.
TEST_F(ListSendSoapRoad, OnlyTheServersConfirmationStampsAndEveryFailureIsToldInWords) {
  struct Case {
    const char* name;
    std::string url;
    std::size_t requests;  // that reached the server for the six orders
    std::string de, en;    // the window's error; "@" stands for the server's address
  };
  const std::string other = answerFile(
      "<m:GetStatusListResponse xmlns:m=\"urn:test\"><DATA>1002;;ORDR;;;;;</DATA></m:GetStatusListResponse>");
  const Case cases[] = {
      {"another action's answer", other, 6,
       "Der Auftragsserver hat auf den Auftrag 1015 mit GetStatusListResponse geantwortet, nicht mit seiner "
       "Bestätigung: der Auftrag wurde nicht gesendet.",
       "The order server answered the order 1015 with GetStatusListResponse, not with its confirmation: the "
       "order was not sent."},
      {"a refused login", server_.url("fault"), 1,
       "Der Auftragsserver hat die Anmeldung abgelehnt (Login failed): kein weiterer Auftrag wurde gesendet.",
       "The order server refused the login (Login failed): no further order was sent."},
      {"no server there", "http://127.0.0.1:1/soap", 0,
       "Der Auftrag 1002 wurde nicht gesendet: Der Server @ ist nicht erreichbar: er hat die Verbindung "
       "abgewiesen, oder es gibt keinen solchen Server.",
       "The order 1002 was not sent: The server @ cannot be reached: it refused the connection, or there is "
       "no such server."},
      {"no answer in time", server_.url("slow") + "?s=6", 1,
       "Der Auftrag 1002 wurde nicht gesendet: Der Server @ hat nicht innerhalb von 2 Sekunden geantwortet.",
       "The order 1002 was not sent: The server @ did not answer within 2 seconds."},
      {"an answer cut", server_.url("cut"), 1,
       "Der Auftrag 1002 wurde nicht gesendet: Der Server @ hat seine Antwort abgebrochen, bevor sie "
       "vollständig war.",
       "The order 1002 was not sent: The server @ broke off its answer before it was whole."},
      {"no answer at all", server_.url("drop"), 1,
       "Der Auftrag 1002 wurde nicht gesendet: Der Server @ hat seine Antwort abgebrochen, bevor sie "
       "vollständig war.",
       "The order 1002 was not sent: The server @ broke off its answer before it was whole."},
      {"an error answer", server_.url("html"), 1,
       "Der Auftrag 1002 wurde nicht gesendet: Der Server @ hat mit dem Fehler 500 geantwortet.",
       "The order 1002 was not sent: The server @ answered with the error 500."},
  };
  List& l = open();
  for (const Case& c : cases) {
    for (const char* lang : {"de", "en"}) {
      SCOPED_TRACE(std::string(c.name) + " " + lang);
      pub().oLang->setLang(lang);
      orderServer(c.url);
      window_ = {};
      boxes_->clear();
      const std::size_t before = server_.requests().size();
      l.sendOrder();
      const std::string& address = c.url;
      EXPECT_EQ(platform::oemToUtf8(window_.error),
                platform::strTran(lang == std::string("de") ? c.de : c.en, "@", address));
      EXPECT_EQ(server_.requests().size() - before, c.requests);
      EXPECT_TRUE(boxes_->texts().empty());  // no summary that says less than the window
      EXPECT_TRUE(stamped().empty());
    }
  }
  // The server's confirmation stamps them all.
  orderServer(server_.url("ok"));
  window_ = {};
  l.sendOrder();
  EXPECT_EQ(window_.error, "");
  EXPECT_EQ(stamped().size(), kPrepared.size());
}

}  // namespace
}  // namespace orv::windows::orderlist
