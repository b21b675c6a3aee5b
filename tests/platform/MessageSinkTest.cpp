/*
 * Checks how message boxes and questions are answered when nobody sits at a screen. showMessage
 * and confirm both go to the current sink, which the tests replace for the length of a scope,
 * either with a recorder or with the sink that writes to stderr. A question's answer comes from
 * what the test queued or set, and otherwise from the default button passed to confirm. The sink
 * in place is shared state, so each scope has to put back the one it found.
 */
#include <gtest/gtest.h>

#include "platform/MessageSink.h"
#include "support/RecordingMessageSink.h"

using namespace orv::platform;
using orv::test::MessageRecorder;

TEST(MessageSink, ButtonSetsAnswerWithTheWindowsNumbers) {
  // The second argument is the button's position counted from 1, and the numbers are those of
  // Windows: Yes is 6 and No is 7.
  EXPECT_EQ(static_cast<int>(buttonAnswer(MessageButtons::YesNo, 1)), 6);
  EXPECT_EQ(static_cast<int>(buttonAnswer(MessageButtons::YesNo, 2)), 7);
  // Yes/No has no third button, so position 3 gives None, while the same position in YesNoCancel
  // is Cancel.
  EXPECT_EQ(buttonAnswer(MessageButtons::YesNo, 3), MessageAnswer::None);
  EXPECT_EQ(buttonAnswer(MessageButtons::YesNoCancel, 3), MessageAnswer::Cancel);
  EXPECT_EQ(buttonAnswer(MessageButtons::AbortRetryIgnore, 2), MessageAnswer::Retry);
  EXPECT_EQ(buttonAnswer(static_cast<MessageButtons>(9), 1), MessageAnswer::None);
}

TEST(MessageSink, RecorderCapturesBoxesAndAnswersFromItsQueue) {
  MessageRecorder boxes;
  showMessage("Archive folder is missing");
  // One queued answer serves one question. The two later questions find the queue empty and fall
  // back to buttons 2 and 1.
  boxes->queueAnswer(MessageAnswer::No);
  EXPECT_EQ(confirm("Delete?", "Order", MessageButtons::YesNo, MessageIcon::Exclamation), MessageAnswer::No);
  // Nothing queued: the default button, as Enter would choose.
  EXPECT_EQ(confirm("Again?", "", MessageButtons::YesNo, MessageIcon::Question, 2), MessageAnswer::No);
  EXPECT_EQ(confirm("Again?", "", MessageButtons::OkCancel, MessageIcon::Question, 1), MessageAnswer::Ok);

  auto all = boxes->boxes();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_FALSE(all[0].question);
  EXPECT_EQ(all[0].text, "Archive folder is missing");
  EXPECT_TRUE(all[1].question);
  EXPECT_EQ(all[1].title, "Order");
  EXPECT_EQ(all[1].icon, MessageIcon::Exclamation);
  EXPECT_EQ(all[1].answer, MessageAnswer::No);
}

TEST(MessageSink, WithoutAGuiQuestionsGetTheDefaultOrTheSetAnswer) {
  auto sink = std::make_shared<StderrMessageSink>();
  ScopedMessageSink scope(sink);
  testing::internal::CaptureStderr();
  EXPECT_EQ(confirm("Quit?", "Orvessa", MessageButtons::YesNo, MessageIcon::Question, 2), MessageAnswer::No);
  // Default 3 names no button of a Yes/No box, so the first button answers.
  EXPECT_EQ(confirm("Quit?", "Orvessa", MessageButtons::YesNo, MessageIcon::Question, 3), MessageAnswer::Yes);
  // A set answer outranks the default: button 2 alone would give No, as in the first question.
  sink->setAnswer(MessageAnswer::Yes);
  EXPECT_EQ(confirm("Quit?", "Orvessa", MessageButtons::YesNo, MessageIcon::Question, 2), MessageAnswer::Yes);
  // The byte 0x81 is ü in code page 850 and must arrive on stderr as the UTF-8 pair C3 BC.
  showMessage("M\x81ller", "Kunde", MessageIcon::Hand);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[question] Orvessa: Quit? -> answered 7"), std::string::npos) << err;
  EXPECT_NE(err.find("[error] Kunde: M\xC3\xBCller"), std::string::npos) << err;
}

TEST(MessageSink, ScopesRestoreThePreviousSink) {
  auto before = currentMessageSink();
  {
    MessageRecorder outer;
    {
      MessageRecorder inner;
      showMessage("inner");
      EXPECT_EQ(inner->texts(), std::vector<std::string>{"inner"});
    }
    showMessage("outer");
    // Only the innermost sink gets a message, so the outer recorder never saw "inner".
    EXPECT_EQ(outer->texts(), std::vector<std::string>{"outer"});
  }
  EXPECT_EQ(currentMessageSink(), before);
}
