#pragma once
// The hotline window: program name, version and date from the version
// resource, the installed price lists, the hotline's company, phone and
// mail, the operating system. Its bar "HOTLINE" mails the support archive,
// closes, and opens the support-files dialog for an upload (button 03 only
// with a support server configured; 04 and a right click on cSystem for the
// VQR route).
#include <QLabel>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/StatusWindow.h"
#include "ui/VQ_Controlbar.h"
#include "windows/support/SupportArchive.h"
#include "windows/support/_SYSTEMINFO.h"

namespace orv::transfer {
class SoapAnswer;
}

namespace orv::windows::support {

class _SENDINFO;

// The edition's logo place: a panel (or none) and the picture on it.
struct SupplierDesign {
  int row = 11;
  bool panel = false;
  bool windowColour = false;  // the panel in the window colour; else colour 0
  ui::Pos panelPos;
  ui::Size panelSize;
  ui::Pos iconPos;  // on the panel, or on the drawing area without one
  ui::Size iconSize;
};
// The first row whose test holds; an empty code is contained in no list.
SupplierDesign supplierDesign(std::string_view edition, std::string_view graphicType);

// "Error" [" " code]: faultstring; a detail without an error code gives the
// fault string alone.
std::string supportFaultText(const transfer::SoapAnswer& answer);

class SystemInfo : public _SYSTEMINFO {
 public:
  // Without a size 560 x 420, centred on the desktop.
  explicit SystemInfo(QWidget* parent = nullptr, QWidget* owner = nullptr,
                      std::optional<ui::Pos> pos = std::nullopt, ui::Size size = {560, 420});

  // Realises, makes application-modal, lays out bar and logo, shows.
  SystemInfo& create();
  void setModalState(bool modal);
  void destroy();

  void SetSupplierDesign();
  // Builds "Support.zip" from the choices below.
  void CreateSupportFile(bool lShowStatus = false);
  void SendMail();
  void Send2Support();
  void CreateSendInfo();
  void SaveSendInfo(_SENDINFO* oDlg);

  ui::VQ_Controlbar* oControl = nullptr;
  QLabel* SuppBack = nullptr;
  QLabel* SupplierIcon = nullptr;
  bool lIni = false;
  bool lOrder = false;
  bool lArchive = false;
  bool lInterface = false;
  bool lSystem = false;
  bool lSales = false;
  bool lOrderArchive = false;
  std::string cRemark;
  std::string cServer;
  std::string cMailAdr;
  std::string cSupportType;
  std::unique_ptr<platform::StatusWindow> oStatusDlg;
  std::string cProgType;
};

}  // namespace orv::windows::support
