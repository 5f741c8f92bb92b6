#include "platform/ScriptedPrompts.h"

namespace platform {

MessageAnswer ScriptedPrompts::ShowMessage(const MessageRequest& request) {
  messages_.push_back(request);
  if (answers_.empty()) {
    ++unexpected_;
    return MessageAnswer::Cancel;
  }
  const MessageAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::string ScriptedPrompts::ShowFileDialog(const FileDialogRequest& request) {
  dialogs_.push_back(request);
  if (paths_.empty()) {
    ++unexpected_;
    return "";
  }
  std::string path = std::move(paths_.front());
  paths_.pop_front();
  return path;
}

void ScriptedPrompts::Clear() {
  answers_.clear();
  paths_.clear();
  messages_.clear();
  dialogs_.clear();
  unexpected_ = 0;
}

}  // namespace platform
