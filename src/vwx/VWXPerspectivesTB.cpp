/*
 * Builds the row of perspective buttons from one table that pairs a command with its label, help
 * text and picture. The constructor adds the tools in table order, and ShowImages later walks the
 * same table to swap pictures by command. ToggleTools goes by the command range instead, so the
 * table's commands must stay within FIRST_COMMAND to LAST_COMMAND without gaps.
 */
#include "VWXPerspectivesTB.h"

#include "VWXFrame.h"
#include "VWXImageFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

// One row of the table; the position in the table, not the command number, decides where the
// button stands.
struct TButton
{
  int nCommand;
  const wchar_t* pszLabel;
  const wchar_t* pszHelp;
  ETBImageId nImage;
};

// In the order of the View menu's perspectives.
const TButton BUTTONS[] = {
  {20288, L"My Tasks", L"Start Work", TBIMG_PSP_MY_TASKS},
  {20287, L"Workspaces", L"Create or open a workspace", TBIMG_PSP_WORKSPACES},
  {20289, L"Repository", L"Show all streams", TBIMG_PSP_REPOSITORY},
  {20290, L"Projects", L"Show all projects", TBIMG_PSP_PROJECTS},
  {20291, L"Merging", L"Merge changesets between streams", TBIMG_PSP_MERGING},
  {20292, L"Issues", L"Create, edit or view issues", TBIMG_PSP_ISSUES},
  {20293, L"Reports", L"Create or view reports", TBIMG_PSP_REPORTS},
  {20294, L"Administration", L"Administration", TBIMG_PSP_ADMINISTRATION},
};

} // namespace

CPerspectivesTB::CPerspectivesTB(wxWindow* pParent)
  : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT | wxTB_HORZ_LAYOUT | wxTB_NODIVIDER)
{
  CFrame* pFrame = CFrame::GetMainFrame();
  // Without a main frame there is no setting to ask, and the small size is assumed.
  const bool bSmall = pFrame == nullptr || pFrame->GetToolbarStatus() == CFrameBase::TOOLBAR_SMALL;
  for (const TButton& tButton : BUTTONS)
  {
    TImages tImages = ImagesOf(tButton.nImage, bSmall);
    if (tImages.tNormal.IsOk())
      SetToolBitmapSize(tImages.tNormal.GetSize());
    // Check tools stay pressed, which lets the row show the active perspective. The label doubles
    // as the tooltip.
    AddTool(tButton.nCommand, tButton.pszLabel, tImages.tNormal, tImages.tDisabled, wxITEM_CHECK, tButton.pszLabel,
            tButton.pszHelp);
  }
  // The toolbar lays out its tools only here, so this has to follow the last AddTool.
  Realize();
}

CPerspectivesTB::TImages CPerspectivesTB::ImagesOf(ETBImageId nImage, bool bSmall)
{
  TImages tImages;
  // With no main frame both bitmaps stay invalid, which callers test with IsOk.
  if (CFrame* pFrame = CFrame::GetMainFrame())
  {
    tImages.tNormal = bSmall ? pFrame->GetToolbarBitmap(nImage) : pFrame->GetBigToolbarBitmap(nImage);
    tImages.tDisabled = bSmall ? pFrame->GetToolbarDisabledBitmap(nImage) : pFrame->GetBigToolbarDisabledBitmap(nImage);
  }
  return tImages;
}

// The tools keep their state; only their pictures and the row's height
// change.
void CPerspectivesTB::ShowImages(bool bSmall)
{
  for (const TButton& tButton : BUTTONS)
  {
    TImages tImages = ImagesOf(tButton.nImage, bSmall);
    // A button without a picture in the wanted size keeps the one it has.
    if (!tImages.tNormal.IsOk())
      continue;
    SetToolBitmapSize(tImages.tNormal.GetSize());
    SetToolNormalBitmap(tButton.nCommand, tImages.tNormal);
    SetToolDisabledBitmap(tButton.nCommand, tImages.tDisabled);
  }
  Realize();
  // Drops the cached best size, or the next layout would still use the height of the former
  // pictures.
  InvalidateBestSize();
}

void CPerspectivesTB::ToggleTools(unsigned int nCommand)
{
  // Command 20289 presses Repository and releases the other seven; a command outside the range
  // releases all eight.
  for (int nId = FIRST_COMMAND; nId <= LAST_COMMAND; ++nId)
    ToggleTool(nId, static_cast<unsigned int>(nId) == nCommand);
}

} // namespace VWX
} // namespace KOLVEX
