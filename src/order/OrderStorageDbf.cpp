// The order storage over the DBF order tables: the calls of dbf/ behind the
// storage interface.
#include "data/dbf/DBF_Table.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "tables/DbfTables.h"
#include "util/sql/OrderNumber.h"

namespace orv::order {

namespace {

// False from the DBF calls leaves nError set; a zero there still is a failure.
int result(bool done, const Order_Header& o) {
  if (done) return 0;
  return o.nError < 0 ? static_cast<int>(o.nError) : -2;
}

data::DBF_Table* headTable(bool archive) { return tables::dbfTable(archive ? "OrdHeadArch" : "OrdHead"); }

class DbfStorage final : public OrderStorage {
 public:
  config::StorageMode mode() const override { return config::StorageMode::Dbf; }

  void bind(Order_Header&, std::shared_ptr<data::SQL_Connection>) const override {}

  int load(Order_Header& o, const OrderKey& key, long* record) const override {
    if (!o.read_DBF_Order(key.number, key.record, key.archive)) return result(false, o);
    if (record)
      if (data::DBF_Table* head = headTable(key.archive)) *record = head->nRecNo;
    return 0;
  }
  int loadHeader(Order_Header& o, const OrderKey& key) const override { return load(o, key, nullptr); }

  int save(Order_Header& o, const SaveOptions& options) const override {
    const bool done = options.existing ? o.update_DBF_Order(options.record, options.archive)
                                       : o.write_DBF_Order(false, options.archive);
    return result(done, o);
  }

  int updateFields(Order_Header& stored, const std::vector<std::string>&,
                   const OrderKey& key) const override {
    // The header record is written whole from the copy, under its locks.
    return result(stored.update_DBF_Order(key.record, key.archive), stored);
  }

  int setStatus(Order_Header& o, const StatusChange& c, const OrderKey& key) const override {
    return result(o.set_DBF_Status(c.recStat, c.sendDate, c.sendTime, key.record, c.consRes), o);
  }

  int remove(Order_Header& o, const OrderKey& key) const override {
    return result(o.delete_DBF_Order(key.number, key.record, key.archive), o);
  }

  int lock(Order_Header& o, OrderKey& key) const override {
    if (!o.lock_DBF_Order(key.number, key.record, key.archive)) return result(false, o);
    if (data::DBF_Table* head = headTable(key.archive)) key.record = head->nRecNo;
    return 0;
  }

  bool nextNumber(double& number) const override {
    // The workstation's counter, tested against the order table.
    util::sql::OrderNumberRequest request;
    request.mode = "INI";
    request.check = true;
    return util::sql::GETORDERNUMBER(number, request);
  }
};

}  // namespace

const OrderStorage& dbfOrderStorage() {
  static const DbfStorage storage;
  return storage;
}

}  // namespace orv::order
