#include "ui/SystemInfo.h"

#include <QSysInfo>

#include "config/SplitText.h"
#include "ui/MessageBoxes.h"
#include "ui/Text.h"

namespace orv {
namespace {

VersionResource gResource;
bool gHasResource = false;

const std::string* find(const VersionResource* r, const char* key) {
  if (!r) return nullptr;
  auto it = r->find(key);
  return it == r->end() ? nullptr : &it->second;
}

}  // namespace

void setVersionResource(VersionResource resource) {
  gResource = std::move(resource);
  gHasResource = true;
}

const VersionResource& versionResource() { return gResource; }

std::string operatingSystemName() {
  return ui::fromQString(QSysInfo::prettyProductName() + " (" + QSysInfo::kernelType() + " " +
                         QSysInfo::kernelVersion() + ")");
}

std::string systemInfoText(const VersionResource* resource, const std::string& system) {
  const std::string crlf = "\r\n";
  std::string text;
  if (const std::string* name = find(resource, "ProductName")) {
    text = "Program: " + *name + crlf + crlf;
  } else {
    text = "Program: ???" + crlf + crlf;
  }
  if (const std::string* version = find(resource, "ProductVersion")) {
    const std::vector<std::string> p = SPLITTEXT(*version, "-");
    if (p.size() == 1) {
      text += "Version: " + p[0] + crlf + crlf;
    } else if (p.size() == 2) {
      text += "Version: " + p[1] + "  from " + p[0] + crlf + crlf;
    } else if (p.size() >= 3) {
      text += "Version: " + p[1] + "  Build: " + p[2] + "  from " + p[0] + crlf + crlf;
    } else {
      // A version of "-" only: nothing to show but the place.
      text += "Version: ???" + crlf + crlf;
    }
  } else {
    text += "Version: ???  from ???" + crlf;
  }
  return text + "System: " + system;
}

void SHOWSYSTINFO() { VQ_MSGBOX(systemInfoText(gHasResource ? &gResource : nullptr, operatingSystemName())); }

}  // namespace orv
