// What a perspective is without a window: its kind's toolbar command, its
// handle's equality, and a perspective made while no main frame exists,
// which registers nowhere.

#include "BarePerspective.h"
#include "VWXPerspectivePtr.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using namespace VWX;

// The enumeration's kinds are walked by number, from 0 to 11.
TEST(PerspectiveKinds, ToolbarCommandOfEveryKind)
{
  // Indexed by the numeric value of TPspType, so the order of the entries matters. A 0 stands for
  // a kind without a toolbar command: types 1, 6, 7 and 11.
  const unsigned int EXPECTED[] = {20287, 0, 20292, 20293, 20289, 20294, 0, 0, 20291, 20290, 20288, 0};
  for (int nType = 0; nType < 12; ++nType)
  {
    EXPECT_EQ(CPerspective::GetToolBarBtnID(static_cast<TPspType>(nType)), EXPECTED[nType]) << nType;
    // The object must answer as the static lookup does for the type it was made with.
    TEST::CBarePerspective tPerspective(static_cast<TPspType>(nType));
    EXPECT_EQ(tPerspective.GetToolBarBtnID(), EXPECTED[nType]) << nType;
  }
}

TEST(PerspectiveKinds, HandlesAreEqualWhenTheyHoldTheSamePerspective)
{
  // Two distinct objects made alike, so only identity can tell their handles apart.
  TEST::CBarePerspective a, b;
  EXPECT_TRUE(CPerspectivePtr() == CPerspectivePtr());
  EXPECT_FALSE(CPerspectivePtr() != CPerspectivePtr());
  EXPECT_FALSE(CPerspectivePtr() == CPerspectivePtr(&a));
  EXPECT_FALSE(CPerspectivePtr(&a) == CPerspectivePtr());
  EXPECT_TRUE(CPerspectivePtr(&a) == CPerspectivePtr(&a));
  EXPECT_TRUE(CPerspectivePtr(&a) != CPerspectivePtr(&b));
  EXPECT_EQ(CPerspectivePtr(&a).operator->(), &a) << "a bound handle opens nothing";
}

TEST(PerspectiveKinds, MadeWithoutAFrameItIsFreshAndRegistersNowhere)
{
  // 0x14 has two bits set, and both must come back from GetCreationFlags().
  TEST::CBarePerspective tPerspective(PSP_ISSUES, 0x14);
  EXPECT_EQ(tPerspective.GetType(), PSP_ISSUES);
  EXPECT_EQ(tPerspective.GetCreationFlags(), 0x14u);
  EXPECT_EQ(tPerspective.GetWndType(), IWndDetail::WND_TYPE_PERSPECTIVE);
  EXPECT_FALSE(tPerspective.GetWndFlag());
  // A perspective names itself as its owner; the handle is not empty.
  EXPECT_EQ(tPerspective.GetOwnerPerspective(), CPerspectivePtr(&tPerspective));
  EXPECT_FALSE(tPerspective.IsInitialised());
  EXPECT_FALSE(tPerspective.GetDisplayNode());
  EXPECT_EQ(tPerspective.GetDisplayIWnd(), nullptr);
  EXPECT_EQ(tPerspective.GetContainerPanel(), nullptr);
  EXPECT_EQ(tPerspective.GetHistory().GetCount(), 0);
  EXPECT_EQ(tPerspective.GetHistoryPosition(), 0u);
  EXPECT_EQ(tPerspective.GetContainingWnd(), nullptr) << "no panel, no application";
}

} // namespace
} // namespace KOLVEX
