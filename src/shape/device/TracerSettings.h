#pragma once
// The workstation's tracer connection as section TRACER of USER.INI keeps
// it (with the two tracer slots of some editions and the file-import flag),
// mapped to and from the plain values of the tracer page. No widgets here:
// the page hands its selections in and takes the stored values out.
#include <optional>
#include <string>
#include <string_view>

namespace orv::config {
class FieldWrites;
class TIniFile;
}  // namespace orv::config

namespace orv::shape::device {

// Editions with two tracer slots (TRACER1/TRACER2).
bool editionHasTracerSlots(std::string_view edition);

// The code stored for a tracer row: LAN mode turns a code without "LAN" into
// its family plus "LAN"; otherwise the VCA box turns it into family plus "VCA".
std::string storedTracerCode(std::string_view code, std::string_view mode, bool vca);

// What the page shows after a load; numbers are 0 where the text is not one.
struct StoredTracer {
  std::string code, model, port;
  int speed = 0;
  std::string parity;
  int dataBits = 0, stopBits = 0;
  bool software = false, hardware = false, dtr = false;
  std::string ip, sn, tableauMode;
  // The handshake list key: XON/XOFF before DSR/DTR before RTS/CTS.
  std::string handshakeKey() const;
};
StoredTracer loadTracerSettings(const config::TIniFile& userIni);

// The page's entries at saving time.
struct TracerEntries {
  bool typeSelected = false;
  std::string code, model;      // columns 1 and 2 of the chosen row
  std::optional<bool> sendCrc;  // column 12, when the row has it
  std::string mode = "S";       // "S", "L", "U" or " "
  std::string port;             // typed or listed port (tableau mode for the tableau)
  bool vca = false;
  // Line values as the lists give them; nothing when no entry is selected.
  std::optional<std::string> speed, parity, dataBits, stopBits;
  std::string handshake;  // NONE, COMSOFT, COMHARD or COMDTR
  std::string ip, sn;
};

enum class TracerSave { Saved, NoType, InvalidPort, WriteFailed };
// Writes the entries into target (oUserAdd in multi-user mode, else
// userIni); reads back through userIni, which overlays target when they
// differ. Nothing is written on NoType and InvalidPort; WriteFailed means a
// write was refused and the save is not complete. With fields, the writes
// go through them: only what the user changed since they noted the page.
TracerSave saveTracerSettings(const TracerEntries& entries, std::string_view edition,
                              config::TIniFile& target, const config::TIniFile& userIni,
                              config::FieldWrites* fields = nullptr);

}  // namespace orv::shape::device
