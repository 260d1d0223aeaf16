#pragma once
// The node of one controlled file of a workspace, made by the workspace's
// node factory from the file's record, below the folder of its parent
// folder ID, at its workspace path.

#include "VCMFilePath.h"
#include "VROFile.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

class CMappingFileNode : public CNode
{
public:
  CMappingFileNode(CNodeFactory* pFactory, const VRO::TFile& file, unsigned int nParentFolderID = 0,
                   const VCM::CFilePath& path = VCM::CFilePath())
    : CNode(NODE_TYPE_MAPPING_FILE, pFactory, IMG_APPLICATION, IMG_APPLICATION, file.strName, 0), m_tFile(file),
      m_nParentFolderID(nParentFolderID), m_tPath(path)
  {
    CNodeCallLog::Record(this, "CMappingFileNode");
  }

  const VRO::TFile& GetFile() const { return m_tFile; }
  unsigned int GetParentFolderID() const { return m_nParentFolderID; }
  const VCM::CFilePath& GetPath() const { return m_tPath; }
  // The factory met the file again: the newer record and path are kept.
  void UpdateFile(const VRO::TFile& file, const VCM::CFilePath& path)
  {
    m_tFile = file;
    m_tPath = path;
    CNodeCallLog::Record(this, "UpdateFile");
  }
  // The record's name, the newer record's once it has one.
  VCM::CString GetTitle() const override { return m_tFile.strName; }
  VCM::CString GetTreeTxt() const override { return m_tFile.strName; }

private:
  VRO::TFile m_tFile;
  unsigned int m_nParentFolderID;
  VCM::CFilePath m_tPath;
};

} // namespace VWX
} // namespace KOLVEX
