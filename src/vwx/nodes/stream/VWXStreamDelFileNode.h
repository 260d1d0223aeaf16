#pragma once
// A file deleted from a stream, kept under its file ID.

#include "VRODeletedFile.h"
#include "VWXRecordPathNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CStreamDelFileNode : public TRecordPathNode<VRO::TDeletedFile>
{
public:
  CStreamDelFileNode(CStreamNodeFactory* pFactory, const VRO::TDeletedFile& record, const VCM::CFilePath& path);
};

} // namespace VWX
} // namespace KOLVEX
