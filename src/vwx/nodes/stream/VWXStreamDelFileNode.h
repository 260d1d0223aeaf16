#pragma once
// A file deleted from a stream, kept under its file ID: listed under its
// name, its window and commands show its last revision as a live file's
// do, without Unlock and Properties. The last revision is asked of the
// server once and kept until the folder's refresh hands a new record.

#include "VRODeletedFile.h"
#include "VWXStreamFileItemNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CStreamDelFileNode : public CStreamFileItemNode
{
public:
  CStreamDelFileNode(CStreamNodeFactory* pFactory, const VRO::TDeletedFile& record, const VCM::CFilePath& path);
  ~CStreamDelFileNode() override;

  const VRO::TDeletedFile& GetRecord() const { return m_tFile; }
  // A new record from the folder's refresh: the last revision is asked
  // again when next needed.
  void SetRecord(const VRO::TDeletedFile& record);

  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  VCM::CString GetNameColTxt() override;

  uint32_t GetFileID() const override { return m_tFile.nID; }
  uint32_t GetCommandRevision() override { return GetHeadRevision(); }
  // The highest revision the server lists for the file; 0 while none is
  // known (offline, or no revision listed), and then the next use asks
  // again.
  uint32_t GetHeadRevision();

protected:
  // A deleted file's copy takes the time of writing.
  int64_t GetSaveTime() const override { return 0; }

private:
  VRO::TDeletedFile m_tFile;
  uint32_t m_nHeadRevision = 0;
};

} // namespace VWX
} // namespace KOLVEX
