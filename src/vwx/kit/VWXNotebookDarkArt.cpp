#include "VWXNotebookDarkArt.h"

#include "VWXMainFrame.h"

namespace KOLVEX {
namespace VWX {

namespace {

const wxColour DARK_ROW_COLOUR(45, 45, 48);

wxColour GetRowColour()
{
  CFrameBase* pFrame = GetMainFrameBase();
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
