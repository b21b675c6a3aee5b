#include "catalogue/zu6/Zu6ExportFiles.h"

#include <filesystem>

#include "catalogue/Zu6Line.h"
#include "config/Settings.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlDialect.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Text.h"
#include "util/FixedWidthFile.h"

namespace orv::catalogue::zu6 {
using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using data::SQL_Select;
using data::SQL_Update;
using platform::Value;

namespace {

constexpr size_t kCombiPage = 10000;

std::string base64(const std::string& bytes) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += abc[(n >> s) & 63];
  }
  if (i < bytes.size()) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += abc[(n >> 18) & 63];
    out += abc[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? abc[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string fileBytes(const std::string& programPath) {
  return platform::readPlainFile(platform::hostPath(programPath)).bytes.value_or(std::string());
}

const RecordValue& valueAt(const RecordRow& row, size_t position) {
  static const RecordValue none;
  return position >= 1 && position <= row.size() ? row[position - 1] : none;
}

}  // namespace

std::vector<size_t> zu6PositionMap(const Zu6Fields& layout, const std::string& table) {
  SQL_Update t(table);
  std::vector<size_t> out;
  for (const Zu6Field& f : layout) {
    size_t at = 0;
    for (size_t i = 0; i < t.aStruc.size() && at == 0; ++i)
      if (platform::upper(t.aStruc[i].name) == platform::upper(f.name)) at = i + 1;
    out.push_back(at);
  }
  if (table == "SALES_COMBINATION" && out.size() >= 6) out[5] = 7;
  return out;
}

std::string zu6Cell(const RecordValue& v, const Zu6Field& f, bool memo) {
  if (v.isNumber()) return platform::numberToText(v.number(), f.width, f.decimals < 0 ? 0 : f.decimals);
  if (v.isDate()) return v.date().digits();
  const std::string text = v.isLogical() ? std::string(v.logical() ? "T" : "F") : v.text();
  if (memo && f.type == 'M') return platform::allTrim(zu6MemoToFile(text)) + "~";
  return platform::padR(text, f.width);
}

bool FILLFILEFROMSQL(const std::string& cFile, const std::string& cTable, const Zu6Fields& aLayout,
                     const std::string& cSelect, const std::vector<RecordValue>& aParams) {
  const std::vector<size_t> at = zu6PositionMap(aLayout, cTable);
  const std::string folder = config::lensSettings().text("EXPORTSF6", "FRAMEPICPATH");
  const RecordRows rows = cSelect.empty() ? SQL_Update(cTable).fetchArray()
                                          : SQL_Select().fetchArray(cSelect, 0, false, false, aParams);
  const bool frames = cTable == "SALES_FRAME";
  std::string out;
  for (const RecordRow& row : rows) {
    std::string frameNo;
    for (size_t i = 0; i < aLayout.size(); ++i) {
      if (at[i] == 0) continue;
      RecordValue v = valueAt(row, at[i]);
      const std::string name = platform::upper(aLayout[i].name);
      if (frames && name == "FRAMENO") frameNo = platform::allTrim(v.text());
      // The frame number comes from the catalogue and names a file here.
      if (frames && name == "PICTURE" && platform::allTrim(v.text()).empty() && !frameNo.empty() &&
          platform::isPlainFileName(frameNo + ".jpg") && platform::fileExists(folder + frameNo + ".jpg"))
        v = RecordValue(base64(fileBytes(folder + frameNo + ".jpg")));
      out += zu6Cell(v, aLayout[i], true);
    }
    out += "\r\n";
  }
  return platform::writePlainFile(platform::hostPath(cFile), platform::oemToAnsi(out), platform::Into::Whole)
             .error == 0;
}

Zu6CellRows TRANSFORM2ARRAY(const RecordRows& aRows, const std::string& cTable, const Zu6Fields& aLayout) {
  const std::vector<size_t> at = zu6PositionMap(aLayout, cTable);
  Zu6CellRows out;
  out.reserve(aRows.size());
  for (const RecordRow& row : aRows) {
    Zu6Cells cells;
    cells.reserve(aLayout.size());
    for (size_t i = 0; i < aLayout.size(); ++i)
      cells.push_back(at[i] == 0 ? std::string() : zu6Cell(valueAt(row, at[i]), aLayout[i]));
    out.push_back(std::move(cells));
  }
  return out;
}

void TRANSFORM2ARRAYCOMBI(RecordRows& aRows, const std::string& cTable, const Zu6Fields& aLayout) {
  const std::vector<size_t> at = zu6PositionMap(aLayout, cTable);
  for (RecordRow& row : aRows) {
    // A field the table lacks has no cell of its own and changes nothing.
    for (size_t i = 0; i < aLayout.size(); ++i) {
      if (at[i] == 0 || at[i] > row.size()) continue;
      RecordValue& v = row[at[i] - 1];
      if (v.isText() && v.text().size() == static_cast<size_t>(aLayout[i].width)) continue;
      v = RecordValue(zu6Cell(v, aLayout[i]));
    }
    if (!row.empty()) row.erase(row.begin());
  }
}

bool writeZu6Cells(const Zu6CellRows& rows, const std::string& file, const Zu6Fields& layout, bool append) {
  platform::Array table;
  table.reserve(rows.size());
  for (const Zu6Cells& r : rows) {
    platform::Array cells;
    for (const std::string& c : r) cells.emplace_back(c);
    table.push_back(Value::newArray(std::move(cells)));
  }
  return util::ARRAYTOFILE(table, file, *toValue(layout).array(), append);
}

void GETCOMBIDATANEW(std::shared_ptr<data::SQL_Connection> oConnection, const std::string& cListNumb,
                     const Zu6Fields& aLayout) {
  SQL_Select select(std::move(oConnection));
  std::string stmt;
  if (cListNumb.empty()) {
    stmt =
        "SELECT suppcode, lenscode, deliver, optcode1, optcode2, optcode3, '***' AS colCode FROM "
        "sales_combination ORDER BY suppcode, lenscode, deliver, optcode1, optcode2, optcode3";
  } else {
    // Paged reads take no bound values: the list number is written as the
    // server's literal.
    stmt =
        "SELECT DISTINCT a.suppcode, a.lenscode, a.deliver, a.optcode1, a.optcode2, a.optcode3, '***' AS "
        "colCode FROM sales_combination a, sales_productlist b WHERE a.suppcode = b.suppcode AND (a.lenscode "
        "= "
        "b.compcode OR a.lenscode = '******') AND b.rectype = 'L' AND b.listnumb = " +
        data::SQLSTRING_SQL(cListNumb, select.cServerType) +
        " ORDER BY a.suppcode, a.lenscode, a.deliver, a.optcode1, a.optcode2, a.optcode3";
  }
  select.cNaviType = "ROWNUMBER";
  RecordRows page = select.fetchArrayNavi(stmt, "INIT", static_cast<long>(kCombiPage));
  for (;;) {
    writeZu6Cells(TRANSFORM2ARRAY(page, "SALES_COMBINATION", aLayout), "Combination.dat", aLayout, true);
    if (!select.lNxtPage) break;
    page = select.fetchArrayNavi(stmt, "NXT", 0, 1, true);
  }
}

}  // namespace orv::catalogue::zu6
