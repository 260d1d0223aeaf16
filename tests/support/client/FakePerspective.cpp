/*
 * Records the editor and diff windows asked of a perspective. Handle disguises the fake as a
 * perspective pointer so that it can travel through the client interface, and From recovers it at
 * the other end. Diff streams are read to their end during the call, so the record holds their
 * bytes rather than the streams.
 */
#include "FakePerspective.h"

#include "VFHFileReadStream.h"

namespace KOLVEX {
namespace TEST {

namespace {

CFakePerspective::TDiffSide ReadSide(VFH::CReadStream* pStream, const VCM::CString& strName)
{
  CFakePerspective::TDiffSide side;
  side.strName = strName;
  // The cast yields null for a null stream as well as for another stream type, so mode and
  // encodings are taken only from a file stream.
  if (const VFH::CFileReadStream* pFile = dynamic_cast<const VFH::CFileReadStream*>(pStream))
  {
    side.bFileStream = true;
    side.nMode = pFile->GetMode();
    side.nFrom = pFile->GetFromEncoding();
    side.nTo = pFile->GetToEncoding();
  }
  char aBlock[256];
  unsigned int nRead = 0;
  while (pStream != nullptr && (nRead = pStream->Read(aBlock, sizeof(aBlock), false)) > 0)
    side.strBytes.append(aBlock, nRead);
  return side;
}

} // namespace

// The handle's pointer is never followed into a perspective: it is the
// fake's own address, turned back into the fake here.
VWX::CPerspectivePtr CFakePerspective::Handle()
{
  return VWX::CPerspectivePtr(reinterpret_cast<VWX::CPerspective*>(this));
}

CFakePerspective& CFakePerspective::From(VWX::CPerspectivePtr perspective)
{
  // Valid only for a pointer that came from Handle; one to a real perspective would be misread as
  // a fake.
  return *reinterpret_cast<CFakePerspective*>(perspective.GetPerspective());
}

void CFakePerspective::OpenEditor(VRM::IConnectionProxyBase* pProxy, const VCM::CString& strTitle,
                                  const VCM::CString& strPath, const VDB::TMIMERecord&, bool bEditable,
                                  VWX::EImageId, VRW::TObjectRef<VRW::CWorkspace>, const VCM::CFilePath&,
                                  VWX::CMappingNodeFactory*)
{
  m_aEditorCalls.push_back(TEditorCall{pProxy, strTitle, strPath, bEditable});
}

void CFakePerspective::DisplayDiffWindow(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1,
                                         const VCM::CString& strName1, VFH::CReadStream* pStream2,
                                         const VCM::CString& strName2, const VDB::TMIMERecord&,
                                         const VDB::TMIMERecord&, const VWX::CDiffHeaders& headers)
{
  // Braced initialisers run left to right, so the first stream is drained before the second is
  // touched.
  m_aDiffCalls.push_back(
    TDiffCall{pProxy, ReadSide(pStream1, strName1), ReadSide(pStream2, strName2), headers.GetTitle()});
}

} // namespace TEST
} // namespace KOLVEX
