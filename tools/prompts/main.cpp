// vozinda-prompts: makes files of the prompt library from the tables.
//   vozinda-prompts --tables DIR --out DIR --work DIR [--espeak P] [--lame P]
//                   [--sox P] [--voice V] [--rate WPM] Folder/file...
#include <iostream>
#include <map>

#include "PromptMaker.h"
#include "PromptTable.h"

namespace {

// Returns 2 so that callers can tell a wrong command line from a failed run, which returns 1.
int usage() {
  std::cerr << "usage: vozinda-prompts --tables DIR --out DIR --work DIR [--espeak P] [--lame P] [--sox P]"
               " [--voice V] [--rate WPM] Folder/file...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option takes the next argument as its value whatever that looks like, and a repeated
    // option keeps its last value.
    if (arg.rfind("--", 0) == 0) {
      if (i + 1 == argc) return usage();
      options[arg.substr(2)] = argv[++i];
    } else {
      wanted.push_back(arg);
    }
  }
  if (!options.count("tables") || !options.count("out") || !options.count("work") || wanted.empty()) return usage();

  SoundTools tools;
  // Fields are overwritten only for options that were given; the others keep what SoundTools
  // starts with.
  if (options.count("espeak")) tools.espeak = options["espeak"];
  if (options.count("lame")) tools.lame = options["lame"];
  if (options.count("sox")) tools.sox = options["sox"];
  if (options.count("voice")) tools.voice = options["voice"];
  if (options.count("rate")) tools.rate = std::stoi(options["rate"]);

  try {
    std::map<std::string, prompttable::Entry> byName;
    // Keys have the "Folder/file" form used on the command line. Both tables are loaded in full
    // first, so a bad row anywhere stops the run before a file is made.
    for (auto& entry : prompttable::LoadLibrary(options["tables"])) byName[entry.folder + "/" + entry.file] = entry;
    PromptMaker maker(tools, options["out"], options["work"]);
    // Files are made in argument order, so an unknown name ends the run after the ones before it
    // were already made.
    for (const std::string& name : wanted) {
      auto found = byName.find(name);
      if (found == byName.end()) {
        std::cerr << "vozinda-prompts: " << name << " is in neither prompts.tsv nor chars.tsv\n";
        return 1;
      }
      maker.make(found->second);
    }
  } catch (const std::exception& e) {
    std::cerr << "vozinda-prompts: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
