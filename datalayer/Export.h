#pragma once

// The data layer is built with hidden visibility, as objects that the synchronisation library carries too,
// and the library still hands the two connection classes to its host. In the program's static link the
// mark changes nothing.
#define NLDATA_EXPORT __attribute__((visibility("default")))
