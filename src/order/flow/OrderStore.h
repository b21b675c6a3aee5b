#pragma once
// Saving an order, the stages that need no page: the save settings, the
// values a stored order keeps while its tree is rebuilt from the pages, the
// order number, the last header adjustments, the write of the order with
// its status event (and on SQL the process flags of the stored header) to
// an order file, the DBF or the SQL order tables, the shape file, and the
// hand-off to the price viewer. The stages are the save road's own
// (saveOrder, order/flow/SaveRoad.h), which runs them in turn around the
// window's page checks and pages; the window keeps the store between saves.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/Edition.h"
#include "config/Memofield.h"
#include "config/StatusSetting.h"
#include "platform/Date.h"
#include "platform/runtime/Value.h"

namespace orv::order {
class Order_Header;
class OrderStorage;
}  // namespace orv::order
namespace orv::production {
class Status_Single;
}
namespace orv::catalogue {
class LensProduct;
}
namespace orv::shape::records {
class Form_Header;
}
namespace orv::individual {
class Individual_Header;
}

namespace orv::order::flow {

class SaveStatusEvent;

// What a save reads once at its start.
struct SaveSettings {
  config::Edition edition;             // most of the save compares configurationOrTypeIfEmpty()
  std::string printFlag;               // PRNTFLAG of ORDER, "1"
  config::StatusSetting recordStatus;  // USER.INI RECSTATUS of ORDER
  // The status codes of the save's events ([STATUS] ENTRY, else INIT; TRACE;
  // EDIT), read as codes are written (config::settingCode).
  std::string entryStatus, traceStatus, editStatus;
  std::string userName;  // USER.INI NAME of USER, or the user-access name
  std::string procFlag;
  bool frameItem = false;
  bool branch = false;  // TABLE.INI BRANCH of ORDER_HEADER
  bool priceViewer = false;
  std::string shapeFile, shapeFormat;
  double shapeRadii = 800;
  // The order store (config::storageFor, Orders); a word naming neither
  // store leaves both false.
  bool sql = false, dbase = false;
  bool checkUserAccess = false;
  // CHECKUSERACCESS is set and no user-access provider is there: no user
  // is known, so nothing may be saved.
  bool userUnknown = false;

  static SaveSettings read();
};

// The order window's state a save reads.
struct SaveWindow {
  bool lLoad = false;
  std::string cMode;            // "C": copy
  std::string cType = "ENTRY";  // "ENTRY", "COPY", "EDIT", "VIEW", "RETRACE"
  bool lComplaint = false;
  bool lLogistic = false;
  bool lAddComp = false;
  std::string cEntryType, cReference;  // of the order as it was loaded
  std::string cSupp;
  bool copyMode() const { return cMode == "C"; }
};

// The values of the order being edited that the save carries across the
// rebuilding of the tree.
struct KeptValues {
  // Its identity and bookkeeping: taken once (a loaded order at its first
  // save) and held until the order is stored, cleared or reloaded.
  struct Identity {
    bool taken = false;
    std::string cOrdNumb, cOrdNumbX, cOrdNumbH, cCustExt;
    std::pair<std::string, std::string> sideNumbers;
    std::string cProcFlag, cRecStat, cStoredSupplier;
    platform::Value codeR, codeL, priceR, priceL;  // copies of the arrays
    std::string cOrdType;
    bool control7 = false;
    std::string cRefNumb, cRefTime;
    platform::Date dRefDate;
    platform::Date dEntryDate;
    std::string cEntryTime, cEntryFile, cEntryType;
    std::string cStatus, cStatTime;
    platform::Date dStatDate;
    platform::Date dSendDate;
    std::string cSendTime;
    std::string cUser, cStoreNumb;
    std::string cStatUser;
    bool memos = false;
    config::Memofield special{}, specialR{}, specialL{};
  };
  Identity identity;
  // What the pages and dialogs hold beside the tree: taken at every save.
  std::string cAberlux, cReference2;
  config::Memofield adress{};
  std::string cConsumerRef, cConsumerName, cConsumerForeName, cConsumerStreet, cConsumerZIPCode,
      cConsumerCity, cConsumerTitle, cConsumerLang, cConsumerPhone, cConsumerMail;
  bool lCommercial = false;
  platform::Date dConsumerBirthday;
  std::string cFrameNo, cFrameItem, cFSupplier, cFrame, cBranch;
};

// The shape and individual-parameter objects of the window as the order
// takes them over.
struct SaveShape {
  std::shared_ptr<orv::shape::records::Form_Header> form;
  std::string shapeId;       // the shape page's shape id
  bool stopControl = false;  // the shape page's stop-control box
  std::shared_ptr<individual::Individual_Header> individual;
  bool individualR = false, individualL = false;  // lIndividual of the lens products
};

// The write's outcome.
enum class SaveWrite {
  Stored,      // in the SQL order tables (or their temporary copies)
  StoredFile,  // as an order file: no status, no flags
  StoredDbf,   // in tables without temporary copies (DBF): the status event, no process flags
  Failed,
  Duplicate,  // a typed job number exists already (free-entry numbering)
};

// What the price viewer answered.
enum class ViewerAnswer { Save, Exit, Failed };

// The process-flag rule of a stored header: the calls in their order, each
// {key, value}.
struct ProcFlagInput {
  std::string edition, cOrdType, keptProcFlag, cType, procFlagSetting;
  bool lControl = false;
};
std::vector<std::pair<std::string, std::string>> processFlagCalls(const ProcFlagInput& in);

// The price viewer's command line.
struct ViewerCall {
  std::string mode;      // "CONTROL", "ORDER" or "PROD"
  std::string cOrdNumb;  // the temporary order's number
  bool lComplaint = false, lLoad = false;
  bool autoSave = false;  // lAutoSave and AUTOSAVE of ORDER
  std::string user;       // untrimmed
  std::string keptOrdNumb;
  std::string right;  // "EDITPRICE" or ""
};
std::string viewerCommandLine(const ViewerCall& call);
// "TAVRIN_", the trimmed user, ".TXT".
std::string viewerAnswerFile(std::string_view user);

// The reference of edition mode "OLD": the reference in upper case, cut and
// padded to 10, ">" and the number as at least four digits.
std::string oldModeReference(std::string_view reference, std::string_view ordNumb);

class SaveWindowParts;
struct SaveCall;

class OrderStore {
 public:
  // The order was stored, cleared or another one loaded: the held identity
  // goes.
  void forget() { kept_ = {}; }
  const SaveSettings& settings() const { return settings_; }

 private:
  friend bool saveOrder(OrderStore& store, orv::order::Order_Header& order, SaveWindowParts& window,
                        const SaveCall& call);

  // Stage 1 of the save: the settings, and the order number at entry.
  void begin(orv::order::Order_Header& order);
  // Whether the save may go on under the settings (a user is known; the
  // price viewer's answer file would be a plain name). False after a
  // message.
  bool mayStore() const;
  // Whether the order's tables take the save under the settings (the price
  // viewer needs the SQL order tables); asked once the pages are checked,
  // so the user first hears what the entries lack. False after a message.
  bool storableHere() const;

  // The click-fee question when a product of a stored SQL order needs it
  // (property "CLK" "C", or a reserve field with the warning on); false
  // when the answer is no.
  bool clickFeeAgreed(catalogue::LensProduct* right, catalogue::LensProduct* left, bool lStore) const;

  // The collection of the pages: keep, clear, refill from the kept values
  // and the settings (before the lens page writes its values) ...
  void collect(orv::order::Order_Header& order, const SaveWindow& w, bool lOrderTypeS);
  // ... then the frame item, the shape, the individual parameters (after
  // the lens page) ...
  void collectShape(orv::order::Order_Header& order, const SaveShape& shape);
  // ... and, after the frame and logistics pages, the entry type.
  void collectEnd(orv::order::Order_Header& order, const SaveWindow& w);

  // The order check failed: a loaded order gets its identity back.
  void checkFailed(orv::order::Order_Header& order, const SaveWindow& w);
  // The kept values back into the rebuilt order, the control string.
  void restore(orv::order::Order_Header& order, const SaveWindow& w);
  // The number the write starts from: a loaded order's own, the one at
  // entry, or none for a new DBF order (its write draws it, after every
  // question of the save).
  bool number(orv::order::Order_Header& order, const SaveWindow& w, bool lStore);
  // Order type, job number parts, entry type and reference, record status,
  // second pair, contact, automatic components.
  // False, told, when a new order's state is a RECSTATUS the tables cannot hold.
  bool adjust(orv::order::Order_Header& order, const SaveWindow& w, bool lStore);
  // The write: an order file, or the DBF or SQL tables with the status
  // event (and on SQL the process flags of the stored header), all or
  // nothing through the storage's saveWithEvent; in price-viewer mode the
  // temporary copy alone. The event's code is the setting of the window's
  // type (STATUS ENTRY, EDIT or TRACE), or the order's record status where
  // the settings name none. Messages are shown here; the number field's
  // focus is the window's (Duplicate).
  SaveWrite store(orv::order::Order_Header& order, const SaveWindow& w, bool lControl);
  // The price viewer on the temporary order, waited for; its answer.
  ViewerAnswer handOff(orv::order::Order_Header& order, const SaveWindow& w, bool lControl, bool lAutoSave,
                       bool lOrderView);
  // The VCA shape file when the order has a shape and one is configured.
  bool writeShapeFile(orv::order::Order_Header& order);
  // The stored order's message text ("ID: " or "Job: " line by the settings).
  std::string savedMessage(const orv::order::Order_Header& order) const;

  // The price viewer is on and the storage keeps the temporary copies it
  // works on.
  bool viewerCopies() const;
  // A save's status event and the header flags set with it.
  struct StatusPart {
    SaveStatusEvent* event;
    std::vector<std::pair<std::string, std::string>> flags;
  };
  SaveWrite writeOrder(orv::order::Order_Header& order, const SaveWindow& w, const StatusPart* status);
  void fillStatus(production::Status_Single& status, const orv::order::Order_Header& order,
                  const SaveWindow& w) const;
  std::vector<std::pair<std::string, std::string>> headerFlags(const orv::order::Order_Header& order,
                                                               const SaveWindow& w, bool lControl) const;

  SaveSettings settings_;
  // The save's storage, from begin; before it, the refusing one.
  const orv::order::OrderStorage& storage() const;
  const orv::order::OrderStorage* storage_ = nullptr;
  KeptValues kept_;
  std::string entryNumb_;               // cOrdNumb at entry
  std::string viewerNumb_, viewerRef_;  // cOrdNumb, cRefNumb at entry (price viewer)
  config::Memofield scratch_;
};

}  // namespace orv::order::flow
