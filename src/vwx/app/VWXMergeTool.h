#pragma once
// The merge dialog as the client asks for it. The dialog's window is made
// of the client's own text views, so the merge tool depends on the client
// and not the other way round: the client owns this interface, the tool
// implements it, and the program that links both installs the tool at
// start-up. A program that links the client alone has no merge dialog.

#include "VCMString.h"
#include "VDBMIMERecord.h"

class wxWindow;

namespace KOLVEX {

namespace VFH {
class CReadStream;
} // namespace VFH

namespace VWX {

class IMergeTool
{
public:
  virtual ~IMergeTool() = default;

  // Makes the modal merge dialog, which reads the three streams (they stay
  // the caller's), runs it and destroys it; true when the user saved the
  // result to strResultPath.
  virtual bool RunMergeDialog(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1,
                              VFH::CReadStream* pFile2, const VCM::CString& strResultPath,
                              const VDB::TMIMERecord& fileType, const VCM::CString& strTitle,
                              const VCM::CString& strFile1Header, const VCM::CString& strFile2Header,
                              bool bLargeToolbar) = 0;
};

// The installed tool; null while none is.
IMergeTool* MergeTool();
// A tool that is not the installed one removes nothing.
void InstallMergeTool(IMergeTool* pTool);
void RemoveMergeTool(IMergeTool* pTool);

} // namespace VWX
} // namespace KOLVEX
