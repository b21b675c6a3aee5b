#pragma once
// The tracer page of the settings window: keeps its controls in line with
// the chosen tracer type and mode, and loads and saves section TRACER of
// USER.INI through TracerSettings.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shape/device/TracerSettings.h"
#include "windows/settings/ConfigPage.h"
#include "windows/tracer/_ConfigTracer.h"

namespace orv::windows::tracer {

class ConfigTracer : public _ConfigTracer, public settings::ConfigPage {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // The machine's serial ports as (number, name); GETCOMPORTS unless a
  // caller gives fixed ones.
  using PortLister = std::function<Pairs()>;

  ConfigTracer(QWidget* parent, ui::Pos pos, ui::Size size, const PortLister& ports = {});

  QWidget* pageWidget() override { return this; }
  ConfigTracer& create() override;
  bool SaveConfiguration() override;
  bool writeFields() override;

  ConfigTracer& enable();
  ConfigTracer& disable();
  void HandleTracerType(const std::string& code = {});
  void HandleTracerMode();

  void SetTracerType(const std::string& model, const std::string& code);
  void SetTracerMode(const std::string& letters);
  void SetTracerBaud(int baud);
  void SetTracerParity(const std::string& parity);
  void SetTracerDatabit(int bits);
  void SetTracerStopbit(int bits);
  std::optional<std::string> GetTracerBaud() const;
  std::optional<std::string> GetTracerParity() const;
  std::optional<std::string> GetTracerDatabit() const;
  std::optional<std::string> GetTracerStopbit() const;
  void LoadConfiguration();

  // One row of the tracer table, as far as the page uses it.
  struct Tracer {
    std::string code, model;
    bool vcaCapable = false;
    std::string modes;
    int baud = 0;
    std::string parity;
    int dataBits = 0, stopBits = 0;
    bool software = false, hardware = false, dtr = false;
    std::optional<bool> sendCrc;
  };
  const std::vector<Tracer>& tracers() const { return aTracer; }
  const std::string& mode() const { return cMode; }

 private:
  struct Numbered {
    int value;
    std::string text;
  };
  // The VCA box, mode, port, line values and handshake.
  void ableConnection(bool on);
  const Tracer* selectedTracer() const;
  std::string portText() const;
  std::string shownModeLetter(bool* found) const;
  void fillPorts(const Pairs& rows);
  void emptyPorts();

  orv::shape::device::TracerSave saved_ = orv::shape::device::TracerSave::NoType;  // of the last writeFields
  std::vector<Tracer> aTracer;
  Pairs aMode;
  std::vector<Numbered> aBaud;
  Pairs aParity;
  std::vector<Numbered> aDatabit, aStopbit;
  Pairs aPort, aTblPort, aHandshake;
  std::string cMode = " ";
  std::string cProgType;
  bool lPortSLE = false;
};

// Registers the page for the settings window's entry "TRACER".
void installTracerPage();

}  // namespace orv::windows::tracer
