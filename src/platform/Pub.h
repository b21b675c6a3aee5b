#pragma once
// The program-wide values, with the program's own names, in one place.
// Start-up fills them; tests replace them with ScopedPub.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::platform {
class UserAccess;
}

namespace orv::config {
class TIniFile;
class VQ_Language;
}  // namespace orv::config

namespace orv {

struct PubValues {
  // Settings files.
  std::shared_ptr<config::TIniFile> oLensIni;       // MEROVANT.INI
  std::shared_ptr<config::TIniFile> oUserIni;       // USER.INI (or the workstation user's file)
  std::shared_ptr<config::TIniFile> oUserAdd;       // a local multi-user user's own file (own prices)
  std::shared_ptr<config::TIniFile> oShellIni;      // SHELL.INI
  std::shared_ptr<config::TIniFile> oSpecialIni;    // SPECIAL.INI
  std::shared_ptr<config::TIniFile> oIndIni;        // INDIVIDUAL.INI
  std::shared_ptr<config::TIniFile> oFrameIni;      // FRAME.INI
  std::shared_ptr<config::TIniFile> oPriceIni;      // PRICE.INI
  std::shared_ptr<config::TIniFile> oInterfaceIni;  // INTERFACE.INI
  std::shared_ptr<config::TIniFile> oTableIni;      // TABLE.INI
  std::shared_ptr<config::TIniFile> oSalesIni;      // SALES.INI
  // Export actions and report definitions of the report runner (VQR_EXECUTEREPORT):
  // one section per action, one per report. Opened by whoever configures reports.
  std::shared_ptr<config::TIniFile> oActionIni;
  std::shared_ptr<config::TIniFile> oReportIni;
  // Report settings chain, built when a REPORT.INI object is opened.
  std::shared_ptr<config::TIniFile> oReportCust, oReportProd, oReportSales, oReportInv, oReportInsp,
      oReportDispatch;

  std::shared_ptr<config::VQ_Language> oLang;
  std::shared_ptr<data::SQL_Connection> oSQLConnection;

  std::string cPubServerType;         // MSSQL, MYSQL, ORA, ACCESS
  std::string cPubArchOrd;            // archive folder
  std::vector<std::string> aPubSupp;  // the installation's supplier codes (PRODUCT/SUPPLIER)
  platform::Value aPubImport;         // entries of the pending order import (an array)
  // The user session object, NIL until start-up makes one; read by member
  // name (lMulti, cType, cPath), exclusive use by method (setExclusiv).
  platform::Value oPubUser;
  // User-access checking: whether a user logged in, and that user's name
  // (the status writers record it as the status user).
  bool lPubUserAccess = false;
  std::string cPubUserName;
  // The user-access provider of the surroundings; none by default.
  std::shared_ptr<platform::UserAccess> oUserAccess;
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
  // The product version of the program says "TEST", respectively "BETA".
  std::atomic<bool> lPubTest{false};
  std::atomic<bool> lPubBeta{false};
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
