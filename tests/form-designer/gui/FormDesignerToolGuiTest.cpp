// The form designer as a program: a golden text loaded and written back
// with its model, and a broken text refused with the line it breaks on.

#include "TempDir.h"
#include "XrcForms.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

using KOLVEX::TEST::Golden;

namespace {

int RunTool(const std::string& strArguments, const std::string& strErrors)
{
  const int nStatus = std::system((std::string(KVX_FORMDESIGNER_PATH) + " " + strArguments + " 2>'" + strErrors + "'").c_str());
  return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

} // namespace

TEST(FormDesignerTool, WritesTheGoldenTextBackAndItsModel)
{
  KOLVEX::TEST::CTempDir dir;
  const std::string strOut = dir.GetPath() + "/o.xrc";
  const std::string strState = dir.GetPath() + "/s.txt";
  const std::string strErrors = dir.GetPath() + "/errors.txt";
  ASSERT_EQ(RunTool("--xrc '" + std::string(KOLVEX_FORM_GOLDEN_DIR) + "/task.xrc' --out '" + strOut + "' --state '" +
                      strState + "'",
                    strErrors),
            0)
    << KOLVEX::TEST::CTempDir::ReadAll(strErrors);
  EXPECT_EQ(KOLVEX::TEST::CTempDir::ReadAll(strOut), Golden("task.xrc"));
  const std::string strDump = KOLVEX::TEST::CTempDir::ReadAll(strState);
  EXPECT_EQ(strDump.find("6 id=0 name=\"ID_DIALOG_TASK\"\n"), 0u) << strDump;
  EXPECT_NE(strDump.find(" name=\"Title\" field=Title item=0/0xf0/5\n"), std::string::npos) << strDump;
  EXPECT_NE(strDump.find(" name=\"OK\" item=0/0xf0/5\n"), std::string::npos) << strDump;
  EXPECT_NE(strDump.find("      . Label=Name:\n"), std::string::npos) << strDump;

  const std::string strBroken = dir.GetPath() + "/broken.xrc";
  std::ofstream(strBroken) << "<resource>\n<object class=\"wxPanel\">\n";
  EXPECT_EQ(RunTool("--xrc '" + strBroken + "' --out '" + strOut + "'", strErrors), 2);
  const std::string strMessage = KOLVEX::TEST::CTempDir::ReadAll(strErrors);
  const size_t nLine = strMessage.find("line ");
  EXPECT_TRUE(nLine != std::string::npos && nLine + 5 < strMessage.size() &&
              std::isdigit(static_cast<unsigned char>(strMessage[nLine + 5])))
    << strMessage;
}
