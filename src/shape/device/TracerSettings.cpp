/*
 * Translates between the tracer page's plain values and the TRACER section of an ini file. Loading
 * reads each key into a StoredTracer. Saving first validates the entries, then sends every write
 * through a Writer that remembers whether one was refused. For slot editions the section is then
 * copied into the active slot through userIni, so the main section has to be written before the
 * slots.
 */
#include "shape/device/TracerSettings.h"

#include <cctype>
#include <initializer_list>

#include "config/EditionTable.h"
#include "config/TIniFile.h"
#include "config/WriteBack.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::shape::device {

namespace {

constexpr std::string_view kSection = "TRACER";
constexpr const char* kSlotKeys[] = {"TRACER",  "DESC",    "PORT",   "SPEED",    "PARITY",   "DATA", "STOP",
                                     "COMSOFT", "COMHARD", "COMDTR", "CLIENTNO", "SERVERNO", "IP",   "SN"};

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// The value of the leading digits, 0 when the text starts otherwise.
long leadingNumber(std::string_view s) {
  // "9600 8N1" gives 9600, while "COM3" and "-1" give 0, since their first character is no digit.
  const std::string t = trimmed(s);
  long n = 0;
  for (char c : t) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    n = n * 10 + (c - '0');
    if (n > 1000000000) break;
  }
  return n;
}

bool contains(std::string_view text, std::string_view part) {
  return platform::containsText(text, part, platform::EmptyNeedle::NotContained);
}

// Counts refused writes so the save can answer for all of them.
class Writer {
 public:
  Writer(config::TIniFile& ini, config::FieldWrites* fields) : ini_(ini), fields_(fields) {}
  void text(std::string_view section, std::string_view key, std::string_view value) {
    told(
        fields_ ? fields_->text(ini_, section, key, value) : config::writeBackText(ini_, section, key, value),
        section, key);
  }
  void logical(std::string_view section, std::string_view key, bool value) {
    const char* code = value ? "YES" : "NO";
    told(fields_ ? fields_->code(ini_, section, key, code) : config::writeBackCode(ini_, section, key, code),
         section, key);
  }
  bool ok() const { return ok_; }

 private:
  // Only the first refusal is logged, and ok_ never returns to true. Later writes are still
  // attempted, so one refused key does not hold back the others.
  void told(bool written, std::string_view section, std::string_view key) {
    if (!written && ok_) {
      ok_ = false;
      platform::runtimeLog("Tracer settings: " + std::string(section) + "/" + std::string(key) +
                           " could not be written");
    }
  }
  config::TIniFile& ini_;
  config::FieldWrites* fields_;
  bool ok_ = true;
};

}  // namespace

// Editions whose tracer settings keep numbered slots.
constexpr std::string_view kTracerSlotEditions[] = {"XAF", "WEZ", "QUF"};

bool editionHasTracerSlots(std::string_view edition) {
  return config::editionIn(kTracerSlotEditions, platform::allTrimView(edition));
}

std::string storedTracerCode(std::string_view code, std::string_view mode, bool vca) {
  const std::string family(code.substr(0, 3));
  // In mode "L" the code "XIQNAT" becomes "XIQLAN" even with vca set, because this test comes
  // first.
  if (mode == "L" && !contains(code, "LAN")) return family + "LAN";
  if (vca) return family + "VCA";
  return std::string(code);
}

std::string StoredTracer::handshakeKey() const {
  if (software) return "COMSOFT";
  // A save with COMDTR stores YES under COMHARD too, so dtr has to be tested before hardware;
  // otherwise such a setting would come back as COMHARD.
  if (dtr) return "COMDTR";
  if (hardware) return "COMHARD";
  return "NONE";
}

StoredTracer loadTracerSettings(const config::TIniFile& userIni) {
  const auto get = [&](std::string_view key) { return userIni.GetString(kSection, key); };
  StoredTracer s;
  s.code = get("TRACER");
  s.model = get("DESC");
  s.port = get("PORT");
  s.speed = static_cast<int>(leadingNumber(get("SPEED")));
  s.parity = get("PARITY");
  s.dataBits = static_cast<int>(leadingNumber(get("DATA")));
  s.stopBits = static_cast<int>(leadingNumber(get("STOP")));
  // Only the exact text "YES" counts as set; a missing key or any other spelling reads as false.
  s.software = get("COMSOFT") == "YES";
  s.hardware = get("COMHARD") == "YES";
  s.dtr = get("COMDTR") == "YES";
  s.ip = get("IP");
  s.sn = get("SN");
  s.tableauMode = get("TBLMODE");
  return s;
}

TracerSave saveTracerSettings(const TracerEntries& e, std::string_view edition, config::TIniFile& target,
                              const config::TIniFile& userIni, config::FieldWrites* fields) {
  if (!e.typeSelected) return TracerSave::NoType;
  const std::string port = trimmed(e.port);
  const bool serial = e.mode == "S";
  // Serial ports are stored as bare numbers, so "3" passes while "COM3" and "" are rejected. Both
  // early returns come before the Writer exists, which keeps the ini untouched on bad input.
  if (serial && leadingNumber(port) == 0) return TracerSave::InvalidPort;

  const std::string code = storedTracerCode(e.code, e.mode, e.vca);
  // The tableau of the slot editions keeps its mode in TBLMODE, no port.
  const bool tableau = editionHasTracerSlots(edition) && code == "TBLNAT";
  Writer w(target, fields);
  w.text(kSection, "TRACER", code);
  w.text(kSection, "DESC", e.model);
  w.text(kSection, "PORT", tableau ? "" : port);
  if (serial) {
    w.text(kSection, "SPEED", e.speed.value_or(""));
    w.text(kSection, "PARITY", e.parity.value_or(""));
    w.text(kSection, "DATA", e.dataBits.value_or(""));
    w.text(kSection, "STOP", e.stopBits.value_or(""));
    w.logical(kSection, "COMSOFT", e.handshake == "COMSOFT");
    // DTR handshake is stored as two flags, COMHARD and COMDTR; handshakeKey relies on this pair.
    w.logical(kSection, "COMHARD", e.handshake == "COMHARD" || e.handshake == "COMDTR");
    w.logical(kSection, "COMDTR", e.handshake == "COMDTR");
    // The keys of the other connection kind are emptied in both branches, so no stale address or
    // line setting survives a change of mode.
    for (const char* key : {"CLIENTNO", "SERVERNO", "IP", "SN"}) w.text(kSection, key, "");
  } else {
    for (const char* key :
         {"SPEED", "PARITY", "DATA", "STOP", "COMSOFT", "COMHARD", "COMDTR", "CLIENTNO", "SERVERNO"})
      w.text(kSection, key, "");
    w.text(kSection, "IP", trimmed(e.ip));
    w.text(kSection, "SN", trimmed(e.sn));
  }
  // Without a sendCrc value the stored VCA_SENDCRC stays as it is, and the slot copy below picks
  // it up, or true when there is none.
  if (e.sendCrc) w.logical(kSection, "VCA_SENDCRC", *e.sendCrc);

  if (editionHasTracerSlots(edition)) {
    // ACTTRC "1", also the default, gives section TRACER1.
    const std::string slot = "TRACER" + target.GetString(kSection, "ACTTRC", "1");
    for (const char* key : kSlotKeys)
      w.text(slot, key, tableau && std::string_view(key) == "PORT" ? "" : userIni.GetString(kSection, key));
    w.logical(slot, "VCA_SENDCRC", userIni.getLogical(kSection, "VCA_SENDCRC", true));
    if (tableau)
      for (const std::string& section : {std::string(kSection), slot}) w.text(section, "TBLMODE", port);
    // The second slot is given the tableau without line settings, whichever slot ACTTRC names.
    w.text("TRACER2", "TRACER", "TBLNAT");
    w.text("TRACER2", "DESC", "Tableau / Mouse");
    w.logical("TRACER2", "VCA_SENDCRC", true);
    for (const char* key :
         {"PORT", "SPEED", "PARITY", "DATA", "STOP", "COMSOFT", "COMHARD", "COMDTR", "CLIENTNO", "SERVERNO"})
      w.text("TRACER2", key, "");
  }
  // Written on each save, so choosing another type than TRCIMP sets the flag back to NO.
  w.logical("FILEIMPORT", "IMPORT", code == "TRCIMP");
  // WriteFailed does not undo the writes that succeeded before or after the refused one.
  return w.ok() ? TracerSave::Saved : TracerSave::WriteFailed;
}

}  // namespace orv::shape::device
