// vozinda-calc run as its own process, its input written through a pipe.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#ifdef _WIN32
#define popen _popen
#define pclose _pclose
#endif

namespace {

std::string RunTool(const std::string& input, const std::string& outputPath) {
  std::string command = "\"" VOZINDA_CALC_TOOL "\" > \"" + outputPath + "\"";
#ifdef _WIN32
  command = "\"" + command + "\"";
  FILE* pipe = popen(command.c_str(), "wb");
#else
  FILE* pipe = popen(command.c_str(), "w");
#endif
  if (pipe == nullptr) return "<no pipe>";
  std::fwrite(input.data(), 1, input.size(), pipe);
  if (pclose(pipe) != 0) return "<failed>";
  std::ifstream output(outputPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
}

struct ToolCase {
  std::string input;
  std::string expected;
};

TEST(CalcTool, WritesOneResultLinePerInputLine) {
  const ToolCase cases[] = {
      {"7*6\n10/4\n", "42\n2.50\n"},
      // A CR before the LF belongs to the line: "4\r" is not a number.
      {"10/4\r\n", "Caracteres Inv\xE1lidos\n"},
      {"1e300*1e300\n1e400*abc\n0*-5\n", "Floating point overflow\nFloating point overflow\n-0\n"},
      // An empty line has no operator; a last line without LF counts.
      {"\nabc\n 4+4", "Opera\xE7\xE3o Desconhecida\nOpera\xE7\xE3o Desconhecida\n8\n"},
      {"8/0\n1e20*1e20", "Divis\xE3o por Zero\n 1.0E+0040\n"},
      {"", ""},
  };
  const std::string outputPath = testing::TempDir() + "vozinda_calc_tool_output.txt";
  for (const ToolCase& c : cases) EXPECT_EQ(RunTool(c.input, outputPath), c.expected) << c.input;
  std::remove(outputPath.c_str());
}

}  // namespace
