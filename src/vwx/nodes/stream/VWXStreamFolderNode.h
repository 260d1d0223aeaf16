#pragma once
// A folder of a stream, kept under its folder ID and named after the last
// item of its path.

#include "VROFolder.h"
#include "VWXRecordPathNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CStreamFolderNode : public TRecordPathNode<VRO::TFolder>
{
public:
  CStreamFolderNode(CStreamNodeFactory* pFactory, const VRO::TFolder& record, const VCM::CFilePath& path);
};

} // namespace VWX
} // namespace KOLVEX
