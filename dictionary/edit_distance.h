// The edit distance of the suggestions: optimal string alignment, the Levenshtein
// distance in which two adjacent characters swapped also count as one edit (no part of
// the text is edited twice). Texts are compared byte by byte as they are given; callers
// fold them first.
#pragma once

#include <string_view>

namespace quilmar::dictionary {

// The distance of a and b when it is at most limit (0 or more), else limit + 1. The
// work stops as soon as every alignment of a prefix has passed the limit.
int bounded_edit_distance(std::string_view a, std::string_view b, int limit);

}  // namespace quilmar::dictionary
