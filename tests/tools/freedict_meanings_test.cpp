// The pivot from four language pairs to five-language meanings: sense kinds, the choice
// of translations, notes, extra headwords, and the source files written from them.
#include <gtest/gtest.h>

#include "tools/freedict_meanings.h"
#include "tools/freedict_notes.h"
#include "tools/freedict_source.h"

namespace quilmar::tools {
namespace {

// Checks how word lists that pair English with four other languages become five-language meanings
// with notes and extra headwords. PairBuilder gathers parsed entries from both directions of a
// pair, import_meanings joins the pairs through their English words, and write_source turns the
// outcome into text files. Note texts, the sorting of labels and the comparison of word shapes are
// tested on their own first. small_world() builds its input afresh on each call, so a test can
// alter what it gets. slot() gives the array index of a language for pairs and fields.
std::size_t slot(Language language) { return static_cast<std::size_t>(language); }

TEST(FreedictNotes, GrammarAndSubjectsInEveryPromptLanguage) {
  NoteLabels noun;
  noun.pos = PartOfSpeech::noun;
  noun.gender = Gender::feminine;
  EXPECT_EQ(note_texts(noun), (std::array<std::string, 5>{"noun, feminine", "nom féminin", "sustantivo femenino",
                                                          "Substantiv, feminin", "sostantivo femminile"}));
  NoteLabels verb;
  verb.pos = PartOfSpeech::verb;
  // Subjects are kept as ids, so one label can be shown in all five languages: the German "ugs."
  // comes out as "colloquial" in English. find_subject returns an optional, and an unknown label
  // would leave nothing to read the id from.
  verb.subjects = {find_subject("zool.")->id, find_subject("ugs.")->id};
  EXPECT_EQ(note_texts(verb), (std::array<std::string, 5>{"verb, zoology, colloquial", "verbe, zoologie, familier",
                                                          "verbo, zoología, coloquial", "Verb, Zoologie, umgangssprachlich",
                                                          "verbo, zoologia, colloquiale"}));
  EXPECT_EQ(note_texts(NoteLabels{}), (std::array<std::string, 5>{}));
  EXPECT_EQ(find_subject("fig.")->id, find_subject("übtr.")->id);
  EXPECT_FALSE(find_subject("no such label").has_value());
  // The longest of the five texts counts: the Italian one has 20 bytes, the Spanish and German
  // ones 19 each.
  EXPECT_EQ(longest_text(note_texts(noun)), std::string_view("sostantivo femminile").size());
}

TEST(FreedictNotes, LabelsGoToTheLanguageTheySpeakOf) {
  Evidence evidence;
  // A mask can hold several parts of speech at once; the third argument of note_for picks the one
  // to show.
  evidence.pos_mask = pos_bit(PartOfSpeech::noun) | pos_bit(PartOfSpeech::adjective);
  evidence.gender = Gender::masculine;
  // One label for each way out: "zool." fits both languages checked below, "Ös." goes to German,
  // "Br." to English, and the last is not known at all.
  evidence.labels = {"zool.", "Ös.", "Br.", "unknown-label"};
  std::size_t untranslated = 0;
  const NoteLabels german = note_for(Language::german, evidence, PartOfSpeech::noun, untranslated);
  EXPECT_EQ(german.pos, PartOfSpeech::noun);
  EXPECT_EQ(german.gender, Gender::masculine);
  EXPECT_EQ(german.subjects, (std::vector<int>{find_subject("zool.")->id, find_subject("Ös.")->id}));
  // Counts the unknown label alone. "Br." is also missing from the German note, but it is a known
  // label that belongs elsewhere, so it is not counted.
  EXPECT_EQ(untranslated, 1u);
  const NoteLabels english = note_for(Language::english, evidence, PartOfSpeech::noun, untranslated);
  EXPECT_EQ(english.pos, PartOfSpeech::unknown);  // the English word's part of speech is the sense's
  EXPECT_EQ(english.subjects, (std::vector<int>{find_subject("zool.")->id, find_subject("Br.")->id}));
  // Shown as an adjective, the word gets that tag and no gender.
  const NoteLabels adjective = note_for(Language::french, evidence, PartOfSpeech::adjective, untranslated);
  EXPECT_EQ(adjective.pos, PartOfSpeech::adjective);
  EXPECT_EQ(adjective.gender, Gender::none);
}

TEST(FreedictMeanings, WordShapes) {
  struct VerbCase {
    Language language;
    const char* word;
    bool verb;
  };
  // An ending alone does not decide: "lumière" ends in -re and is no verb, and "ar" is nothing but
  // an ending while "ir" is a verb. "se déplacer" and "dar a luz" show that words around the
  // infinitive are allowed.
  const VerbCase verbs[] = {
      {Language::french, "sauter", true},    {Language::french, "se déplacer", true}, {Language::french, "saut", false},
      {Language::french, "lumière", false},  {Language::spanish, "saltar", true},     {Language::spanish, "ir", true},
      {Language::spanish, "dar a luz", true}, {Language::spanish, "salto", false},    {Language::spanish, "ar", false},
      {Language::italian, "saltare", true},  {Language::italian, "porre", true},      {Language::italian, "salto", false},
      {Language::german, "springen", true},  {Language::german, "Sprung", false},
  };
  for (const VerbCase& c : verbs) EXPECT_EQ(looks_like_verb(c.language, c.word), c.verb) << c.word;

  // Accents and capitals make no difference to the score.
  EXPECT_EQ(similarity("léger", "leggero"), similarity("leger", "LEGGERO"));
  EXPECT_GT(similarity("lumière", "luce"), similarity("lumière", "leggero"));
  EXPECT_EQ(similarity("abc", "abc"), 100);
  EXPECT_EQ(similarity("a", "abc"), 0);

  struct FormCase {
    const char* form;
    const char* base;
    bool found;
  };
  // True means that the look-up gets from the form to the base by its own rules, so no extra
  // headword is needed. "cities" becomes "city" by the -ies rule, but "boxes" without its s is
  // "boxe", which is not "box". "Häuser" without its accent is "hauser", still not "haus".
  const FormCase forms[] = {
      {"houses", "house", true}, {"cities", "city", true}, {"Haus", "haus", true}, {"mice", "mouse", false},
      {"boxes", "box", false},   {"Häuser", "Haus", false}, {"went", "go", false},
  };
  for (const FormCase& c : forms) EXPECT_EQ(engine_finds(c.form, c.base), c.found) << c.form;
}

// A small world of four language pairs, written as FreeDict entries.
ImportInput small_world() {
  ImportInput input;
  const auto pair = [&](Language language, std::initializer_list<const char*> forward,
                        std::initializer_list<const char*> reverse) {
    // Each language gets a builder of its own, whose result is moved into that language's slot.
    // Forward entries go from English to the language, reverse entries back to English.
    PairBuilder builder;
    for (const char* text : forward) builder.add_forward(parse_entry(text));
    for (const char* text : reverse) builder.add_reverse(parse_entry(text));
    input.pairs[slot(language)] = builder.take();
  };
  pair(Language::french, {"jump /dʒʌmp/\n1. sauter\n2. saut\n", "house /haus/\nmaison\n", "cat /kat/\nchat\n"},
       {"saut /so/ <n, masc>\njump, leap\n", "sauter /sote/ <v>\njump, leap\n", "maison /mɛzɔ̃/ <n, fem>\nhouse\n",
        "chat /ʃa/ <n, masc>\ncat\n"});
  // "servicio" appears in the forward list alone, while "casa" is confirmed by a reverse entry;
  // this lets the test see whether agreement decides the choice.
  pair(Language::spanish, {"jump /dʒʌmp/\n1. saltar\n2. salto\n", "house /haus/\ncasa\n", "house /haustʃɑːdʒ/\nservicio\n"},
       {"saltar /saltˈaɾ/\njump\n", "salto /sˈalto/\njump, leap\n", "casa /kˈasa/\nhouse\n", "hogar /oɣˈaɾ/\nhome, house\n"});
  pair(Language::italian, {"jump /dʒˈʌmp/\n1. saltare\n2. salto\n", "house /hˈaʊs/\ncasa\n", "cat /kat/\ngatto\n"},
       {"saltare /saltˈare/\njump\n", "salto /sˈalto/\njump\n", "casa /kˈaza/\n1. house\n2. home\n"});
  // Both entries for house have a reverse partner, so agreement cannot choose between Haus and
  // Geschlecht. The example and the reference make the first entry richer.
  pair(Language::german,
       {"jump /dʒˈʌmp/\nSprung <masc>\n      \"do a small jump\"  - einen kleinen Sprung machen\n see: {jumps}\n",
        "jump /dʒˈʌmp/ <v>\nspringen <v, intr>\n",
        "house /hˈaʊs/\nHaus <neut>\n      \"build a house\"  - ein Haus bauen\n see: {houses}\n",
        "house /hˈaʊs/\nGeschlecht <neut>, Familie <fem>\n"},
       {"Sprung /ʃpɾˈʊŋ/ <masc, n, sg>\njump <n>\n", "springen /ʃpɾˈɪŋən/ <v>\njump <v>\n",
        "Haus /hˈaʊs/ <neut, n, sg>\nhouse <n>\n      \"ein Haus bauen\"  - build a house\n see: {Häuser}\n",
        "Geschlecht /ɡəʃlˈɛçt/ <neut, n, sg>\nhouse <n>, family <n>\n"});
  input.inflections.german_plurals["Haus"] = {"Häuser"};
  input.inflections.english_plurals["house"] = {"houses"};  // found by the look-up anyway
  input.inflections.english_verb_forms["jump"] = {"jumped"};
  return input;
}

TEST(FreedictMeanings, OneMeaningPerSenseKindWithAgreedTranslations) {
  const ImportInput input = small_world();
  const ImportedDictionary dictionary = import_meanings(input);
  // "cat" lacks Spanish and German: no meaning. "house" has one kind, "jump" two.
  ASSERT_EQ(dictionary.meanings.size(), 3u);
  // house comes first in the result although small_world() lists jump before it.
  const ImportedMeaning& house = dictionary.meanings[0];
  EXPECT_EQ(house.fields[slot(Language::english)].text, "house");
  EXPECT_EQ(house.fields[slot(Language::french)].text, "maison");
  EXPECT_EQ(house.fields[slot(Language::spanish)].text, "casa");  // agreed, not "servicio"
  EXPECT_EQ(house.fields[slot(Language::german)].text, "Haus");   // the richer entry
  EXPECT_EQ(house.fields[slot(Language::italian)].text, "casa");
  EXPECT_TRUE(house.agreed);
  EXPECT_EQ(house.fields[slot(Language::french)].note.gender, Gender::feminine);
  EXPECT_EQ(house.fields[slot(Language::english)].note.pos, PartOfSpeech::noun);
  EXPECT_TRUE(house.fields[slot(Language::spanish)].note.empty());  // the Spanish sources carry no tags

  // The two jump meanings may come in either order, so their French and Italian words are gathered
  // in a set. Noun and verb mixed in one meaning, such as sauter with salto, would give a
  // different pair, and two equal meanings would shrink the set to one.
  std::set<std::pair<std::string, std::string>> jumps;
  for (std::size_t m = 1; m < 3; ++m) {
    const ImportedMeaning& jump = dictionary.meanings[m];
    EXPECT_EQ(jump.fields[slot(Language::english)].text, "jump");
    jumps.emplace(jump.fields[slot(Language::french)].text, jump.fields[slot(Language::italian)].text);
    if (jump.kind == PartOfSpeech::verb) {
      EXPECT_EQ(jump.fields[slot(Language::spanish)].text, "saltar");
      EXPECT_EQ(jump.fields[slot(Language::german)].text, "springen");
    } else {
      EXPECT_EQ(jump.kind, PartOfSpeech::noun);
      EXPECT_EQ(jump.fields[slot(Language::spanish)].text, "salto");
      EXPECT_EQ(jump.fields[slot(Language::german)].text, "Sprung");
    }
  }
  EXPECT_EQ(jumps, (std::set<std::pair<std::string, std::string>>{{"sauter", "saltare"}, {"saut", "salto"}}));

  // Extra headwords: the agreed German alternatives of "house", the German plural, the
  // English past form; not "houses", which the look-up finds from "house".
  std::set<std::string> words;
  for (const ImportedWord& word : dictionary.words) {
    words.insert(std::string(word.language == Language::german ? "de:" : word.language == Language::english ? "en:" : "?:") +
                 word.word);
    // Meanings are numbered 0 to 2 here, so a headword must not point to 3 or beyond.
    for (int meaning : word.meanings) EXPECT_LT(meaning, 3);
  }
  EXPECT_TRUE(words.count("de:Geschlecht"));
  EXPECT_TRUE(words.count("de:Häuser"));
  EXPECT_TRUE(words.count("en:jumped"));
  EXPECT_FALSE(words.count("en:houses"));
  // This is "houses", which leads to "house" once its s is dropped.
  EXPECT_EQ(dictionary.stats.forms_found_by_engine, 1u);
}

TEST(FreedictMeanings, SourceFilesAreDenseAndTheSameOnEveryRun) {
  const SourceFiles first = write_source(import_meanings(small_world()), "test");
  const SourceFiles second = write_source(import_meanings(small_world()), "test");
  EXPECT_EQ(first.meanings, second.meanings);
  EXPECT_EQ(first.notes, second.notes);
  EXPECT_EQ(first.words, second.words);
  // The newline in front ties the number to the start of a row that is not the first line of the
  // text. Rows 0 and 2 are there and 3 is not, as befits three meanings numbered from 0.
  EXPECT_NE(first.meanings.find("\n0\thouse\t"), std::string::npos);
  EXPECT_NE(first.meanings.find("\n2\tjump\t"), std::string::npos);
  EXPECT_EQ(first.meanings.find("\n3\t"), std::string::npos);
  EXPECT_NE(first.notes.find("\tnom féminin\t"), std::string::npos);
  EXPECT_NE(first.words.find("\nde\tHäuser\t0\n"), std::string::npos);
}

TEST(FreedictMeanings, NotesFitTheResultLine) {
  ImportInput input = small_world();
  // The only German translation is long and has two labels.
  const std::string long_word = "Hausundhofverwaltungsgesellschaft";
  // Clearing the map removes Haus and Geschlecht, so the long word has no rival.
  input.pairs[slot(Language::german)]["house"].clear();
  Evidence& evidence = input.pairs[slot(Language::german)]["house"][long_word];
  // The flags present the word as found in both directions, and the zeros below put it in first
  // place there.
  evidence.forward = evidence.reverse = evidence.forward_clean = evidence.reverse_clean = true;
  evidence.forward_sense = evidence.forward_item = evidence.reverse_item = 0;
  evidence.forward_count = evidence.reverse_count = 1;
  evidence.forward_richness = evidence.reverse_richness = 40;
  evidence.pos_mask = pos_bit(PartOfSpeech::noun);
  evidence.gender = Gender::feminine;
  evidence.labels = {"telco.", "electr."};
  const ImportedDictionary dictionary = import_meanings(input);
  const ImportedField& german = dictionary.meanings[0].fields[slot(Language::german)];
  ASSERT_EQ(german.text, long_word);
  // A result row shows the word, two blanks and the note. The note is measured in its longest
  // language because any of the five may be the prompt language. The word has 33 bytes and a
  // feminine noun note up to 20, so 55 are used before either label is added.
  EXPECT_LE(german.text.size() + 2 + longest_text(note_texts(german.note)), RESULT_LINE);
  EXPECT_EQ(german.note.gender, Gender::feminine);
  // Proves that something really was cut; without it the length check could pass on a note that
  // fitted from the start.
  EXPECT_GT(dictionary.stats.notes_shortened, 0u);
}

}  // namespace
}  // namespace quilmar::tools
