/*
 * Checks the text of a batch file that deletes a program, trying again while the file still
 * exists, and then deletes itself. The path from EraseBatchPath goes into EraseBatchText, whose
 * last del line names it. The loop ends once the program is gone or after 20 tries, with ping as a
 * pause of about a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "EraseBatch.h"

namespace {

TEST(EraseBatch, TextByteForByte) {
  EXPECT_EQ(EraseBatchText("C:\\Program Files\\Vantrel by Kelm\\Welcome.exe",
                           EraseBatchPath("C:\\users\\me\\Temp")),
            "@echo off\r\n"
            "set /a Tries=0\r\n"
            ":Holdit\r\n"
            "del \"C:\\Program Files\\Vantrel by Kelm\\Welcome.exe\"\r\n"
            "if not exist \"C:\\Program Files\\Vantrel by Kelm\\Welcome.exe\" goto :Done\r\n"
            "set /a Tries+=1\r\n"
            "if %Tries% geq 20 goto :Done\r\n"
            "ping -n 2 127.0.0.1 >nul\r\n"
            "goto :Holdit\r\n"
            ":Done\r\n"
            "del \"C:\\users\\me\\Temp\\~eraseme.bat\" |cls\r\n"
            "\r\n");
}

// In a batch file %% stands for one percent sign; an undoubled %TEMP% would be expanded and del
// would get another path.
TEST(EraseBatch, PercentSignsInPathsStayThemselves) {
  const std::string text =
      EraseBatchText("C:\\100% Tools\\%TEMP%\\Welcome.exe", EraseBatchPath("D:\\t%mp"));
  EXPECT_NE(text.find("del \"C:\\100%% Tools\\%%TEMP%%\\Welcome.exe\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("del \"D:\\t%%mp\\~eraseme.bat\" |cls\r\n"), std::string::npos);
}

// rmdir without /s removes only an empty folder, so the program has to go first.
TEST(EraseBatch, AnEmptiedFolderGoesAfterTheProgramAndBeforeTheBatch) {
  const std::string text =
      EraseBatchText("C:\\Apps\\V 100%\\Uninstal.exe", EraseBatchPath("C:\\Temp", "~uninstal.bat"),
                     "C:\\Apps\\V 100%");
  EXPECT_NE(text.find(":Done\r\n"
                      "rmdir \"C:\\Apps\\V 100%%\" 2>nul\r\n"
                      "del \"C:\\Temp\\~uninstal.bat\" |cls\r\n"
                      "\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("del \"C:\\Apps\\V 100%%\\Uninstal.exe\"\r\n"), std::string::npos);
}

TEST(EraseBatch, WithoutATemporaryFolderLivesInTheRoot) {
  EXPECT_EQ(EraseBatchPath(""), "\\~eraseme.bat");
  EXPECT_EQ(EraseBatchPath("C:\\Temp"), "C:\\Temp\\~eraseme.bat");
}
}  // namespace
