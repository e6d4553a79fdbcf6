#pragma once
// The installer's help: its own style of the help viewer ("Setup Help", on
// top of the other windows) on a topic of CALC.ELP beside the installer.
#include <QString>
#include <string>

class QWidget;

namespace tvx {

// Shows the topic modally, owned by `owner`; an empty helpFile means CALC.ELP
// in the folder of the running installer.
void showSetupHelp(QWidget* owner, const QString& topic, const std::string& helpFile);

}  // namespace tvx
