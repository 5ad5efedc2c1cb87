// The pictures of the value edit dialog: the Previous, Next and Execute Immediately buttons, the help
// picture beside the help text and the warning icon of the state note.
#pragma once

void ValueDialogImages();
