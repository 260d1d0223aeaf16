/*
 * Shows the properties of a folder or a file in a stream: each method builds a CFilePropSheet on
 * the stack, parented to the main frame, runs it, and returns true only when it ends with wxID_OK,
 * so any other result, such as cancel, gives false.
 */
#include "VWXReposNodeFactory.h"

#include "VROFile.h"
#include "VROFolder.h"
#include "VRWWorkspace.h"
#include "VWXFilePropSheet.h"
#include "VWXMainFrame.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace VWX {

bool CReposNodeFactory::EditStreamFolderProperties(const VRO::TStream& stream, const VCM::CFilePath& path,
                                                   const VRO::TFolder& folder)
{
  CFilePropSheet sheet(GetMainFrameWindow(), GetReposView(), stream, path, folder, false);
  return sheet.RunPropertySheet() == wxID_OK;
}

bool CReposNodeFactory::EditStreamFileProperties(const VRO::TStream& stream, const VCM::CFilePath& path,
                                                 const VRO::TFile& file)
{
  CFilePropSheet sheet(GetMainFrameWindow(), GetReposView(), stream, path, file, false);
  return sheet.RunPropertySheet() == wxID_OK;
}

} // namespace VWX
} // namespace KOLVEX
