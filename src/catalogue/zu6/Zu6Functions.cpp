/*
 * Makes the ZU6 import and the product-list export callable by name through the function registry.
 * Each binding pairs a lambda, which copies its arguments into an options struct and runs the
 * function, with a list of parameter names and defaults. The two are matched by position, so a
 * parameter added to one needs its entry at the same place in the other.
 */
#include "catalogue/zu6/Zu6Functions.h"

#include <memory>

#include "catalogue/Zu6Dictionary.h"
#include "catalogue/zu6/Zu6DbfImport.h"
#include "catalogue/zu6/Zu6ProductListExport.h"
#include "platform/StatusWindow.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::catalogue::zu6 {

using platform::Value;

void registerCatalogueZu6Functions(platform::FunctionRegistry& r) {
  // The supplier code (2) and the code-substitution text (6) come back in
  // the caller's variables when they are passed by reference.
  r.bind("IMP_DBF_ZU6",
         [](const std::string& file, std::string* supplier, const Value& status, bool msg, bool reopen,
            std::string* codeSubstitution, bool frameOnly, const std::string& version) {
           Zu6ImportOptions o;
           o.cArchive = file;
           // The options hold only the raw pointer, so this owner has to live until the import has
           // returned.
           const std::unique_ptr<platform::StatusWindow> window = platform::statusWindowOf(status);
           o.oStatus = window.get();
           o.lMsg = msg;
           o.lReopen = reopen;
           o.lFrameOnly = frameOnly;
           o.cVersion = version;
           const Zu6ImportResult result = IMP_DBF_ZU6(o);
           *supplier = result.cSupplier;
           *codeSubstitution = result.cCodeSubstitution;
           return result.lDone;
         },
         {{"cFile", ""},
          "cSupplier",
          "oStatus",
          {"lMsg", true},
          {"lReopen", true},
          "cCodeSubst",
          {"lFrameOnly", false},
          {"cVersion", std::string(kZu6DefaultVersion)}});
  // The connection argument keeps its place: the export reads through the
  // program's connection. False when the dialog is cancelled, else nothing.
  r.bind("EXPORTSF6_MIN",
         [](const Value&, const std::string& list, std::optional<std::string> supplier,
            const std::string& name, std::optional<bool> product, bool frame, const std::string& scope) {
           Zu6ExportOptions o;
           o.cListNumb = list;
           // The supplier goes only into the proposed file name; the queries do not filter by it.
           o.cSupplier = std::move(supplier);
           o.cName = name;
           // An unset value leaves the choice to the PRODUCT setting, while an explicit false
           // overrides it.
           o.lProduct = product;
           o.lFrame = frame;
           o.cScope = scope;
           return EXPORTSF6_MIN(o) ? Value() : Value(false);
         },
         {"oConnection",
          {"cListNumb", ""},
          "cSupplier",
          {"cName", ""},
          "lProduct",
          {"lFrame", false},
          {"cScope", "ALL"}});
}

}  // namespace orv::catalogue::zu6
