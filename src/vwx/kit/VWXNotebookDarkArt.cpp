/*
 * Builds the dark tab art on the shared one, giving it a row colour and white text.
 */
#include "VWXNotebookDarkArt.h"

#include "VWXKitHost.h"

namespace KOLVEX {
namespace VWX {

namespace {

const wxColour DARK_ROW_COLOUR(45, 45, 48);

wxColour GetRowColour()
{
  int nTheme = 0;
  wxColour tBackground, tForeground;
  // The fixed dark grey is used when the host reports no theme.
  return CKitHost::GetTheme(nTheme, tBackground, tForeground) ? tBackground : DARK_ROW_COLOUR;
}

} // namespace

CNotebookDarkArt::CNotebookDarkArt() : CNotebookArtCmn(GetRowColour(), *wxWHITE) {}

wxAuiTabArt* CNotebookDarkArt::Clone()
{
  return new CNotebookDarkArt(*this);
}

} // namespace VWX
} // namespace KOLVEX
