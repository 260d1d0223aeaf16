#pragma once
// A file of a stream, kept under its file ID: a row of its folder's list
// with its head revision, time, holder and type, whose window shows the
// head revision read-only. Besides what every stream file does, a held
// lock can be removed and the file's properties shown.

#include "VROFile.h"
#include "VWXStreamFileItemNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CStreamFileNode : public CStreamFileItemNode
{
public:
  CStreamFileNode(CStreamNodeFactory* pFactory, const VRO::TFile& record, const VCM::CFilePath& path);
  ~CStreamFileNode() override;

  const VRO::TFile& GetRecord() const { return m_tFile; }
  // The factory hands out a cached node again with the record it met.
  void SetRecord(const VRO::TFile& record) { m_tFile = record; }

  EImageId GetTreeImage(bool bSelected) const override;
  int GetListItemColourEnum() override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  VCM::CString GetNameColTxt() override;
  VCM::CString GetRevisionColTxt() override;
  VCM::CString GetDateColTxt() override;
  VCM::CString GetLockedByColTxt() override;
  VCM::CString GetFileTypeColTxt() override;

  uint32_t GetFileID() const override { return m_tFile.nID; }
  uint32_t GetCommandRevision() override { return m_tFile.nHeadRevision; }

  // Asks once per stream node, then removes the lock on the server.
  void OnUnlock();
  void OnEditProperties();

protected:
  int64_t GetSaveTime() const override { return m_tFile.tModTime.GetUTC(); }

private:
  VRO::TFile m_tFile;
};

} // namespace VWX
} // namespace KOLVEX
