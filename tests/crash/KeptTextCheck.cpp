// The crash test's look at the kept file: "make FILE BYTES" writes a whole kept
// file holding a text of that many bytes (lines of words, caret at its end);
// "text FILE" prints the kept text, or fails with status 1 when the file is
// not a whole kept file and 2 when there is none.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "DocumentText.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "make" && argc == 4) {
    const std::size_t bytes = std::stoul(argv[3]);
    std::u16string text;
    while (text.size() < bytes) text += u"Uma linha de palavras para o editor guardar inteira.\n";
    text.resize(bytes);
    std::ofstream(argv[2], std::ios::binary) << documenttext::FormatKept({text, text.size(), u"", true});
    return 0;
  }
  if (mode == "text" && argc == 3) {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) return 2;
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const auto kept = documenttext::ParseKept(bytes);
    if (!kept) return 1;
    std::cout << documenttext::ToUtf8(kept->text);
    return 0;
  }
  std::fprintf(stderr, "usage: kept_text_check make FILE BYTES | text FILE\n");
  return 3;
}
