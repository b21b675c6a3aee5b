#pragma once
// A session lock by name on the server (MariaDB/MySQL GET_LOCK), held from
// construction to destruction, so that workstations do one step one after
// the other. The server frees it when the session ends, so a killed
// workstation never keeps it.
#include <memory>
#include <string>
#include <string_view>

namespace orv::data {

class SQL_Connection;

class SqlNamedLock {
 public:
  // The name is cut to the server's 64 characters; waitSeconds is how long
  // another session's hold is waited for. A lock the server knows but did
  // not give in that time writes unheldNote to the program's log.
  SqlNamedLock(std::shared_ptr<SQL_Connection> connection, std::string name, int waitSeconds,
               const std::string& unheldNote = {});
  ~SqlNamedLock();
  SqlNamedLock(const SqlNamedLock&) = delete;
  SqlNamedLock& operator=(const SqlNamedLock&) = delete;

  // Whether the server knows such locks at all.
  bool supported() const { return supported_; }
  bool held() const { return held_; }
  // Gives the lock back before the end of its scope.
  void release();

  // The name of a lock that belongs to the connection's database: the
  // server has one name space for all its databases.
  static std::string inDatabase(const SQL_Connection& connection, std::string_view name);

 private:
  std::shared_ptr<SQL_Connection> connection_;
  std::string name_;
  bool supported_ = false;
  bool held_ = false;
};

}  // namespace orv::data
