#include "util/sql/KeepAlive.h"

#include "data/SQL_Select.h"

namespace orv {

void SQLKEEPALIVE(const std::string& statement, std::shared_ptr<SQL_Connection> connection) {
  SQL_Select select(std::move(connection));
  select.executeStmt(statement);
  select.destroy();
}

}  // namespace orv
