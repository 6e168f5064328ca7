// Help texts of quilmar-dict, one row per command.
#include "tools/command_help.h"

#include <array>

namespace quilmar::tools {
namespace {

// Keeps the tool's help as string literals and hands it out three ways: the usage line alone,
// everything joined, or the text of one command. A fixed table pairs a command name with its text;
// the full help walks the table in order, while the single lookup scans it for a name. The views
// returned point at literals, so they stay valid for the whole run.
struct CommandHelp {
  std::string_view name;
  std::string_view text;
};

constexpr std::string_view USAGE =
    "usage: quilmar-dict build SOURCE_DIR OUT.DCT | lookup [--dict FILE] [--from LANG|any] [--to LANG] "
    "[--prompt LANG] [--exact] [--json] [WORD... | -] | add --en WORD --fr WORD ... [--note TEXT] | remove N | "
    "glossary | dump FILE | stats FILE | check FILE | --help | --version";

constexpr std::array<CommandHelp, 5> COMMANDS = {{
    {"build",
     "quilmar-dict build SOURCE_DIR OUT.DCT\n"
     "  Compiles the dictionary source in SOURCE_DIR (meanings.tsv, notes.tsv and words.tsv,\n"
     "  see data/dictionary/README.md) into OUT.DCT. The file is written whole or not at all.\n"
     "  Exit 0 when written, 1 on an error in the source or when OUT.DCT cannot be written.\n"},
    {"lookup",
     "quilmar-dict lookup [--dict FILE] [--from LANG|any] [--to LANG] [--prompt LANG] [--exact]\n"
     "                    [--json] [WORD... | -]\n"
     "  Looks each WORD up as the look-up program does and prints its results: the meaning\n"
     "  number and the five rows of translation and note. For a word the dictionary lacks it\n"
     "  prints the closest headwords (\"did you mean\") and the nearby words.\n"
     "  With no WORD, or the word -, words are read from standard input, one a line.\n"
     "  --dict FILE    the dictionary (default: QUILMAR.DCT beside quilmar-dict)\n"
     "  --from LANG    the language of the words: English, French, Spanish, German, Italian,\n"
     "                 en, fr, es, de, it or 0 to 4 (default English); any searches all five\n"
     "                 and labels each result with the languages it was found in\n"
     "  --to LANG      show only that language's row of each result\n"
     "  --exact        only the word itself, byte for byte: not its other cases, accents,\n"
     "                 forms or the longer entries that begin with it\n"
     "  --prompt LANG  the language of the notes and language names (default English)\n"
     "  --json         one JSON object per word, one a line (JSON Lines)\n"
     "  Exit 0 when every word was found, 1 when one was not, 2 on bad arguments or a\n"
     "  dictionary that cannot be opened, 3 when the dictionary is damaged, 4 when a line of\n"
     "  standard input holds no word, 5 when standard output cannot be written.\n"},
    {"dump",
     "quilmar-dict dump FILE\n"
     "  Lists every entry of a compiled dictionary, one a line, the key separated by a tab.\n"
     "  Exit 0, 3 for a damaged file, 2 for a file that cannot be read.\n"},
    {"stats",
     "quilmar-dict stats FILE\n"
     "  Shows the sizes of a compiled dictionary's parts, its entry counts and compression.\n"
     "  Exit 0, 3 for a damaged file, 2 for a file that cannot be read.\n"},
    {"check",
     "quilmar-dict check FILE\n"
     "  Verifies a compiled dictionary whole: every checksum the compiler wrote (the file may\n"
     "  have none), the layout of the format and every entry decoded.\n"
     "  Exit 0 when sound, 3 for a damaged file, 2 for a file that cannot be read.\n"},
}};

}  // namespace

std::string_view dict_usage() { return USAGE; }

std::string dict_help() {
  std::string help = "quilmar-dict: compiles, looks up, lists and measures Quilmar dictionaries.\n";
  help += std::string(USAGE) + "\n";
  for (const CommandHelp& command : COMMANDS) help += "\n" + std::string(command.text);
  help += "\nquilmar-dict COMMAND --help shows the help of one command; --version (-V) the version.\n";
  return help;
}

// The match is exact and case-sensitive: "dump" finds its row, "Dump" gives nullopt.
std::optional<std::string_view> command_help(std::string_view command) {
  for (const CommandHelp& c : COMMANDS)
    if (c.name == command) return c.text;
  return std::nullopt;
}

}  // namespace quilmar::tools
