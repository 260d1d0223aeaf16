// The themed controls and the collapsible panel on real windows: the dark
// theme's colours, the panel's remembered state and its parent's layout.

#include "ControlsFixture.h"
#include "GuiHarness.h"
#include "VWXCheckBox.h"
#include "VWXCollapsiblePanel.h"
#include "VWXDlgConfig.h"
#include "VWXStaticTextCtrl.h"
#include "VWXText.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

// The exact values the controls must report. The background differs from the (60, 60, 64) given to
// the panel below, so an inherited colour cannot pass for the theme's.
const wxColour DARK_TEXT(241, 241, 241);
const wxColour DARK_BACKGROUND(45, 45, 48);

class DarkControlsTest : public TEST::CControlsFixture
{
protected:
  DarkControlsTest() : TEST::CControlsFixture(2) {}
};

TEST_F(DarkControlsTest, TextTakesBothThemeColoursLabelsAndCheckBoxesTheTextOnly)
{
  wxPanel* pPanel = new wxPanel(m_pHost);
  pPanel->SetBackgroundColour(wxColour(60, 60, 64));
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  VWX::CText* pText = new VWX::CText(pPanel, wxID_ANY, "text on dark", wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, wxTextCtrlNameStr);
  VWX::CStaticTextCtrl* pLabel =
    new VWX::CStaticTextCtrl(pPanel, wxID_ANY, "a label", wxDefaultPosition, wxDefaultSize, 0, wxStaticTextNameStr);
  wxCheckBox* pBox = new wxCheckBox(pPanel, wxID_ANY, "a check box");
  // The check box is a plain toolkit control and gets its colours from this call, whereas the text
  // and the label must have theirs from construction.
  VWX::CCheckBox::UpdateColours(pBox);
  // The three pointers differ in type, so the list has to name wxWindow* itself; a bare braced
  // list would not compile here.
  for (wxWindow* pWindow : std::initializer_list<wxWindow*>{pText, pLabel, pBox})
    pSizer->Add(pWindow, 0, wxALL | wxEXPAND, 8);
  pPanel->SetSizer(pSizer);
  m_pHost->Layout();

  EXPECT_EQ(pText->GetForegroundColour(), DARK_TEXT);
  EXPECT_EQ(pText->GetBackgroundColour(), DARK_BACKGROUND);
  EXPECT_EQ(pLabel->GetForegroundColour(), DARK_TEXT);
  EXPECT_EQ(pBox->GetForegroundColour(), DARK_TEXT);
  // No background of their own: the panel's shows through.
  EXPECT_FALSE(pLabel->UseBackgroundColour());
  EXPECT_FALSE(pBox->UseBackgroundColour());
  // A label that had taken the theme's background would report (45, 45, 48) here.
  EXPECT_EQ(pLabel->GetBackgroundColour(), wxColour(60, 60, 64));
  Settle();
  TEST::SaveScreenshot(m_pHost, TEST::ScreenshotDir() + "/themed-dark.png");
}

// The control is made without VWX::CText, so the colours checked here can only come from the
// static call, which must not rely on the derived class.
TEST_F(DarkControlsTest, UpdateColoursSuitsAToolkitTextControl)
{
  wxTextCtrl* pText = new wxTextCtrl(m_pHost, wxID_ANY, "plain");
  VWX::CText::UpdateColours(pText);
  EXPECT_EQ(pText->GetForegroundColour(), DARK_TEXT);
  EXPECT_EQ(pText->GetBackgroundColour(), DARK_BACKGROUND);
}

// ---- Collapsible panel --------------------------------------------------------------------------

// Counts its own layouts.
class CCountingPanel : public wxPanel
{
public:
  explicit CCountingPanel(wxWindow* pParent) : wxPanel(pParent) {}
  // Layout is virtual in wxWidgets, so calls made through a wxWindow pointer are counted as well,
  // and the real layout still runs.
  bool Layout() override
  {
    ++m_nLayouts;
    return wxPanel::Layout();
  }
  int m_nLayouts = 0;
};

class CollapsiblePanelTest : public TEST::CControlsFixture
{
protected:
  // Every panel gets the same dialog name and key, so all of them share one stored state, the
  // Details entry under [Dlgs/Kit]. Without a parent given, the panel goes on the host frame.
  VWX::CCollapsiblePanel* MakePanel(wxWindow* pParent = nullptr)
  {
    return new VWX::CCollapsiblePanel(pParent != nullptr ? pParent : m_pHost, VWX::CDlgConfig(L"Kit", 0, 0),
                                      VCM::CString(L"Details"), VCM::CString(L"More details"));
  }
};

TEST_F(CollapsiblePanelTest, ThePanelStartsCollapsedAndRemembersItsStateWhenDestroyed)
{
  VWX::CCollapsiblePanel* pPanel = MakePanel();
  EXPECT_TRUE(pPanel->IsCollapsed());
  pPanel->Collapse(false);
  // Opening the panel must not write anything yet; the state is stored on destruction.
  EXPECT_FALSE(TEST::HasLine(SettingsText(), "Details=0"));
  Settle();
  TEST::SaveScreenshot(m_pHost, TEST::ScreenshotDir() + "/collapsible-open.png");
  // Destroy deletes a child window at once, unlike a top-level one, so the settings can be read
  // straight afterwards.
  pPanel->Destroy();

  const std::string strText = SettingsText();
  EXPECT_TRUE(TEST::HasLine(strText, "[Dlgs/Kit]")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "Details=0")) << strText;
  // The stored value is 0 for open and 1 for collapsed. This panel must read the 0 and start open,
  // against the collapsed default; it then leaves a 1 for the last panel.
  VWX::CCollapsiblePanel* pNext = MakePanel();
  EXPECT_FALSE(pNext->IsCollapsed());
  pNext->Collapse(true);
  pNext->Destroy();
  EXPECT_TRUE(TEST::HasLine(SettingsText(), "Details=1"));
  EXPECT_TRUE(MakePanel()->IsCollapsed());
}

TEST_F(CollapsiblePanelTest, OfTwoPanelsWithOneKeyTheLastDestroyedDecides)
{
  // Trying both orders shows that the order decides and that neither state wins by itself. The
  // first pass leaves Details=0 behind, so the panels of the second start open; the explicit
  // Collapse calls make the outcome independent of that.
  for (const bool bOpenLast : {true, false})
  {
    SCOPED_TRACE(bOpenLast ? "open one last" : "closed one last");
    VWX::CCollapsiblePanel* pOpen = MakePanel();
    VWX::CCollapsiblePanel* pClosed = MakePanel();
    pOpen->Collapse(false);
    pClosed->Collapse(true);
    (bOpenLast ? pClosed : pOpen)->Destroy();
    (bOpenLast ? pOpen : pClosed)->Destroy();
    EXPECT_TRUE(TEST::HasLine(SettingsText(), bOpenLast ? "Details=0" : "Details=1"));
  }
}

TEST_F(CollapsiblePanelTest, ChangesBetweenTwoIdleEventsLayTheParentOutOnce)
{
  CCountingPanel* pParent = new CCountingPanel(m_pHost);
  VWX::CCollapsiblePanel* pPanel = MakePanel(pParent);
  // Building the panel may already have laid the parent out, so counting starts here.
  pParent->m_nLayouts = 0;
  wxIdleEvent tIdle;
  // An idle event with no change before it must not cause a layout.
  pPanel->GetEventHandler()->ProcessEvent(tIdle);
  EXPECT_EQ(pParent->m_nLayouts, 0);

  for (int i = 0; i < 3; ++i)
  {
    // The collapsed flag goes true, false, true, so the panel sees changes in both directions, and
    // none of them may lay the parent out directly.
    wxCollapsiblePaneEvent tChanged(pPanel, pPanel->GetId(), i % 2 == 0);
    pPanel->GetEventHandler()->ProcessEvent(tChanged);
  }
  EXPECT_EQ(pParent->m_nLayouts, 0);
  // The first idle event answers all three changes with one layout; the second must find nothing
  // left to do.
  pPanel->GetEventHandler()->ProcessEvent(tIdle);
  EXPECT_EQ(pParent->m_nLayouts, 1);
  pPanel->GetEventHandler()->ProcessEvent(tIdle);
  EXPECT_EQ(pParent->m_nLayouts, 1);
}

// The change event goes on to the parent's handlers after the panel's.
TEST_F(CollapsiblePanelTest, TheChangeEventTravelsOn)
{
  wxPanel* pParent = new wxPanel(m_pHost);
  VWX::CCollapsiblePanel* pPanel = MakePanel(pParent);
  int nSeen = 0;
  pParent->Bind(wxEVT_COLLAPSIBLEPANE_CHANGED, [&](wxCollapsiblePaneEvent&) { ++nSeen; });
  wxCollapsiblePaneEvent tChanged(pPanel, pPanel->GetId(), false);
  // A command event climbs to the parent only if the panel's own handler skips it; otherwise nSeen
  // would stay 0.
  pPanel->GetEventHandler()->ProcessEvent(tChanged);
  EXPECT_EQ(nSeen, 1);
}

} // namespace
} // namespace KOLVEX
