/*
 * Tests each named Status constructor for its code and text, Result holding a value or an error,
 * the aborts on misuse, and the failure messages of EXPECT_OK and ASSERT_OK.
 */
#include "platform/base/status.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/base/status_testing.h"

namespace velmora::base {
namespace {

// `if (!status)` must not compile: it reads as "no error" to half of its readers.
static_assert(!std::is_constructible_v<bool, Status>);

TEST(Status, NamedConstructorsCarryTheirCodeAndMessage) {
  struct Case {
    Status status;
    ErrorCode code;
    const char* text;
  };
  const Case cases[] = {
      {Status::ok(), ErrorCode::Ok, "Ok"},
      {Status::notFound("no entry"), ErrorCode::NotFound, "NotFound: no entry"},
      {Status::invalidInput("bad byte"), ErrorCode::InvalidInput, "InvalidInput: bad byte"},
      {Status::ioError("read failed"), ErrorCode::IoError, "IoError: read failed"},
      {Status::noSpace("disk full"), ErrorCode::NoSpace, "NoSpace: disk full"},
      {Status::refused("locked"), ErrorCode::Refused, "Refused: locked"},
      {Status::cancelled("stopped"), ErrorCode::Cancelled, "Cancelled: stopped"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.status.code(), c.code) << c.text;
    // isOk must be true for the Ok code and false for every other code.
    EXPECT_EQ(c.status.isOk(), c.code == ErrorCode::Ok) << c.text;
    // toString joins the code name and the message with ": ", except for Ok, which prints only
    // "Ok".
    EXPECT_EQ(c.status.toString(), c.text);
  }
}

TEST(Result, HoldsAValueOrTheError) {
  Result<std::string> value(std::string("text"));
  ASSERT_TRUE(value.isOk());
  EXPECT_EQ(value.value(), "text");
  // operator-> reaches the held string, whose size is 4.
  EXPECT_EQ(value->size(), 4u);
  EXPECT_TRUE(value.status().isOk());

  Result<std::string> error(Status::noSpace("disk full"));
  EXPECT_FALSE(error.isOk());
  // This goes through the explicit bool conversion, which is false when there is no value.
  EXPECT_FALSE(error);
  EXPECT_EQ(error.status().message(), "disk full");
}

TEST(ResultDeathTest, ReadingTheValueOfAnErrorAbortsWithItsMessage) {
  Result<std::string> error(Status::ioError("the disk was removed"));
  // The regex spans the fixed text from failResultCheck and the status's toString inside the
  // parentheses.
  EXPECT_DEATH(static_cast<void>(error.value()), "failed Result.*IoError: the disk was removed");
  // operator* and operator-> both go through value(), so they abort the same way.
  EXPECT_DEATH(static_cast<void>(*error), "the disk was removed");
  EXPECT_DEATH(static_cast<void>(error->size()), "the disk was removed");
}

TEST(ResultDeathTest, AnOkStatusWithoutAValueIsRejected) {
  // The Result(Status) constructor aborts on an Ok status, since such a Result would hold neither
  // a value nor an error.
  EXPECT_DEATH(Result<int>{Status::ok()}, "Ok status without a value");
}

TEST(StatusTesting, FailingChecksPrintTheExpressionAndTheError) {
  EXPECT_OK(Status::ok());
  EXPECT_OK(Result<int>(7));
  // The failure text is the macro argument as written, then " failed with ", then toString().
  EXPECT_NONFATAL_FAILURE(EXPECT_OK(Status::noSpace("disk full")),
                          "Status::noSpace(\"disk full\") failed with NoSpace: disk full");
  EXPECT_NONFATAL_FAILURE(EXPECT_OK(Result<int>(Status::notFound("no entry"))), "NotFound: no entry");
  // ASSERT_OK must end the test, so its failure is fatal.
  EXPECT_FATAL_FAILURE(ASSERT_OK(Status::refused("locked")), "Refused: locked");
}

}  // namespace
}  // namespace velmora::base
