#pragma once
// What the DBF registry tests share: a data folder as working folder (from
// DbfTest), program-wide values of their own with a MEROVANT.INI written by
// the test, and a small user session object.
#include <memory>
#include <string>

#include "catalogue/Zu6Tables.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassInfo.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace orv::test {

class SessionStub : public platform::Object {
  ORV_OBJECT(SessionStub)
 public:
  bool lMulti = false;
  std::string cType;
  std::string cPath;
  platform::Value aUser;
  std::string cSurveyError;          // why the survey of the sessions was cut short
  bool lGrant = true;                // what setExclusiv(true) answers
  std::vector<bool> aExclusivCalls;  // the arguments of every setExclusiv
  platform::Value setExclusiv(platform::CallArgs& a) {
    aExclusivCalls.push_back(a[0].logical());
    return platform::Value(a[0].logical() ? lGrant : true);
  }
};

inline const platform::ClassInfo& SessionStub::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<SessionStub>("SessionStub")
          .member("lMulti", &SessionStub::lMulti)
          .member("cType", &SessionStub::cType)
          .member("cPath", &SessionStub::cPath)
          .member("aUser", &SessionStub::aUser)
          .member("cSurveyError", &SessionStub::cSurveyError)
          .method("setExclusiv", &SessionStub::setExclusiv, {{"lOn", false}})
          .build();
  return info;
}

class DbfTablesTest : public DbfTest {
 protected:
  void TearDown() override {
    tables::CLOSE_DBF_TABLE(openNames_);
    DbfTest::TearDown();
  }

  // Writes MEROVANT.INI and makes it the main settings object.
  void settings(const std::string& text) {
    dir_.write("MEROVANT.INI", text);
    pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  std::shared_ptr<SessionStub> session(bool multi, std::string type, std::string path) {
    auto user = std::make_shared<SessionStub>();
    user->lMulti = multi;
    user->cType = std::move(type);
    user->cPath = std::move(path);
    pubValues->oPubUser = platform::Value(user);
    return user;
  }
  // Every registered table, empty, as the first start makes them.
  void makeTables() { tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields); }
  // Names the fixture closes at the end, whatever a test left open.
  std::string openNames_ =
      "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS;PRODFRAME;"
      "PACKAGE;"
      "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS;FRAME;CUSTOMER;BASECURVE;ORDHEADARCH;ORDPROPARCH;"
      "ORDCOMPARCH;ORDSHAPEARCH;ORDSTATUSARCH";
  ScopedPub pubValues;
};

}  // namespace orv::test
