#include "ui/Runtime.h"

#include <QApplication>
#include <QThread>

#include "ui/Fonts.h"
#include "ui/Resources.h"

// Outside any namespace, as Qt's resource macro requires.
static void initUiResources() { Q_INIT_RESOURCE(orv_ui); }

namespace orv::ui {

void installRuntime(QApplication& app) {
  initUiResources();
  app.setWindowIcon(icon(kIconProgram));
  // One style everywhere, so palettes apply as set and tests see what users see.
  QApplication::setStyle(QStringLiteral("Fusion"));
  app.setFont(fontFromCompoundName("8.Arial"));
  // Windows of the program end by lPubExit, not by the last one closing.
  app.setQuitOnLastWindowClosed(false);
}

bool isGuiThread() { return qApp && QThread::currentThread() == qApp->thread(); }

}  // namespace orv::ui
