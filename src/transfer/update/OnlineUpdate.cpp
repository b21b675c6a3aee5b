#include "transfer/update/OnlineUpdate.h"

#include "platform/runtime/FunctionRegistry.h"
#include "transfer/update/DialUp.h"
#include "transfer/update/ProgramUpdate.h"

namespace orv::transfer::update {

void registerUpdateFunctions(platform::FunctionRegistry& r) {
  r.bind("CHECKPRICELISTINFO", &CHECKPRICELISTINFO, {{"lMessageOnly", false}});
  r.bind("GETPRICELISTINFO", &GETPRICELISTINFO, {{"lOnline", false}, "oComm", {"lSend", false}});
  r.bind("IMPORTPRICELISTONLINE", &IMPORTPRICELISTONLINE,
         {{"lConnected", false}, "oComm", {"cSupplier", ""}, {"lMessage", true}});
  r.bind("LOADPRICEDESIGNONLINE", &LOADPRICEDESIGNONLINE,
         {{"lConnected", false}, "oComm", {"cSupplier", ""}});
  r.bind("IMPORTFRAMEONLINE", &IMPORTFRAMEONLINE,
         {{"lConnected", false}, "oComm", {"cSupplier", ""}, {"lMessage", true}});
  r.bind("CHANGEPRICECODES", &CHANGEPRICECODES, {{"cSupp", ""}, {"cSubst", ""}});
  r.bind("UPDATESALESFRAME", &UPDATESALESFRAME);
  r.bind("IMPORTPRICELIST", &IMPORTPRICELIST, {"oParent", "lReopenTables"});
  r.bind("IMPORTFRAME", &IMPORTFRAME, {"oParent", "lReopenTables"});
  r.bind("GETCUSTOMERLIST", &GETCUSTOMERLIST);
  r.bind("GETSERVERINFO", &GETSERVERINFO);
  r.bind("GETFILEFROMSERVER", &GETFILEFROMSERVER);
  r.bind("SENDFILETOSERVER", &SENDFILETOSERVER);
  r.bind("PROGUPDATEONLINE", &PROGUPDATEONLINE, {{"lConnected", false}, "oComm"});
  r.bind("PROGUPDATETRACERONLINE", &PROGUPDATETRACERONLINE, {"oComm"});
  r.bind("GETPROGRAMINFO", &GETPROGRAMINFO, {"oCallerComm", {"cCheckMode", "START"}});
  r.bind("CHECKPROGRAMINFO", &CHECKPROGRAMINFO, {{"cCheckMode", "START"}});
  registerDialUpFunctions(r);
}

}  // namespace orv::transfer::update
