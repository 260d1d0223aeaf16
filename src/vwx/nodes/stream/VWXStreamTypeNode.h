#pragma once
// A project item: project, version, feature, task, release or folder. It
// holds the item's record, whose name is its tree text, lists its children
// through the task filter, and keeps the path it was last shown under.

#include "VROStreamData.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamTypeNode : public CNode
{
public:
  CStreamTypeNode(CNodeFactory* pFactory, const VRO::TStreamData& data);

  const VRO::TStreamData& GetStreamData() const { return m_tData; }
  void SetStreamData(const VRO::TStreamData& data) { m_tData = data; }
  void ConstructFilterObject(CPerspectivePtr perspective) override;
  // "ID", "Name", "Assigned To", "Status", "Priority", "Created",
  // "Version" and "Project" from the item's record; the record keeps no
  // creation time, so "Created" is empty.
  VCM::CString GetListColTxt(int nColumn) override;

  // The first parent's path and the item's name, joined by "/" (the name
  // alone below anything but a project item); built when none is kept.
  const VCM::CString& GetPath();
  // The items directly below this one, as the repository's factory keeps
  // them; offline, none and the offline mark.
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

  // The path is built afresh on its next use.
  void ClearPath() { m_strPath.clear(); }
  bool HasPath() const { return !m_strPath.empty(); }

protected:
  // The classes of other node types over a project-item record.
  CStreamTypeNode(TNodeType nType, CNodeFactory* pFactory, const VRO::TStreamData& data, const VCM::CString& strName,
                  unsigned int nStyle);

private:
  VRO::TStreamData m_tData;
  VCM::CString m_strPath;
};

} // namespace VWX
} // namespace KOLVEX
