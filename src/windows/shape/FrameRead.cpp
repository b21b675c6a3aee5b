// Reading the frame catalogue into the page's lists (dBase table or SQL
// sales tables) and the paged list's statement from the filter controls.
#include <string>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/FrameCatalogue.h"
#include "shape/records/FrameListSql.h"
#include "tables/DbfTables.h"
#include "ui/Actions.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/shape/Frame.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {

namespace {

namespace records = orv::shape::records;

std::string allSuppliers() { return "<" + config::text(7281) + ">"; }

bool nominalBridgeRead() { return config::tableSettings().logical("SALES_FRAME", "FRAMENUMB", false); }

void takeCatalogue(Frame& page, records::FrameCatalogue&& cat) {
  page.aFrame = std::move(cat.rows);
  page.aRecNo = std::move(cat.recNo);
  page.aKey = std::move(cat.keys);
  page.aMat = std::move(cat.mat);
  page.aSupp = std::move(cat.supp);
  page.aSupplier = std::move(cat.suppliers);
}

// Marks the list read, fills the supplier box and the list.
void closeReading(Frame& page) {
  if (page.oOrderDlg) page.oOrderDlg->setFrameDataRead(true);
  if (page.CBSupplier)
    page.CBSupplier->FillArray(platform::Value(std::make_shared<platform::Array>(page.aSupplier)), false);
  page.nSort = 1;
  page.cSort = "A";
  page.fillBrowser();
}

// A statement that failed is not an empty catalogue: the list stays as it
// was and is read again at the next visit.
void readFailed(const records::SqlCatalogueRead& read) {
  ui::logLine("Frame page: the " + read.what + " could not be read: " + std::to_string(read.error) + " " +
              read.errorText);
  platform::showMessage(config::text(12994));
}

bool ticked(const ui::XG_DesignRadioBox* box) { return box && box->getData(); }

// The key of a combo box whose choice is not its first item.
std::string chosenKey(const ui::XG_DesignComboBox* box) {
  if (!box || box->currentIndex() <= 0) return {};
  return box->getKey().text();
}

}  // namespace

void Frame::getFrameData() {
  if (lPaging) {
    // A paged list is read page by page, never as a whole catalogue.
    fillBrowserNew("INIT");
    pub().lPubFrameLoad = false;
    return;
  }
  if (config::storageFor(config::StoragePurpose::Frames) == config::StorageMode::Sql) {
    if (editionWith().framesByItem())
      getFrameDataSQLItem();
    else
      getFrameDataSQL();
    return;
  }
  data::DBF_Table* table = tables::dbfTable("PRODFRAME");
  if (!table || !table->aStruc) {
    ui::logLine("Frame page: the frame table PRODFRAME is not open");
    return;
  }
  records::FrameCatalogue cat = records::readDbfCatalogue(*table, progType, aSuppName, allSuppliers());
  // Like a failed statement: the list stays and is read at the next visit.
  if (!cat.error.empty()) return platform::showMessage(cat.error);
  takeCatalogue(*this, std::move(cat));
  closeReading(*this);
}

void Frame::getFrameDataSQL() { readSqlCatalogue(false); }

void Frame::getFrameDataSQLItem() { readSqlCatalogue(true); }

void Frame::readSqlCatalogue(bool items) {
  records::SqlCatalogueRead read =
      records::readSqlCatalogue(items, nominalBridgeRead(), aSuppName, allSuppliers());
  if (!read.ok) return readFailed(read);
  takeCatalogue(*this, std::move(read.catalogue));
  closeReading(*this);
}

void Frame::createStatement(const std::string& mode) {
  // cFilter keeps the model text; it is bound when the statement is built.
  if (!mode.empty()) {
    cFilter.clear();
    if (mode == "C") cFilter = platform::allTrim(ui::caption(ModelNumber));
  }
  records::FrameQuery q;
  q.cell = ticked(lCell);
  q.metal = ticked(lMetal);
  q.titan = ticked(lTitan);
  q.optyl = ticked(lOptyl);
  q.rimless = ticked(lRimless);
  q.drilled = ticked(lDrilled);
  q.grooved = ticked(lGrooved);
  q.drillGroove = ticked(lDrillGroove);
  q.model = cFilter;
  q.supplier = chosenKey(CBSupplier);
  q.category = chosenKey(CBCategorie);
  q.nomDbl = nominalBridgeRead();
  q.edition = progType;
  q.product = config::lensSettings().text("PRODUCT", "FRAME", "FRAME");
  records::FrameStatement s =
      records::frameStatement(q, oSelect ? std::optional(oSelect->cServerType) : std::nullopt);
  cStmt = s.select.text();
  aStmtParams = s.select.params();
  cStmtSort = s.sort;
}

}  // namespace orv::windows::shape
