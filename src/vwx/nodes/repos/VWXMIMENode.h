#pragma once
// One server file type, kept by its MIME type text; a later request overwrites its record.

#include "VDBMIMERecord.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CMIMENode : public CNode
{
public:
  // Under a server's connection factory or a repository's factory.
  CMIMENode(CNodeFactory* pFactory, const VDB::TMIMERecord& record)
    : CNode(NODE_TYPE_MIME, pFactory, IMG_APPLICATION, IMG_APPLICATION, record.Type, STYLE_TREE_LEAF), m_tRecord(record)
  {
  }

  VCM::CString GetTreeTxt() const override { return m_tRecord.Type; }
  const VDB::TMIMERecord& GetMIMERecord() const { return m_tRecord; }
  void SetMIMERecord(const VDB::TMIMERecord& record) { m_tRecord = record; }
  // The key the connection node factory keeps the node under.
  const VCM::CString& GetKey() const { return m_tRecord.Type; }

private:
  VDB::TMIMERecord m_tRecord;
};

} // namespace VWX
} // namespace KOLVEX
