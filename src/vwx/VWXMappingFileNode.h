#pragma once
// The node of one controlled file of a workspace, made by the workspace's
// node factory from the file's record, below the folder of its parent
// folder ID, at its workspace path. Its images, states and columns come
// with the workspace items; the file's state word is set by whoever knows
// it until then.

#include "VCMFilePath.h"
#include "VROFile.h"
#include "VWXImageFactory.h"
#include "VWXMappingFolderItemNode.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

class CMappingFileNode : public CMappingFolderItemNode
{
public:
  CMappingFileNode(CMappingNodeFactory* pFactory, const VRO::TFile& file, unsigned int nParentFolderID = 0,
                   const VCM::CFilePath& path = VCM::CFilePath())
    : CMappingFolderItemNode(NODE_TYPE_MAPPING_FILE, pFactory, path, IMG_APPLICATION, IMG_APPLICATION, 0),
      m_tFile(file), m_nParentFolderID(nParentFolderID), m_nFileState(0)
  {
    CNodeCallLog::Record(this, "CMappingFileNode");
  }

  const VRO::TFile& GetFile() const { return m_tFile; }
  unsigned int GetParentFolderID() const { return m_nParentFolderID; }
  // The file status word: 0x1 checked out, 0x2 locked by another user,
  // 0x20 being changed by you, 0x40 locked by you, 0x80 changed on the
  // server, 0x100 modified but not checked out.
  unsigned int GetFileState() const { return m_nFileState; }
  void SetFileState(unsigned int nState) { m_nFileState = nState; }
  // The factory met the file again: the newer record and path are kept.
  void UpdateFile(const VRO::TFile& file, const VCM::CFilePath& path)
  {
    m_tFile = file;
    SetPath(path);
    CNodeCallLog::Record(this, "UpdateFile");
  }
  // The record's name, the newer record's once it has one.
  VCM::CString GetTitle() const override { return m_tFile.strName; }
  VCM::CString GetTreeTxt() const override { return m_tFile.strName; }
  VCM::CString GetNameColTxt() override { return GetTreeTxt(); }

private:
  VRO::TFile m_tFile;
  unsigned int m_nParentFolderID;
  unsigned int m_nFileState;
};

} // namespace VWX
} // namespace KOLVEX
