#pragma once
// What every node of a file or folder shares, in a stream or in a
// workspace: the item's path in its stream, the stream, and the six list
// columns in which a folder shows its items. Each column's text comes from
// its own virtual operation, empty here.

#include "VCMFilePath.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CFolderItemNode : public CNode
{
public:
  static const int N_NAME_COL = 0;
  static const int N_REVN_COL = 1;
  static const int N_SIZE_COL = 2;
  static const int N_DATE_COL = 3;
  static const int N_LOCKED_COL = 4;
  static const int N_MIME_COL = 5;

  // Named after the path's last item.
  CFolderItemNode(TNodeType nType, CNodeFactory* pFactory, const VCM::CFilePath& path, unsigned int nStreamID,
                  EImageId nFirstImage, EImageId nTreeImage, unsigned int nStyle);
  ~CFolderItemNode() override;

  const VCM::CFilePath& GetPath() const { return m_tPath; }
  unsigned int GetStreamID() const { return m_nStreamID; }

  // The path's last item, as the path stands now.
  VCM::CString GetTreeTxt() const override;
  int GetListColCount() const override;
  // Empty and left beyond the six columns.
  VCM::CString GetListColHeader(int nColumn) const override;
  int GetListColFormat(int nColumn) const override;
  VCM::CString GetListColTxt(int nColumn) override;

  virtual VCM::CString GetNameColTxt();
  virtual VCM::CString GetRevisionColTxt();
  virtual VCM::CString GetSizeColTxt();
  virtual VCM::CString GetDateColTxt();
  virtual VCM::CString GetLockedByColTxt();
  virtual VCM::CString GetFileTypeColTxt();

protected:
  // For the classes whose item moves or is renamed.
  void SetPath(const VCM::CFilePath& path) { m_tPath = path; }

private:
  VCM::CFilePath m_tPath;
  unsigned int m_nStreamID;
};

} // namespace VWX
} // namespace KOLVEX
