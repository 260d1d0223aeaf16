// The diff strip read back pixel row by pixel row, the diff window's tool
// bar handing its commands to a control that is not its parent, and the
// file headers.

#include "DiffOwnerFixture.h"
#include "VWXToolbar.h"
#include "VWXToolbarClient.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <functional>

namespace KOLVEX {
namespace {

using VWX::CDiffTextCtrlParent;
using VWX::TLineStatus;

const int STRIP_HEIGHT = 102;

class DiffStripTest : public TEST::CDiffOwnerFixture
{
protected:
  // n matching rows with the given left statuses at the given rows.
  void SetRows(unsigned int nCount, const std::vector<std::pair<unsigned int, TLineStatus>>& aChanges)
  {
    std::vector<TLineStatus> aLeft(nCount, VWX::eLineSame);
    for (const auto& tChange : aChanges)
      aLeft.at(tChange.first) = tChange.second;
    m_pOwner->SetStatuses(aLeft, aLeft);
  }
  // A strip of its own on the frame, the owner's windows out of its way.
  VWX::CDiffSummaryCtrl* MakeStrip(int nHeight)
  {
    m_pOwner->Hide();
    VWX::CDiffSummaryCtrl* pStrip = new VWX::CDiffSummaryCtrl(m_pHost, m_pOwner);
    pStrip->SetSize(600, 10, 10, nHeight);
    Settle();
    return pStrip;
  }
  // One letter per pixel row down the middle: # frame, . background, M
  // modified, D deleted, I inserted, C conflict, ? other.
  std::string Column(const wxImage& tImage) const
  {
    const struct
    {
      char c;
      wxColour colour;
    } aColours[] = {
      {'.', TEST::CDiffTestOwner::VIEW_BACKGROUND},
      {'#', *wxBLACK},
      {'M', m_pOwner->GetBrush(CDiffTextCtrlParent::BRUSH_MODIFIED).GetColour()},
      {'D', m_pOwner->GetBrush(CDiffTextCtrlParent::BRUSH_DELETED).GetColour()},
      {'I', m_pOwner->GetBrush(CDiffTextCtrlParent::BRUSH_INSERTED).GetColour()},
      {'C', m_pOwner->GetBrush(CDiffTextCtrlParent::BRUSH_CONFLICT).GetColour()},
    };
    std::string strColumn;
    for (int y = 0; y < tImage.GetHeight(); ++y)
    {
      char c = '?';
      for (const auto& tColour : aColours)
        if (Is(tImage, 5, y, tColour.colour))
          c = tColour.c;
      strColumn += c;
    }
    return strColumn;
  }
  // The column as runs: "30.12#..." is 30 background rows, then 12 frame.
  static std::string Runs(const std::string& strColumn)
  {
    std::string strRuns;
    for (size_t i = 0; i < strColumn.size();)
    {
      size_t j = i;
      while (j < strColumn.size() && strColumn[j] == strColumn[i])
        ++j;
      strRuns += std::to_string(j - i) + strColumn[i];
      i = j;
    }
    return strRuns;
  }
};

struct TStripCase
{
  const char* pszName;
  unsigned int nRows;
  std::vector<std::pair<unsigned int, TLineStatus>> aChanges;
  // Runs of the pixel rows 0 to 101.
  const char* pszRuns;
};

const TStripCase STRIP_CASES[] = {
  {"a modified row of ten", 10, {{3, VWX::eLineModified}}, "30.1#10M1#60."},
  {"two touching differences", 10, {{3, VWX::eLineModified}, {4, VWX::eLineLeftOnly}}, "30.1#10M10D1#50."},
  {"a matching row between", 10, {{3, VWX::eLineModified}, {5, VWX::eLineLeftOnly}},
   "30.1#10M1#8.1#10D1#40."},
  {"right-only and left-only rows", 10, {{2, VWX::eLineMissing}, {6, VWX::eLineLeftOnly}},
   "20.1#10I1#28.1#10D1#30."},
  {"a change on the last row", 10, {{9, VWX::eLineModified}}, "90.1#10M1#"},
  {"no rows", 0, {}, "102."},
  // Ten rows per pixel row: 1, 4, 5 shows the conflict, 1, 4, 2 the first
  // difference.
  {"rows sharing pixel rows", 1000,
   {{51, VWX::eLineModified}, {52, VWX::eLineConflict}, {201, VWX::eLineModified}, {202, VWX::eLineLeftOnly}},
   "5.1#1C1#12.1#1M1#79."},
};

TEST_F(DiffStripTest, PixelRowsShowTheFirstDifferenceOfTheirRowsInFramedRuns)
{
  VWX::CDiffSummaryCtrl* pStrip = MakeStrip(STRIP_HEIGHT);
  for (const TStripCase& tCase : STRIP_CASES)
  {
    SCOPED_TRACE(tCase.pszName);
    SetRows(tCase.nRows, tCase.aChanges);
    const wxImage tImage = Grab(pStrip);
    ASSERT_EQ(tImage.GetHeight(), STRIP_HEIGHT);
    EXPECT_EQ(Runs(Column(tImage)), tCase.pszRuns);
  }
}

// A million rows on a strip over 4,096 rows high: i * H passes 2^32. The
// strip is taller than the screen, so it paints into a bitmap.
TEST_F(DiffStripTest, AChangeOnTheLastOfAMillionRowsIsFramedAtTheBottom)
{
  const unsigned int nRows = 1048576;
  SetRows(nRows, {{nRows - 1, VWX::eLineModified}});
  VWX::CDiffSummaryCtrl* pStrip = MakeStrip(100);
  const int nHeight = 4202;
  wxBitmap tBitmap(10, nHeight, 24);
  {
    wxMemoryDC dc(tBitmap);
    pStrip->PaintStrip(dc, 10, nHeight);
  }
  EXPECT_EQ(Runs(Column(tBitmap.ConvertToImage())), "4199.1#1M1#");
}

TEST_F(DiffStripTest, AStripUnderThreeRowsShowsOnlyItsBackground)
{
  SetRows(10, {{0, VWX::eLineModified}, {9, VWX::eLineModified}});
  VWX::CDiffSummaryCtrl* pStrip = MakeStrip(100);
  for (int nHeight : {0, 1, 2})
  {
    wxBitmap tBitmap(10, 3, 24);
    {
      wxMemoryDC dc(tBitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      pStrip->PaintStrip(dc, 10, nHeight);
    }
    EXPECT_EQ(Runs(Column(tBitmap.ConvertToImage()).substr(0, nHeight)), nHeight == 0 ? "" : std::to_string(nHeight) + ".")
      << nHeight;
  }
}

TEST_F(DiffStripTest, AClickHalfwayGoesToTheRowHalfway)
{
  SetRows(1000, {});
  // y / (h - 1) is one half exactly on an odd height.
  const int nHeight = 101;
  VWX::CDiffSummaryCtrl* pStrip = MakeStrip(nHeight);
  wxMouseEvent tClick(wxEVT_LEFT_DOWN);
  tClick.SetEventObject(pStrip);
  tClick.m_x = 5;
  tClick.m_y = (nHeight - 1) / 2;
  pStrip->GetEventHandler()->ProcessEvent(tClick);
  const VCM::CArray<unsigned int>& arrSelection = m_pOwner->GetSelection();
  ASSERT_EQ(arrSelection.GetCount(), 1);
  EXPECT_NEAR(static_cast<int>(arrSelection[0]), 500, 1);
}

// ---- The tool bar ---------------------------------------------------------------------------

const int TOOL_ID = 20333;

// A control beside the tool bar, not its parent: it answers the tool's
// command and disables it on update-UI.
class CToolbarTestCtrl : public wxWindow, public VWX::IToolbarClient
{
public:
  explicit CToolbarTestCtrl(wxWindow* pParent) : wxWindow(pParent, wxID_ANY)
  {
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_aSeen.push_back(event.GetEventType()); }, TOOL_ID);
    Bind(wxEVT_UPDATE_UI,
         [this](wxUpdateUIEvent& event) {
           m_aSeen.push_back(event.GetEventType());
           event.Enable(false);
         },
         TOOL_ID);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { Record(event); });
    Bind(wxEVT_PAINT, [this](wxPaintEvent& event) { Record(event); });
  }
  void AppendToolbarTools(wxToolBar* pToolbar, bool bLargeIcons) override
  {
    const int nSize = bLargeIcons ? 24 : 16;
    pToolbar->SetToolBitmapSize(wxSize(nSize, nSize));
    pToolbar->AddTool(TOOL_ID, L"Zoom", wxBitmap(nSize, nSize), L"Zoom in");
  }
  wxEvtHandler* GetToolbarEventHandler() override { return GetEventHandler(); }

  std::vector<wxEventType> m_aSeen;
  int m_nToolbarEvents = 0;
  wxWindow* m_pToolbar = nullptr;

private:
  void Record(wxEvent& event)
  {
    if (event.GetEventObject() == m_pToolbar && m_pToolbar != nullptr)
      ++m_nToolbarEvents;
    event.Skip();
  }
};

TEST_F(DiffStripTest, TheToolBarHandsItsCommandsToTheControl)
{
  for (bool bLarge : {true, false})
  {
    SCOPED_TRACE(bLarge ? "large" : "small");
    CToolbarTestCtrl* pCtrl = new CToolbarTestCtrl(m_pHost);
    VWX::CToolbar* pToolbar = new VWX::CToolbar(m_pHost, pCtrl, bLarge);
    pCtrl->m_pToolbar = pToolbar;
    EXPECT_EQ(pToolbar->GetToolBitmapSize(), bLarge ? wxSize(24, 24) : wxSize(16, 16));
    EXPECT_EQ(pToolbar->GetToolsCount(), 1u);
    EXPECT_NE(pToolbar->GetParent(), pCtrl);

    wxCommandEvent tCommand(wxEVT_MENU, TOOL_ID);
    tCommand.SetEventObject(pToolbar);
    EXPECT_TRUE(pToolbar->ProcessEvent(tCommand));
    wxUpdateUIEvent tUpdate(TOOL_ID);
    tUpdate.SetEventObject(pToolbar);
    EXPECT_TRUE(pToolbar->ProcessEvent(tUpdate));
    EXPECT_TRUE(tUpdate.GetSetEnabled() && !tUpdate.GetEnabled()) << "the control's answer comes back";
    ASSERT_EQ(pCtrl->m_aSeen.size(), 2u);
    EXPECT_EQ(pCtrl->m_aSeen[0], wxEVT_MENU);
    EXPECT_EQ(pCtrl->m_aSeen[1], wxEVT_UPDATE_UI);

    wxSizeEvent tSize(wxSize(100, 30));
    tSize.SetEventObject(pToolbar);
    pToolbar->ProcessEvent(tSize);
    pToolbar->SetSize(0, 0, 200, 40);
    pToolbar->Refresh();
    pToolbar->Update();
    Settle();
    EXPECT_EQ(pCtrl->m_nToolbarEvents, 0) << "size and paint stay the tool bar's";
    pToolbar->Destroy();
    pCtrl->Destroy();
  }
}

// ---- Headers --------------------------------------------------------------------------------

TEST_F(DiffStripTest, HeadersAreWhiteUntilColoured)
{
  m_pOwner->SetStatuses({VWX::eLineSame}, {VWX::eLineSame});
  VWX::CDiffHeaderCtrl* pHeader = m_pOwner->GetHeader(false);
  wxStaticText* pLabel = pHeader->GetLabelCtrl();
  wxStaticText* pPlain = new wxStaticText(m_pHost, wxID_ANY, L"left.txt", wxDefaultPosition, wxDefaultSize, 0);
  EXPECT_EQ(pLabel->GetMinSize().GetHeight(), pPlain->GetSize().GetHeight() + 2);
  pPlain->Destroy();
  const auto expectColour = [&](const wxColour& colour) {
    const wxImage tImage = Grab(pHeader);
    const wxRect tLabel = pLabel->GetRect();
    EXPECT_TRUE(Is(tImage, 2, 2, colour)) << Rgb(tImage, 2, 2);
    EXPECT_TRUE(Is(tImage, tLabel.GetRight() - 1, tLabel.GetBottom(), colour))
      << Rgb(tImage, tLabel.GetRight() - 1, tLabel.GetBottom());
    EXPECT_TRUE(Is(tImage, tImage.GetWidth() - 4, tImage.GetHeight() / 2, colour));
  };
  expectColour(*wxWHITE);
  pHeader->SetColour(VRO::CColour(255, 0, 0));
  expectColour(wxColour(255, 0, 0));
  EXPECT_EQ(pLabel->GetBackgroundColour().Alpha(), wxALPHA_OPAQUE);
}

// A caller holding the header as a plain window (a sizer walk, a search by
// id) sets the title the user reads, the same as a caller holding the
// header's own type, and reads it back.
TEST_F(DiffStripTest, AHeaderShowsItsLabelHoweverItIsSet)
{
  VWX::CDiffHeaderCtrl* pHeader = m_pOwner->GetHeader(true);
  const struct
  {
    const char* pszRoute;
    std::function<void(const wxString&)> fnSet;
  } aRoutes[] = {
    {"through the header", [&](const wxString& str) { pHeader->SetLabel(VCM::CString(str.wc_str())); }},
    {"through a window pointer", [&](const wxString& str) { static_cast<wxWindow*>(pHeader)->SetLabel(str); }},
  };
  int n = 0;
  for (const auto& route : aRoutes)
  {
    const wxString strTitle = wxString::Format(L"revision %d.txt", ++n);
    route.fnSet(strTitle);
    EXPECT_EQ(pHeader->GetLabelCtrl()->GetLabel(), strTitle) << route.pszRoute;
    EXPECT_EQ(static_cast<wxWindow*>(pHeader)->GetLabel(), strTitle) << route.pszRoute;
  }
}

} // namespace
} // namespace KOLVEX
