/*
 * Runs the property sheet for one stream over the main window and returns whether it was closed
 * with OK.
 */
#include "VWXReposNodeFactory.h"

#include "VWXMainFrame.h"
#include "VWXStreamPropSheet.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace VWX {

bool CReposNodeFactory::EditStreamProperties(const VRO::TStream& stream)
{
  CStreamPropSheet sheet(GetMainFrameWindow(), GetReposView(), stream);
  return sheet.RunPropertySheet() == wxID_OK;
}

} // namespace VWX
} // namespace KOLVEX
