#pragma once
// The node of one controlled file of a workspace, made by the workspace's
// node factory from the file's record.

#include "VROFile.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingFileNode : public CNode
{
public:
  CMappingFileNode(CNodeFactory* pFactory, const VRO::TFile& file)
    : CNode(NODE_TYPE_MAPPING_FILE, pFactory, IMG_APPLICATION, IMG_APPLICATION, file.strName, 0), m_tFile(file)
  {
  }

  const VRO::TFile& GetFile() const { return m_tFile; }
  // An existing node takes the newer record.
  void SetFile(const VRO::TFile& file) { m_tFile = file; }
  // The record's name, the newer record's once it has one.
  VCM::CString GetTitle() const override { return m_tFile.strName; }
  VCM::CString GetTreeTxt() const override { return m_tFile.strName; }

private:
  VRO::TFile m_tFile;
};

} // namespace VWX
} // namespace KOLVEX
