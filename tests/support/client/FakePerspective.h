#pragma once
// A perspective as the fake client side opens the built-in editor and diff
// window in it: both are recorded instead of opened, the diff's streams
// read to their end as the window would while it is made. The connection
// layer holds it by a perspective handle that only carries its address.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VDBMIMERecord.h"
#include "VFHEncoding.h"
#include "VRWObjectRef.h"
#include "VRWWorkspace.h"
#include "VWXDiffHeaders.h"
#include "VWXPerspectivePtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {

namespace VFH {
class CReadStream;
} // namespace VFH
namespace VRM {
class IConnectionProxyBase;
} // namespace VRM

namespace VWX {
class CMappingNodeFactory;
enum EImageId : int32_t;
} // namespace VWX

namespace TEST {

class CFakePerspective
{
public:
  struct TEditorCall
  {
    VRM::IConnectionProxyBase* pProxy;
    VCM::CString strTitle;
    VCM::CString strPath;
    bool bEditable;
  };

  // What the diff window got for one side; the mode and encodings only
  // when the side is a file stream.
  struct TDiffSide
  {
    VCM::CString strName;
    std::string strBytes;
    bool bFileStream = false;
    unsigned int nMode = 0;
    VFH::TEncoding nFrom = VFH::encBinary;
    VFH::TEncoding nTo = VFH::encBinary;
  };

  struct TDiffCall
  {
    VRM::IConnectionProxyBase* pProxy;
    TDiffSide tSide1;
    TDiffSide tSide2;
    VCM::CString strTitle;
  };

  CFakePerspective() {}
  CFakePerspective(const CFakePerspective&) = delete;
  CFakePerspective& operator=(const CFakePerspective&) = delete;

  // The handle a test passes to the layer, and the fake it stands for.
  VWX::CPerspectivePtr Handle();
  static CFakePerspective& From(VWX::CPerspectivePtr perspective);

  void OpenEditor(VRM::IConnectionProxyBase* pProxy, const VCM::CString& strTitle, const VCM::CString& strPath,
                  const VDB::TMIMERecord& fileType, bool bEditable, VWX::EImageId nImage,
                  VRW::TObjectRef<VRW::CWorkspace> workspace, const VCM::CFilePath& workspacePath,
                  VWX::CMappingNodeFactory* pFactory);
  void DisplayDiffWindow(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1, const VCM::CString& strName1,
                         VFH::CReadStream* pStream2, const VCM::CString& strName2, const VDB::TMIMERecord& type1,
                         const VDB::TMIMERecord& type2, const VWX::CDiffHeaders& headers);

  std::vector<TEditorCall> m_aEditorCalls;
  std::vector<TDiffCall> m_aDiffCalls;
};

} // namespace TEST
} // namespace KOLVEX
