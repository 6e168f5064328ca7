// The label table and the wording of notes in the five prompt languages.
#include "importer/freedict_notes.h"

#include <algorithm>

namespace quilmar::importer {

namespace {

struct LabelRow {
  std::string_view label;
  Subject subject;
};

using S = LabelScope;

// Subject fields, registers and regions that the FreeDict sources use, one row per
// spelling; rows of one subject share its id and names.
constexpr LabelRow LABELS[] = {
    {"techn.", {1, S::sense, {"technology", "technique", "tecnología", "Technik", "tecnica"}}},
    {"ornith.", {2, S::sense, {"ornithology", "ornithologie", "ornitología", "Ornithologie", "ornitologia"}}},
    {"med.", {3, S::sense, {"medicine", "médecine", "medicina", "Medizin", "medicina"}}},
    {"ugs.", {4, S::german_word, {"colloquial", "familier", "coloquial", "umgangssprachlich", "colloquiale"}}},
    {"coll.", {4, S::english_word, {"colloquial", "familier", "coloquial", "umgangssprachlich", "colloquiale"}}},
    {"bot.", {5, S::sense, {"botany", "botanique", "botánica", "Botanik", "botanica"}}},
    {"chem.", {6, S::sense, {"chemistry", "chimie", "química", "Chemie", "chimica"}}},
    {"geogr.", {7, S::sense, {"geography", "géographie", "geografía", "Geografie", "geografia"}}},
    {"fin.", {8, S::sense, {"finance", "finance", "finanzas", "Finanzwesen", "finanza"}}},
    {"zool.", {9, S::sense, {"zoology", "zoologie", "zoología", "Zoologie", "zoologia"}}},
    {"econ.", {10, S::sense, {"economics", "économie", "economía", "Wirtschaft", "economia"}}},
    {"comp.", {11, S::sense, {"computing", "informatique", "informática", "Informatik", "informatica"}}},
    {"adm.", {12, S::sense, {"administration", "administration", "administración", "Verwaltung", "amministrazione"}}},
    {"jur.", {13, S::sense, {"law", "droit", "derecho", "Recht", "diritto"}}},
    {"cook.", {14, S::sense, {"cooking", "cuisine", "cocina", "Kochkunst", "cucina"}}},
    {"electr.", {15, S::sense, {"electrical engineering", "électricité", "electricidad", "Elektrotechnik", "elettrotecnica"}}},
    {"pol.", {16, S::sense, {"politics", "politique", "política", "Politik", "politica"}}},
    {"geh.", {17, S::german_word, {"formal", "soutenu", "formal", "gehoben", "formale"}}},
    {"formal", {17, S::english_word, {"formal", "soutenu", "formal", "gehoben", "formale"}}},
    {"soc.", {18, S::sense, {"sociology", "sociologie", "sociología", "Soziologie", "sociologia"}}},
    {"mil.", {19, S::sense, {"military", "militaire", "militar", "Militär", "militare"}}},
    {"constr.", {20, S::sense, {"construction", "construction", "construcción", "Bauwesen", "edilizia"}}},
    {"auto", {21, S::sense, {"motoring", "automobile", "automoción", "Kfz-Wesen", "automobilismo"}}},
    {"anat.", {22, S::sense, {"anatomy", "anatomie", "anatomía", "Anatomie", "anatomia"}}},
    {"sport", {23, S::sense, {"sport", "sport", "deporte", "Sport", "sport"}}},
    {"geol.", {24, S::sense, {"geology", "géologie", "geología", "Geologie", "geologia"}}},
    {"hist.", {25, S::sense, {"history", "histoire", "historia", "Geschichte", "storia"}}},
    {"textil.", {26, S::sense, {"textiles", "textile", "textil", "Textilwesen", "tessile"}}},
    {"übtr.", {27, S::german_word, {"figurative", "figuré", "figurado", "übertragen", "figurato"}}},
    {"fig.", {27, S::english_word, {"figurative", "figuré", "figurado", "übertragen", "figurato"}}},
    {"agr.", {28, S::sense, {"agriculture", "agriculture", "agricultura", "Landwirtschaft", "agricoltura"}}},
    {"phys.", {29, S::sense, {"physics", "physique", "física", "Physik", "fisica"}}},
    {"mus.", {30, S::sense, {"music", "musique", "música", "Musik", "musica"}}},
    {"math.", {31, S::sense, {"mathematics", "mathématiques", "matemáticas", "Mathematik", "matematica"}}},
    {"biol.", {32, S::sense, {"biology", "biologie", "biología", "Biologie", "biologia"}}},
    {"envir.", {33, S::sense, {"environment", "environnement", "medio ambiente", "Umwelt", "ambiente"}}},
    {"relig.", {34, S::sense, {"religion", "religion", "religión", "Religion", "religione"}}},
    {"naut.", {35, S::sense, {"nautical", "marine", "náutica", "Seefahrt", "nautica"}}},
    {"ling.", {36, S::sense, {"linguistics", "linguistique", "lingüística", "Linguistik", "linguistica"}}},
    {"mach.", {37, S::sense, {"mechanical engineering", "mécanique", "mecánica", "Maschinenbau", "meccanica"}}},
    {"aviat.", {38, S::sense, {"aviation", "aviation", "aviación", "Luftfahrt", "aviazione"}}},
    {"telco.", {39, S::sense, {"telecommunications", "télécommunications", "telecomunicaciones", "Telekommunikation", "telecomunicazioni"}}},
    {"psych.", {40, S::sense, {"psychology", "psychologie", "psicología", "Psychologie", "psicologia"}}},
    {"pej.", {41, S::sense, {"pejorative", "péjoratif", "peyorativo", "abwertend", "peggiorativo"}}},
    {"slang", {42, S::english_word, {"slang", "argot", "argot", "Slang", "gergo"}}},
    {"dated", {43, S::english_word, {"dated", "vieilli", "anticuado", "veraltet", "antiquato"}}},
    {"veraltet", {43, S::german_word, {"dated", "vieilli", "anticuado", "veraltet", "antiquato"}}},
    {"veraltend", {43, S::german_word, {"dated", "vieilli", "anticuado", "veraltet", "antiquato"}}},
    {"obs.", {43, S::english_word, {"dated", "vieilli", "anticuado", "veraltet", "antiquato"}}},
    {"archaic", {43, S::english_word, {"dated", "vieilli", "anticuado", "veraltet", "antiquato"}}},
    {"altertümlich", {43, S::german_word, {"dated", "vieilli", "anticuado", "veraltet", "antiquato"}}},
    {"art", {44, S::sense, {"art", "art", "arte", "Kunst", "arte"}}},
    {"biochem.", {45, S::sense, {"biochemistry", "biochimie", "bioquímica", "Biochemie", "biochimica"}}},
    {"humor.", {46, S::sense, {"humorous", "humoristique", "humorístico", "scherzhaft", "scherzoso"}}},
    {"lit.", {47, S::sense, {"literature", "littérature", "literatura", "Literatur", "letteratura"}}},
    {"transp.", {48, S::sense, {"transport", "transports", "transporte", "Verkehrswesen", "trasporti"}}},
    {"poet.", {49, S::sense, {"poetic", "poétique", "poético", "dichterisch", "poetico"}}},
    {"rare", {50, S::english_word, {"rare", "rare", "poco usado", "selten", "raro"}}},
    {"selten", {50, S::german_word, {"rare", "rare", "poco usado", "selten", "raro"}}},
    {"pharm.", {51, S::sense, {"pharmacy", "pharmacie", "farmacia", "Pharmazie", "farmacia"}}},
    {"school", {52, S::sense, {"school", "école", "escuela", "Schule", "scuola"}}},
    {"phil.", {53, S::sense, {"philosophy", "philosophie", "filosofía", "Philosophie", "filosofia"}}},
    {"arch.", {54, S::sense, {"architecture", "architecture", "arquitectura", "Architektur", "architettura"}}},
    {"print", {55, S::sense, {"printing", "imprimerie", "imprenta", "Druckwesen", "tipografia"}}},
    {"meteo.", {56, S::sense, {"meteorology", "météorologie", "meteorología", "Meteorologie", "meteorologia"}}},
    {"astron.", {57, S::sense, {"astronomy", "astronomie", "astronomía", "Astronomie", "astronomia"}}},
    {"statist.", {58, S::sense, {"statistics", "statistique", "estadística", "Statistik", "statistica"}}},
    {"vulg.", {59, S::sense, {"vulgar", "vulgaire", "vulgar", "vulgär", "volgare"}}},
    {"photo.", {60, S::sense, {"photography", "photographie", "fotografía", "Fotografie", "fotografia"}}},
    {"sci.", {61, S::sense, {"science", "sciences", "ciencia", "Wissenschaft", "scienza"}}},
    {"tm", {62, S::sense, {"trademark", "marque déposée", "marca registrada", "Markenname", "marchio registrato"}}},
    {"Am.", {63, S::english_word, {"American", "américain", "americano", "amerikanisch", "americano"}}},
    {"eAm.", {63, S::english_word, {"American", "américain", "americano", "amerikanisch", "americano"}}},
    {"Br.", {64, S::english_word, {"British", "britannique", "británico", "britisch", "britannico"}}},
    {"Ös.", {65, S::german_word, {"Austrian", "autrichien", "austriaco", "österreichisch", "austriaco"}}},
    {"Schw.", {66, S::german_word, {"Swiss", "suisse", "suizo", "schweizerisch", "svizzero"}}},
    {"Süddt.", {67, S::german_word, {"southern German", "allemand du Sud", "alemán del sur", "süddeutsch", "tedesco del sud"}}},
    {"Norddt.", {68, S::german_word, {"northern German", "allemand du Nord", "alemán del norte", "norddeutsch", "tedesco del nord"}}},
    {"anat", {22, S::sense, {"anatomy", "anatomie", "anatomía", "Anatomie", "anatomia"}}},
};

const Subject* subject_by_id(int id) {
  for (const LabelRow& row : LABELS)
    if (row.subject.id == id) return &row.subject;
  return nullptr;
}

// Part-of-speech names: English, French, Spanish, German, Italian.
FiveTexts pos_names(PartOfSpeech pos) {
  switch (pos) {
    case PartOfSpeech::noun: return {"noun", "nom", "sustantivo", "Substantiv", "sostantivo"};
    case PartOfSpeech::verb: return {"verb", "verbe", "verbo", "Verb", "verbo"};
    case PartOfSpeech::adjective: return {"adjective", "adjectif", "adjetivo", "Adjektiv", "aggettivo"};
    case PartOfSpeech::adverb: return {"adverb", "adverbe", "adverbio", "Adverb", "avverbio"};
    case PartOfSpeech::preposition: return {"preposition", "préposition", "preposición", "Präposition", "preposizione"};
    case PartOfSpeech::conjunction: return {"conjunction", "conjonction", "conjunción", "Konjunktion", "congiunzione"};
    case PartOfSpeech::pronoun: return {"pronoun", "pronom", "pronombre", "Pronomen", "pronome"};
    case PartOfSpeech::numeral: return {"numeral", "numéral", "numeral", "Numerale", "numerale"};
    case PartOfSpeech::interjection: return {"interjection", "interjection", "interjección", "Interjektion", "interiezione"};
    case PartOfSpeech::article: return {"article", "article", "artículo", "Artikel", "articolo"};
    case PartOfSpeech::unknown: break;
  }
  return {};
}

FiveTexts gender_names(Gender gender) {
  switch (gender) {
    case Gender::masculine: return {"masculine", "masculin", "masculino", "maskulin", "maschile"};
    case Gender::feminine: return {"feminine", "féminin", "femenino", "feminin", "femminile"};
    case Gender::neuter: return {"neuter", "neutre", "neutro", "sächlich", "neutro"};
    case Gender::none: break;
  }
  return {};
}

constexpr FiveTexts PLURAL = {"plural", "pluriel", "plural", "Plural", "plurale"};

// How a part of speech and a gender join: "noun, feminine" and "Substantiv, feminin"
// with a comma, "nom féminin" and "sustantivo femenino" without.
constexpr std::array<std::string_view, PROMPT_LANGUAGES> POS_GENDER_JOINT = {", ", " ", " ", ", ", " "};

}  // namespace

std::optional<Subject> find_subject(std::string_view label) {
  for (const LabelRow& row : LABELS)
    if (row.label == label) return row.subject;
  return std::nullopt;
}

std::array<std::string, PROMPT_LANGUAGES> note_texts(const NoteLabels& labels) {
  std::array<std::string, PROMPT_LANGUAGES> texts;
  const FiveTexts pos = pos_names(labels.pos);
  const FiveTexts gender = gender_names(labels.gender);
  for (std::size_t p = 0; p < PROMPT_LANGUAGES; ++p) {
    std::string& text = texts[p];
    const auto add = [&](std::string_view part, std::string_view joint) {
      if (part.empty()) return;
      if (!text.empty()) text += joint;
      text += part;
    };
    add(pos[p], ", ");
    add(gender[p], POS_GENDER_JOINT[p]);
    if (labels.plural) add(PLURAL[p], POS_GENDER_JOINT[p]);
    for (int id : labels.subjects)
      if (const Subject* subject = subject_by_id(id)) add(subject->names[p], ", ");
  }
  return texts;
}

std::size_t character_count(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::size_t longest_text(const std::array<std::string, PROMPT_LANGUAGES>& texts) {
  std::size_t longest = 0;
  for (const std::string& text : texts) longest = std::max(longest, character_count(text));
  return longest;
}

}  // namespace quilmar::importer
