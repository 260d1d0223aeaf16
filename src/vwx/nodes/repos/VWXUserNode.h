#pragma once
// One user of a server. The connection node factory keeps one per user ID and overwrites its copy of the record when it is asked again.

#include "VROUser.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CUserNode : public CNode
{
public:
  CUserNode(CConnectionNodeFactory* pFactory, const VRO::TUser& record)
    : CNode(NODE_TYPE_USER, pFactory, IMG_APPLICATION, IMG_APPLICATION, record.strName, STYLE_TREE_LEAF), m_tRecord(record)
  {
  }

  VCM::CString GetTreeTxt() const override { return m_tRecord.strName; }
  const VRO::TUser& GetUser() const { return m_tRecord; }
  void SetUser(const VRO::TUser& record) { m_tRecord = record; }
  // The key the connection node factory keeps the node under.
  uint32_t GetKey() const { return m_tRecord.nID; }

private:
  VRO::TUser m_tRecord;
};

} // namespace VWX
} // namespace KOLVEX
