/*
 * Opens a topic of the help file in the installer's style of the help viewer.
 */
#include "setup/setuphelp.h"

#include "help/helpform.h"

namespace tvx {

void showSetupHelp(QWidget* owner, const QString& topic, const std::string& helpFile) {
  showHelpTopic(owner, topic, helpFile, HelpViewerStyle::setup());
}

}  // namespace tvx
