#pragma once
// The built-in editor as the perspectives place it: until the editor
// windows take its place it shows the text or the file read-only, so that
// opening a file always shows it.

#include "VCMString.h"
#include "VFHEncoding.h"
#include "VRWObjectRef.h"
#include "VWXWndDetail.h"

#include <wx/textctrl.h>

namespace KOLVEX {

namespace VCM {
class CFilePath;
} // namespace VCM
namespace VDB {
class TMIMERecord;
} // namespace VDB
namespace VRM {
class IConnectionProxyBase;
} // namespace VRM
namespace VRW {
class CWorkspace;
} // namespace VRW

namespace VWX {

class CMappingNodeFactory;

class CEditor : public wxTextCtrl, public IWndDetail
{
public:
  // A text, shown under the name, in the perspective's containing window.
  CEditor(CPerspectivePtr perspective, const VCM::CString& strText, bool bLargeImages, const VCM::CString& strName);
  // A local file.
  CEditor(wxWindow* pParent, CPerspectivePtr perspective, const VCM::CString& strTitle, const VCM::CString& strPath,
          VFH::TEncoding nEncoding, bool bFlag, bool bLargeImages);
  // A server or workspace file, fetched to the path already.
  CEditor(CPerspectivePtr perspective, VRM::IConnectionProxyBase* pProxy, const VCM::CString& strTitle,
          const VCM::CString& strPath, const VDB::TMIMERecord& fileType, bool bFlag, bool bLargeImages,
          VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
          CMappingNodeFactory* pFactory);

  void Populate() override {}
  wxWindow* GetWxWnd() override { return this; }

  const VCM::CString& GetShownName() const { return m_strName; }

private:
  void LoadFile(const VCM::CString& strPath);

  VCM::CString m_strName;
};

} // namespace VWX
} // namespace KOLVEX
