// The float-by-default choices of the windows page: one per kind of window
// that has a check box, kept in the options file, and none at all for the
// kinds without one.

#include "TempHome.h"
#include "VROOptionsConfig.h"

#include <gtest/gtest.h>

using namespace KOLVEX;

typedef VRO::COptionsConfig TOptions;

TEST(FloatOptions, EachKindIsKeptApartAndReadByAFreshStore)
{
  TEST::CTempHome tHome;
  for (int nKind = 0; nKind <= 9; ++nKind)
    EXPECT_FALSE(TOptions().FloatWindowByDefault(static_cast<TOptions::TFloatingWnd>(nKind))) << nKind;
  TOptions().SetFloatWindowByDefault(TOptions::FLOAT_EDITOR, true);
  TOptions().SetFloatWindowByDefault(TOptions::FLOAT_COMPONENTS, true);
  for (int nKind = 0; nKind <= 9; ++nKind)
  {
    const bool bSet = nKind == TOptions::FLOAT_EDITOR || nKind == TOptions::FLOAT_COMPONENTS;
    EXPECT_EQ(TOptions().FloatWindowByDefault(static_cast<TOptions::TFloatingWnd>(nKind)), bSet) << nKind;
  }
  TOptions().SetFloatWindowByDefault(TOptions::FLOAT_EDITOR, false);
  EXPECT_FALSE(TOptions().FloatWindowByDefault(TOptions::FLOAT_EDITOR));
  EXPECT_TRUE(TOptions().FloatWindowByDefault(TOptions::FLOAT_COMPONENTS));
}

// A floating frame places its own window with kind 11 and relies on it
// never floating.
TEST(FloatOptions, KindsWithoutACheckBoxNeverFloat)
{
  TEST::CTempHome tHome;
  for (int nKind : {10, 11, 12, -1})
  {
    const auto nOutside = static_cast<TOptions::TFloatingWnd>(nKind);
    TOptions().SetFloatWindowByDefault(nOutside, true);
    EXPECT_FALSE(TOptions().FloatWindowByDefault(nOutside)) << nKind;
  }
  for (int nKind = 0; nKind <= 9; ++nKind)
    EXPECT_FALSE(TOptions().FloatWindowByDefault(static_cast<TOptions::TFloatingWnd>(nKind))) << "untouched " << nKind;
}
