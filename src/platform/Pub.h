#pragma once
// The program-wide values, with the program's own names, in one place.
// Start-up fills them; tests replace them with ScopedPub.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace orv {

class TIniFile;
class VQ_Language;
class SQL_Connection;

struct PubValues {
  // Settings files.
  std::shared_ptr<TIniFile> oLensIni;       // MEROVANT.INI
  std::shared_ptr<TIniFile> oUserIni;       // USER.INI (or the workstation user's file)
  std::shared_ptr<TIniFile> oUserAdd;       // a local multi-user user's own file (own prices)
  std::shared_ptr<TIniFile> oShellIni;      // SHELL.INI
  std::shared_ptr<TIniFile> oSpecialIni;    // SPECIAL.INI
  std::shared_ptr<TIniFile> oIndIni;        // INDIVIDUAL.INI
  std::shared_ptr<TIniFile> oFrameIni;      // FRAME.INI
  std::shared_ptr<TIniFile> oPriceIni;      // PRICE.INI
  std::shared_ptr<TIniFile> oInterfaceIni;  // INTERFACE.INI
  std::shared_ptr<TIniFile> oTableIni;      // TABLE.INI
  std::shared_ptr<TIniFile> oSalesIni;      // SALES.INI
  // Export actions and report definitions of the report runner (VQR_EXECUTEREPORT):
  // one section per action, one per report. Opened by whoever configures reports.
  std::shared_ptr<TIniFile> oActionIni;
  std::shared_ptr<TIniFile> oReportIni;
  // Report settings chain, built when a REPORT.INI object is opened.
  std::shared_ptr<TIniFile> oReportCust, oReportProd, oReportSales, oReportInv, oReportInsp, oReportDispatch;

  std::shared_ptr<VQ_Language> oLang;
  std::shared_ptr<SQL_Connection> oSQLConnection;

  std::string cPubServerType;         // MSSQL, MYSQL, ORA, ACCESS
  std::string cPubArchOrd;            // archive folder
  std::vector<std::string> aPubSupp;  // the installation's supplier codes (PRODUCT/SUPPLIER)
  // The user session object, NIL until start-up makes one; read by member
  // name (lMulti, cType, cPath), exclusive use by method (setExclusiv).
  platform::Value oPubUser;
  int nPubCodePage = 850;
  int lPubPos = 0;  // cascade offset of order windows

  std::atomic<bool> lPubExit{false};
  std::atomic<bool> lPubBreak{false};
  std::atomic<bool> lPubImport{false};
  std::atomic<bool> lPubProgUpdate{false};
  std::atomic<bool> lPubAutoUpdate{false};
  std::atomic<bool> lPubStartLog{false};
  std::atomic<bool> lPubFrameLoad{false};
  std::atomic<bool> lPubArchOpen{false};  // the order tables' archive twins were opened
  std::atomic<bool> lPubOrder{false};
  std::atomic<bool> lPubExport{false};
};

// The values of this run.
PubValues& pub();

// Replaces the program-wide values for the life of the object (tests).
class ScopedPub {
 public:
  ScopedPub();
  ~ScopedPub();
  ScopedPub(const ScopedPub&) = delete;
  ScopedPub& operator=(const ScopedPub&) = delete;
  PubValues& operator*() { return *mine_; }
  PubValues* operator->() { return mine_.get(); }

 private:
  std::unique_ptr<PubValues> mine_;
  PubValues* saved_;
};

}  // namespace orv
