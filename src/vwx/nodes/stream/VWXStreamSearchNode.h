#pragma once
// A find in files over a stream, preset with the stream's name and a folder.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamSearchNode : public CNode
{
public:
  CStreamSearchNode(CReposNodeFactory* pFactory, VCM::CString strStreamName, const VCM::CFilePath& folder);

  const VCM::CString& GetStreamName() const { return m_strStreamName; }
  const VCM::CFilePath& GetFolder() const { return m_tFolder; }

private:
  VCM::CString m_strStreamName;
  VCM::CFilePath m_tFolder;
};

} // namespace VWX
} // namespace KOLVEX
