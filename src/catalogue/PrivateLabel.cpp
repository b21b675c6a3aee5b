/*
 * Collects the private-label values of one order side and writes them into the caller's label
 * array in place. The PRIVATE_LABEL setting chooses between masks read from the order's memo and a
 * lookup through a LensProduct object; other values leave the label as it is. Objects are reached
 * by member name, and a member that can't be read counts as empty, so incomplete input means fewer
 * values rather than an error. Both sources write through the same two helpers, one for the
 * engraving mask and one for the tagged memo text.
 */
#include "catalogue/PrivateLabel.h"

#include "config/Memofield.h"
#include "config/Settings.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::catalogue {

using platform::Value;

namespace {

// Passed along with each line given to the log's write method.
constexpr int kLogLevel = 5;

Value member(const Value& object, const char* name) {
  const platform::EvalResult r = platform::getMember(object, name);
  return r.ok() ? r.value : Value();
}

std::string text(const Value& object, const char* name) {
  const Value v = member(object, name);
  return v.isText() ? v.text() : std::string();
}

bool flag(const Value& object, const char* name) { return member(object, name).logical(); }

void write(const Value& log, const std::string& prefix, const std::string& line) {
  if (log.isObject()) platform::callMethod(log, "write", {Value(prefix + line), Value(kLogLevel)});
}

// The order's special memo: the memo object's text where the header offers
// it by name, else its special data text.
config::Memofield orderMemo(const Value& header) {
  const Value memo = member(header, "oMemoSpecial");
  return config::Memofield(memo.isText() ? memo.text() : text(header, "cSpecial"));
}

// The inner array of the label record, when it has the position asked for.
Value* slot(const Value& label, std::size_t position) {
  // Positions count from 1. The pointer leads into the caller's own array, which is how a label
  // passed as const still receives values; it holds only as long as that array is not resized. An
  // inner array of six elements gives null for position 7, and the helpers below then write
  // nothing.
  if (!label.isArray() || label.array()->empty()) return nullptr;
  Value& inner = label.array()->front();
  if (!inner.isArray() || inner.array()->size() < position) return nullptr;
  return &(*inner.array())[position - 1];
}

// Sets tags of the memo text in position 7, keeping its other tags.
void setTags(const Value& label, const std::vector<std::pair<std::string, std::string>>& tags) {
  Value* memoText = slot(label, 7);
  if (!memoText) return;
  config::Memofield memo;
  memo.clear();
  // A position that holds no text yet starts as an empty memo.
  memo.setText(memoText->isText() ? memoText->text() : std::string());
  for (const auto& [tag, value] : tags) memo.setString(tag, value);
  *memoText = Value(memo.getText());
}

void setEngravingMask(const Value& label, const std::string& mask) {
  if (Value* engraving = slot(label, 1)) *engraving = Value(mask);
}

std::string shownFlag(bool on) { return on ? ".T." : ".F."; }

}  // namespace

bool GETTECHPRIVATELABEL(const Value& log, const std::string& prefix, const Value& header,
                         const std::string& side, const Value& connection, const Value& lens,
                         const Value& label) {
  const config::Settings ini = config::lensSettings();
  // A missing setting reads as "NO" and so selects no source.
  const std::string source = ini.text("CONFIGURATION", "PRIVATE_LABEL", "NO");
  if (source == "ORDER" || source == "VCA") {
    const config::Memofield memo = orderMemo(header);
    const std::string engraving = memo.getString("BRAND_ENGMASK");
    const std::string ink = memo.getString("BRAND_INKMASK");
    write(log, prefix, ": VCA private label: ENGMASK: " + engraving + "; INKMASK: " + ink);
    // An empty mask is skipped, so a value already in the label survives when the order brings
    // none.
    if (!engraving.empty()) setEngravingMask(label, engraving);
    if (!ink.empty()) setTags(label, {{"INKMASK", ink}});
    return true;
  }
  if (source != "TABLE") return true;

  // The lens product is reached by name: it lives beside this code but is
  // made and read like any class a setting names.
  platform::ObjectPtr made = platform::classes().create("LensProduct");
  // Without a registered LensProduct class the label stays unchanged and the result is still true.
  if (!made) return true;
  const Value product(made);
  platform::callMethod(product, "init", {Value(side), connection});
  platform::callMethod(product, "clear");
  const std::string customer = text(header, "cCustNumb");
  const std::string supplier = text(lens, "cSupplier");
  const std::string lensCode = text(lens, "cLensCode");
  write(log, prefix, ": search private Label: " + customer + ";" + supplier + ";" + lensCode);
  // The answer only says whether a definition was found. Its values are read afterwards from
  // members of this same object, so it has to be kept until the tags are built.
  const platform::EvalResult found = platform::callMethod(
      product, "get_PrivateLabel", {Value(customer), Value(supplier), Value(lensCode), Value("L")});
  if (!found.ok() || !found.value.logical()) return true;

  const bool engraved = flag(product, "lPLEngFlag");
  const bool cliche = flag(product, "lPLCliFlag");
  write(log, prefix,
        ": found private Label: " + text(product, "cPLDescr") + ";" + text(product, "cPLEngraving") + ";" +
            text(product, "cPLClichee") + ";" + text(product, "cPLEnvelope") + ";" +
            text(product, "cPLDelivery") + ";Eng:" + shownFlag(engraved) + ";Cli:" + shownFlag(cliche));
  const std::string engraving = text(product, "cPLEngraving");
  // Written ahead of the early return below, so a definition that holds nothing but an engraving
  // mask still takes effect.
  if (!engraving.empty()) setEngravingMask(label, engraving);
  const std::string clichee = text(product, "cPLClichee");
  const std::string envelope = text(product, "cPLEnvelope");
  const std::string delivery = text(product, "cPLDelivery");
  // With nothing for the memo, its text is not touched at all. One filled value is enough to go
  // on, and then all three basic tags are set: an envelope "E1" alone passes INKMASK and DELV as
  // empty texts.
  if (clichee.empty() && !engraved && envelope.empty() && delivery.empty() && !cliche) return true;
  std::vector<std::pair<std::string, std::string>> tags = {
      {"INKMASK", clichee}, {"ENVL", envelope}, {"DELV", delivery}};
  // The flag decides, not the texts: engraving texts without the flag are left out, and with it
  // all six are passed, empty ones included.
  if (engraved) {
    tags.emplace_back("ENGRAVING", "YES");
    for (int i = 1; i <= 6; ++i)
      tags.emplace_back("ENGTEXT" + std::to_string(i),
                        text(product, ("cPLEngText" + std::to_string(i)).c_str()));
  }
  if (cliche) {
    tags.emplace_back("CLICHEFLAG", "YES");
    // Member cPLCliText1 goes to tag CLITEXT1, and so on up to 6. The member names are built at
    // run time, so a search for the full name does not lead here.
    for (int i = 1; i <= 6; ++i)
      tags.emplace_back("CLITEXT" + std::to_string(i),
                        text(product, ("cPLCliText" + std::to_string(i)).c_str()));
  }
  // One call for all tags, so the memo text is read and written back once.
  setTags(label, tags);
  return true;
}

void registerPrivateLabelFunctions(platform::FunctionRegistry& r) {
  // A caller that names no side gets "R".
  r.bind("GETTECHPRIVATELABEL", &GETTECHPRIVATELABEL,
         {"oLog", {"cPrefix", ""}, "oHeader", {"cSide", "R"}, "oConnection", "oLens", "aLabel"});
}

}  // namespace orv::catalogue
