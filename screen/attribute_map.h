// Monochrome attributes: what the mode-7 adapter shows of a PC colour attribute. The kit
// maps every attribute it writes through these when the backend is monochrome.
#pragma once

#include "screen/text_screen.h"

namespace quilmar::screen {

// Backgrounds 2, 3, 6 and 7 become reverse video (70h); all others become normal (07h),
// bright (0Fh) when the foreground has the intensity bit, except that dark grey alone (8)
// shows as normal. The blink bit is kept.
Attribute monochrome_attribute(Attribute attr);

// The reverse of a monochrome attribute: normal and bright become reverse video (70h),
// reverse video becomes normal (07h). The blink bit is kept.
Attribute monochrome_reverse(Attribute attr);

// The underlined form of a monochrome attribute (foreground 1 on black, as the adapter
// underlines), bright when it has the intensity bit. The blink bit is kept.
Attribute monochrome_underline(Attribute attr);

}  // namespace quilmar::screen
