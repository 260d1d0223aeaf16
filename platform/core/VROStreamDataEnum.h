#pragma once
// Remote object of type 49: project items (stream data). The repository
// view hands one out for a single item by ID; the records are listed in
// docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROStreamData.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CReposView;

class CStreamDataEnum : public CEnumBase<TStreamData>
{
  wxDECLARE_ABSTRACT_CLASS(CStreamDataEnum);

public:
  CStreamDataEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The view that handed the enumeration out, for the calls on its items.
  void SetReposView(const VRW::TObjectInvokeRef<CReposView>& view);
  // The server makes the item's linked stream: a child of its stream
  // parent with the parent's files; 0 and the new stream's ID when done,
  // 1 for an item that has one already, 4 for another's item without the
  // right. The flags are not given a meaning: callers pass 0.
  unsigned char CreateLinkedStream(const TStreamData& record, unsigned int& nNewStream, unsigned int nFlags);
  // The item of this enumeration whose linked stream the stream is; 0 for
  // none.
  unsigned int GetLinkedStreamDataID(unsigned int nStreamID);
  // The server adds a version (kind 1) or release (kind 4) under the
  // parent item, its linked stream a child of the parent's made at one of
  // that stream's changesets: 0 and the new item's ID when done, 4 without
  // the right on the parent, 1 for anything else.
  unsigned char AddLinkedItem(unsigned int nParentID, unsigned int nKind, unsigned int nServerRefNo,
                              const VCM::CString& strName, unsigned int& nNewItem);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TStreamData& record) override;
  bool ReadRec(TStreamData& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TStreamData& record) override { return record.nId; }

private:
  VRW::TObjectInvokeRef<CReposView> m_tView;
};

} // namespace VRO
} // namespace KOLVEX
