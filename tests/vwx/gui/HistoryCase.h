#pragma once
// A case of a perspective's navigation history, as the history tests give
// them in tables: steps played, then the history, its position, the node
// shown and what Back, Forward and Up answer. How steps and nodes are
// spelled is each table's own; a case that does not look at Up leaves it
// out.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace KOLVEX {
namespace TEST {

struct THistoryCase
{
  const char* pszName;
  const char* pszSteps;
  const char* pszHistory;
  unsigned int nPosition;
  const char* pszShown;
  bool bBack;
  bool bForward;
  bool bUp = false;
};

// A failing case is printed as its steps: they say what was done.
inline void PrintTo(const THistoryCase& tCase, std::ostream* pStream)
{
  *pStream << tCase.pszSteps;
}

// Each case is its own test, named after the case.
class HistoryCaseTest : public ::testing::TestWithParam<THistoryCase>
{
public:
  static std::string Name(const ::testing::TestParamInfo<THistoryCase>& tInfo) { return tInfo.param.pszName; }
};

} // namespace TEST
} // namespace KOLVEX
