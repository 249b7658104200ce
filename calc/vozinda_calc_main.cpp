// vozinda-calc: evaluates one expression per line of standard input (bytes, LF-ended) and writes
// one result text per line, or "Floating point overflow".
#include "Evaluator.h"

#include <cstdio>
#include <iostream>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::string line;
  while (std::getline(std::cin, line)) {
    try {
      std::cout << Evaluate(line) << '\n';
    } catch (const FloatingPointOverflow& overflow) {
      std::cout << overflow.what() << '\n';
    }
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}
