// A small dictionary source written out as its three files' text, for tests.
#pragma once

#include <string>

#include "builder/builder.h"

namespace quilmar::builder::testing {

// Three meanings with notes, extra headwords and a word shared by two meanings.
inline SourceTexts sample_source() {
  SourceTexts s;
  s.notes =
      "# number\tEnglish\tFrench\tSpanish\tGerman\tItalian\n"
      "1\tnoun\tnom\tsustantivo\tSubstantiv\tsostantivo\n"
      "2\tfeminine noun\tnom féminin\tsustantivo femenino\tFemininum\tsostantivo femminile\n"
      "3\tneuter noun\tnom neutre\tsustantivo neutro\tNeutrum\tsostantivo neutro\n";
  s.meanings =
      "# number\ten\tnote\tfr\tnote\tes\tnote\tde\tnote\tit\tnote\n"
      "0\thouse\t1\tmaison\t2\tcasa\t2\tHaus\t3\tcasa\t2\n"
      "\n"
      "1\tcity\t1\tville\t2\tciudad\t2\tStadt\t2\tcittà\t2\n"
      "2\thome\t1\tfoyer\t\thogar\t0\tHeim\t3\tcasa\t2\n";
  s.words =
      "en\thouses\t0\n"
      "de\tHäuser\t0\n"
      "fr\tmaison\t2\n";
  return s;
}

}  // namespace quilmar::builder::testing
