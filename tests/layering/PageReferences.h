#pragma once
// What a page of the docs names in backquotes: paths from the root and
// "`path`: `Class::Function`" pairs, the hops the flows are written in.
// Fenced blocks are left out: they hold commands and tables, not names.

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CPageReferences
{
public:
  struct TPath
  {
    std::string strPath;
    int nLine;
  };

  struct TFunction
  {
    std::string strPath;
    std::string strClass;
    std::string strFunction;
    int nLine;
  };

  explicit CPageReferences(const std::string& strPage);

  const std::vector<TPath>& GetPaths() const { return m_aPaths; }
  const std::vector<TFunction>& GetFunctions() const { return m_aFunctions; }

  // A backquoted text is a path when it holds a '/' and nothing but the
  // characters of the tree's names ('*' standing for one name): `src/vwx`,
  // `tests/layering/`, `src/*/README.md`; not `<wx/wx.h>`, `[Dlgs/Main]`
  // or `bash tools/run.sh`.
  static bool IsPath(const std::string& strText);

private:
  struct TSpan
  {
    size_t nOpen;
    size_t nClose;
    std::string strText;
  };

  static std::string WithoutFencedBlocks(const std::string& strPage);
  static std::vector<TSpan> Spans(const std::string& strText);
  void AddFunction(const std::string& strText, const TSpan& path, const TSpan& function, int nLine);

  std::vector<TPath> m_aPaths;
  std::vector<TFunction> m_aFunctions;
};

} // namespace TEST
} // namespace KOLVEX
