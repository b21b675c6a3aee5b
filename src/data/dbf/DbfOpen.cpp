#include "data/dbf/DbfOpen.h"

#include "data/dbf/DbfPause.h"
#include "data/dbf/DbfUserText.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/RuntimeLog.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"

namespace orv::data {

namespace dbf = platform::dbf;

namespace {
constexpr int kRetryPause = 50;  // hundredths of a second after each failed attempt

// A point anywhere in the name, also in a folder, counts as an extension.
std::string withExtension(const std::string& name, const char* ext) {
  return name.find('.') == std::string::npos ? name + ext : name;
}
}  // namespace

bool DBF_OPEN(const std::string& cFile, const std::string& cAlias, bool lExcl, bool lRdOnly, int nRetry,
              bool lMsg) {
  const std::string file = withExtension(cFile, ".dbf");
  if (!platform::fileExists(file)) {
    if (lMsg) platform::showMessage(tableMissingText(file), {}, platform::MessageIcon::Hand);
    return false;
  }
  dbf::WorkAreas& areas = dbf::workAreas();
  dbf::OpenOptions options;
  options.exclusive = lExcl;
  options.readOnly = lRdOnly;
  bool opened = false;
  dbf::DbfStatus status = dbf::DbfStatus::Failed;
  for (int attempt = 0; attempt <= nRetry; ++attempt) {
    status = areas.open(platform::hostPath(file), cAlias, options);
    if (status == dbf::DbfStatus::Ok) {
      opened = true;
      break;
    }
    if (status != dbf::DbfStatus::Busy) {
      // A damaged file or an alias already in use does not go away by waiting.
      platform::runtimeLog("DBF_OPEN " + file + " as " + cAlias + ": " + areas.error());
      break;
    }
    dbfPause(kRetryPause);
  }
  if (!opened && lMsg)
    platform::showMessage(tableNotOpenedText(file, status == dbf::DbfStatus::Busy, areas.error()), {},
                          platform::MessageIcon::Hand);
  return opened;
}

bool DBF_INDEX(const std::string& cAlias, const std::string& cIndexFile, const std::string& cTag,
               const std::string& cKey, bool lBuild, bool lMsg) {
  dbf::WorkArea* area = dbf::workAreas().select(cAlias);
  const std::string file = withExtension(cIndexFile, ".NTX");
  if (!area) {
    platform::runtimeLog("DBF_INDEX " + file + ": alias " + cAlias + " is not open");
    return false;
  }
  if (!lBuild && !platform::fileExists(file)) {
    if (lMsg) platform::showMessage(indexMissingText(file), {}, platform::MessageIcon::Hand);
    return false;
  }
  // A damaged file (a kill while it was written, say) is built anew from
  // the key the caller's index list gives.
  bool ok = lBuild ? area->createIndex(platform::hostPath(file), cTag, cKey)
                   : area->openIndex(platform::hostPath(file), cTag, cKey);
  if (!ok) platform::runtimeLog("DBF_INDEX " + file + ": " + area->error());
  return ok;
}

bool DBF_INDEX_OR_BUILD(const std::string& cAlias, const std::string& cIndexFile, const std::string& cTag,
                        const std::string& cKey) {
  dbf::WorkArea* area = dbf::workAreas().select(cAlias);
  const std::string file = withExtension(cIndexFile, ".NTX");
  if (!area) {
    platform::runtimeLog("DBF_INDEX " + file + ": alias " + cAlias + " is not open");
    return false;
  }
  const bool ok = area->openOrCreateIndex(platform::hostPath(file), cTag, cKey);
  if (!ok) platform::runtimeLog("DBF_INDEX " + file + ": " + area->error());
  return ok;
}

void setHideDeleted(bool on) { dbf::setHideDeleted(on); }

}  // namespace orv::data
