// nlgsync: the synchronisation service on the desktop's side, with a folder as the desktop's store. It
// loads the provider library as the service does and uses nothing of it but its entry points and its
// object handler.
#include "DesktopStore.h"
#include "ProviderLibrary.h"
#include "StoreSync.h"
#include "SyncSession.h"

#include <Clock.h>
#include <NutrilogContract.h>
#include <RegValue.h>
#include <Registry.h>
#include <Utf16.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kRegistrationKey = contract::kRegistrationKey;
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
// 0 when everything went through, 1 when the run failed or a pull or push reported problems, 2 for
// a wrong command line.
constexpr int kExitUsage = 2;

const char* const kUsage = R"(usage:
  nlgsync register   [--library FILE]    register the provider with the service
  nlgsync unregister [--library FILE]
  nlgsync status     [--partner N] [--library FILE]
  nlgsync pull --partner N --store DIR [--library FILE]
  nlgsync push --partner N --store DIR [--library FILE]
The database is the one the program uses (its DBPath setting). A partner number stands for one store
and one database: use another number for another pairing. Without --library the registered provider is
loaded, else the one built beside this program.
)";

struct CCommandLine
{
    std::string command;
    // Empty when --partner is absent; status then uses partner 1.
    std::optional<uint32_t> partner;
    std::string store;
    std::string library;
};

// Options come in pairs after the command, in any order, a later one overriding an earlier one.
// Returns nullopt for no command, an unknown option, a partner that isn't all digits, or an option
// without its value.
std::optional<CCommandLine> Parse(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    CCommandLine line{argv[1], std::nullopt, "", ""};
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        // Only decimal digits are accepted, so a sign, blanks or a prefix make the whole line
        // unusable.
        if (option == "--partner" && !value.empty() &&
            value.find_first_not_of("0123456789") == std::string::npos)
            line.partner = static_cast<uint32_t>(std::stoul(value));
        else if (option == "--store")
            line.store = value;
        else if (option == "--library")
            line.library = value;
        else
            return std::nullopt;
    }
    // With argc 4 the loop reads one pair, at indices 2 and 3; with argc 5 the last argument is
    // left unread by the loop and rejected here.
    if (argc % 2 != 0)
        return std::nullopt; // an option without its value
    return line;
}

// --library, else the path the provider registered, else the one built with this program.
std::string LibraryPath(const CCommandLine& line)
{
    if (!line.library.empty())
        return line.library;
    // The provider's registration keeps its path under this key; an empty value, or one that can't
    // be turned into UTF-8, falls through to the built-in path.
    const auto store = platform::Registry::QueryString(platform::RegRoot::LocalMachine, kRegistrationKey,
                                                       contract::kRegistrationStoreValue);
    if (store && !store->empty())
        if (const auto path = platform::Utf8FromUtf16(*store))
            return *path;
    return NLGSYNC_DEFAULT_LIBRARY;
}

std::string FormatFileTime(const FILETIME& time)
{
    // FILETIME splits a 64-bit count of 100-nanosecond intervals since 1601 into two 32-bit
    // halves; the high half is shifted up and the low one or-ed in.
    const uint64_t fileTime = uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
    // A zero count is shown as unknown rather than as a date in 1601.
    if (fileTime == 0)
        return "unknown";
    const platform::DateTimeParts parts = platform::OleDateToParts(platform::FileTimeToOleDate(fileTime));
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", parts.year, parts.month, parts.day,
                  parts.hour, parts.minute, parts.second);
    return text;
}

// ---- commands ----

int Register(CProviderLibrary& library)
{
    // The installation makes the key; the provider fills it in.
    if (!platform::Registry::CreateKey(platform::RegRoot::LocalMachine, kRegistrationKey))
        throw std::runtime_error("cannot create the registration key");
    // The result isn't checked; the value read back from the key afterwards shows what was
    // registered.
    library.DllRegisterServer();
    const auto store = platform::Registry::QueryString(platform::RegRoot::LocalMachine, kRegistrationKey,
                                                       contract::kRegistrationStoreValue);
    // Prints "?" when the stored value can't be converted and "nothing" when the key has no such
    // value.
    std::cout << "registered " << (store ? platform::Utf8FromUtf16(*store).value_or("?") : "nothing") << "\n";
    return kExitOk;
}

int Unregister(CProviderLibrary& library)
{
    library.DllUnregisterServer();
    std::cout << "unregistered\n";
    return kExitOk;
}

uint32_t StoreIdentity(CProviderLibrary& library)
{
    // Exactly four zeroed bytes for the store identity, read back as one 32-bit value; if the
    // provider writes nothing, the result is 0.
    std::vector<uint8_t> bytes(sizeof(uint32_t));
    SDREQUEST request{};
    request.uCode = kSyncDataStoreID;
    request.lpbData = bytes.data();
    request.cbData = static_cast<uint32_t>(bytes.size());
    library.SyncData(&request);
    return platform::DwordOf(bytes);
}

int Status(CProviderLibrary& library, uint32_t partner)
{
    // The session is opened first so that the object type is initialised before its info is asked
    // for; it is let go when Status returns.
    CSyncSession session(library, partner);
    OBJTYPEINFO info{};
    info.cbStruct = sizeof info;
    std::memcpy(info.szObjType, kNlgObjectType, sizeof kNlgObjectType);
    if (library.GetObjTypeInfo(&info)) {
        std::cout << "database      " << platform::Utf8FromUtf16(info.szName).value_or("?") << "\n"
                  << "objects       " << info.cObjects << "\n"
                  << "size          " << info.cbAllObj << " bytes\n"
                  << "last written  " << FormatFileTime(info.ftLastModified) << "\n";
    } else {
        std::cout << "database      (its path is too long to be described)\n";
    }
    std::cout << "store         " << StoreIdentity(library) << "\n";
    return kExitOk;
}

int Synchronise(CProviderLibrary& library, const CCommandLine& line)
{
    // The store is opened before the session, so a locked or unreadable store fails before the
    // provider initialises the type. Destruction runs in reverse, so the session ends before the
    // store's lock goes.
    CDesktopStore store(line.store);
    CSyncSession session(library, *line.partner);
    CStoreSync sync(session, store, *line.partner);
    const bool pull = line.command == "pull";
    // Pull and Push save the store and end the session themselves; only the counts and problems
    // are printed here, not the notes.
    const CSyncReport report = pull ? sync.Pull() : sync.Push();
    std::cout << (pull ? "pulled: " : "pushed: ") << report.stored << " stored, " << report.deleted
              << " deleted, " << report.unchanged << " unchanged\n";
    for (const std::string& problem : report.problems)
        std::cerr << "nlgsync: " << problem << "\n";
    // Any problem gives exit code 1, even though the other objects were handled.
    return report.problems.empty() ? kExitOk : kExitFailed;
}

int Run(const CCommandLine& line)
{
    // The arguments are checked before the library is loaded, so a usage error never reaches the
    // provider.
    const bool synchronises = line.command == "pull" || line.command == "push";
    if (synchronises && (!line.partner || line.store.empty()))
        throw std::invalid_argument("pull and push need --partner and --store");
    if (!synchronises && !line.store.empty())
        throw std::invalid_argument("--store is for pull and push");
    if (line.command != "register" && line.command != "unregister" && line.command != "status" &&
        !synchronises)
        throw std::invalid_argument("unknown command " + line.command);
    CProviderLibrary library(LibraryPath(line));
    if (line.command == "register")
        return Register(library);
    if (line.command == "unregister")
        return Unregister(library);
    if (line.command == "status")
        return Status(library, line.partner.value_or(1));
    return Synchronise(library, line);
}

} // namespace

int main(int argc, char** argv)
{
    const auto line = Parse(argc, argv);
    if (!line) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    // std::invalid_argument marks a usage error and also prints the usage; every other
    // std::exception, from the store, the library or the session, exits with 1.
    try {
        return Run(*line);
    } catch (const std::invalid_argument& error) {
        std::cerr << "nlgsync: " << error.what() << "\n" << kUsage;
        return kExitUsage;
    } catch (const std::exception& error) {
        std::cerr << "nlgsync: " << error.what() << "\n";
        return kExitFailed;
    }
}
