/*
 * Makes the exports of two outside libraries callable as registered functions, all driven by one
 * table. Registration gives each row a function that passes the row to runWrapper, which packs the
 * arguments into machine words, opens the library and calls the export through a function type
 * with that many parameters. The library receives bare addresses, so the texts and the message
 * buffer must outlive the call.
 */
#include "app/menu/LibraryWrappers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "platform/OutsideLibrary.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::app {

// The registered functions keep references to these rows, so the table is static and must stay
// unchanged once built. The count in a row must match the export's real parameter list, because it
// selects the function type of the call; the argument arrays hold at most 7.
const std::vector<LibraryWrapper>& libraryWrappers() {
  static const std::vector<LibraryWrapper> all = {
      {"CREATEPRINTUSER", kPrintLibrary, "createPrintUser", 2},
      {"RUNPRINTING", kPrintLibrary, "runPrinting", 5},
      {"DELETEPRINT", kPrintLibrary, "deletePrint", 1},
      {"CREATESALESUSERS", kSalesLibrary, "createSalesUserS", 3},
      {"SETPROFILES", kSalesLibrary, "setProfileS", 2},
      {"LOADSALESS", kSalesLibrary, "loadSalesS", 4},
      {"RUNPRINTINGS", kSalesLibrary, "runPrintingS", 4},
      {"RUNPACKACTIONS", kSalesLibrary, "runPackActionS", 2},
      {"RUNSHIPACTIONS", kSalesLibrary, "runShipActionS", 2},
      {"RUNCOLLSHIPACTIONS", kSalesLibrary, "runCollShipActionS", 2},
      {"RUNPRODUCTIONPLAN", kSalesLibrary, "runProductionPlan", 1},
      {"DISPBOOKSTOCK", kSalesLibrary, "dispBookStock", 5},
      {"DISPRXRECALC", kSalesLibrary, "dispRxRecalc", 5},
      {"DISPBREAKAGE", kSalesLibrary, "dispBreakage", 4},
      {"DISPCHECKCONSUMPTIONRX", kSalesLibrary, "dispCheckConsumptionRx", 5},
      {"DISPUPDATEITEMBOOKING", kSalesLibrary, "dispUpdateItemBooking", 7},
      {"VIRTRESERV", kSalesLibrary, "virtReserv", 2},
      {"GETLASTMESSAGE", kSalesLibrary, "getLastMessage", 2},
      {"GETLASTMESSAGELEN", kSalesLibrary, "getLastMessageLen", 1},
      {"DELETESALESS", kSalesLibrary, "deleteSalesS", 1},
  };
  return all;
}

namespace {

// Every argument travels in one integer register or stack slot of the C
// calling convention: a text as the address of its bytes, a number as a
// 32-bit integer, so one word per argument serves both kinds.
using Word = std::intptr_t;

template <std::size_t... I>
int callExport(const platform::OutsideLibrary& lib, std::string_view exportName, const std::array<Word, 7>& a,
               std::index_sequence<I...>, bool& found) {
  // The pack repeats Word once per index, so index_sequence<3> gives the type int(Word, Word,
  // Word).
  auto fn = lib.function<int(decltype((void)I, Word{})...)>(exportName);
  // found tells a missing export from one that itself returned 0.
  found = static_cast<bool>(fn);
  if (!fn) return 0;
  return fn(a[I]...);
}

// The count is known only at run time but the function type is fixed at compile time, so each
// count has its own instantiation. Counts outside 1 to 6 use the form with seven, which fits only
// rows with 7; a row with 0 or 8 would need a case of its own, and 8 also larger arrays.
int callWithCount(const platform::OutsideLibrary& lib, std::string_view exportName, int count,
                  const std::array<Word, 7>& a, bool& found) {
  switch (count) {
    case 1:
      return callExport(lib, exportName, a, std::make_index_sequence<1>{}, found);
    case 2:
      return callExport(lib, exportName, a, std::make_index_sequence<2>{}, found);
    case 3:
      return callExport(lib, exportName, a, std::make_index_sequence<3>{}, found);
    case 4:
      return callExport(lib, exportName, a, std::make_index_sequence<4>{}, found);
    case 5:
      return callExport(lib, exportName, a, std::make_index_sequence<5>{}, found);
    case 6:
      return callExport(lib, exportName, a, std::make_index_sequence<6>{}, found);
    default:
      return callExport(lib, exportName, a, std::make_index_sequence<7>{}, found);
  }
}

// The fraction is cut towards zero (2.9 gives 2, -2.9 gives -2) and the sign is kept in the wider
// word. n must lie in the 32-bit range.
Word numberWord(double n) { return static_cast<Word>(static_cast<std::int32_t>(n)); }

platform::Value runWrapper(const LibraryWrapper& w, platform::CallArgs& args) {
  // The texts live here for the call; the library gets their addresses.
  std::array<std::string, 7> texts;
  // Zeroed, so an argument that is neither text, number nor logical goes as 0.
  std::array<Word, 7> words{};
  std::string message;  // GETLASTMESSAGE's buffer
  const bool messageCall = w.exportName == "getLastMessage";
  for (int i = 0; i < w.arguments; ++i) {
    const platform::Value& v = args[static_cast<std::size_t>(i)];
    // The second argument of getLastMessage is an output buffer. The caller's text only sets its
    // size and is not copied in: 10 characters give the minimum of 65536 bytes, 100000 characters
    // give 100001.
    if (messageCall && i == 1) {
      const std::size_t given = v.isText() ? v.text().size() : 0;
      message.assign(std::max(given + 1, kMessageBufferSize), '\0');
      words[1] = reinterpret_cast<Word>(message.data());
    } else if (v.isText()) {
      // The copy sits in a fixed array, so its address does not move while later arguments are
      // packed.
      texts[i] = v.text();
      words[i] = reinterpret_cast<Word>(texts[i].c_str());
    } else if (v.isNumber()) {
      words[i] = numberWord(v.number());
    } else if (v.isLogical()) {
      words[i] = v.logical() ? 1 : 0;
    }
  }
  // lib must stay in scope until the export has returned, since the function called lies inside
  // the loaded library.
  const platform::OutsideLibrary lib = platform::openLibrary(w.library);
  if (!lib.ready()) {
    platform::runtimeLog(std::string(w.function) + ": " + lib.error());
    return platform::Value(0);
  }
  bool found = false;
  const int result = callWithCount(lib, w.exportName, w.arguments, words, found);
  if (!found) {
    platform::runtimeLog(std::string(w.function) + ": " + std::string(w.library) + " has no function " +
                         std::string(w.exportName));
    return platform::Value(0);
  }
  // Without a reference for the second argument, the message is dropped and only the number comes
  // back.
  if (messageCall && args.isByRef(1)) {
    // Only up to the first NUL inside the buffer: never beyond it.
    const std::size_t end = message.find('\0');
    // If the library left no NUL, find gives npos and substr takes the whole buffer.
    args.assign(1, platform::Value(message.substr(0, end)));
  }
  return platform::Value(result);
}

}  // namespace

void registerLibraryWrappers(platform::FunctionRegistry& r) {
  for (const LibraryWrapper& w : libraryWrappers()) {
    std::vector<platform::Parameter> params;
    params.reserve(static_cast<std::size_t>(std::max(w.arguments, 0)));
    // A row with 3 arguments declares x1, x2 and x3.
    for (int i = 0; i < w.arguments; ++i) params.push_back({"x" + std::to_string(i + 1), {}});
    // w refers to a row of the static table, not to a loop copy, so the captured reference
    // outlives this loop.
    r.add(
        std::string(w.function), [&w](platform::CallArgs& args) { return runWrapper(w, args); },
        std::move(params));
  }
}

}  // namespace orv::app
