// The question whose Yes cannot be undone: only a ticked No is kept and
// replayed; a ticked Yes is not stored, and a stored Yes (another client's)
// is ignored and the box shown.

#include "KitFixture.h"
#include "VWXDlgConfig.h"
#include "VWXRememberNoBox.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VWX::CMessageBoxBase;
using VWX::CRememberNoBox;

class RememberNoBoxTest : public TEST::CKitFixture
{
protected:
  static int Ask()
  {
    CRememberNoBox box(nullptr, L"Kit", L"Revert every file?", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION,
                       L"MsgRememberNoTest");
    return box.ShowModal();
  }
};

TEST_F(RememberNoBoxTest, ATickedYesIsNotStoredAndAStoredYesIsIgnored)
{
  m_pDriver->Script({CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnYes")});
  EXPECT_EQ(Ask(), wxID_YES);
  EXPECT_FALSE(TEST::HasLine(SettingsText(), "[Dlgs/MsgRememberNoTest]")) << SettingsText();

  {
    const VWX::CDlgConfig config(L"MsgRememberNoTest", 0, 0);
    config.Write(L"show", false);
    config.Write(L"retcode", static_cast<long>(wxID_YES));
  }
  m_pDriver->Script({CModalDriver::Press("btnNo")});
  EXPECT_EQ(Ask(), wxID_NO) << "the stored Yes is not replayed";
  EXPECT_TRUE(m_pDriver->AllUsed());
}

TEST_F(RememberNoBoxTest, ATickedNoIsReplayedWithoutAWindow)
{
  m_pDriver->Script({CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnNo")});
  EXPECT_EQ(Ask(), wxID_NO);
  const size_t nShown = m_pDriver->GetEntered().size();
  EXPECT_EQ(Ask(), wxID_NO);
  EXPECT_EQ(m_pDriver->GetEntered().size(), nShown) << "not shown again";
}

} // namespace
} // namespace KOLVEX
