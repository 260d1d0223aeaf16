#pragma once
// Remote object of type 1: one repository as the server shows it to this client. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VRWObjectInvokeRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CStreamEnum;

class CReposView : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CReposView);

public:
  CReposView(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
  ~CReposView() override;

  // The view's stream enumeration once the server has handed one out; null
  // before. Changed rights reset it, so that the streams are fetched again.
  CStreamEnum* GetStreamEnum() const;
  void SetStreamEnum(CStreamEnum* pStreams);
  // Request 3: the server gives the repository the new name; 0 when it
  // did, non-zero when it refused (a name taken, whatever its case, or no
  // right to rename). The clients hear the new name with the repository
  // list.
  unsigned char RenameRepository(const VCM::CString& strName);

private:
  VRW::TObjectInvokeRef<CStreamEnum> m_tStreamEnum;
};

} // namespace VRO
} // namespace KOLVEX
