#pragma once
// The releases that include a task. One node serves every task: the
// repository factory gives it the task of each request and names it after it.

#include "VROStreamData.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamTypeReleasesNode : public TRecordNode<VRO::TStreamData>
{
public:
  CStreamTypeReleasesNode(CReposNodeFactory* pFactory, const VRO::TStreamData& task);

  // The name from now on, when it is reused for another request.
  void Rename(const VCM::CString& strName) { SetNodeName(strName); }
};

} // namespace VWX
} // namespace KOLVEX
