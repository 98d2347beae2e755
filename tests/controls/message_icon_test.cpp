// Every message box of the program takes its icon from one mapping: the four icons of a message, and
// the information icon for any other value.
#include "ui/controls/message_icon.h"
#include "test_support.h"

namespace {

TEST(MessageIconTest, EachMessageIconHasItsBoxIconAndAnyOtherValueShowsInformation) {
  const struct {
    MessageIcon icon;
    QMessageBox::Icon box;
  } cases[] = {
      {MessageIcon::Information, QMessageBox::Information}, {MessageIcon::Warning, QMessageBox::Warning},
      {MessageIcon::Error, QMessageBox::Critical},          {MessageIcon::Question, QMessageBox::Question},
      {MessageIcon(7), QMessageBox::Information},           {MessageIcon(-1), QMessageBox::Information},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageBoxIcon(c.icon), c.box) << int(c.icon);
}

}  // namespace
