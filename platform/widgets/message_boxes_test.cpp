#include "platform/widgets/message_boxes.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/widgets/modal_answerer.h"

namespace velmora::platformui {
namespace {

// A box shown after the diary window is gone stands on its own instead of
// over the destroyed window.
TEST(MessageBoxes, OutliveTheDiaryWindow) {
  auto window = std::make_unique<QWidget>();
  diaryWindow() = window.get();
  QWidget* parentSeen = window.get();
  ModalAnswerer answerer;
  answerer.then([&](QWidget* box) {
    parentSeen = box->parentWidget();
    ModalAnswerer::accept()(box);
  });
  window.reset();
  EXPECT_EQ(diaryWindow(), nullptr);
  InfoBox("after the window");
  EXPECT_EQ(answerer.seen(), QStringList{"after the window"});
  EXPECT_EQ(parentSeen, nullptr);
}

}  // namespace
}  // namespace velmora::platformui
