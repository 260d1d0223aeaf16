// The value guard: every way out of its scope hands back the value the
// variable had before, for flags and for pointers.

#include "KVXValueGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using KOLVEX::TValueGuard;

namespace {

enum EExit
{
  EXIT_END_OF_BLOCK,
  EXIT_EARLY_RETURN,
  EXIT_EXCEPTION,
  EXIT_NESTED_SCOPE
};

struct TExitCase
{
  const char* pszName;
  EExit eExit;
};

// Leaves the guard's scope the case's way, noting the values seen inside. The nested scope sets a second
// value and, once it is gone, must find the first one again.
template <class T>
void RunGuarded(EExit eExit, T& rValue, T tInner, T tNested, std::vector<T>& aSeen)
{
  TValueGuard tGuard(rValue, tInner);
  aSeen.push_back(rValue);
  switch (eExit)
  {
    case EXIT_END_OF_BLOCK:
      break;
    case EXIT_EARLY_RETURN:
      return;
    case EXIT_EXCEPTION:
      throw std::runtime_error("unwinds the guard");
    case EXIT_NESTED_SCOPE:
    {
      TValueGuard tNestedGuard(rValue, tNested);
      aSeen.push_back(rValue);
    }
      aSeen.push_back(rValue);
      break;
  }
  aSeen.push_back(rValue);
}

template <class T>
void CheckRestores(EExit eExit, T tOuter, T tInner, T tNested)
{
  T tValue = tOuter;
  std::vector<T> aSeen;
  if (eExit == EXIT_EXCEPTION)
  {
    EXPECT_THROW(RunGuarded(eExit, tValue, tInner, tNested, aSeen), std::runtime_error);
  }
  else
  {
    RunGuarded(eExit, tValue, tInner, tNested, aSeen);
  }
  EXPECT_EQ(tValue, tOuter);
  ASSERT_FALSE(aSeen.empty());
  EXPECT_EQ(aSeen.front(), tInner);
  if (eExit == EXIT_NESTED_SCOPE)
  {
    EXPECT_EQ(aSeen, (std::vector<T>{tInner, tNested, tInner, tInner}));
  }
}

class ValueGuardExit : public ::testing::TestWithParam<TExitCase>
{
};

// Both outer values of a flag: a guard that cleared instead of restoring
// would leave a set outer flag cleared.
TEST_P(ValueGuardExit, FlagGetsItsOuterValueBack)
{
  CheckRestores<bool>(GetParam().eExit, false, true, false);
  CheckRestores<bool>(GetParam().eExit, true, false, true);
  CheckRestores<bool>(GetParam().eExit, true, true, true);
}

// The pointer twin, given a pointer to non-const for a variable of
// pointer to const, as a worker hands itself over as the current one.
TEST_P(ValueGuardExit, PointerGetsItsOuterValueBack)
{
  const int aTargets[3] = {1, 2, 3};
  CheckRestores<const int*>(GetParam().eExit, nullptr, &aTargets[0], &aTargets[1]);
  CheckRestores<const int*>(GetParam().eExit, &aTargets[2], nullptr, &aTargets[0]);

  int nOther = 4;
  const int* pCurrent = &aTargets[2];
  {
    TValueGuard tCurrent(pCurrent, &nOther);
    EXPECT_EQ(pCurrent, &nOther);
  }
  EXPECT_EQ(pCurrent, &aTargets[2]);
}

const TExitCase EXIT_CASES[] = {
  {"EndOfBlock", EXIT_END_OF_BLOCK},
  {"EarlyReturn", EXIT_EARLY_RETURN},
  {"Exception", EXIT_EXCEPTION},
  {"NestedScope", EXIT_NESTED_SCOPE},
};

INSTANTIATE_TEST_SUITE_P(Ways, ValueGuardExit, ::testing::ValuesIn(EXIT_CASES),
                         [](const ::testing::TestParamInfo<TExitCase>& tInfo) { return tInfo.param.pszName; });

} // namespace
