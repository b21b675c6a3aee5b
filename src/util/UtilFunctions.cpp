#include "util/UtilFunctions.h"

#include "platform/ClassRegistry.h"
#include "platform/FunctionRegistry.h"
#include "util/Arrays.h"
#include "util/Barcode.h"
#include "util/EngravingItems.h"
#include "util/FileArchive.h"
#include "util/FileNameTemplate.h"
#include "util/FixedWidthFile.h"
#include "util/Interpolation.h"
#include "util/ProductSort.h"
#include "util/SideCodePorts.h"
#include "util/StartupChecks.h"
#include "util/TextUtil.h"
#include "util/ValueDump.h"
#include "util/VersionText.h"
#include "util/WindowsCalls.h"
#include "util/XG_Queue.h"
#include "util/ZipArchive.h"

namespace orv {

using platform::Array;
using platform::CallArgs;
using platform::Value;

namespace {

Value texts(const std::vector<std::string>& v) {
  Array a(v.begin(), v.end());
  return Value::newArray(std::move(a));
}
Value numbers(const std::vector<double>& v) { return Value::newArray(Array(v.begin(), v.end())); }
const Array& arrayOr(const Value& v) {
  static const Array empty;
  return v.isArray() ? *v.array() : empty;
}
std::vector<std::string> textList(const Value& v) {
  std::vector<std::string> out;
  if (v.isText()) out.push_back(v.text());
  for (const Value& e : arrayOr(v)) out.push_back(e.text());
  return out;
}
std::optional<bool> logicalArg(const Value& v) {
  return v.isLogical() ? std::optional<bool>(v.logical()) : std::nullopt;
}
InterpolationPoint pointOf(const Value& v) {
  InterpolationPoint p{0, 0, 0, 0};
  const Array& a = arrayOr(v);
  for (size_t i = 0; i < 4 && i < a.size(); ++i) p[i] = a[i].number();
  return p;
}
// Writes the target's two values into the caller's array.
void writeValues(const Value& target, const InterpolationPoint& p) {
  if (!target.isArray()) return;
  Array& a = *target.array();
  if (a.size() < 4) a.resize(4);
  a[2] = p[2];
  a[3] = p[3];
}
Value member(const Value& object, std::string_view name) {
  platform::EvalResult r = platform::getMember(object, name);
  return r.ok() ? r.value : Value();
}

}  // namespace

void registerUtilFunctions(platform::FunctionRegistry& r) {
  platform::registerClass<XG_Queue>();

  // Arrays and objects.
  r.add("ASORTALL",
        [](CallArgs& a) -> Value {
          if (!a[0].isArray()) return {};
          std::vector<double> perm;
          bool sorted = ASORTALL(*a[0].array(), sortKeysOf(a[1]), &perm);
          a.assign(2, numbers(perm));
          return sorted ? Value(true) : Value();
        },
        {{"aArray"}, {"aSort"}, {"aPos"}});
  r.add("ASCANALL", [](CallArgs& a) { return numbers(ASCANALL(arrayOr(a[0]), a[1])); },
        {{"aArray"}, {"xValue"}});
  r.add("ASCANXMLARRAY",
        [](CallArgs& a) { return Value::newArray(ASCANXMLARRAY(a[0].text(), arrayOr(a[1]))); },
        {{"cName"}, {"aNodes"}, {"aResult"}, {"xRef"}});
  r.add("OCLONE", [](CallArgs& a) { return OCLONE(a[0]); }, {{"oObject"}});

  r.add("SORTPRODUCT",
        [](CallArgs& a) {
          if (!a[0].isArray()) return Value(true);
          std::array<std::size_t, 3> cols{1, 2, 3};
          const Array& given = arrayOr(a[1]);
          for (size_t i = 0; i < 3 && i < given.size(); ++i)
            if (given[i].number() >= 1) cols[i] = static_cast<std::size_t>(given[i].number());
          return Value(SORTPRODUCT(*a[0].array(), cols, a[2].logical(), a[3].text()));
        },
        {{"aList"}, {"aColumns"}, {"lByText", false}, {"cDirection", "A"}});

  // Value dumps.
  r.add("OUTPUT", [](CallArgs& a) { return Value(OUTPUT(a[0], a[1])); }, {{"xValue"}, {"cTarget"}});
  r.add("OUTPUTWRITE",
        [](CallArgs& a) {
          OUTPUTWRITE(a[0].text(), a[1], a[2]);
          return Value();
        },
        {{"cText"}, {"cTarget"}, {"cMode"}});
  r.add("OUTPUTARRAY",
        [](CallArgs& a) { return Value(OUTPUTARRAY(a[0], a[1], a[2], static_cast<int>(a[3].number()))); },
        {{"aArray"}, {"cTarget"}, {"cMode", "N"}, {"nLevel", 0}});
  r.add("GETARRAYSTRING",
        [](CallArgs& a) { return Value(GETARRAYSTRING(a[0], static_cast<int>(a[1].number()))); },
        {{"aArray"}, {"nLevel", 0}});
  r.add("OUTPUTOBJECT",
        [](CallArgs& a) {
          return Value(OUTPUTOBJECT(a[0], a[1], a[2], !a[3].isLogical() || a[3].logical(),
                                    static_cast<int>(a[4].number())));
        },
        {{"oObject"}, {"cTarget"}, {"cMode"}, {"lShowNil", true}, {"nLevel", 0}});

  // Fixed-width files.
  r.add("SPLIT", [](CallArgs& a) { return texts(SPLIT(a[0].text(), a[1].text())); }, {{"cText"}, {"cSep"}});
  r.add("FILETOARRAY",
        [](CallArgs& a) -> Value {
          Value table = a[0].isArray() ? a[0] : Value::newArray();
          FILETOARRAY(*table.array(), a[1].text(), arrayOr(a[2]));
          if (!a[0].isArray()) a.assign(0, table);
          return table;
        },
        {{"aTable"}, {"cFile"}, {"aFields"}});
  r.add("ARRAYTOFILE",
        [](CallArgs& a) {
          ARRAYTOFILE(arrayOr(a[0]), a[1].text(), arrayOr(a[2]), a[3].logical());
          return a[0];
        },
        {{"aTable"}, {"cFile"}, {"aFields"}, {"lAppend", false}});

  // Work queue: the class is registered above.

  // Windows calls.
  r.add("GETUSERNAME", [](CallArgs&) { return Value(GETUSERNAME()); });
  r.add("GETCOMPUTERNAME", [](CallArgs&) { return Value(GETCOMPUTERNAME()); });
  r.add("SETFOREGROUNDWINDOW",
        [](CallArgs& a) {
          SETFOREGROUNDWINDOW(static_cast<long>(a[0].number()));
          return Value();
        },
        {{"nHandle"}});
  r.add("GETFOREGROUNDWINDOW", [](CallArgs&) { return Value(static_cast<double>(GETFOREGROUNDWINDOW())); });
  r.add("OPENICON",
        [](CallArgs& a) {
          OPENICON(static_cast<long>(a[0].number()));
          return Value();
        },
        {{"nHandle"}});
  r.add("ISICONIC", [](CallArgs& a) { return Value(ISICONIC(static_cast<long>(a[0].number()))); },
        {{"nHandle"}});
  r.add("GETWINDOWTEXT", [](CallArgs& a) { return Value(GETWINDOWTEXT(static_cast<long>(a[0].number()))); },
        {{"nHandle"}});
  r.add("GETWINDOW",
        [](CallArgs& a) {
          return Value(static_cast<double>(
              GETWINDOW(static_cast<long>(a[0].number()), static_cast<int>(a[1].number()))));
        },
        {{"nHandle"}, {"nRelation"}});
  r.add(
      "GETTOPWINDOW",
      [](CallArgs& a) { return Value(static_cast<double>(GETTOPWINDOW(static_cast<long>(a[0].number())))); },
      {{"nParent"}});
  r.add("GETDESKTOPWINDOW", [](CallArgs&) { return Value(static_cast<double>(GETDESKTOPWINDOW())); });

  // Zip archives.
  r.add("ZIPFILE",
        [](CallArgs& a) {
          if (a[0].isText()) return Value(ZIPFILE(a[0].text(), a[1].text()));
          return Value(ZIPFILE(textList(a[0]), a[1].text()));
        },
        {{"xFiles"}, {"cArchive"}, {"xWindow"}});
  r.add(
      "UNZIPFILE",
      [](CallArgs& a) { return texts(UNZIPFILE(a[0].text(), a[1].text(), a[2].logical(), a[3].logical())); },
      {{"cArchive"}, {"cTarget", ".\\"}, {"lFullNames", false}, {"lRestore", false}});
  r.add("VIEWZIP",
        [](CallArgs& a) {
          if (!a[1].logical()) return texts(VIEWZIP(a[0].text()));
          Array rows;
          for (const auto& f : VIEWZIPDETAILS(a[0].text())) rows.push_back(texts(f));
          return Value::newArray(std::move(rows));
        },
        {{"cArchive"}, {"lDetails", false}});
  r.add("TESTUNZIP", [](CallArgs& a) { return Value(TESTUNZIP(a[0].text())); }, {{"cArchive"}});
  r.add("SPLITZIPMESSAGE", [](CallArgs& a) { return texts(SPLITZIPMESSAGE(a[0].text())); }, {{"cText"}});

  // Start-up checks.
  r.add("CHECKAPPLICATION",
        [](CallArgs& a) {
          std::optional<std::string> title;
          if (a[0].isText()) title = a[0].text();
          return Value(CHECKAPPLICATION(title, !a[1].isLogical() || a[1].logical()));
        },
        {{"cTitle"}, {"lTimeCheck", true}});
  r.add("CHECKWINDOW",
        [](CallArgs& a) {
          return Value(CHECKWINDOW(a[0].text(), static_cast<int>(a[1].number()), a[2].text(),
                                   static_cast<long>(a[3].number())));
        },
        {{"cText"}, {"nLen"}, {"cTitle"}, {"nHandle"}});

  // Interpolation: the target array is written in place.
  r.add("VQ_2POINTINTERPOLATION",
        [](CallArgs& a) {
          InterpolationPoint t = pointOf(a[3]);
          VQ_2POINTINTERPOLATION(a[0].text(), pointOf(a[1]), pointOf(a[2]), t);
          writeValues(a[3], t);
          return Value(true);
        },
        {{"cMode", "K"}, {"aA"}, {"aB"}, {"aT"}});
  r.add("VQ_4POINTINTERPOLATION",
        [](CallArgs& a) {
          InterpolationPoint t = pointOf(a[5]);
          VQ_4POINTINTERPOLATION(a[0].text(), pointOf(a[1]), pointOf(a[2]), pointOf(a[3]), pointOf(a[4]), t);
          writeValues(a[5], t);
          return Value(true);
        },
        {{"cMode", "K"}, {"aA"}, {"aB"}, {"aC"}, {"aD"}, {"aT"}});

  // Text utilities.
  r.add("VQ_ESCAPE", [](CallArgs& a) { return Value(VQ_ESCAPE(a[0].text(), a[1].text())); },
        {{"cText"}, {"cMode", "C"}});
  r.add("VQ_UNESCAPE", [](CallArgs& a) { return Value(VQ_UNESCAPE(a[0].text(), a[1].text())); },
        {{"cText"}, {"cMode", "C"}});
  r.add(
      "GETDATAFROMFIELD",
      [](CallArgs& a) { return Value(GETDATAFROMFIELD(a[0].text(), a[1].text(), a[2].text(), a[3].text())); },
      {{"cText"}, {"cTag"}, {"cTagSep", ";"}, {"cEntrySep", "#"}});
  r.add("CONVERTCHECKDATE", [](CallArgs& a) { return Value(CONVERTCHECKDATE(a[0].text(), a[1].text())); },
        {{"cDate"}, {"cLayout"}});
  r.add("CALLSTACK", [](CallArgs&) { return Value(CALLSTACK()); });

  // Barcodes.
  r.add("CREATEBARCODESTRING",
        [](CallArgs& a) {
          std::string printed;
          std::string text = CREATEBARCODESTRING(a[0].text(), &printed, a[2].text(), a[3].text(), nullptr,
                                                 static_cast<int>(a[5].number()), a[6].text());
          a.assign(1, Value(printed));
          return Value(text);
        },
        {{"cNumber"},
         {"cPrinted"},
         {"cSide", "R"},
         {"cSection", "BARCODE"},
         {"oIni"},
         {"nLen", 0},
         {"cKeyPrefix", ""}});
  r.add("CREATEORDERFROMBARCODE",
        [](CallArgs& a) { return Value(CREATEORDERFROMBARCODE(a[0].text(), a[1].text())); },
        {{"cNumber", ""}, {"cSide", ""}});
  r.add("GETNUMBERFROMBARCODE",
        [](CallArgs& a) {
          std::string side;
          std::string number = GETNUMBERFROMBARCODE(a[0].text(), &side, logicalArg(a[2]), a[3].text());
          a.assign(1, Value(side));
          return Value(number);
        },
        {{"cScan"}, {"cSide"}, {"lLeadingZero"}, {"cSection", "BARCODE"}});
  r.add("GETORDERNUMBERLENGTH", [](CallArgs&) { return Value(GETORDERNUMBERLENGTH()); });
  r.add("CALCCHECKSUMLUHN", [](CallArgs& a) { return Value(CALCCHECKSUMLUHN(a[0].text())); }, {{"cText"}});

  // File archives.
  r.add("ARCHIVEFILES",
        [](CallArgs& a) {
          ArchiveOptions o;
          o.folder = a[2].text();
          o.sequence = a[3].number();
          o.keep = a[4].logical();
          o.deleteFile = a[5].logical();
          o.stamp = a[6].logical();
          o.period = a[7].text();
          o.zip = a[8].logical();
          return Value(ARCHIVEFILES(a[0].text(), a[1].text(), o));
        },
        {{"cPrefix"},
         {"cFile"},
         {"cFolder", ""},
         {"nSeq", 0},
         {"lKeep", true},
         {"lDelete", true},
         {"lStamp", true},
         {"cPeriod", "MONTHLY"},
         {"lZip", true}});
  r.add("FILECOPYSAVE",
        [](CallArgs& a) { return Value(FILECOPYSAVE(a[0].text(), a[1].text(), a[2].text())); },
        {{"cSource"}, {"cTarget"}, {"cCheck", "check.dat"}});

  // File-name templates.
  r.add("VQ_CREATEFILENAME",
        [](CallArgs& a) {
          FileNameValues v;
          v.ordNumb = a[2].text();
          v.reference = a[3].text();
          v.ordNumbH = a[4].text();
          v.side = a[5].text();
          v.custNumb = a[6].text();
          v.ordNumbS = a[7].text();
          v.calcFlag = a[8].number();
          v.orderSide = a[9].text();
          v.ffFormat = a[10].text();
          v.sequence = a[11].number();
          v.date = a[12].date();
          v.delvNumb = a[13].text();
          v.jobtray = a[14].text();
          v.ordNumbX = a[15].text();
          v.custNumbX = a[16].text();
          v.removeInvalid = a[17].logical();
          return Value(VQ_CREATEFILENAME(a[0].text(), a[1].text(), v));
        },
        {{"cDir"},
         {"cTemplate"},
         {"cOrdNumb", ""},
         {"cReference", ""},
         {"cOrdNumbH", ""},
         {"cSide", ""},
         {"cCustNumb", ""},
         {"cOrdNumbS", ""},
         {"nCalcFlag", 0},
         {"cOrderSide", ""},
         {"cFFFormat", ""},
         {"nSeq", 1},
         {"dDate"},
         {"cDelvNumb", ""},
         {"cJobtray", ""},
         {"cOrdNumbX", ""},
         {"cCustNumbX", ""},
         {"lRemove", false}});
  r.add("VQ_CREATEREFERENCE",
        [](CallArgs& a) {
          OrderReferenceValues o{member(a[1], "cOrdNumb").text(), member(a[1], "cOrdNumbH").text(),
                                 member(a[1], "cReference").text(), member(a[1], "cCustNumb").text()};
          return Value(VQ_CREATEREFERENCE(a[0].text(), o));
        },
        {{"cTemplate"}, {"oOrder"}});

  r.add("GETVERSIONINFO", [](CallArgs&) { return Value(GETVERSIONINFO()); });

  // Engraving and cliché items.
  r.add("GETLASERTEXT", [](CallArgs&) { return Value::newArray(GETLASERTEXT()); });
  r.add("GETCLICHETEXT", [](CallArgs&) { return Value::newArray(GETCLICHETEXT()); });

  // Code check, serial ports.
  r.add("CHECKVQRCODE",
        [](CallArgs& a) {
          std::string code = a[0].text();
          bool ok = CHECKVQRCODE(code, a[1].logical());
          if (a[1].logical()) a.assign(0, Value(code));
          return Value(ok);
        },
        {{"cCode"}, {"lRepair", false}});
  r.add("GETCOMPORTS", [](CallArgs&) {
    Array rows;
    for (const auto& [number, name] : GETCOMPORTS()) rows.push_back(Value::newArray({number, name}));
    return Value::newArray(std::move(rows));
  });
}

}  // namespace orv
