// The modal driver itself: a dialog nobody queued an answer for fails the
// test once and ends, rather than being cancelled again on every tick of
// the driver's timer while it stays on the screen.

#include "KitFixture.h"
#include "ModalDriver.h"

#include <wx/msgdlg.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

int s_nResult = 0;

// Outside the test body: the failure check takes no local state. The
// fixture's driver has no answer queued.
void ShowABoxNobodyExpects()
{
  wxMessageDialog tBox(nullptr, L"Something went wrong", L"Kolvex Error", wxOK | wxICON_ERROR);
  s_nResult = tBox.ShowModal();
}

class ModalDriverGuiTest : public TEST::CKitFixture
{
};

TEST_F(ModalDriverGuiTest, AnUnexpectedBoxFailsTheTestOnceAndIsCancelledWithoutBeingShown)
{
  s_nResult = wxID_OK;
  EXPECT_NONFATAL_FAILURE(ShowABoxNobodyExpects(), "a modal dialog nobody expected: \"Kolvex Error\"");
  EXPECT_EQ(s_nResult, wxID_CANCEL);
  EXPECT_EQ(m_pDriver->GetEntered().size(), 1u);
  EXPECT_EQ(m_pDriver->GetOpen(), 0) << "nothing left for the timer to cancel";
}

} // namespace
} // namespace KOLVEX
