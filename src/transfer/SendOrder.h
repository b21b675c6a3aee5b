#pragma once
// One order interface for one send run: it takes the ready orders of the
// interface from the DBF order tables (locking each), hands them over by
// file, target database, outside order program, web service or the order
// server, fetches the status answers and stamps the delivered orders.
// The order list drives it by name; the wire forms are in docs/transfer.md.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "order/OrderStorage.h"
#include "platform/StatusWindow.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"
#include "transfer/AddedBlocks.h"
#include "transfer/SendFileHold.h"

namespace orv::config {
class TIniFile;
}
namespace orv::order {
class Order_Header;
class OrderStorage;
}  // namespace orv::order
namespace orv::production {
class Status_Multi;
}

namespace orv::transfer {

class Communication;

// The status window of a run as an object the list hands from one interface
// to the next (setTitle, setStatus, SetError, SetMessage, CloseForm ...).
class SendStatusWindow : public platform::Object {
  ORV_OBJECT(SendStatusWindow)
 public:
  explicit SendStatusWindow(std::shared_ptr<platform::StatusWindow> w = nullptr) : window(std::move(w)) {}
  std::shared_ptr<platform::StatusWindow> window;
  bool closed = false;
  // An error stays on screen until the user closes the window.
  bool errorShown = false;
  // Ends the window; one showing an error first waits for the user to close it.
  void close();
};

class SendOrder : public platform::Object {
  ORV_OBJECT(SendOrder)
 public:
  SendOrder() = default;
  ~SendOrder() override;
  SendOrder(const SendOrder&) = delete;
  SendOrder& operator=(const SendOrder&) = delete;

  // new(lStatus, nOrder, oStatusDlg): a status window given by name is used
  // instead of a new one.
  SendOrder& init(bool status = false, int order = 1, const platform::Value& statusDlg = {});
  SendOrder& clear();
  // The orders of the interface (only those numbered in the list, when
  // given): "PREP" ones locked and taken for sending, "CHCK" ones locked and
  // taken for a check; the number taken for sending.
  int get_Order(const std::vector<std::string>* numbers = nullptr);
  bool write_SendFile();
  bool write_Table();
  bool connect_RAS();
  bool checkConnection();
  bool send2Server();
  bool call_Interface();
  bool call_WebService_Send();
  bool call_WebService_Status();
  bool getStatus();
  bool write_Status();
  bool write_Stamp();
  void Stop_send();

  // Lets go of every order lock this run took.
  void releaseLocks();

  // Settings of the interface.
  std::string cOrder;  // "ORDER" or "ORDER_n"
  int nOrder = 1;
  std::string cFileFormat, cFileName, cTransfer, cInterface, cStatus, cSend;
  std::string cExport;  // the export section of INTERFACE.INI (status export)
  std::vector<std::string> aSupplier;
  // The order store of the run, and its word ("SQL" or "DBASE").
  config::StorageMode oStore = config::StorageMode::Dbf;
  std::string cDataAccess = "DBASE";
  std::string cVersion = "0.8a";

  // The run.
  bool lStatus = false, lSend = true, lStamp = false, lLockErr = false, lError = false;
  bool lRasDial = false;
  platform::Value aRasConn;
  std::string cError;
  // Why get_Order took nothing for sending (the route's suppliers, the
  // orders' state), in the interface's language; empty when it took some.
  std::string cWhyNone;
  int nSend = 0;
  std::vector<std::string> aOrdNumb, aOrdNumbC, aOrdNumbX, aReference, aCustomer, aFiles;
  std::vector<long> aRecNo, aRecNoC;
  std::vector<std::string> aOrder;        // the texts written, one per order taken (empty when not written)
  std::vector<bool> aDelivered;           // per order taken: its transfer succeeded
  std::vector<std::string> aCheckAnswer;  // per check order: the status the answer gave ("" none)
  std::vector<std::string> aCheckText;    // summary lines of the check answers
  std::vector<std::string> aWarnings;     // per order written with something left out: what, for the user
  // Per order taken: as read before its transfer, for its stamp, so that an
  // order sent is stamped without a read that could be refused meanwhile.
  std::vector<std::shared_ptr<order::Order_Header>> aStampWith;
  std::vector<std::string> aNotRead;  // the orders not sent as they could not be read, and why
  std::shared_ptr<production::Status_Multi> oStatusList;
  std::shared_ptr<Communication> oComm;
  std::shared_ptr<SendStatusWindow> oStatusDlg;
  bool lOwnStatusDlg = false;
  std::string cStatusAnswer;  // the last status answer as received (decoded)
  // Set from another thread, it stops the wait for the outside order program.
  std::atomic<bool> lCancel{false};

 private:
  void show(const std::string& text);
  void fail(const std::string& text);
  std::string text(long number) const;
  std::string dialFailure() const;
  // The storage the run's orders are read from and stamped in.
  const order::OrderStorage& storage() const;
  // why: the refusal in the user's language, naming the order table or index.
  std::shared_ptr<order::Order_Header> loadOrder(std::size_t i, bool check = false,
                                                 std::string* why = nullptr);
  // An order to be sent; one that cannot be read is named in aNotRead.
  std::shared_ptr<order::Order_Header> loadForTransfer(std::size_t i);
  // The lines of aNotRead, each after a line break.
  std::string notReadLines() const;
  bool writeFendrake();
  std::shared_ptr<config::TIniFile> interfaceIni() const;
  bool knownTransfer() const;
  bool sendFolderWritable();
  bool sendFileUsable(const std::filesystem::path& sendFile);
  std::string soapService(const char* key, const char* fallback) const;
  bool readStatusAnswer(const std::string& answer);
  // The key of a taken order, by its header record where the storage has one.
  order::OrderKey keyOf(const std::string& number, long record) const;
  // Gives back the lock of one taken order.
  void releaseLock(const std::string& number, long record);
  // Whether the route hands the written send file on afterwards (an outside
  // program), so that the run's hold of it lasts until that is done.
  bool handsFileOn() const;
  std::vector<order::OrderKey> locked_;
  int dialled_ = 0;
  // The send file this run wrote (at least one order) and its hold, kept
  // past the write while the route still hands it on.
  bool fileWritten_ = false;
  bool handOn_ = false;  // and an order of it is still to be handed on
  std::unique_ptr<SendFileHold> fileHold_;
  // The archived copies of this run's send file by their digests, noted
  // beside it until its orders are stamped, and those a run broken off
  // before its stamp noted: a copy the archive holds already is not made
  // again.
  // For a file that others take from and add to, the archive's copy holds
  // the run's own blocks, each archived once.
  std::filesystem::path archiveNote() const;
  void archiveCopy(std::string_view kind);
  void archiveBlocks(std::string_view kind);
  void archiveFailed(const std::string& words);
  std::vector<std::string> archived_, archivedBefore_;
  // What the run adds to a send file the receiver takes from and others
  // add to (noted beside it), and its blocks in the order written.
  std::unique_ptr<AddedBlocks> blocks_;
  std::vector<std::string> runBlocks_;
};

void registerSendOrderClass();

// Called at each step of a send after which something stays behind when the
// run is killed there ("block noted", "order written", "file archived",
// "order delivered", "order stamped"),
// so a test can stop the run at one; none by default.
void installSendStepProbe(std::function<void(std::string_view)> probe);

}  // namespace orv::transfer
