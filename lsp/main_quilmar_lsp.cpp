// quilmar-lsp: the language server over standard input and output. The dictionary beside
// the program (or the one --dict names) is opened once, before the first message is read.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "lsp/content_framing.h"
#include "lsp/language_server.h"
#include "glossary/glossary.h"
#include "platform/program_dir.h"
#include "platform/user_files.h"
#include "platform/program_version.h"
#include "platform/tool_exit.h"
#include "platform/write_all.h"

namespace {

constexpr int EXIT_USAGE = quilmar::platform::TOOL_EXIT_USAGE;

constexpr std::string_view USAGE =
    "usage: quilmar-lsp [--dict FILE] [--source LANGUAGE|any] [--prompt LANGUAGE] [--stdio]\n"
    "       quilmar-lsp --version | --help\n"
    "A language server over standard input and output: hover on a word shows its\n"
    "translations, code actions replace it. LANGUAGE is English, French, Spanish, German,\n"
    "Italian, a two-letter code (en, fr, es, de, it) or 0 to 4. The dictionary is the\n"
    "QUILMAR.DCT beside the program, after your glossary (quilmar-dict add), unless\n"
    "--dict names another, read alone.\n";

struct Options {
  std::string dictionary;
  bool dictionary_given = false;  // --dict: that file alone, without the user's glossary
  quilmar::lsp::ServerSettings settings;
};

int usage_error(std::string_view problem) {
  std::cerr << "quilmar-lsp: " << problem << "\n" << USAGE;
  return EXIT_USAGE;
}

// The messages the client sends, answered one by one until exit or the end of input.
int serve(quilmar::lsp::LanguageServer& server) {
  quilmar::lsp::MessageReader reader;
  std::vector<char> buffer(std::size_t{1} << 16);
  for (;;) {
    const ssize_t got = read(0, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return 1;  // the client went without "exit"
    reader.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    while (const std::optional<quilmar::lsp::Frame> frame = reader.next()) {
      std::string out;
      for (const std::string& body : server.handle(*frame)) out += quilmar::lsp::framed(body);
      if (!out.empty() && !quilmar::platform::write_all(1, out)) return 1;
      if (server.exit_requested()) return server.exit_code();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A client that goes away makes a write fail, not the process die.
  signal(SIGPIPE, SIG_IGN);
  Options options;
  options.dictionary = quilmar::platform::program_dir(quilmar::platform::own_program_path(argc > 0 ? argv[0] : "")) +
                       "QUILMAR.DCT";
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--version") {
      std::cout << quilmar::platform::version_text("quilmar-lsp");
      return 0;
    }
    if (a == "--help" || a == "-h") {
      std::cout << USAGE;
      return 0;
    }
    if (a == "--stdio") continue;  // the only transport; clients often name it
    if (a != "--dict" && a != "--source" && a != "--prompt") return usage_error("unknown argument " + std::string(a));
    if (i + 1 >= argc) return usage_error(std::string(a) + " needs a value");
    const std::string value = argv[++i];
    if (a == "--dict") {
      options.dictionary = value;
      options.dictionary_given = true;
      continue;
    }
    const bool source = a == "--source";
    const auto language = quilmar::lsp::language_value(value, source);
    if (!language) return usage_error("unknown language \"" + value + "\"");
    (source ? options.settings.source : options.settings.prompt) = *language;
  }
  // The user's glossary, searched first, compiled by quilmar-dict beside the program
  // when its source is newer.
  const std::string program_dir =
      quilmar::platform::program_dir(quilmar::platform::own_program_path(argc > 0 ? argv[0] : ""));
  const auto place = options.dictionary_given
                         ? std::nullopt
                         : quilmar::glossary::glossary_place(quilmar::platform::file_places(
                               program_dir, quilmar::platform::user_dir_sources_here()));
  quilmar::dictionary::DictionaryEngine engine;
  const quilmar::glossary::Opening opening = quilmar::glossary::open_dictionaries(
      engine, options.dictionary, place, quilmar::glossary::child_compiler(program_dir + "quilmar-dict"));
  if (opening.glossary_problem) std::cerr << "quilmar-lsp: your glossary is not used: " << *opening.glossary_problem << "\n";
  if (const int code = opening.code; code != quilmar::dictionary::FOUND) {
    std::cerr << "quilmar-lsp: " << options.dictionary << ": cannot open the dictionary (code " << code << ")\n";
    return EXIT_USAGE;
  }
  quilmar::lsp::LanguageServer server(engine, options.settings);
  return serve(server);
}
