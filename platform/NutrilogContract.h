#pragma once

#include <cstdint>

// What the program and the synchronisation provider agree on, in one place: both sides and their tests
// build from these names, so that a change on one side is a change on the other.
namespace contract {

// The program's main window, as the provider finds it, and the message that tells it a synchronisation
// has changed the database (the window reloads its lists and answers 0).
inline constexpr const char* kMainWindowTitle = "Nutrilog";
inline constexpr uint32_t kMsgSyncDone = 0x402;
// How long the provider waits for the window's answer; a program that hangs must not hang the
// synchronisation service, which goes on without the answer (the notice is still delivered).
inline constexpr int kSyncDoneAnswerTimeoutMs = 5000;

// The program's key (current user): its settings, the database path that the provider works on, and
// the provider's "PartnerData<N>" values beside them.
inline constexpr const char* kProgramKey = "Software\\Orrimo Software\\Nutrilog";
inline constexpr const char* kDatabasePathValue = "DBPath";
inline constexpr const char* kPartnerDataValuePrefix = "PartnerData";

// The provider's registration with the synchronisation service (local machine): the key of the object
// types, the provider's own key and its "Store" value, the path of the library.
inline constexpr const char* kObjectsKey = "Windows CE Services\\Synchronization\\Objects";
inline constexpr const char* kRegistrationKey = "Windows CE Services\\Synchronization\\Objects\\NLG";
inline constexpr const char* kRegistrationStoreValue = "Store";

// Named mutexes: the database one is held by the provider while it has the database open; the provider
// one while the provider is initialised.
inline constexpr const char* kDatabaseMutexName = "{B6A9CEA8-4775-79a6-4E01-EBEBDFEEDB79}";
inline constexpr const char* kProviderMutexName = "{1A0635F1-E435-EE31-E1D3-A6780ACAA18A}";

} // namespace contract
