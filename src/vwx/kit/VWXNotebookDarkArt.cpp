#include "VWXNotebookDarkArt.h"

#include "VWXFrame.h"

namespace KOLVEX {
namespace VWX {

namespace {

const wxColour DARK_ROW_COLOUR(45, 45, 48);

wxColour GetRowColour()
{
  CFrame* pFrame = CFrame::GetMainFrame();
  return pFrame != nullptr ? pFrame->GetThemeBackgroundColour() : DARK_ROW_COLOUR;
}

} // namespace

CNotebookDarkArt::CNotebookDarkArt() : CNotebookArtCmn(GetRowColour(), *wxWHITE) {}

wxAuiTabArt* CNotebookDarkArt::Clone()
{
  return new CNotebookDarkArt(*this);
}

} // namespace VWX
} // namespace KOLVEX
