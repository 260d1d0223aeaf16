/*
 * Builds the row of check buttons that switch perspectives, offering only the kinds the current
 * repository allows. One static table drives both the filling of the row and the change of image
 * size. SetRepos empties and refills the row, carrying the pressed button over, while ShowImages
 * changes the pictures in place. Tools are looked up by command id before they are changed,
 * because a table entry may have no button on the row.
 */
#include "VWXPerspectivesTB.h"

#include "VROReposViewProxy.h"
#include "VRMConnectionProxy.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXPerspective.h"
#include "VWXPspType.h"

#include <wx/menu.h>
#include <wx/settings.h>

namespace KOLVEX {
namespace VWX {

namespace {

struct TButton
{
  TPspType nType;
  int nCommand;
  const wchar_t* pszLabel;
  ETBImageId nImage;
  const wchar_t* pszShortHelp;
  const wchar_t* pszLongHelp;
};

// In the order they stand on the row. Each short help gets the key of the
// View menu's item for the same command: the menu's accelerators are what
// the keys do.
const TButton BUTTONS[] = {
  {PSP_MY_TASKS, 20288, L"My Tasks", TBIMG_PSP_MY_TASKS, L"My Tasks", L"My Tasks"},
  {PSP_WORKSPACES, 20287, L"Workspaces", TBIMG_PSP_WORKSPACES, L"Create or open a workspace",
   L"Create or open a workspace"},
  {PSP_PROJECTS, 20290, L"Projects", TBIMG_PSP_PROJECTS, L"Show all projects", L"Show all projects"},
  {PSP_REPOSITORY, 20289, L"Repository", TBIMG_PSP_REPOSITORY, L"View repository streams",
   L"View the repository streams"},
  {PSP_MERGING, 20291, L"Merging", TBIMG_PSP_MERGING, L"Merge changesets between streams",
   L"Merge changesets between streams"},
  {PSP_ISSUES, 20292, L"Issues", TBIMG_PSP_ISSUES, L"Create, edit or view issues", L"Create, edit or view issues"},
  {PSP_REPORTS, 20293, L"Reports", TBIMG_PSP_REPORTS, L"Create or view reports", L"Create or view reports"},
  {PSP_ADMINISTRATION, 20294, L"Administration", TBIMG_PSP_ADMINISTRATION, L"Administration", L"Administration"},
};

// "Text (Ctrl+N)" with the accelerator of the main menu's item of the
// command; the text alone when the item has none.
VCM::CString WithMenuKey(const VCM::CString& strText, int nCommand)
{
  // Menu labels hold the key after a tab: "Save\tCtrl+S" yields "Ctrl+S". A missing frame, menu
  // bar, item or tab all end in an empty key and the plain text.
  CFrame* pFrame = CFrame::GetMainFrame();
  wxMenuBar* pMenuBar = pFrame != nullptr ? pFrame->GetMenuBar() : nullptr;
  wxMenuItem* pItem = pMenuBar != nullptr ? pMenuBar->FindItem(nCommand) : nullptr;
  const wxString strKey = pItem != nullptr ? pItem->GetItemLabel().AfterFirst(L'\t') : wxString();
  if (strKey.empty())
    return strText;
  return VCM::CString(wxString(strText) + L" (" + strKey + L")");
}

// Taken by position, so the Administration entry must stay last in the table: with 8 entries this
// is index 7.
const TButton& ADMINISTRATION = BUTTONS[sizeof(BUTTONS) / sizeof(BUTTONS[0]) - 1];

} // namespace

CPerspectivesTB::CPerspectivesTB(wxWindow* pParent)
  : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT | wxTB_HORZ_LAYOUT | wxTB_NODIVIDER | wxBORDER_NONE),
    m_bSmall(false)
{
  CFrame* pFrame = CFrame::GetMainFrame();
  m_bSmall = pFrame != nullptr && pFrame->GetToolbarStatus() == CFrameBase::TOOLBAR_SMALL;
  // One picture sets the bitmap size for the whole row, before any tool is added. Without a main
  // frame the pair is empty and the size is left alone.
  TImages tImages = ImagesOf(ADMINISTRATION.nImage);
  if (tImages.tNormal.IsOk())
    SetToolBitmapSize(tImages.tNormal.GetSize());
  SetToolPacking(1);
  SetToolSeparation(5);
  Realize();
}

// Follows m_bSmall as it stands at the call, so ShowImages must set that flag first. Without a
// main frame both bitmaps are invalid.
CPerspectivesTB::TImages CPerspectivesTB::ImagesOf(ETBImageId nImage) const
{
  TImages tImages;
  if (CFrame* pFrame = CFrame::GetMainFrame())
  {
    tImages.tNormal = m_bSmall ? pFrame->GetToolbarBitmap(nImage) : pFrame->GetBigToolbarBitmap(nImage);
    tImages.tDisabled = m_bSmall ? pFrame->GetToolbarDisabledBitmap(nImage) : pFrame->GetBigToolbarDisabledBitmap(nImage);
  }
  return tImages;
}

void CPerspectivesTB::AddPspTool(int nId, VCM::CString const& strLabel, ETBImageId nImage, VCM::CString const& strShortHelp,
                                 VCM::CString const& strLongHelp)
{
  TImages tImages = ImagesOf(nImage);
  AddTool(nId, L" " + strLabel, tImages.tNormal, tImages.tDisabled, wxITEM_CHECK, WithMenuKey(strShortHelp, nId),
          strLongHelp);
  // Every button brings its own separator, so positions on the row do not match indexes in
  // BUTTONS.
  AddSeparator();
}

int CPerspectivesTB::PressedTool() const
{
  for (size_t i = 0; i < GetToolsCount(); ++i)
  {
    const wxToolBarToolBase* pTool = GetToolByPos(static_cast<int>(i));
    // Passes over the separators, which cannot be toggled. The first pressed button wins, and 0
    // means none is pressed.
    if (pTool->CanBeToggled() && pTool->IsToggled())
      return pTool->GetId();
  }
  return 0;
}

// Without a way to the repository's rights only Administration is offered,
// which needs none of them.
void CPerspectivesTB::AddOfferedTools()
{
  VRO::CReposViewProxy* pView = nullptr;
  VRM::CConnectionProxy* pProxy = CFrame::GetReposProxy(m_tRepos, &pView);
  if (pProxy == nullptr)
  {
    AddPspTool(ADMINISTRATION.nCommand, ADMINISTRATION.pszLabel, ADMINISTRATION.nImage, ADMINISTRATION.pszShortHelp,
               ADMINISTRATION.pszLongHelp);
    return;
  }
  // pView is followed only after the null test on the proxy above.
  const unsigned int nFlags = pView->GetReposFlags();
  const bool bRightsKnown = CPerspective::AreRightsKnown(pProxy);
  // With rights known and only bit 20 set, the row gets Workspaces, Projects and Administration:
  // bit 20 without bit 27 hides Repository, and the other kinds lack their bits.
  for (const TButton& tButton : BUTTONS)
  {
    if (CPerspective::IsPSPShown(tButton.nType, nFlags, bRightsKnown))
      AddPspTool(tButton.nCommand, tButton.pszLabel, tButton.nImage, tButton.pszShortHelp, tButton.pszLongHelp);
  }
}

void CPerspectivesTB::SetRepos(CReposNodePtr repository)
{
  // Starts from the system font on each call, so the extra point does not add up: a 9 point
  // default gives 10 however often the repository changes.
  wxFont tFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  tFont.SetFractionalPointSize(tFont.GetFractionalPointSize() + 1);
  SetFont(tFont);
  m_tRepos = repository;
  Show(m_tRepos.operator->() != nullptr);
  // Must be read before ClearTools, which destroys the buttons together with their state. If the
  // new repository does not offer that button, ToggleTool below does nothing and none is pressed.
  const int nPressed = PressedTool();
  ClearTools();
  AddOfferedTools();
  if (nPressed != 0)
    ToggleTool(nPressed, true);
  Realize();
  InvalidateBestSize();
}

// The tools keep their state; only their pictures and the row's height
// change.
void CPerspectivesTB::ShowImages(bool bSmall)
{
  m_bSmall = bSmall;
  for (const TButton& tButton : BUTTONS)
  {
    TImages tImages = ImagesOf(tButton.nImage);
    if (!tImages.tNormal.IsOk())
      continue;
    // Set even for kinds that are not on the row; the last valid picture in the table decides the
    // final size.
    SetToolBitmapSize(tImages.tNormal.GetSize());
    if (FindById(tButton.nCommand) == nullptr)
      continue;
    SetToolNormalBitmap(tButton.nCommand, tImages.tNormal);
    SetToolDisabledBitmap(tButton.nCommand, tImages.tDisabled);
  }
  Realize();
  InvalidateBestSize();
}

void CPerspectivesTB::ToggleTools(unsigned int nCommand)
{
  // Exactly one button can match, so the others are released. A command outside the range releases
  // them all.
  for (int nId = FIRST_COMMAND; nId <= LAST_COMMAND; ++nId)
    ToggleTool(nId, static_cast<unsigned int>(nId) == nCommand);
}

// Buttons the repository does not offer are not on the row; they are left
// alone.
void CPerspectivesTB::ToggleTool(int nId, bool bPressed)
{
  // This method hides the base class's ToggleTool; the qualified call is what keeps it from
  // calling itself.
  if (FindById(nId) != nullptr)
    wxToolBar::ToggleTool(nId, bPressed);
}

} // namespace VWX
} // namespace KOLVEX
