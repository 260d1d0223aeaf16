/*
 * Holds where one search hit lies, by stream, file, path, line and column, together with the text
 * that matched. The constructor sets all of it and the class offers only getters, so a new hit
 * needs a new node.
 */
#pragma once
// One line a find in files hit.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamSearchResultFileLineNode : public CNode
{
public:
  CStreamSearchResultFileLineNode(CReposNodeFactory* pFactory, unsigned int nStreamID, unsigned int nFileID, const VCM::CFilePath& path,
                                  unsigned int nLine, VCM::CString strLine, unsigned int nColumn, VCM::CString strMatch);

  unsigned int GetStreamID() const { return m_nStreamID; }
  unsigned int GetFileID() const { return m_nFileID; }
  // Returns a reference into the node, as GetMatch does, so copy it if it must outlast the node.
  const VCM::CFilePath& GetPath() const { return m_tPath; }
  unsigned int GetLine() const { return m_nLine; }
  unsigned int GetColumn() const { return m_nColumn; }
  const VCM::CString& GetMatch() const { return m_strMatch; }

private:
  unsigned int m_nStreamID;
  unsigned int m_nFileID;
  VCM::CFilePath m_tPath;
  unsigned int m_nLine;
  unsigned int m_nColumn;
  VCM::CString m_strMatch;
};

} // namespace VWX
} // namespace KOLVEX
