#pragma once
// The link to a consulting program or a measuring device: the order handed
// over (end customer and refraction), the start of the outside program, the
// wait for its answer file, the answer read back into an order of its own,
// and the merge of that answer with the order being entered. Settings come
// from "INTERFACE.INI" (docs/consulting.md). No window lives here: the end-
// customer window, the file dialog, the measurement choice and the progress
// window of the wait come through hooks the window layer installs.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Date.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::order {
class Order_Header;
}

namespace orv::transfer {

// The values of the lens page that getRefraction copies, as texts.
struct RefractionSide {
  bool ordered = false;
  std::string sphere, cylinder, axis, addition, prism1, base1, prism2, base2;
};
struct RefractionPage {
  RefractionSide right, left;
};

// One measurement of a device's list: its identifier, date, eye flags and
// the rest of its fields as {name, value} pairs.
struct Measurement {
  std::string id, date;
  bool right = false, left = false;
  std::vector<std::pair<std::string, std::string>> fields;
};

// What a measuring device offers; one per device kind.
class MeasuringDevice {
 public:
  virtual ~MeasuringDevice() = default;
  // The measurement list; nothing with fault set when the device fails.
  virtual std::optional<std::vector<Measurement>> list(std::string& fault) = 0;
  // The full data of one measurement (the text that goes to cAberlux).
  virtual std::optional<std::string> fetch(const Measurement& m, std::string& fault) = 0;
};

struct ConsultHooks {
  // The end-customer window on the order: true when saved.
  std::function<bool(order::Order_Header& order)> consumer;
  // The customer search window in measurement mode for the link: the chosen
  // identifier.
  std::function<std::optional<std::string>(const std::string& link, const std::vector<Measurement>& list)>
      chooseMeasurement;
  // Runs task while a cancellable progress window stays responsive; the
  // task polls cancelled(). Without a hook the task runs where it is called.
  std::function<bool(std::string_view title,
                     const std::function<bool(const std::function<bool()>& cancelled)>& task)>
      wait;
  // A measuring device of a link; without a hook the SOAP device below.
  std::function<std::unique_ptr<MeasuringDevice>(const std::string& link)> device;
};
ConsultHooks& consultHooks();

// The SOAP device: one service for the list and one for a measurement, run
// through Communication; names from the link's section of "INTERFACE.INI".
std::unique_ptr<MeasuringDevice> soapMeasuringDevice(const std::string& link);

void registerConsultInterface();

class ConsultInterface : public platform::Object {
  ORV_OBJECT(ConsultInterface)
 public:
  explicit ConsultInterface(int mode = 1);
  static std::shared_ptr<ConsultInterface> create(int mode = 1);
  // Reads the link's settings for the mode anew, with a new cleared order.
  void init(int mode);

  // The steps the lens page's hand-over runs; virtual so that a page test
  // can stand in for the outside program.
  virtual bool ExportConsumer();
  virtual bool getRefraction(const RefractionPage& page);
  virtual bool exportOrder();
  virtual bool startConsult();
  virtual bool selectImportFile();
  virtual bool importOrder();
  virtual bool call_WebService();
  // Fills cAberlux and cConsumerRef of the order from a measurement.
  void getAberlux(const Measurement& m, const std::string& data);
  virtual void setOrderData(order::Order_Header& current, bool overwrite = true);

  // The answer file as a program path ("" when the setting leaves its folder).
  std::string importFile() const;
  std::string exportFile() const;

  std::shared_ptr<order::Order_Header> oOrder;
  platform::Value oOrderDlg;
  std::string cInterface;
  bool lExport = false;
  std::string cExportFile, cExportPath, cExportType;
  std::string cImportFile, cImportPath, cImportType;
  std::string cInsertType = "OVERWRITE";
  bool lFileDlg = false;
  std::string cTransfer = "FILE";
  std::string cCmdLine;
  std::string cIgnoreTags;
  // Seconds startConsult waits for the answer (key WAITTIME, default 600).
  double nWaitTime = 600;
  // The answer file's date and time before the program ran ("" when none).
  std::string cImportStamp;
  // The consulting program's process id after startConsult (0 when none).
  double nProcessId = 0;
  // A file chosen by selectImportFile, read instead of the configured one.
  std::string cSelectedFile;

 private:
  struct Blank {};
  explicit ConsultInterface(Blank) {}
  bool readAnswer(const std::string& file, std::string& error);
};

}  // namespace orv::transfer
