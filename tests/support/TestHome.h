#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// The private folder that this test process was given at start-up. NUTRILOG_HOME, HOME,
// XDG_RUNTIME_DIR and XDG_DOCUMENTS_DIR all point below it, so no test touches the real home.
const std::filesystem::path& TestHome();

// A new empty folder below TestHome(), for one test's files.
std::filesystem::path MakeScratchDir(const char* prefix = "scratch");

// The whole content of a file, byte for byte; empty when it can't be read.
std::string ReadWholeFile(const std::filesystem::path& path);

} // namespace testsupport
