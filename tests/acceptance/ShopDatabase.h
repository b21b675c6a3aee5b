#pragma once
// A database of a road's own on the test server, for a shop on SQL storage,
// and a fresh shop's data folder on either store.
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "acceptance/Road.h"
#include "acceptance/RoadHands.h"
#include "config/TIniFile.h"
#include "support/TestDatabase.h"

namespace orv::acceptance {

// A database of the test's own on the test server, named in MEROVANT.INI
// as a shop writes it; gone again at the end.
class ShopDatabase {
 public:
  // Empty when there is none: the reason to skip (or to fail, when a
  // database is required).
  std::string make(const std::string& tag) {
    const auto env = test::TestDbEnv::fromEnv();
    if (!env) return "no test database (run scripts/test.sh)";
    env_ = *env;
    name_ = "orvset_" + std::to_string(::getpid()) + "_" + tag;
    admin_ = std::make_unique<test::RawDb>(env_.connectString(env_.name));
    if (!admin_->ok()) return "the test database cannot be reached";
    admin_->exec("DROP DATABASE IF EXISTS " + name_);
    if (!admin_->exec("CREATE DATABASE " + name_ + " CHARACTER SET latin1")) return "no database made";
    return {};
  }
  ~ShopDatabase() {
    if (admin_ && admin_->ok()) admin_->exec("DROP DATABASE IF EXISTS " + name_);
  }
  void intoSettings() const {
    config::TIniFile ini("MEROVANT.INI");
    ini.SetString("MEROVANT", "DATAACCESS", "SQL");
    // The user and the password enciphered, as the server page writes them.
    const std::tuple<const char*, std::string, bool> keys[] = {
        {"DRIVER", env_.driver, false}, {"SERVER", env_.host, false}, {"PORT", env_.port, false},
        {"DATABASE", name_, false},     {"USER", env_.user, true},    {"PASS", env_.password, true}};
    for (const auto& [key, value, enciphered] : keys) ini.SetString("SQL", key, value, enciphered);
  }

 private:
  test::TestDbEnv env_;
  std::string name_;
  std::unique_ptr<test::RawDb> admin_;
};

// A fresh shop: its data folder the working folder while it lives, the
// shipped settings in English in it as a first start writes them, and on SQL
// a database of its own named in them. The reason it cannot be had, when
// the store is not there.
class ShopFolder {
 public:
  ShopFolder(const std::string& name, bool sql) : folder_(name) {
    if (!RoadFolder::english()) why_ = "the shipped settings were not written";
    if (why_.empty() && sql) {
      why_ = database_.make(std::to_string(++made_));
      if (why_.empty()) database_.intoSettings();
    }
  }
  const std::string& notThere() const { return why_; }
  void walk(const std::function<void(test::Road&)>& road) const { folder_.walk(road); }

 protected:
  std::string why_;

 private:
  RoadFolder folder_;
  ShopDatabase database_;
  static inline int made_ = 0;
};

}  // namespace orv::acceptance
