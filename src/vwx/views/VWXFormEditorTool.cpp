#include "VWXFormEditorTool.h"

namespace KOLVEX {
namespace VWX {

namespace {

// Read and written on the GUI thread only: the tool is installed before
// the application starts.
IFormEditorTool* s_pFormEditorTool = nullptr;

} // namespace

IFormEditorTool* FormEditorTool()
{
  return s_pFormEditorTool;
}

void InstallFormEditorTool(IFormEditorTool* pTool)
{
  s_pFormEditorTool = pTool;
}

void RemoveFormEditorTool(IFormEditorTool* pTool)
{
  if (s_pFormEditorTool == pTool)
    s_pFormEditorTool = nullptr;
}

} // namespace VWX
} // namespace KOLVEX
