// The lookup command: options, the words (arguments checked before anything is looked
// up; lines of standard input checked one by one, as they come), and the printing of
// each word's report.
#include "tools/lookup_command.h"

#include <optional>
#include <vector>

#include "lookup_rules/word_cleaning.h"
#include "platform/program_dir.h"
#include "text/codepage.h"
#include "text/languages.h"
#include "tools/command_help.h"
#include "tools/exit_codes.h"
#include "tools/fd_input.h"
#include "tools/glossary_command.h"
#include "tools/meaning_memo.h"
#include "tools/report_output.h"
#include "tools/word_report.h"

namespace quilmar::tools {
namespace {


constexpr std::string_view STANDARD_INPUT = "-";

struct LookupOptions {
  std::string dictionary;
  bool dictionary_given = false;  // --dict: that file alone, without the user's glossary
  int from = 0;  // 0 to 4 or ANY_LANGUAGE
  int prompt = 0;
  bool json = false;
  bool help = false;
  bool exact = false;
  int to = ALL_ROWS;  // --to: the one target language shown
  std::vector<std::string> words;
};

int usage(std::ostream& err, std::string_view problem) {
  err << "quilmar-dict: " << problem << "\n" << dict_usage() << "\n";
  return EXIT_USAGE;
}

std::optional<int> parse_language(std::string_view value, bool any_allowed) {
  if (any_allowed && (value == "any" || value == "ANY" || value == "Any")) return ANY_LANGUAGE;
  return text::language_index(value);
}

// Parses the options; false with the problem in words in error when an argument is bad.
bool parse_lookup(std::span<const std::string> args, LookupOptions& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      options.words.insert(options.words.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (a == "--help" || a == "-h") {
      options.help = true;
      continue;
    }
    if (a == "--json") {
      options.json = true;
      continue;
    }
    if (a == "--exact") {
      options.exact = true;
      continue;
    }
    if (a.rfind("--", 0) != 0) {
      options.words.push_back(a);
      continue;
    }
    const std::size_t equals = a.find('=');
    const std::string name = a.substr(0, equals);
    std::string value;
    if (equals != std::string::npos) {
      value = a.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = name + " needs a value";
      return false;
    }
    if (name == "--dict") {
      options.dictionary = value;
      options.dictionary_given = true;
    } else if (name == "--to") {
      const auto language = parse_language(value, false);
      if (!language) {
        error = "unknown language \"" + value + "\" (English, French, Spanish, German, Italian, en, fr, es, de, it, 0 to 4)";
        return false;
      }
      options.to = *language;
    } else if (name == "--from" || name == "--prompt") {
      const bool from = name == "--from";
      const auto language = parse_language(value, from);
      if (!language) {
        error = "unknown language \"" + value + "\" (English, French, Spanish, German, Italian, en, fr, es, de, it, 0 to 4" +
                (from ? " or any)" : ")");
        return false;
      }
      (from ? options.from : options.prompt) = *language;
    } else {
      error = "unknown option " + name;
      return false;
    }
  }
  return true;
}

// The word of a typed text in code page 437, cleaned; the problem when there is none.
struct TypedWord {
  std::string word;
  std::string problem;
};

TypedWord typed_word(std::string_view typed) {
  const auto cp437 = text::utf8_to_cp437(typed);
  if (!cp437) return {"", "holds a character that cannot be typed in code page 437"};
  std::string word = lookup_rules::clean_word(*cp437);
  if (word.empty()) return {"", "holds no word"};
  return {std::move(word), ""};
}

// Looks words up and prints them, keeping the exit code of the whole run.
class WordPrinter {
 public:
  WordPrinter(dictionary::DictionaryEngine& engine, const LookupOptions& options, std::ostream& out,
              std::ostream& err)
      : engine_(engine), options_(options), out_(out), err_(err) {}

  // False once the dictionary is found damaged: the damage is named and nothing more is
  // looked up, since no answer from it can be trusted.
  bool look_up(std::string_view typed, const std::string& word) {
    if (damaged_) return false;
    WordReport report = look_up_word(engine_, meanings_, typed, word, options_.from, options_.prompt,
                                     options_.exact ? Matching::EXACT : Matching::AS_THE_PROGRAM);
    report.shown_row = options_.to;
    if (const dictionary::Damage damage = engine_.damage(); damage != dictionary::Damage::none) {
      return name_damage(dictionary::damage_text(damage));
    }
    // The compiler writes a numbered entry for every meaning a word leads to.
    for (const ReportResult& result : report.results) {
      if (!result.has_entry()) {
        return name_damage("is damaged: a word leads to meaning " + std::to_string(result.meaning) +
                           ", which has no entry");
      }
    }
    text_.clear();
    if (options_.json) {
      text_ = report_json(report, options_.from);
      text_ += '\n';
    } else {
      if (printed_ > 0) text_ += '\n';
      append_report_text(report, options_.from, options_.prompt, text_);
    }
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    ++printed_;
    if (!report.found()) absent_ = true;
    return true;
  }

  // A line of standard input: blank lines are passed over, a line without a word is
  // reported and the next one read.
  bool look_up_line(std::string_view line, std::size_t number) {
    if (line.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos) return true;
    const TypedWord typed = typed_word(line);
    if (typed.problem.empty()) {
      return look_up(line, typed.word);
    } else {
      bad_line_ = true;
      // The answers before it go out first, so that a shared terminal or file keeps the order.
      out_.flush();
      if (options_.json) out_ << error_json(line, typed.problem) << "\n";
      err_ << "quilmar-dict: standard input, line " << number << ": \"" << terminal_safe(line) << "\" "
           << typed.problem << "\n";
    }
    return true;
  }

  bool name_damage(std::string_view line) {
    damaged_ = true;
    out_.flush();
    err_ << "quilmar-dict: " << options_.dictionary << ": " << line << "\n";
    return false;
  }

  int exit_code() const {
    if (damaged_) return EXIT_DAMAGED;
    return bad_line_ ? EXIT_NO_WORD : absent_ ? EXIT_ABSENT : EXIT_OK;
  }

 private:
  dictionary::DictionaryEngine& engine_;
  const LookupOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  MeaningMemo meanings_;  // the meanings fetched in this run
  std::string text_;      // the report of the word being printed, written out whole
  int printed_ = 0;
  bool absent_ = false;
  bool bad_line_ = false;
  bool damaged_ = false;
};

}  // namespace

int run_lookup(std::span<const std::string> args, std::string_view program_path, std::istream& in,
               std::ostream& out, std::ostream& err) {
  LookupOptions options;
  options.dictionary = platform::program_dir(program_path) + "QUILMAR.DCT";
  if (std::string problem; !parse_lookup(args, options, problem)) return usage(err, problem);
  if (options.help) {
    out << *command_help("lookup");
    return EXIT_OK;
  }
  // The words of the command line are checked before anything is looked up.
  std::vector<std::string> words;
  for (const std::string& typed : options.words) {
    if (typed == STANDARD_INPUT) {
      words.emplace_back();
      continue;
    }
    TypedWord word = typed_word(typed);
    if (!word.problem.empty()) return usage(err, "\"" + terminal_safe(typed) + "\" " + word.problem);
    words.push_back(std::move(word.word));
  }
  if (options.words.empty()) {
    options.words.emplace_back(STANDARD_INPUT);
    words.emplace_back();
  }

  dictionary::DictionaryEngine engine;
  const auto place = options.dictionary_given ? std::nullopt : glossary_of(program_path);
  const glossary::Opening opening =
      glossary::open_dictionaries(engine, options.dictionary, place, compile_glossary_here);
  if (opening.glossary_problem) err << "quilmar-dict: your glossary is not used: " << *opening.glossary_problem << "\n";
  if (const int code = opening.code; code != dictionary::FOUND) {
    if (code == dictionary::FORMAT_ERROR) {
      err << "quilmar-dict: " << options.dictionary << ": is damaged or is no dictionary (refused at opening, code "
          << code << ")\n";
      return EXIT_DAMAGED;
    }
    err << "quilmar-dict: " << options.dictionary << ": cannot open the dictionary (code " << code << ")\n";
    return EXIT_USAGE;
  }
  WordPrinter printer(engine, options, out, err);
  bool input_read = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (options.words[i] != STANDARD_INPUT) {
      if (!printer.look_up(options.words[i], words[i])) break;
      continue;
    }
    // Standard input is read once, where its first "-" stands.
    if (input_read) continue;
    input_read = true;
    // Each answer is flushed before the next line is waited for, so that a program
    // writing a word at a time gets its answer; lines already read are answered first.
    const auto* fd_input = dynamic_cast<const FdInput*>(in.rdbuf());
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!printer.look_up_line(line, number)) break;
      if (fd_input == nullptr || !fd_input->holds_line()) out.flush();
    }
  }
  // No close_dictionary: closing would first count the entries, which nothing here
  // needs; the engine releases the dictionary when it goes.
  return printer.exit_code();
}

}  // namespace quilmar::tools
