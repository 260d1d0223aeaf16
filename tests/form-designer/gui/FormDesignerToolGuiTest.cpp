// The form designer as a program: a golden text loaded and written back
// with its model, a broken text refused with the line it breaks on, and the
// form a local server stores read with the type's fields.

#include "ServerProcess.h"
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

// A HOME given is the one the client the program starts for a server keeps
// its settings in.
int RunTool(const std::string& strArguments, const std::string& strErrors, const std::string& strHome = std::string())
{
  // The assignment stands before the program's path, so the shell sets HOME for that one run and
  // the test's own environment stays as it is.
  const std::string strEnv = strHome.empty() ? std::string() : "HOME='" + strHome + "' ";
  // The arguments end up in a shell command, so they may carry an input redirection of their own.
  // Each run overwrites the errors file. The result is a wait status, not an exit code: exit 2
  // arrives as 512 on Linux and is unpacked below, with -1 for anything but a normal exit.
  const int nStatus =
    std::system((strEnv + KVX_FORMDESIGNER_PATH + " " + strArguments + " 2>'" + strErrors + "'").c_str());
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
  // Position 0 demands that the dump starts with the root's line, not merely that it contains it.
  EXPECT_EQ(strDump.find("6 id=0 name=\"ID_DIALOG_TASK\"\n"), 0u) << strDump;
  // The item's flags 0xf0 are wxALL, the four side bits 0x10, 0x20, 0x40 and 0x80 together, with
  // proportion 0 and border 5.
  EXPECT_NE(strDump.find(" name=\"Title\" field=Title item=0/0xf0/5\n"), std::string::npos) << strDump;
  EXPECT_NE(strDump.find(" name=\"OK\" item=0/0xf0/5\n"), std::string::npos) << strDump;
  EXPECT_NE(strDump.find("      . Label=Name:\n"), std::string::npos) << strDump;

  const std::string strBroken = dir.GetPath() + "/broken.xrc";
  // Both elements stay open. The temporary stream closes at the end of the statement, so the text
  // is on disk before the program reads it.
  std::ofstream(strBroken) << "<resource>\n<object class=\"wxPanel\">\n";
  EXPECT_EQ(RunTool("--xrc '" + strBroken + "' --out '" + strOut + "'", strErrors), 2);
  const std::string strMessage = KOLVEX::TEST::CTempDir::ReadAll(strErrors);
  const size_t nLine = strMessage.find("line ");
  // "line " is 5 characters long, so the number's first digit is at nLine + 5; the size check
  // covers a message that ends there. The cast is needed because isdigit is undefined for negative
  // char values.
  EXPECT_TRUE(nLine != std::string::npos && nLine + 5 < strMessage.size() &&
              std::isdigit(static_cast<unsigned char>(strMessage[nLine + 5])))
    << strMessage;
}

TEST(FormDesignerTool, ReadsTheFormTheServerStoresForAType)
{
  KOLVEX::TEST::CTempDir dir;
  // Declared after the directory, the server is destroyed before it, so its data outlives it. Port
  // 0 lets the system choose a free port, which Port() then reports.
  KOLVEX::SRV::TEST::CServerProcess server(
    {"--data", dir.GetPath() + "/data", "--port", "0", "--seed-demo", "--add-user", "ann"},
    dir.GetPath() + "/server.txt", "secret\n");
  ASSERT_NE(server.Port(), 0);
  const std::string strPort = std::to_string(server.Port());
  const std::string strState = dir.GetPath() + "/s.txt";
  const std::string strErrors = dir.GetPath() + "/errors.txt";
  // The state path is part of the login arguments, so the refused runs below name the same file as
  // the good one.
  const std::string strLogin = "--server " + strPort + " --user ann --state '" + strState + "'";
  // The password comes on the standard input.
  std::ofstream(dir.GetPath() + "/right") << "secret\n";
  std::ofstream(dir.GetPath() + "/wrong") << "wrong\n";
  const std::string strRight = " < '" + dir.GetPath() + "/right'";
  // The client's settings go to the temporary directory instead of the real home of the account
  // running the tests.
  const std::string strHome = dir.GetPath();
  ASSERT_EQ(RunTool("--type 1 " + strLogin + strRight, strErrors, strHome), 0)
    << KOLVEX::TEST::CTempDir::ReadAll(strErrors);
  const std::string strDump = KOLVEX::TEST::CTempDir::ReadAll(strState);
  EXPECT_EQ(strDump.find("6 id=0 name=\"ID_DIALOG_BUG\"\n"), 0u) << strDump;
  EXPECT_NE(strDump.find(" name=\"SummaryLabel\""), std::string::npos) << strDump;

  // An unknown type and a refused login: exit 3, with the reason.
  const struct
  {
    const char* pszArguments;
    const char* pszReason;
  } aCases[] = {{"--type 99 ", "no such issue type"},
                {"--type 1 ", "the server cannot be reached or refused the login"}};
  // Paired with aCases by index, so that each run has one thing wrong: type 99 with the right
  // password, then the existing type 1 with the wrong one.
  const std::string astrPasswords[] = {strRight, " < '" + dir.GetPath() + "/wrong'"};
  for (int i = 0; i < 2; ++i)
  {
    // The space ending pszArguments keeps the type apart from "--server", and the redirection has
    // to come last.
    EXPECT_EQ(RunTool(aCases[i].pszArguments + strLogin + astrPasswords[i], strErrors, strHome), 3)
      << aCases[i].pszReason;
    EXPECT_NE(KOLVEX::TEST::CTempDir::ReadAll(strErrors).find(aCases[i].pszReason), std::string::npos)
      << KOLVEX::TEST::CTempDir::ReadAll(strErrors);
  }
}
