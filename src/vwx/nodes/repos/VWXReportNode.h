#pragma once
// One report of a repository, with the style sheets it is shown through.

#include "VROReport.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CReportNode : public TRecordNode<VRO::TReport>
{
public:
  CReportNode(CReposNodeFactory* pFactory, const VRO::TReport& record);

  // The report's style sheet and the one of its intermediate form.
  void SetXSLT(const VCM::CString& strXSLT, const VCM::CString& strIntermediateXSLT);
  const VCM::CString& GetXSLT() const { return m_strXSLT; }
  const VCM::CString& GetIntermediateXSLT() const { return m_strIntermediateXSLT; }

private:
  VCM::CString m_strXSLT;
  VCM::CString m_strIntermediateXSLT;
};

} // namespace VWX
} // namespace KOLVEX
