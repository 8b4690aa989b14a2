/*
 * Checks fixedPrinterList against a table: a lone "Rendering" printer is dropped, while an
 * ordinary printer, a rendering printer beside another one, and an empty list all come back
 * unchanged.
 */
#include "platform/qt/printers.h"

#include <gtest/gtest.h>

namespace velmora::platformqt {
namespace {

TEST(Printers, AnOnlyRenderingPrinterCountsAsNoPrinter) {
  struct Case {
    QStringList installed;
    QStringList kept;
  };
  const Case cases[] = {
      {{"Microsoft XPS Document Rendering"}, {}},
      {{"Office Laser"}, {"Office Laser"}},
      {{"PDF Rendering", "Office Laser"}, {"PDF Rendering", "Office Laser"}},  // not the only one
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(fixedPrinterList(c.installed), c.kept);
}

}  // namespace
}  // namespace velmora::platformqt
