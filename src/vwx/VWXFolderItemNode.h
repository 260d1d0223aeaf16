#pragma once
// Base of every node that stands for a file or a folder, of a server
// stream or of a local workspace: the item's path in its stream, the stream,
// and the six columns a folder's list shows of its files and sub-folders.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VWXNode.h"

#include <cstdint>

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

  // The node's name is the path's last item.
  CFolderItemNode(TNodeType nType, CNodeFactory* pFactory, const VCM::CFilePath& path, unsigned int nStreamID,
                  EImageId nStateImage, EImageId nImage, unsigned int nStyle);
  ~CFolderItemNode() override;

  VCM::CString GetListColTxt(int nColumn) override;
  VCM::CString GetTreeTxt() const override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  int GetListColFormat(int nColumn) const override;

  // The texts of the node's own list row; empty here.
  virtual VCM::CString GetNameColTxt();
  virtual VCM::CString GetRevisionColTxt();
  virtual VCM::CString GetSizeColTxt();
  virtual VCM::CString GetDateColTxt();
  virtual VCM::CString GetLockedByColTxt();
  virtual VCM::CString GetFileTypeColTxt();

  const VCM::CFilePath& GetPath() const { return m_tPath; }
  unsigned int GetStreamID() const { return m_nStreamID; }

protected:
  void SetPath(const VCM::CFilePath& path) { m_tPath = path; }

private:
  VCM::CFilePath m_tPath;
  uint32_t m_nStreamID;
};

} // namespace VWX
} // namespace KOLVEX
