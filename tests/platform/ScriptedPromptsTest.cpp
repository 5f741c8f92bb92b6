#include "platform/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ScriptedPromptsTest, AnswersInOrderAndRecordsEveryRequest) {
  ScriptedPrompts prompts;
  prompts.QueueAnswer(MessageAnswer::Yes);
  prompts.QueueAnswer(MessageAnswer::No);
  prompts.QueuePath("/tmp/a.htm");

  EXPECT_EQ(prompts.ShowMessage({MessageIcon::Critical, MessageButtons::YesNoCancel, "Warning", "Save?"}),
            MessageAnswer::Yes);
  EXPECT_EQ(prompts.ShowFileDialog({"Open file...", std::string("Html\0*.htm", 10), kOpenDialogFlags, ""}), "/tmp/a.htm");
  EXPECT_EQ(prompts.ShowMessage({MessageIcon::None, MessageButtons::YesNo, "Confirm", "Sure?"}),
            MessageAnswer::No);

  ASSERT_EQ(prompts.messages().size(), 2u);
  EXPECT_EQ(prompts.messages()[0].icon, MessageIcon::Critical);
  EXPECT_EQ(prompts.messages()[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(prompts.messages()[0].text, "Save?");
  EXPECT_EQ(prompts.messages()[1].title, "Confirm");
  ASSERT_EQ(prompts.dialogs().size(), 1u);
  EXPECT_EQ(prompts.dialogs()[0].title, "Open file...");
  EXPECT_EQ(prompts.dialogs()[0].filter, std::string("Html\0*.htm", 10));
  EXPECT_EQ(prompts.dialogs()[0].flags, kOpenDialogFlags);
  EXPECT_EQ(prompts.unexpected(), 0);
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

TEST(ScriptedPromptsTest, PromptWithoutAnswerIsCountedAndCancelled) {
  ScriptedPrompts prompts;
  prompts.QueuePath("/tmp/unused.htm");
  EXPECT_EQ(prompts.ShowMessage({}), MessageAnswer::Cancel);
  EXPECT_EQ(prompts.unexpected(), 1);
  EXPECT_FALSE(prompts.AllAnswersUsed());

  prompts.Clear();
  EXPECT_TRUE(prompts.AllAnswersUsed());
  EXPECT_TRUE(prompts.messages().empty());
  EXPECT_EQ(prompts.unexpected(), 0);
  EXPECT_EQ(prompts.ShowFileDialog({}), "");
  EXPECT_EQ(prompts.unexpected(), 1);
  EXPECT_EQ(prompts.dialogs().size(), 1u);
}

}  // namespace
}  // namespace platform
