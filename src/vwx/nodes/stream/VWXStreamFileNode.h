#pragma once
// A file of a stream, kept under its file ID.

#include "VROFile.h"
#include "VWXRecordPathNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CStreamFileNode : public TRecordPathNode<VRO::TFile>
{
public:
  CStreamFileNode(CStreamNodeFactory* pFactory, const VRO::TFile& record, const VCM::CFilePath& path);
};

} // namespace VWX
} // namespace KOLVEX
