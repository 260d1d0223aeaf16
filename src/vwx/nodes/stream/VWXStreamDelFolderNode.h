#pragma once
// A folder deleted from a stream, kept under its folder ID. It lists only
// what was deleted below it, whatever the option for deleted items says:
// deleted folders before deleted files, each kind by name; its tree shows
// the deleted folders.

#include "VRODeletedFolder.h"
#include "VWXFolderItemNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamNodeFactory;

class CStreamDelFolderNode : public CFolderItemNode
{
public:
  CStreamDelFolderNode(CStreamNodeFactory* pFactory, const VRO::TDeletedFolder& record, const VCM::CFilePath& path);
  ~CStreamDelFolderNode() override;

  const VRO::TDeletedFolder& GetRecord() const { return m_tFolder; }
  void SetRecord(const VRO::TDeletedFolder& record) { m_tFolder = record; }

  VCM::CString GetStatusText() const override;
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  bool GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  VCM::CString GetNameColTxt() override;

  CReposNodeFactory* GetReposFactory() const;
  uint32_t GetFolderCount() const { return m_nFolders; }
  uint32_t GetFileCount() const { return m_nFiles; }

private:
  VRO::TDeletedFolder m_tFolder;
  uint32_t m_nFolders = 0;
  uint32_t m_nFiles = 0;
};

} // namespace VWX
} // namespace KOLVEX
