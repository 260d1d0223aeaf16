/*
 * Sets up the shared tab art with the system's button face colour and black text, copied whole by
 * Clone.
 */
#include "VWXNotebookLightArt.h"

#include <wx/settings.h>

namespace KOLVEX {
namespace VWX {

CNotebookLightArt::CNotebookLightArt()
  : CNotebookArtCmn(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE), *wxBLACK)
{
}

wxAuiTabArt* CNotebookLightArt::Clone()
{
  return new CNotebookLightArt(*this);
}

} // namespace VWX
} // namespace KOLVEX
