// Compiling the glossary when it is stale and opening it before the bundled dictionary.
#include "dictionary/damage.h"
#include "glossary/glossary.h"

namespace quilmar::glossary {
namespace {

std::string opening_problem(int code) {
  switch (code) {
    case dictionary::OPEN_FAILED: return "cannot be opened";
    case dictionary::IMAGE_UNREADABLE: return "cannot be read whole";
    case dictionary::NO_MEMORY: return "does not fit in memory";
    default: return "is damaged";
  }
}

}  // namespace

bool prepare_glossary(const GlossaryPlace& place, const GlossaryCompiler& compile, bool& ready, std::string& error) {
  ready = false;
  switch (source_state(place)) {
    case SourceState::absent: return true;
    case SourceState::up_to_date: break;
    case SourceState::stale:
      if (!compile(place.source_dir, place.compiled, error)) return false;
      break;
  }
  ready = true;
  return true;
}

Opening open_dictionaries(dictionary::DictionaryEngine& engine, const std::string& bundled,
                          const std::optional<GlossaryPlace>& place, const GlossaryCompiler& compile) {
  Opening opening;
  if (place) {
    bool ready = false;
    std::string error;
    if (!prepare_glossary(*place, compile, ready, error)) opening.glossary_problem = error;
    if (ready) {
      int code = engine.open_dictionary(place->compiled);
      // A compiled file that will not open (damaged, cut short) is made again once.
      if (code != dictionary::FOUND && code != dictionary::TOO_MANY_OPEN) {
        if (!compile(place->source_dir, place->compiled, error)) {
          opening.glossary_problem = error;
          code = dictionary::FOUND + 1;
        } else {
          code = engine.open_dictionary(place->compiled);
        }
      }
      if (code == dictionary::FOUND) {
        opening.glossary_open = true;
      } else if (!opening.glossary_problem) {
        opening.glossary_problem = place->compiled + " " + opening_problem(code);
      }
    }
  }
  opening.code = engine.open_dictionary(bundled);
  if (opening.code != dictionary::FOUND && opening.glossary_open) {
    engine.close_dictionary();
    opening.glossary_open = false;
  }
  return opening;
}

}  // namespace quilmar::glossary
