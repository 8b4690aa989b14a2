#pragma once
// EXPECT_OK / ASSERT_OK for tests: on failure they print the expression and the
// error's code and message, where EXPECT_TRUE(status.isOk()) prints only "false".
// They take a Status or any Result<T>.

#include <gtest/gtest.h>

#include "platform/base/status.h"

namespace velmora::base::testing {

inline const Status& statusOf(const Status& status) { return status; }
template <typename T>
const Status& statusOf(const Result<T>& result) {
  return result.status();
}

template <typename StatusOrResult>
::testing::AssertionResult isOkFormatter(const char* expression, const StatusOrResult& checked) {
  const Status& status = statusOf(checked);
  if (status.isOk()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << expression << " failed with " << status.toString();
}

}  // namespace velmora::base::testing

#define EXPECT_OK(expression) EXPECT_PRED_FORMAT1(::velmora::base::testing::isOkFormatter, expression)
#define ASSERT_OK(expression) ASSERT_PRED_FORMAT1(::velmora::base::testing::isOkFormatter, expression)
