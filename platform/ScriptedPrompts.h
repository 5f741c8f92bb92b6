#pragma once
// A Prompts for tests: answers come from queues the test fills beforehand,
// and every request is recorded for the test to read back. A prompt that has
// no answer queued is a test error: it is recorded in unexpected() and
// answered with Cancel (or "" for a dialog) so the code under test goes on.

#include <deque>
#include <vector>

#include "platform/Prompts.h"

namespace platform {

class ScriptedPrompts : public Prompts {
 public:
  void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  void QueuePath(std::string path) { paths_.push_back(std::move(path)); }

  MessageAnswer ShowMessage(const MessageRequest& request) override;
  std::string ShowFileDialog(const FileDialogRequest& request) override;

  const std::vector<MessageRequest>& messages() const { return messages_; }
  const std::vector<FileDialogRequest>& dialogs() const { return dialogs_; }
  // The number of prompts that found no queued answer.
  int unexpected() const { return unexpected_; }
  // True when every queued answer and path was used.
  bool AllAnswersUsed() const { return answers_.empty() && paths_.empty(); }
  void Clear();

 private:
  std::deque<MessageAnswer> answers_;
  std::deque<std::string> paths_;
  std::vector<MessageRequest> messages_;
  std::vector<FileDialogRequest> dialogs_;
  int unexpected_ = 0;
};

}  // namespace platform
