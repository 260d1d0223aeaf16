#pragma once
// A folder deleted from a stream, kept under its folder ID.

#include "VRODeletedFolder.h"
#include "VWXRecordPathNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CStreamDelFolderNode : public TRecordPathNode<VRO::TDeletedFolder>
{
public:
  CStreamDelFolderNode(CStreamNodeFactory* pFactory, const VRO::TDeletedFolder& record, const VCM::CFilePath& path);
};

} // namespace VWX
} // namespace KOLVEX
