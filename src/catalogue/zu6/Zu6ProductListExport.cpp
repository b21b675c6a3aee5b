/*
 * Exports lens data, and on request frames, from the sales tables into one ZU6 archive, for the
 * whole catalogue or for one product list. EXPORTSF6_MIN reads the settings, asks for the target,
 * selects the rows, has buildZu6ExportRecords turn them into records and writes these as separate
 * .dat files. It then packs the files and deletes them. The fixed file names link writing, packing
 * and deleting, so a change to one of them has to be made in all three steps.
 */
#include "catalogue/zu6/Zu6ProductListExport.h"

#include <filesystem>

#include "catalogue/zu6/Zu6ExportRules.h"
#include "catalogue/zu6/Zu6ImportEdition.h"
#include "config/Settings.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlDialect.h"
#include "platform/Clock.h"
#include "platform/FileChoice.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "util/ZipArchive.h"

namespace orv::catalogue::zu6 {
using data::RecordRows;
using data::RecordValue;
using data::SQL_Select;

namespace {

// The lens-type columns of the sales table, in its order.
constexpr const char* kLensTypeColumns =
    "a.SuppCode,a.LensCode,a.Descr,a.DelFr,a.DelTo,a.LGroup,a.Stock,a.StandLis,a.Active,a.Form,a.Balance,"
    "a.MinDiam,a.BalCondL,a.BalCondC,a.Type,a.Material,a.LIndex,a.Weight,a.Abbe,a.Asphere,a.Lenti,a.Coat,"
    "a.Tint,a.Photo,a.Hard,a.Clean,a.UV,a.Mirror,a.CTOInc,a.DevDMInc,a.DevThInc,a.InsurInc,a.PrismInc,"
    "a.Filter,a.Traffic,a.UVBord,a.UVA,a.UVB,a.Guarant,a.Single,a.Travel,a.Sort1,a.Sort2,a.ShortDes,"
    "a.FilterCat,a.AddDeg,a.Type1,a.Type2,a.Type3,a.Type4,a.Type5,a.Individual,a.PL1,a.PL2,a.Res1,a.Res2,"
    "a.Res3,a.Res4,a.Res5,";
// Appended behind the columns of the lens type or option, where the record builder expects them by
// position. The blank at the end separates them from the FROM that follows.
constexpr const char* kListColumns =
    "b.ProdNumb,b.ListNumb,b.RecType,b.SuppCode,b.CompCode,b.OptCode1,b.OptCode2,b.OptCode3,b.FrameNumb,"
    "b.FSupplier,b.ModelCode,b.PackNumb,b.Descr,b.Descr2 ";
constexpr const char* kGeometryColumns =
    "SELECT a.lenscode, a.LensGroup, a.SType, a.SDiam, a.SegHeight, a.SegUppRad, a.SegLowRad, a.PRP_X, "
    "a.PRP_Y, a.LRP_X, a.LRP_Y, a.NRP_X1, a.NRP_Y1, a.DRP_X, a.DRP_Y, a.ERP_X, a.ERP_Y, a.NRP_X2, a.NRP_Y2 ";
// Serves lens and option prices alike; the callers add only the WHERE with the record type.
constexpr const char* kPriceColumns =
    "SELECT PriceNumb,ListNumb,Rectype,SuppCode,CompCode,CribType,Diam1,Diam2,StockRX,PgSph,PgTor,DiaFrom,"
    "DiaTo,SphFrom,SphTo,CylFrom,CylTo,AddFrom,AddTo,LensCode,FrameNumb,FSupplier,ModelCode,OptLensType,"
    "OptMatType,PackNumb,ItemNumb,Discount,SettleDisc,Price,Price1,Price2,Price3,Price4 FROM sales_price ";

// Builds the frame query, whose single parameter is the list number. Both variants give the same
// columns in the same order, because the frame layout is filled from them. Picture and MinEdg may
// be absent from the table, so a constant then takes their place and the later columns do not
// shift.
std::string frameStatement(bool fromItems, bool picture, bool minEdge) {
  // Number, description, model, form, colour and nominal DBL come from the item here. The join
  // gives one row per item, drops frames without items, and this variant alone asks for active
  // frames.
  if (fromItems)
    return std::string(
               "SELECT sf.SuppCode,si.ItemNumb AS "
               "FrameNo,sf.FrameNumb,sf.FrameNoX,sf.ItemNo,sf.RecType,sf.Active,"
               "sf.FType,sf.FType1,sf.FType2,sf.Trctype,sf.FSupplier,si.Descr AS FReference,sf.FrameCat,"
               "si.PropText1 AS ModelCode,si.PropText1 AS ModelText,si.PropText2 AS FormCode,si.PropText4 AS "
               "ColorCode,si.PropText4 AS ColorText,sf.TempleCode,sf.TempleLen,sf.PatForm,sf.PatLength,"
               "sf.PatHeight,sf.PatDia,si.PropText3 AS NomDBL,sf.DBL,sf.HBoxR,sf.VBoxR,sf.CircR,sf.HBoxL,"
               "sf.VBoxL,sf.CircL,sf.Corr1,sf.Corr2,sf.Etyp,sf.FTyp,sf.BevP,sf.BevM,sf.GDepth,sf.GWidth,"
               "sf.FPinB,sf.PinB,sf.Polish,sf.Fcrv,sf.FaceFormA,sf.Panto,sf.FBlockFlag,sf.Drill,sf.Form,sf."
               "Info,"
               "sf.Commercial,") +
           (picture ? "sf.Picture," : "'' AS Picture,") + (minEdge ? "sf.MinEdg," : "0 AS MinEdg,") +
           "spl.ProdNumb,spl.ListNumb,spl.RecType,spl.SuppCode,spl.CompCode,spl.OptCode1,spl.OptCode2,"
           "spl.OptCode3,spl.FrameNumb,spl.FSupplier,spl.ModelCode,spl.PackNumb,spl.Descr,spl.Descr2 "
           "FROM sales_frame sf JOIN sales_productlist spl ON sf.FrameNo = spl.FrameNumb AND spl.ListNumb = "
           "? "
           "JOIN sales_item si ON sf.FrameNo = si.FrameNumb WHERE sf.active = '1'";
  return std::string(
             "SELECT "
             "a.SuppCode,a.FrameNo,a.FrameNumb,a.FrameNoX,a.ItemNo,a.RecType,a.Active,a.FType,a.FType1,"
             "a.FType2,a.Trctype,a.FSupplier,a.FReference,a.FrameCat,a.ModelCode,a.ModelText,a.FormCode,"
             "a.ColorCode,a.ColorText,a.TempleCode,a.TempleLen,a.PatForm,a.PatLength,a.PatHeight,a.PatDia,"
             "a.NomDBL,a.DBL,a.HBoxR,a.VBoxR,a.CircR,a.HBoxL,a.VBoxL,a.CircL,a.Corr1,a.Corr2,a.Etyp,a.FTyp,"
             "a.BevP,a.BevM,a.GDepth,a.GWidth,a.FPinB,a.PinB,a.Polish,a.Fcrv,a.FaceFormA,a.Panto,a."
             "FBlockFlag,"
             "a.Drill,a.Form,a.Info,a.Commercial,") +
         (picture ? "a.Picture," : "'' AS Picture,") + (minEdge ? "a.MinEdg," : "0 AS MinEdg,") +
         "b.ProdNumb,b.ListNumb,b.RecType,b.SuppCode,b.CompCode,b.OptCode1,b.OptCode2,b.OptCode3,b.FrameNumb,"
         "b.FSupplier,b.ModelCode,b.PackNumb,b.Descr,b.Descr2 FROM sales_frame a, sales_productlist b WHERE "
         "a.frameno = b.framenumb AND b.listnumb = ?";
}

// With empty bytes it leaves an empty file, which is how record kinds without data still get into
// the archive.
void writeBytes(const std::string& name, const std::string& bytes) {
  platform::writePlainFile(platform::hostPath(name), bytes, platform::Into::Whole);
}

// Used for packing and for deleting: a new lens file missing here would stay out of the archive
// and be left on disk.
const char* const kPacked[] = {
    "Head.dat",    "LensType.dat",     "LensRange.dat",    "LensGeo.dat",          "LensPrice.dat",
    "Options.dat", "OptionsColor.dat", "OptionsPrice.dat", "Combination.dat",      "Information.Dat",
    "OeCodes.Dat", "OrderOptions.Dat", "ProductGroup.Dat", "CodeSubstitution.Dat", "Extension.Dat"};

}  // namespace

// Builds the name proposed in the dialog. Supplier VQR, name ABC, language EN and country DE
// without the date give "VQR-ABC-EN-DE-1.EXT", and with scope FRAME "VQR-ABC-EN-DE-FRAME-1.EXT". A
// date goes in before that ending.
std::string zu6ExportFileName(const Zu6ExportOptions& o) {
  std::string name = o.cSupplier.value_or(config::firstSupplierCode(config::lensSettings(), "VQR")) + "-" +
                     o.cName + "-" + config::lensSettings().text("EXPORTSF6", "LANGUAGE", "EN") + "-" +
                     config::lensSettings().text("EXPORTSF6", "COUNTRY", "DE");
  if (config::lensSettings().logical("EXPORTSF6", "DATE", false)) name += "-" + platform::todayDtos();
  return name + (o.cScope == "FRAME" ? "-FRAME-1.EXT" : "-1.EXT");
}

// Returns false only when no file is chosen, which happens before any table is read or data file
// written.
bool EXPORTSF6_MIN(const Zu6ExportOptions& o) {
  const config::Settings ini = config::lensSettings();
  const std::string supplier = config::firstSupplierCode(ini, "VQR");
  Zu6ExportSwitches sw;
  sw.colourGroups = ini.logical("EXPORTSF6", "COLORGRP", true);
  sw.prices = ini.logical("EXPORTSF6", "PRICE", false);
  const bool combiNew = ini.logical("EXPORTSF6", "COMBINEW", false);
  const bool frameItems = ini.logical("EXPORTSF6", "FRAMITEM", false);
  sw.combiInPlace =
      ini.logical("EXPORTSF6", "LARGECOMBI", false) || exportsCombinationsInPlace(config::edition());
  sw.special = config::tableSettings().logical("SALES_LENSTYPE", "SPECIAL", false);
  const bool picture = config::tableSettings().logical("SALES_FRAME", "PICTURE", false);
  const bool minEdge = config::tableSettings().logical("SALES_FRAME", "MINEDG", false);
  // List mode needs a list number as well as the switch. Without a number the whole catalogue is
  // exported, and then without frames, since those are selected through the list.
  sw.listMode = o.lProduct.value_or(ini.logical("EXPORTSF6", "PRODUCT", false)) && !o.cListNumb.empty();
  // Any scope other than FRAME includes the lens files; LENS differs from ALL only in leaving the
  // frames out.
  const bool lens = o.cScope != "FRAME";

  std::error_code ec;
  const std::string here = platform::programText(std::filesystem::current_path(ec)) + "/";
  platform::FileChoiceRequest request;
  request.title = "Export productlist";
  request.folder = config::lensSettings().text("EXPORTSF6", "PATH", here.c_str());
  request.save = true;
  request.fileName = zu6ExportFileName(o);
  request.extension = "EXT";
  const std::optional<std::string> chosen = platform::chooseFile(request);
  if (!chosen) return false;
  const size_t slash = chosen->find_last_of("\\/");
  // Keeps the folder with its last separator, so "C:\out\a.EXT" is stored as "C:\out\"; a bare
  // name stores an empty text.
  if (pub().oUserIni)
    pub().oUserIni->SetString("EXPORTSF6", "PATH",
                              slash == std::string::npos ? "" : chosen->substr(0, slash + 1));

  // Opened only after the choice, so a cancelled dialog leaves no status window behind.
  std::unique_ptr<platform::StatusWindow> status = platform::openStatusWindow();
  status->startLight();
  auto show = [&](const std::string& s) { status->setStatus(s); };
  show("Select data from tables ...");
  SQL_Select select(o.oConnection);
  // Bound to the question mark in each list query, so the number needs no quoting in the SQL text.
  const std::vector<RecordValue> list{RecordValue(o.cListNumb)};
  // How this server type writes an empty text; it goes between the quotes of the res2 conditions.
  const std::string empty = data::EMPTYC("", select.cServerType);
  Zu6ExportRows rows;
  if (lens && sw.listMode) {
    // Lens types with res2 '0' are left out. The separate IS NULL is needed because in SQL NOT
    // res2 = '0' is unknown for a null, which would drop the row.
    rows.lensTypes = select.fetchArray(
        std::string("SELECT ") + kLensTypeColumns + (sw.special ? "a.Special," : "'' AS Special,") +
            kListColumns +
            "FROM sales_lenstype a, sales_productlist b WHERE (NOT a.res2 = '0' OR a.res2 IS NULL OR a.res2 "
            "= '" +
            empty +
            "') AND a.suppcode = b.suppcode AND a.lenscode = b.compcode AND b.rectype = 'L' AND "
            "b.listnumb = ?",
        0, false, false, list);
    rows.ranges = select.fetchArray(
        "SELECT b.* FROM sales_lensrange b WHERE EXISTS (SELECT * FROM sales_lenstype a WHERE (NOT res2 = "
        "'0' OR "
        "res2 IS NULL OR res2 = '" +
            empty +
            "') AND a.suppcode = b.suppcode AND a.lenscode = b.lenscode) AND b.lenscode IN (SELECT compcode "
            "FROM "
            "sales_productlist WHERE rectype = 'L' AND listnumb = ?)",
        0, false, false, list);
    // With COMBINEW the rows stay empty here and GETCOMBIDATANEW fetches them later. A combination
    // for '******' joins each listed lens of its supplier, so with three such lenses it would come
    // three times; DISTINCT reduces it to one. The constant '***' fills the colour column.
    if (!combiNew)
      rows.combinations = select.fetchArray(
          "SELECT DISTINCT a.suppcode, a.lenscode, a.deliver, a.optcode1, a.optcode2, a.optcode3, '***' FROM "
          "sales_combination a, sales_productlist b WHERE a.suppcode = b.suppcode AND (a.lenscode = "
          "b.compcode "
          "OR a.lenscode = '******') AND b.rectype = 'L' AND b.listnumb = ?",
          0, false, true, list);
    rows.options =
        select.fetchArray(std::string("SELECT a.*,") + kListColumns +
                              "FROM sales_option a, sales_productlist b WHERE a.suppcode = b.suppcode "
                              "AND a.optcode = b.compcode AND b.rectype = 'O' AND b.listnumb = ?",
                          0, false, false, list);
    rows.geometry = select.fetchArray(std::string(kGeometryColumns) +
                                          "FROM calculation_lens a, sales_lenstype b, sales_productlist c "
                                          "WHERE a.supplier = b.suppcode AND "
                                          "a.lenscode = b.lenscode AND (NOT b.res2 = '0' OR b.res2 IS NULL) "
                                          "AND b.suppcode = c.suppcode AND "
                                          "b.lenscode = c.compcode AND c.rectype = 'L' AND c.listnumb = ?",
                                      0, false, false, list);
    // Prices are selected in list mode only. Otherwise both price files are still written, from
    // empty row sets.
    if (sw.prices) {
      rows.lensPrices = select.fetchArray(std::string(kPriceColumns) + "WHERE rectype = 'L' AND listnumb = ?",
                                          0, false, false, list);
      rows.optionPrices = select.fetchArray(
          std::string(kPriceColumns) + "WHERE rectype = 'O' AND listnumb = ?", 0, false, false, list);
    }
  } else if (lens) {
    // The OR terms need no brackets while they are the whole condition; an AND added behind them
    // would bind to the last term alone.
    rows.lensTypes = select.fetchArray(
        std::string("SELECT ") + kLensTypeColumns + (sw.special ? "a.Special " : "'' AS Special ") +
        "FROM sales_lenstype a WHERE NOT res2 = '0' OR res2 IS NULL OR res2 = '" + empty + "'");
    rows.ranges = select.fetchArray(
        "SELECT * FROM sales_lensrange b WHERE EXISTS (SELECT * FROM sales_lenstype a WHERE (NOT res2 = '0' "
        "OR "
        "res2 IS NULL OR res2 = '" +
        empty + "') AND a.suppcode = b.suppcode AND a.lenscode = b.lenscode)");
    if (!combiNew)
      rows.combinations = select.fetchArray(
          "SELECT suppcode, lenscode, deliver, optcode1, optcode2, optcode3, '***' FROM sales_combination", 0,
          false, true);
    rows.options = select.fetchArray("SELECT * FROM sales_option a");
    rows.geometry =
        select.fetchArray(std::string(kGeometryColumns) +
                          "FROM calculation_lens a, sales_lenstype b WHERE a.supplier = b.suppcode "
                          "AND a.lenscode = b.lenscode AND (NOT b.res2 = '0' OR b.res2 IS NULL)");
  }

  // Stays false unless Frame.dat gets content, and decides below whether the frame files are
  // packed.
  bool frameRows = false;
  if (sw.listMode && o.lFrame && o.cScope != "LENS") {
    show("Select frame data from tables ...");
    // The frame record has the layout the settings choose.
    FILLFILEFROMSQL("Frame.dat", "SALES_FRAME",
                    zu6Dictionary(Zu6Layout::Base, zu6FrameSettingsFromIni())[Zu6Record::Frame],
                    frameStatement(frameItems, picture, minEdge), list);
    writeBytes("Package.dat", "");
    std::error_code size;
    // On an error file_size returns the largest value, which would pass the test for more than 0,
    // so the error code has to be checked too.
    frameRows = std::filesystem::file_size(platform::hostPath("Frame.dat"), size) > 0 && !size;
  }

  show("Build arrays  ...");
  if (lens) {
    // The builder may convert the combination rows in place, so rows should not be read again
    // after this call.
    Zu6ExportRecords records = buildZu6ExportRecords(rows, sw, show);
    show("Write files ...");
    writeZu6Cells(records.lensTypes, "LensType.dat", zu6ExportLayout(Zu6Record::LensType));
    writeZu6Cells(records.ranges, "LensRange.dat", zu6ExportLayout(Zu6Record::LensRange));
    writeZu6Cells(records.geometry, "LensGeo.dat", zu6ExportLayout(Zu6Record::LensGeo));
    writeZu6Cells(records.options, "Options.dat", zu6ExportLayout(Zu6Record::Options));
    writeZu6Cells(records.combinations, "Combination.dat", zu6ExportLayout(Zu6Record::Combination));
    writeZu6Cells(records.extensions, "Extension.dat", zu6ExportLayout(Zu6Record::Extension));
    writeZu6Cells(records.prices, "LensPrice.dat", zu6ExportLayout(Zu6Record::LensPrice));
    writeZu6Cells(records.optionPrices, "OptionsPrice.dat", zu6ExportLayout(Zu6Record::OptionsPrice));
    // Without colour groups an empty file is written, as kPacked names it in either case.
    writeZu6Cells(sw.colourGroups ? records.colours : Zu6CellRows{}, "OptionsColor.dat",
                  zu6ExportLayout(Zu6Record::OptionsColor));
    // Has to follow the writing of Combination.dat above, which in this mode is made from no
    // selected rows.
    if (combiNew) {
      show("Get combination data  ...");
      // Without a connection in the options the program's own is used. The list number is blanked
      // outside list mode, because it may be given while the product switch is off.
      GETCOMBIDATANEW(o.oConnection ? o.oConnection : pub().oSQLConnection, sw.listMode ? o.cListNumb : "",
                      zu6ExportLayout(Zu6Record::Combination));
    }
    // The export selects nothing for these record kinds, but the archive lists their files.
    for (const char* name :
         {"Information.dat", "OeCodes.dat", "OrderOptions.dat", "ProductGroup.dat", "CodeSubstitution.dat"})
      writeBytes(name, "");
  }
  // The header names the installation's supplier, whatever the file is called.
  writeBytes("Head.dat",
             "version                       6.9.3 Ext\r\nmanufacturer-code             " + supplier);

  show("Zip files ...");
  // An archive already at this path is removed first, so that its old entries cannot mix with the
  // new ones.
  platform::removeName(platform::hostPath(*chosen));
  // A frame-only export still carries the header, here as the only entry of the first step.
  if (lens)
    util::ZIPFILE(std::vector<std::string>(std::begin(kPacked), std::end(kPacked)), *chosen);
  else
    util::ZIPFILE(std::vector<std::string>{"Head.dat"}, *chosen);
  // Goes into the same archive as a second step, so it has to come after the lens files or the
  // header. An empty Frame.dat keeps Package.dat out as well.
  if (o.lFrame && frameRows && o.cScope != "LENS")
    util::ZIPFILE(std::vector<std::string>{"Frame.Dat", "Package.Dat"}, *chosen);

  show("Delete files ...");
  // Runs over the full list whatever the scope, so it also covers names this run did not write,
  // such as the lens files under FRAME. It must wait until packing is done, which reads these
  // files.
  for (const char* name : kPacked) platform::removeName(platform::hostPath(name));
  for (const char* name : {"Frame.Dat", "Package.Dat"}) platform::removeName(platform::hostPath(name));
  status->close();
  platform::showMessage("Export complete");
  return true;
}

}  // namespace orv::catalogue::zu6
