/*
 * Builds a panel that stacks a tool bar over a merge view and fills the bar from a constant table.
 * Both constructors end in the four-argument one, which creates the bar, has AppendToolbarTools
 * load it, then creates the view and lays both out. AppendToolbarTools is static and works on the
 * bar it is given, passing each table row to AddTool. AddTool takes pictures from the main frame
 * when there is one, and the same image size choice runs through every step.
 */
#include "VWMMergeWnd.h"

#include "VWMMergeCtrl.h"
#include "VWXMainFrame.h"

#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWM {

namespace {

// One row of the tool bar. For a separator only nCommand is read, so its image and null texts are
// never used.
struct TTool
{
  int nCommand; // 0: a separator
  // Cast to VWX::ETBImageId when the picture is fetched, so it has to stay a value of that
  // enumeration.
  int nImage;
  const wchar_t* pszToolTip;
  const wchar_t* pszHelp;
};

// Kept out of TOOLS because it is added only on request, followed by a separator of its own.
const TTool SAVE_TOOL = {CMergeCtrl::ID_SAVE, 19, L"Save", L"Write the Merged file to disk"};

// The texts are the tools' own: the conflict tools name the change keys,
// though no key is bound to them.
const TTool TOOLS[] = {
  {CMergeCtrl::ID_UNDO, 29, L"Undo... (Ctrl+Z)", L"Undo"},
  {0, 0, nullptr, nullptr},
  {CMergeCtrl::ID_FIND, 6, L"Find... (Ctrl+F)", L"Launch the Find dialog"},
  {CMergeCtrl::ID_FIND_NEXT, 7, L"Find Next (F3)", L"Find the next occurance of the specified text"},
  {CMergeCtrl::ID_FIND_PREVIOUS, 33, L"Find Previous(Shift+F3)", L"Find the previous occurance of the specified text"},
  {0, 0, nullptr, nullptr},
  {CMergeCtrl::ID_PREVIOUS_CHANGES, 25, L"Show previous change (Shift+F7)", L"Navigate to the previous changes"},
  {CMergeCtrl::ID_NEXT_CHANGES, 23, L"Show next change (F7)", L"Navigate to the next changes"},
  {0, 0, nullptr, nullptr},
  {CMergeCtrl::ID_PREVIOUS_CONFLICT, 26, L"Show prev conflict (Shift+F7)", L"Navigate to the previous conflict"},
  {CMergeCtrl::ID_NEXT_CONFLICT, 24, L"Show next conflict (F7)", L"Navigate to the next conflict"},
  {0, 0, nullptr, nullptr},
  {CMergeCtrl::ID_TOGGLE_ORIGINAL, 72, L"View Original Change",
   L"Toggles whether the original server changes are shown"},
  {0, 0, nullptr, nullptr},
  {CMergeCtrl::ID_SELECT_FILE1, 20, L"Select Left Change", L"Select the left change to be added to the merge file"},
  {CMergeCtrl::ID_SELECT_FILE2, 21, L"Select Right Change", L"Select the right change to be added to the merge file"},
  {0, 0, nullptr, nullptr},
  {CMergeCtrl::ID_INCREASE_TEXT_SIZE, 9, L"Increase text size", L"Increases the text size"},
  {CMergeCtrl::ID_DECREASE_TEXT_SIZE, 3, L"Decrease text size", L"Decreases the text size"},
  {0, 0, nullptr, nullptr},
  {CMergeCtrl::ID_SHOW_LINE_NUMBERS, 22, L"Show/Hide line numbers",
   L"Toggles whether the numbers for each line should be displayed down the left margin"},
  {0, 0, nullptr, nullptr},
  {CMergeCtrl::ID_OPTIONS, 14, L"Options", L"Launch the options dialog"},
};

// The frame must not be null; AddTool checks that before it calls.
wxBitmap ToolBitmap(VWX::CFrameBase* pFrame, int nImage, bool bLarge, bool bDisabled)
{
  const VWX::ETBImageId nId = static_cast<VWX::ETBImageId>(nImage);
  if (bDisabled)
    return bLarge ? pFrame->GetBigToolbarDisabledBitmap(nId) : pFrame->GetToolbarDisabledBitmap(nId);
  return bLarge ? pFrame->GetBigToolbarBitmap(nId) : pFrame->GetToolbarBitmap(nId);
}

// Without a main frame (a tool run on its own) there are no pictures: a
// blank one of the chosen size keeps the tools usable.
void AddTool(wxToolBar* pToolBar, const TTool& tTool, bool bLarge)
{
  if (tTool.nCommand == 0)
  {
    pToolBar->AddSeparator();
    return;
  }
  // A command already on the bar is not added twice, so lookups by id stay unambiguous.
  if (pToolBar->FindById(tTool.nCommand) != nullptr)
    return;
  VWX::CFrameBase* pFrame = VWX::GetMainFrameBase();
  // The line number tool shows an on or off state, so it must be a check item. It skips the
  // frame's AddTBTool, which is given no item kind here, and is added directly below.
  const bool bCheck = tTool.nCommand == CMergeCtrl::ID_SHOW_LINE_NUMBERS;
  if (pFrame != nullptr && !bCheck)
  {
    pFrame->AddTBTool(pToolBar, tTool.nCommand, !bLarge, static_cast<VWX::ETBImageId>(tTool.nImage), tTool.pszToolTip,
                      tTool.pszHelp);
    return;
  }
  wxBitmap tNormal = pFrame != nullptr ? ToolBitmap(pFrame, tTool.nImage, bLarge, false) : wxBitmap();
  wxBitmap tDisabled = pFrame != nullptr ? ToolBitmap(pFrame, tTool.nImage, bLarge, true) : wxBitmap();
  if (!tNormal.IsOk())
    tNormal = wxBitmap(pToolBar->GetToolBitmapSize());
  pToolBar->AddTool(tTool.nCommand, wxEmptyString, tNormal, tDisabled, bCheck ? wxITEM_CHECK : wxITEM_NORMAL,
                    tTool.pszToolTip, tTool.pszHelp);
}

} // namespace

// The size is settled before the panel itself is constructed, which works because
// MainFrameHasLargeImages is static and touches no member.
CMergeWnd::CMergeWnd(wxWindow* pParent, bool bWithSave, VWX::CDiffStatusbar* pStatusBar)
  : CMergeWnd(pParent, bWithSave, pStatusBar, MainFrameHasLargeImages())
{
}

CMergeWnd::CMergeWnd(wxWindow* pParent, bool bWithSave, VWX::CDiffStatusbar* pStatusBar, bool bLargeImages)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
    m_pMergeCtrl(nullptr),
    m_pToolBar(nullptr)
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  m_pToolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL);
  // Proportion 0 keeps the bar at its own height, while the view's proportion of 1 gives it all
  // the remaining height when the panel is resized.
  pSizer->Add(m_pToolBar, 0, wxEXPAND);
  AppendToolbarTools(m_pToolBar, bLargeImages, bWithSave);
  m_pMergeCtrl = new CMergeCtrl(this, pStatusBar);
  pSizer->Add(m_pMergeCtrl, 1, wxEXPAND);
  SetSizer(pSizer);
}

// The bar and the view are child windows, which wxWidgets destroys with their parent, so the two
// member pointers own nothing.
CMergeWnd::~CMergeWnd() = default;

bool CMergeWnd::MainFrameHasLargeImages()
{
  const VWX::CFrameBase* pFrame = VWX::GetMainFrameBase();
  // Only status 1 means large images; another status, or no main frame, gives small ones.
  return pFrame != nullptr && pFrame->GetToolbarStatus() == 1;
}

void CMergeWnd::AppendToolbarTools(wxToolBar* pToolBar, bool bLargeImages, bool bWithSave)
{
  pToolBar->SetToolBitmapSize(bLargeImages ? wxSize(24, 24) : wxSize(16, 16));
  if (bWithSave)
  {
    AddTool(pToolBar, SAVE_TOOL, bLargeImages);
    pToolBar->AddSeparator();
  }
  for (const TTool& tTool : TOOLS)
    AddTool(pToolBar, tTool, bLargeImages);
  // wxWidgets requires this call after tools are added, or they may not appear.
  pToolBar->Realize();
}

} // namespace VWM
} // namespace KOLVEX
