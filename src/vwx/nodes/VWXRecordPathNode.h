#pragma once
// A node of a stream's tree that keeps the record it stands for and the
// path it was found under. A repeated request overwrites the record; the
// path stays the one the node was made with.

#include "VCMFilePath.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

template <class R>
class TRecordPathNode : public TRecordNode<R>
{
public:
  TRecordPathNode(TNodeType nType, CNodeFactory* pFactory, const R& record, const VCM::CFilePath& path,
                  const VCM::CString& strName)
    : TRecordNode<R>(nType, pFactory, record, strName, 0), m_tPath(path)
  {
  }

  const VCM::CFilePath& GetPath() const { return m_tPath; }

private:
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
