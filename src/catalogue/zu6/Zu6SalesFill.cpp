#include "catalogue/zu6/Zu6SalesFill.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/LanguageText.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlTransaction.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"

namespace orv::catalogue::zu6 {
using data::RecordPtr;
using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using data::SQL_Connection;
using data::SQL_Select;
using data::SQL_Update;
using data::SqlWhere;
using data::trim;
using data::upper;

namespace {

// The value at a 1-based column of a row read with SELECT *.
const RecordValue& at(const RecordRow& row, size_t column) {
  static const RecordValue none;
  return column >= 1 && column <= row.size() ? row[column - 1] : none;
}
std::string text(const RecordRow& row, size_t column) { return at(row, column).text(); }

// The source columns the target also has, in source order.
std::vector<std::string> transferList(const SQL_Update& from, const SQL_Update& to) {
  std::vector<std::string> out;
  for (const data::SqlColumn& s : from.aStruc)
    for (const data::SqlColumn& t : to.aStruc)
      if (upper(trim(s.name)) == upper(trim(t.name))) {
        out.push_back(t.name);
        break;
      }
  return out;
}

void transfer(const data::RecordObject& from, data::RecordObject& to, const std::vector<std::string>& names) {
  for (const std::string& n : names) to.set(n, from.get(n));
}

// The colour rows that belong to an option code (of any supplier), in
// colour order.
std::vector<const RecordRow*> coloursOf(const RecordRows& colours, const std::string& optCode) {
  std::vector<const RecordRow*> out;
  const std::string code = trim(optCode);
  for (const RecordRow& c : colours)
    if (trim(text(c, 3)) == code) out.push_back(&c);
  return out;
}

// The 1-based position of a column in the table's structure, 0 when missing.
size_t columnOf(const SQL_Update& table, const std::string& name) {
  for (size_t i = 0; i < table.aStruc.size(); ++i)
    if (upper(table.aStruc[i].name) == name) return i + 1;
  return 0;
}

// A ZU6 delivery date (yyyymmdd text) as a date; no value when blank or no date.
RecordValue deliveryDate(const data::RecordObject& type, const std::string& column) {
  const data::RecordDate d = data::RecordDate::fromDigits(trim(type.get(column).text()));
  return d.blank() ? RecordValue() : RecordValue(d);
}

// What the ranges of a lens type give the sales lens type: their shape forms
// ("R" round, "O" elliptic: an elliptic mark or a second diameter, as the lens
// read tells them), the smallest minimum diameter and the stock mark of the
// first range by diameter and elliptic mark (a round one before an elliptic
// one of the same diameter).
struct RangeForm {
  std::string text, minDiam, stock;
  bool round = false, oval = false;
  double smallest = 0;
};

std::string lensKey(const std::string& supplier, const std::string& lens) {
  return trim(supplier) + '\n' + trim(lens);
}

// The forms of every lens type in one pass over the ranges: a catalogue has
// tens of thousands of lens types and ranges.
std::unordered_map<std::string, RangeForm> rangeForms(const RecordRows& ranges, const SQL_Update& table) {
  const size_t elliptic = columnOf(table, "ELLIPTIC"), diam2 = columnOf(table, "DIAM_2"),
               minDiam = columnOf(table, "MINDIAM"), stock = columnOf(table, "STOCK");
  std::unordered_map<std::string, RangeForm> out;
  for (const RecordRow& r : ranges) {
    const auto [it, first] = out.try_emplace(lensKey(text(r, 1), text(r, 2)));
    RangeForm& f = it->second;
    if (first) f.stock = text(r, stock);
    const bool e = trim(text(r, elliptic)) == "E" || platform::leadingNumber(text(r, diam2)) > 0;
    (e ? f.oval : f.round) = true;
    const std::string m = trim(text(r, minDiam));
    const double value = platform::leadingNumber(m.substr(0, std::min<size_t>(2, m.size())));
    if (value > 0 && (f.smallest == 0 || value < f.smallest)) {
      f.smallest = value;
      f.minDiam = m;
    }
  }
  for (auto& [key, f] : out) f.text = std::string(f.round || !f.oval ? "R" : "") + (f.oval ? "O" : "");
  return out;
}

// A stage stops when a source row cannot be fetched by its key any more.
struct BrokenOff {
  std::string why;
};

RecordPtr fetch(SQL_Update& table, const SqlWhere& where, const std::string& what) {
  RecordPtr r = table.fetchRecord(where);
  if (!r) throw BrokenOff{what + " not found in " + table.cTable};
  return r;
}

}  // namespace

bool FILLSALESFROMSF6(platform::StatusWindow* oStatus) {
  std::unique_ptr<platform::StatusWindow> own;
  if (!oStatus) {
    own = platform::openStatusWindow();
    own->startLight();
    oStatus = own.get();
  }
  auto show = [&](const std::string& s) { oStatus->setStatus(s); };

  auto conn = std::make_shared<SQL_Connection>("SQL", "ZU6");
  if (!conn->connect()) {
    platform::showMessage("No SQL Connection");
    if (own) own->close();
    return false;
  }

  show("Select data from zu6");
  SQL_Select select(conn);
  const RecordRows colours = select.fetchArray("SELECT * from zu6_color order by 1,2");
  const RecordRows options = select.fetchArray("SELECT * from zu6_option order by 1,2");
  const RecordRows lensTypes = select.fetchArray("SELECT * from zu6_lenstype order by 1,2");
  const RecordRows ranges = select.fetchArray(
      "SELECT * from zu6_lensrange order by suppcode, LENSCODE, DIAM, ELLIPTIC, POWERFR, POWERTO, CYLFR, "
      "CYLTO");
  const RecordRows combis = select.fetchArray("SELECT * from zu6_combination order by 1,2");

  show("Create table objects");
  SQL_Update salesOption("sales_option", conn), salesCombi("sales_combination", conn),
      salesType("sales_lenstype", conn), salesRange("sales_lensrange", conn), zuOption("zu6_option", conn),
      zuType("zu6_lenstype", conn), zuRange("zu6_lensrange", conn), zuCombi("zu6_combination", conn);

  const auto forms = rangeForms(ranges, zuRange);

  // Each stage commits on its own, so a later one that breaks off keeps
  // what the earlier ones wrote.
  auto stage = [&](const char* name, const std::function<void()>& work) {
    data::SqlTransaction transaction(*conn);
    if (!transaction.began()) {
      platform::runtimeLog(std::string("FILLSALESFROMSF6: ") + name + ": no transaction");
      return;
    }
    try {
      work();
      transaction.commit();
    } catch (const BrokenOff& b) {
      transaction.rollback();
      platform::runtimeLog(std::string("FILLSALESFROMSF6: ") + name + " undone: " + b.why);
    }
  };
  auto insertElseUpdate = [](SQL_Update& t, const RecordPtr& rec, const char* key) {
    if (!t.insert(rec)) t.update(rec, SqlWhere::keys({rec->get("suppcode"), rec->get(key)}));
  };

  stage("options", [&] {
    show("Add options");
    const auto names = transferList(zuOption, salesOption);
    for (const RecordRow& row : options) {
      show("Add option " + text(row, 2));
      RecordPtr src = fetch(zuOption, SqlWhere::keys({at(row, 1), at(row, 2)}), "option " + text(row, 2));
      RecordPtr rec = salesOption.Record();
      transfer(*src, *rec, names);
      // An option past its delivery window is offered on no road.
      rec->set("delfr", deliveryDate(*src, "delfrom"));
      rec->set("delto", deliveryDate(*src, "delto"));
      const auto matching = coloursOf(colours, text(row, 2));
      if (matching.empty()) {
        insertElseUpdate(salesOption, rec, "OptCode");
        continue;
      }
      for (const RecordRow* c : matching) {
        rec->set("OptCode", at(*c, 2));
        rec->set("Descr", at(*c, 4));
        // The colour's absorption, which the lens page groups tints by.
        const std::string absorption = trim(text(*c, 5));
        rec->set("ColPerc1",
                 absorption.empty() ? RecordValue() : RecordValue(platform::leadingNumber(absorption)));
        insertElseUpdate(salesOption, rec, "OptCode");
      }
    }
  });

  stage("lens types", [&] {
    show("Add lenstype");
    const auto names = transferList(zuType, salesType);
    for (const RecordRow& row : lensTypes) {
      show("Add lenstype " + text(row, 2));
      RecordPtr src = fetch(zuType, SqlWhere::keys({at(row, 1), at(row, 2)}), "lens type " + text(row, 2));
      RecordPtr rec = salesType.Record();
      transfer(*src, *rec, names);
      // The catalogue's delivery window goes with the lens type, so the
      // sales lens list keeps to it as the ZU6 and DBF lists do.
      rec->set("delfr", deliveryDate(*src, "delfrom"));
      rec->set("delto", deliveryDate(*src, "delto"));
      rec->set("active", "1");
      // A lens type without ranges is still a lens of the catalogue: the
      // range lookup, not the lens read, tells that none can be made.
      const auto found = forms.find(lensKey(text(row, 1), text(row, 2)));
      const RangeForm form = found != forms.end() ? found->second : RangeForm{"R", {}, {}};
      rec->set("stock", form.stock.empty() ? std::string("0") : form.stock);
      rec->set("form", form.text);
      if (!form.minDiam.empty()) rec->set("MinDiam", form.minDiam);
      insertElseUpdate(salesType, rec, "lenscode");
    }
  });

  stage("ranges", [&] {
    show("Add ranges");
    const auto names = transferList(zuRange, salesRange);
    // The source row is found by these columns wherever the table keeps them.
    std::vector<std::pair<std::string, size_t>> keyColumns;
    for (const char* c : {"SUPPCODE", "LENSCODE", "DIAM", "ELLIPTIC", "POWERFR", "POWERTO", "CYLFR", "CYLTO"})
      keyColumns.emplace_back(c, columnOf(zuRange, c));
    SQL_Select(conn).executeStmt("DELETE FROM sales_lensrange");
    // The sales key has no shape: a round and an elliptic range of the same
    // bounds become one row for both forms, with the round one's stock mark
    // and, where it differs, the elliptic one's beside it. The rows of the
    // lens so far, by that key.
    std::unordered_map<std::string, RecordPtr> written;
    std::string writtenLens;
    for (const RecordRow& row : ranges) {
      show("Add range " + text(row, 2) + " " + text(row, 3));
      std::vector<std::pair<std::string, RecordValue>> key;
      key.reserve(keyColumns.size());
      for (const auto& [name, column] : keyColumns) key.emplace_back(name, at(row, column));
      RecordPtr src = fetch(zuRange, SqlWhere::pairs(key), "range " + text(row, 2) + " " + text(row, 3));
      RecordPtr rec = salesRange.Record();
      transfer(*src, *rec, names);
      const std::string diam = src->get("Diam").text();
      rec->set("diam1", diam.substr(0, 2));
      rec->set("diam2", diam.size() > 2 ? diam.substr(2) : std::string());
      // The range's own mark, blank (never no value) where it has none, so
      // the lens type's mark does not stand in for it.
      rec->set("stock", trim(src->get("Stock").text()));
      // The lens lists take a range for the round or the elliptic blank by
      // its elliptic mark, as the catalogue roads do; "A" (every form of the
      // lens type) where that is the lens type's only form.
      const std::string lens = lensKey(text(row, 1), text(row, 2));
      const auto form = forms.find(lens);
      std::string crib = trim(src->get("Elliptic").text()) == "E" ? "O" : "R";
      if (form != forms.end() && form->second.text == crib) crib = "A";
      rec->set("cribtype", crib);
      if (lens != writtenLens) {
        written.clear();
        writtenLens = lens;
      }
      std::string salesKey;
      for (const std::string& c : salesRange.aPrimKey) salesKey += upper(trim(rec->get(c).text())) + '\n';
      const auto [same, fresh] = salesRange.aPrimKey.empty() ? std::pair(written.end(), true)
                                                             : written.try_emplace(std::move(salesKey), rec);
      if (fresh) {
        salesRange.insert(rec);
      } else if (const std::string before = trim(same->second->get("cribtype").text());
                 before != crib && before != "A") {
        RecordPtr& both = same->second;
        const std::string mine = rec->get("stock").text(), theirs = both->get("stock").text();
        const std::string& round = crib == "R" ? mine : theirs;
        const std::string& oval = crib == "R" ? theirs : mine;
        both->set("cribtype", "A");
        both->set("stock", round);
        if (oval != round) both->set("stockoval", oval);
        std::vector<RecordValue> key;
        for (const std::string& c : salesRange.aPrimKey) key.push_back(both->get(c));
        salesRange.update(both, SqlWhere::keys(key));
      }
    }
  });

  stage("combinations", [&] {
    show("Delete combi");
    SQL_Select(conn).executeStmt("delete from sales_combination");
    const auto names = transferList(zuCombi, salesCombi);
    for (const RecordRow& row : combis) {
      show("Add combi " + text(row, 2) + " " + text(row, 3) + " " + text(row, 4) + " " + text(row, 5));
      std::vector<RecordValue> key;
      for (size_t c = 1; c <= 7; ++c) key.push_back(at(row, c));
      RecordPtr src = fetch(zuCombi, SqlWhere::keys(key), "combination " + text(row, 2));
      // Only the first option code with colours is expanded; a rule that
      // names one of them holds for that colour alone (sales_combination
      // has no colour of its own).
      const std::string colour = trim(text(row, 7));
      auto expanded = [&](const std::string& optCode) {
        auto found = coloursOf(colours, optCode);
        if (colour.empty() || colour == "***") return found;
        std::erase_if(found, [&](const RecordRow* c) { return trim(text(*c, 2)) != colour; });
        return found;
      };
      const auto first = expanded(text(row, 4));
      const auto second = first.empty() ? expanded(text(row, 5)) : decltype(first){};
      RecordPtr rec = salesCombi.Record();
      transfer(*src, *rec, names);
      if (!first.empty() || !second.empty()) {
        const char* column = first.empty() ? "OptCode2" : "OptCode1";
        for (const RecordRow* c : first.empty() ? second : first) {
          rec->set(column, at(*c, 2));
          salesCombi.insert(rec);
        }
      } else {
        salesCombi.insert(rec);
      }
    }
  });

  // Everything is committed before the closing message waits for the user.
  if (own) {
    own->close();
    platform::showMessage(config::text(7151));
  }
  return true;
}

}  // namespace orv::catalogue::zu6
