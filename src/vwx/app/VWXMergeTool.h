#pragma once
// The merge dialog as the client asks for it. The dialog's window is made
// of the client's own text views, so the merge tool depends on the client
// and not the other way round: the client owns this interface, the tool
// implements it, and the program that links both installs the tool at
// start-up. A program that links the client alone has no merge dialog.

#include "VCMString.h"
#include "VDBMIMERecord.h"

#include <wx/accel.h>

#include <vector>

class wxEvent;
class wxWindow;

namespace KOLVEX {

namespace VFH {
class CReadStream;
} // namespace VFH

namespace VWX {

// The merge panel a window of the client embeds (no Save tool of its
// own): it keeps one merge per key the host gives, so that a merge left
// for another and shown again keeps what the user settled.
class IMergePanel
{
public:
  virtual ~IMergePanel() = default;

  // The panel's window, a child of the parent it was made on.
  virtual wxWindow* GetWnd() = 0;
  // Shows the merge of that key: made from the three streams (read here,
  // they stay the caller's) the first time, kept afterwards; the result
  // is saved to strResultPath.
  virtual void ShowMerge(unsigned int nKey, VFH::CReadStream* pBase, VFH::CReadStream* pFile1, VFH::CReadStream* pFile2,
                         const VCM::CString& strResultPath, const VDB::TMIMERecord& fileType,
                         const VCM::CString& strTitle, const VCM::CString& strFile1Header,
                         const VCM::CString& strFile2Header) = 0;
  // Whether the panel keeps a merge of that key.
  virtual bool HasMerge(unsigned int nKey) const = 0;
  // Whether the merge of that key still holds a conflict (true for none).
  virtual bool HasConflict(unsigned int nKey) const = 0;
  // The key shown, and whether one is.
  virtual bool GetShownKey(unsigned int& nKey) const = 0;
  // Writes the shown merge's result when it holds no conflict; true when
  // written. A merge with conflicts left is kept as it is.
  virtual bool SaveShown() = 0;
  // Lets the shown merge go from the panel; the merge itself is kept.
  virtual void Reset() = 0;
  // Takes the whole of file 1 or file 2 into the shown merge's result.
  virtual void AcceptFile(bool bFile2) = 0;
  // The panel's keys, for the host's table.
  virtual std::vector<wxAcceleratorEntry> GetAcceleratorEntries() const = 0;
  // Hands a command or update-UI event to the merge view; true when taken.
  virtual bool HandleHostEvent(wxEvent& event) = 0;
  // The window (by id; 0: none) that shows the original change.
  virtual void SetOrigDiffWnd(int nWindowId) = 0;
  // The labels of the two sides shown.
  virtual VCM::CString GetHeader(bool bFile2) const = 0;
};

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
  // A merge panel on the parent; null when the tool has none.
  virtual IMergePanel* CreateMergePanel(wxWindow* /*pParent*/) { return nullptr; }
};

// The installed tool; null while none is.
IMergeTool* MergeTool();
// A tool that is not the installed one removes nothing.
void InstallMergeTool(IMergeTool* pTool);
void RemoveMergeTool(IMergeTool* pTool);

} // namespace VWX
} // namespace KOLVEX
