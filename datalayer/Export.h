#pragma once

// The synchronisation library carries its own copy of the data layer, built with hidden visibility, and
// still hands the two connection classes to its host. Elsewhere (the static library) the mark changes
// nothing.
#define NLDATA_EXPORT __attribute__((visibility("default")))
