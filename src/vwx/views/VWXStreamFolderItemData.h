#pragma once
// What an item of the stream folder tree holds: the folder's path inside
// the stream (the parent's path, "/" and the name; a top-level folder its
// bare name, no path beginning with "/") and whether it is a shared folder
// of the stream.

#include "VCMString.h"

#include <wx/treebase.h>

namespace KOLVEX {
namespace VWX {

class TStreamFolderItemData : public wxTreeItemData
{
public:
  TStreamFolderItemData(const VCM::CString& strParent, const VCM::CString& strName, bool bShared)
    : m_strPath(strParent.empty() ? strName : VCM::CString(strParent + L"/" + strName)), m_bShared(bShared)
  {
  }

  const VCM::CString& GetPath() const { return m_strPath; }
  bool IsShared() const { return m_bShared; }

private:
  VCM::CString m_strPath;
  bool m_bShared;
};

} // namespace VWX
} // namespace KOLVEX
