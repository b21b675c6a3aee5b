#pragma once
// The root of one lens order: order-wide data, the two lens sides, the frame
// shape, the individual parameters, items and import data, and the table
// objects through which the order is stored. Members are declared in the
// order other areas know them by name.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/Memofield.h"
#include "data/RecordValue.h"
#include "order/RefusalCause.h"
#include "platform/Date.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::config {
class TIniFile;
}

namespace orv::data {
class DBF_Table;
class RecordObject;
class SqlBound;
class SQL_Update;
class SQL_Select;
class SQL_Connection;
}  // namespace orv::data

namespace orv::shape::records {
class Form_Header;
}
namespace orv::individual {
class Individual_Header;
}

namespace orv::order {

using individual::Individual_Header;
using shape::records::Form_Header;
class Order_Side;
class Customer;

struct StatusCheckFlags {
  bool checkLock = true, checkShipCanc = false, checkStop = false, ignoreManual = true, shipCancOk = false;
};

class Order_Header : public platform::Object {
  ORV_OBJECT(Order_Header)
 public:
  // Made through create(): the sides keep a weak link back to the order.
  Order_Header();
  static std::shared_ptr<Order_Header> create();

  void init();
  // Assigns members named in data: {{name, value}, ...}; false when a name or
  // a value's type does not fit (cError says which).
  bool setAlias(const platform::Array& pairs);
  virtual void clear();
  void setVar(const Order_Header& source);
  void destroy();
  void notifyLoaded();

  // Table binding.
  void setConnection(std::shared_ptr<data::SQL_Connection> connection = nullptr);
  struct Tables {
    std::shared_ptr<data::SQL_Update> header, properties, component, shape, status;
  };
  void setSQL(std::shared_ptr<data::SQL_Connection> connection = nullptr, const Tables& given = {});
  void setSQL_Archive(std::shared_ptr<data::SQL_Connection> connection = nullptr, const Tables& given = {});
  void switchTemp(bool temp);
  void setLogLevel(double level);

  // The condition that finds one stored order in order_header (alias given,
  // "a" by default; empty for the unaliased table), values bound.
  // search: NIL/empty text for the order's own number, a text, or an array
  // {code, value[, customer]}.
  data::SqlBound getOrderSearch(const platform::Value& search, std::string_view alias = "a") const;

  // SQL storage. Results: 0 done, a negative code otherwise (cError says why).
  int write_SQL_Order(bool lExisting = false, bool lArchive = false, bool lServerStamp = true);
  int writeItem(bool lExisting);
  // Re-stores the frame shape of both sides of a stored order.
  int write_SQL_Shape();
  // Loads. Callers clear the order first.
  struct LoadOptions {
    bool archive = false;
    std::shared_ptr<Customer> customer;
    std::string progType;
    std::string expProcFlag;
    bool lockOrder = false;
    StatusCheckFlags check;
  };
  int readfast_SQL_Order(const platform::Value& search, LoadOptions options);
  int read_SQL_Order(const platform::Value& search);
  int readItem(const data::RecordRows& components);

  // The stored orders a search finds, newest first, when checkStatus lets
  // the first pass; empty otherwise (nErrorNumb and cError say why).
  struct CheckOptions {
    std::string searchCode = "H";
    StatusCheckFlags check;
    std::string newStatus;
    std::string expProcFlag;
    std::string archive = "NO";
  };
  data::RecordRows check_SQL_Order(const platform::Value& searchValue, const CheckOptions& options);

  // Whether a stored order of the same customer and reference with the same
  // lens (the right one when the right side is ordered) has a status date
  // within the last nDupDays days before date (today when empty).
  bool checkDoubleOrder(const std::shared_ptr<data::SQL_Connection>& connection = nullptr,
                        platform::Date date = {});

  // Changes of a stored order without loading it.
  int set_SQL_HeaderData(const std::string& key, const platform::Value& value = {},
                         const std::string& ordNumb = {}, const std::optional<std::string>& recStat = {});
  int delete_SQL_Order(const std::string& ordNumb = {}, bool lArchive = false, bool lStatus = true);
  // Locks the order's header row (cOrdNumb), after a write of it that
  // matched no row or before side rows are written: 0 when the row is there
  // and not archived (a server that counts only the rows it changed); else
  // why not in cError, and in refusalCause when another workstation deleted
  // or archived the order since this writer looked.
  int rowGoneSince_SQL();
  // The side rows' numbers an edition takes from the host number, under the
  // header row's lock of the change that sets it.
  int writeSideNumbers(const std::string& hostNumber);

  // Locks and change checks.
  int lock_Order(const platform::Value& search, std::string& expProcFlag);
  // Releases only a lock whose stamp names this order's cUser, unless forced.
  int unlock_Order(const platform::Value& search, const std::string& restoreFlag = {}, bool keepStamp = false,
                   bool force = false);
  int checkStatus(const std::string& status, const std::string& procFlag, const std::string& expProcFlag,
                  const StatusCheckFlags& check, const std::string& stamp = " ");

  // DBF storage (dbf/): the order tables ORDHEAD, ORDPROP, ORDCOMP, ORDSHAPE
  // and ORDSTATUS, or their "ARCH" twins. False leaves nError -1 (not found
  // or deleted), -2 (a record lock refused or a write failed; a refused
  // update leaves the stored order as it was), -4 (an update refused
  // part-way whose writes could not all be taken back), kTablesNotOpen (an
  // order table is not open with every index, and opened again it still is
  // not: cError names the file) or, on loading, -3 (a side the header names
  // is missing or a field is damaged) and -2 (another workstation's change
  // of the order went on past the wait: refusalCause BeingStored).
  // A new live order takes its number under the number lock (drawn when
  // cOrdNumb is empty or taken; nError -1000 when none is free) and holds
  // the lock until its header is stored.
  bool read_DBF_Order(const std::string& ordNumb, std::optional<long> recNo = {}, bool lArchive = false);
  // One read of a header record and its sides, for read_DBF_Order.
  int readDbfOrderOnce(data::DBF_Table& head, const std::shared_ptr<data::RecordObject>& rec, bool lArchive);
  bool write_DBF_Order(bool lReplace = false, bool lArchive = false);
  bool lock_DBF_Order(const std::string& ordNumb, std::optional<long> recNo = {}, bool lArchive = false);
  // Without an order number the order's status records stay.
  bool delete_DBF_Order(const std::string& ordNumb = {}, std::optional<long> recNo = {},
                        bool lArchive = false);
  bool update_DBF_Order(std::optional<long> recNo = {}, bool lArchive = false);
  static constexpr int kTablesNotOpen = -5;
  bool set_DBF_Status(const std::string& recStat, std::optional<platform::Date> sendDate = {},
                      std::optional<std::string> sendTime = {}, std::optional<long> recNo = {},
                      std::optional<std::string> consRes = {}, std::optional<std::string> reference = {});
  bool write_DBF_SuppStat(const std::string& ordNumb, std::optional<long> recNo,
                          const platform::Array& answer);
  // checkDoubleOrder on the live DBF order tables; false with error set
  // (in the user's words) when an index could not be read to its end.
  bool checkDoubleOrder_DBF(platform::Date date = {}, std::string* error = nullptr);
  // Side prices: from the ZU6 catalogue in DBF into each ordered side's
  // aProd/aPrice; from the SQL catalogue into the stored component rows.
  // -1 when a side could not be priced (priceError() says why).
  int getPrice_ZU6_DBF();
  // Why the last DBF pricing priced a side not at all; empty when it priced.
  std::string priceError() const;
  int setPrice_SQL();

  // The pause before a new order retries with a fresh number (tests shorten it).
  static void setRetryPause(std::function<void()> pause);

  double nOrdNumb = 0;
  std::string cOrdNumb;
  std::string cOrdNumbX;
  std::string cOrdNumbH;
  std::string cOrdNumbCopy;
  std::string cCustNumb;
  std::string cCustExt;
  std::string cReference;
  std::string cReference1;
  std::string cReference2;
  std::string cRefROD;
  platform::Date dEntryDate;
  std::string cEntryTime;
  std::string cEntryFile;
  std::string cEntryType;
  platform::Date dSendDate;
  std::string cSendTime;
  platform::Date dReqDelv;
  platform::Date dPlanDelv;
  platform::Date dDelvDate;
  std::string cDelvNumb;
  std::string cOrdType;
  std::string cOrdCat;
  std::string cSupplier;
  // The supplier as the store held it when the order was loaded: a re-save
  // of the order keeps it though a width rule of a later release would
  // refuse it entering.
  std::string cStoredSupplier;
  std::string cUser;
  std::string cProcFlag;
  std::string cLockFlag;
  std::string cProcessFlags;
  std::string cLockStamp;
  bool lLock = false;
  std::string cJobtray;
  std::string cSide;
  double nErrorNumb = 0;
  std::string cErrorText;
  std::string cErrorSide;
  platform::Date dArchDate;
  std::string cArchTime;
  std::string cRefNumb;
  platform::Date dRefDate;
  std::string cRefTime;
  std::string cDelvAdr;
  std::string cInvAdr;
  std::string cAdress;
  std::string cStoreNumb;
  std::shared_ptr<config::Memofield> oMemoAdress;
  std::string cControl;
  bool lSecondPair = false;
  std::string cRefFirst;
  bool lDispPrice = false;
  double nDispPrice = 0;
  std::string cPrntFlag;
  std::string cPrntLocat;
  std::string cBranch;
  std::string cTrayCode;
  double nDayNoReceived = 0;
  std::string cRecStat;
  std::string cRecType;
  bool lForm = false;
  bool lInd = false;
  bool lFrame = false;
  bool lGlazing = false;
  bool lSpect = false;
  std::string cConsumerName;
  std::string cConsumerForeName;
  std::string cConsumerStreet;
  std::string cConsumerZIPCode;
  std::string cConsumerCity;
  std::string cConsumerRef;
  std::string cConsumerArea;
  std::string cConsumerLang;
  std::string cConsumerTitle;
  platform::Date dConsumerBirthday;
  std::string cConsumerPhone;
  std::string cConsumerRes;
  std::string cConsumerMail;
  bool lCommercial = false;
  bool lInsurance = false;
  std::string cRemark;
  std::string cRemarkInt;
  std::string cRemarkKey;
  std::string cAberlux;
  std::string cTracer;
  std::string cForm;
  std::string cFSupplier;
  std::string cFrame;
  std::string cFrType;
  std::string cFrameCat;
  std::string cFrameNo;
  std::string cFrameItem;
  std::string cShapeId;
  std::string cModelCode;
  std::string cReplace;
  double nFMinEdg = 0;
  std::string cStatus;
  platform::Date dStatDate;
  std::string cStatTime;
  std::string cStatText;
  std::string cStatUser;
  platform::ArrayPtr aStatShipCanc;
  platform::ArrayPtr aStatStop;
  std::shared_ptr<Individual_Header> oIndividual;
  std::shared_ptr<Form_Header> oForm;
  platform::ArrayPtr aItem;
  platform::ArrayPtr aItemText;
  platform::ArrayPtr aItemPrice;
  platform::ArrayPtr aImport;
  std::shared_ptr<config::Memofield> oMemoSpecial;
  std::string cSpecial;
  std::string cHostRef;
  std::string cExtInterface;
  std::string cEnvelope;
  std::string cEnvlID;
  std::string cEnvlLayout;
  std::string cContact;
  std::string cSolidity;
  std::shared_ptr<Order_Side> oSideR;
  std::shared_ptr<Order_Side> oSideL;
  std::string cHeader;
  std::string cComp;
  std::string cProp;
  std::string cShape;
  std::string cStat;
  bool lOpen = false;
  std::string cError;
  // What of a refused store's reason the user is told; set by the store
  // that refused, None where cError alone says why.
  RefusalCause refusalCause;
  bool lBack = false;
  std::string cAufs;
  std::string cDa;
  std::string cFi;
  std::string cFormfile;
  double nRecNo = 0;
  std::shared_ptr<config::TIniFile> oLensIni;
  platform::Value oFralIni;
  double nError = 0;
  std::shared_ptr<data::SQL_Connection> oConnection;
  std::shared_ptr<data::SQL_Update> oOrder_Header;
  std::shared_ptr<data::SQL_Update> oOrder_Properties;
  std::shared_ptr<data::SQL_Update> oOrder_Component;
  std::shared_ptr<data::SQL_Update> oOrder_Shape;
  std::shared_ptr<data::SQL_Update> oOrder_Status;
  std::shared_ptr<data::SQL_Update> oOrder_Individual;
  std::shared_ptr<data::SQL_Update> oOrder_Import;
  bool lTempTab = false;
  std::shared_ptr<data::SQL_Select> oSelect;
  std::shared_ptr<data::SQL_Update> oSystem_Error_log;
  bool lReorder = false;
  bool lServerTime = false;
  bool lShowCodeItem = false;
  bool lSkipComponents = false;
  bool lOrdInd = false;
  bool lOrdImp = false;
  double nDupDays = 0;
  std::string cDupText;
  std::string cDupTarget;
  // A side dropped a component row for want of a free slot; the order logs
  // that once (clear resets it).
  bool lCompRowsFullLogged = false;
  // Called by write_SQL_Order of a new order once its number is drawn,
  // before the row is inserted (a reference made of the number).
  std::function<void(Order_Header&)> onNumberDrawn;
  // Called by write_SQL_Order of a new order once its header row is in
  // (the storage gives back the order number lock there).
  std::function<void()> onHeaderInserted;
  // Records of a new DBF order a failed store could not take back; they
  // keep their number from being drawn again and go at the order's next
  // store, which alone may remove them.
  struct DbfLeftover {
    std::string alias;
    long recno = 0;
    std::string ordNumb;
  };
  std::vector<DbfLeftover> dbfLeftovers;
};

}  // namespace orv::order
