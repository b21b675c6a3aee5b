// The order mover of the archive run: an order goes into the archive tables
// and leaves the live ones only once its archived copy reads back as the
// same order.
#include <set>

#include "order/Order_Header.h"
#include "order/dbf/OrderDbfFunctions.h"
#include "order/dbf/OrderDbfLayout.h"
#include "order/dbf/OrderDbfTables.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/ClassInfo.h"
#include "tables/OrderArchive.h"

namespace orv::order {
using platform::Value;

namespace {

// Whether two loaded order trees hold the same values, member by member.
bool same(const Value& a, const Value& b, std::set<std::pair<const void*, const void*>>& seen) {
  using platform::ValueType;
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case ValueType::Array: {
      const auto& x = *a.array();
      const auto& y = *b.array();
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i)
        if (!same(x[i], y[i], seen)) return false;
      return true;
    }
    case ValueType::Object: {
      const platform::Object& x = *a.object();
      const platform::Object& y = *b.object();
      if (!seen.insert({&x, &y}).second) return true;
      if (&x.classInfo() != &y.classInfo()) return false;
      for (const auto& m : x.classInfo().members())
        if (m.set && !same(m.get(x), m.get(y), seen)) return false;
      return true;
    }
    case ValueType::Number:
      return a.number() == b.number();
    case ValueType::Text:
      // Padded to its field's width: an archive field of another width pads otherwise.
      return platform::trimRight(a.text()) == platform::trimRight(b.text());
    case ValueType::Logical:
      return a.logical() == b.logical();
    case ValueType::Date:
      return a.date() == b.date();
    default:
      return true;
  }
}

// Keeps the words of a lookup of the order cut short, the first only.
void noteCutShort(const Order_Header& o, std::string& why) {
  if (why.empty() && o.refusalCause.kind == RefusalCause::Kind::CutShort) why = o.refusalCause.value;
}

// The order of the number, or of header record recno; null when it did not load.
std::shared_ptr<Order_Header> loaded(const std::string& ordNumb, std::optional<long> recno, bool archive,
                                     std::string& why) {
  auto o = Order_Header::create();
  o->clear();
  if (o->read_DBF_Order(ordNumb, recno, archive)) return o;
  noteCutShort(*o, why);
  return nullptr;
}

bool removeArchived(long recno) {
  auto o = Order_Header::create();
  o->clear();
  return o->delete_DBF_Order({}, recno, true);
}

bool archiveOrder(const std::string& ordNumb, std::string& why) {
  // Found by its number in the header open now: a position taken before
  // may be another order's in a file put in since.
  auto live = loaded(ordNumb, std::nullopt, false, why);
  data::DBF_Table* head = live ? orderdbf::table(live->cHeader, false) : nullptr;
  const long recno = head ? head->nRecNo : 0;
  // Storing fills in a few members (the sides, the control string), so the
  // copy that is stored is not the one compared.
  auto stored = recno ? loaded({}, recno, false, why) : nullptr;
  if (!live || !stored) return false;
  tables::archiveStep("copy", live->cOrdNumb);
  if (!stored->write_DBF_Order(false, true)) return false;
  data::DBF_Table* arch = orderdbf::table(live->cHeader, true);
  const long copy = arch ? arch->nRecNo : 0;
  tables::archiveStep("read back", live->cOrdNumb);
  auto archived = copy ? loaded({}, copy, true, why) : nullptr;
  std::set<std::pair<const void*, const void*>> seen;
  const bool verified = archived && same(Value(live), Value(archived), seen);
  // An order is in one set of tables only: a copy that does not read back,
  // or a live order that cannot be deleted, takes the copy back.
  if (verified) tables::archiveStep("delete", live->cOrdNumb);
  if (verified && live->delete_DBF_Order({}, recno, false)) return true;
  noteCutShort(*live, why);
  platform::runtimeLog(
      "Archive: order " + live->cOrdNumb +
      (verified ? " could not leave the live tables" : " did not read back from the archive"));
  if (copy) removeArchived(copy);
  return false;
}

}  // namespace

void installDbfOrderMover() {
  tables::setDbfOrderMover({&archiveOrder, &removeArchived, &orderdbf::archiveTablesProblem});
}

}  // namespace orv::order
