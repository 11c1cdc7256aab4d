#pragma once

#include "RegistryTree.h"

#include <string>
#include <string_view>

// The registry file, written for people to read and mend, close to the .reg files they may know:
//
//   [Software\Orrimo Software\Nutrilog]
//   @="the key's default value"
//   "Name"="text with \" and \\ escaped; \n, \r, \t and \xHH for other control characters"
//   "Path"=expand:"%HOME%\\Documents"
//   "Count"=dword:0000002a
//   "Blob"=hex:01,02,ff
//   "Odd"=hex(1):41,00,42
//
// Text is UTF-8. A string whose bytes are not terminated UTF-16 without inner zeros, a Dword that is not
// four bytes and any other type are written as hex(<type in hex>) so that they come back byte for byte.
// Lines starting with ';' or '#' are comments. A line that cannot be read is skipped, and values under a
// section that cannot be read are skipped with it.
namespace platform {

std::string FormatRegistry(const RegistryTree& tree);
RegistryTree ParseRegistry(std::string_view text);

} // namespace platform
