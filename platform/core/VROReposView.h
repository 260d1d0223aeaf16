#pragma once
// Remote object of type 1: one repository as the server shows it to this client. The server creates it and addresses
// it by its handle; it hands out the repository's streams and its project items (docs/wire-format.md).

#include "VRMMsgTarget.h"
#include "VRWObjectInvokeRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CStreamDataEnum;
class CStreamEnum;

class CReposView : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CReposView);

public:
  CReposView(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
  ~CReposView() override;

  enum : uint16_t
  {
    METHOD_GET_STREAM_ENUM = 1,
    METHOD_GET_STREAM_DATA_ENUM_FOR_ID = 2
  };

  // The view's stream enumeration, asked of the server on first use; null
  // when the server hands none out. Changed rights reset it, so that the
  // streams are fetched again.
  CStreamEnum* GetStreamEnum();
  // The enumeration as far as the server has handed one out, asking
  // nothing.
  CStreamEnum* GetCachedStreamEnum() const;
  void SetStreamEnum(CStreamEnum* pStreams);
  // A new enumeration of the one project item; with bWithChildren the
  // server lists the items below it too. Empty when the server refuses.
  VRW::TObjectInvokeRef<CStreamDataEnum> GetStreamDataEnumForID(uint32_t nItemID, bool bWithChildren);

private:
  // The object whose handle the server's reply names, when it is of the
  // class asked for.
  VRW::TObjectInvokeRef<VRM::CMsgTarget> RequestObject(uint16_t nMethod, VCM::CBuffer& arguments,
                                                       const wxClassInfo* pClass);

  VRW::TObjectInvokeRef<CStreamEnum> m_tStreamEnum;
};

} // namespace VRO
} // namespace KOLVEX
