#pragma once
// A folder of a stream: the stream's root folder ("Files", the empty path)
// or one below it, kept under its folder ID. It lists its folders and files,
// and with the option its deleted ones too; trees show its folders only.

#include "VROFolder.h"
#include "VWXFolderItemNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamNodeFactory;

class CStreamFolderNode : public CFolderItemNode
{
public:
  CStreamFolderNode(CStreamNodeFactory* pFactory, const VRO::TFolder& record, const VCM::CFilePath& path);

  const VRO::TFolder& GetRecord() const { return m_tFolder; }
  // The factory hands out a cached node again with the record it met.
  void SetRecord(const VRO::TFolder& record) { m_tFolder = record; }

  VCM::CString GetStatusText() const override;
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bSelected) const override;
  bool GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  VCM::CString GetNameColTxt() override;

  // Runs the folder's property sheet; OK renews its parents.
  void OnEditProperties();
  CReposNodeFactory* GetReposFactory() const;
  uint32_t GetFolderCount() const { return m_nFolders; }
  // "%d Files", "%d Folders %d Files" or "%d Folders" after the counts.
  static VCM::CString CountText(uint32_t nFolders, uint32_t nFiles);
  uint32_t GetFileCount() const { return m_nFiles; }

private:
  bool ServerAtLeast(int nMajor, int nMinor) const;

  VRO::TFolder m_tFolder;
  uint32_t m_nFolders = 0;
  uint32_t m_nFiles = 0;
};

} // namespace VWX
} // namespace KOLVEX
