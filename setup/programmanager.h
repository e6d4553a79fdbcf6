#pragma once
// What the group dialog needs from the desktop's program manager: a
// conversation with a service and topic, items it can be asked for ("Groups":
// the names of the existing groups, one per line) and commands it carries
// out ("[CreateGroup(...)]", "[AddItem(...)]", "[ShowGroup(...)]").
#include <string>

namespace tvx {

class ProgramManager {
 public:
  virtual ~ProgramManager() = default;
  // Closes any open conversation and opens one; false when nobody answers.
  virtual bool openConversation(const std::string& service, const std::string& topic) = 0;
  // The item's value as text; empty when there is none or no conversation.
  virtual std::string requestItem(const std::string& item) = 0;
  // Hands a command over; false when it was refused (no conversation).
  virtual bool sendCommand(const std::string& command) = 0;
  virtual void closeConversation() = 0;
  // Why the last command handed over could not be carried out (naming what
  // could not be written); empty when it was, or when this program manager
  // cannot tell.
  virtual std::string commandFailure() const { return {}; }
};

}  // namespace tvx
