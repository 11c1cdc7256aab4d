/*
 * Carries out each Registry call as one pass over a root's file: queries Load a fresh
 * RegistryTree, and changes go through RegistryFile::Update, whose callback edits the tree and
 * answers whether it did anything. Every key path passes through RegistryTree::Normalize first,
 * and a path it rejects makes the call fail or answer empty. The owner value is the one answer
 * made up when the file lacks it.
 */
#include "Registry.h"

#include "Account.h"
#include "Home.h"
#include "RegistryFile.h"
#include "Utf16.h"

namespace platform {
namespace {

RegistryFile FileOf(RegRoot root)
{
    return RegistryFile(HomeDir() / (root == RegRoot::CurrentUser ? "user.reg" : "machine.reg"));
}

bool IsOwnerName(RegRoot root, const std::string& key, const std::string& name)
{
    return root == RegRoot::CurrentUser && RegistryTree::Fold(key) == "controlpanel\\owner" &&
           RegistryTree::Fold(name) == "owner";
}

// The account's full name, else its login name.
std::optional<RegValue> AccountOwner()
{
    const auto account = CurrentAccount();
    // No account, or an empty full name and login, gives an empty owner and so nothing; text that
    // Utf16FromUtf8 rejects gives nothing too.
    const std::string owner = !account ? "" : account->fullName.empty() ? account->login : account->fullName;
    const auto text = Utf16FromUtf8(owner);
    if (owner.empty() || !text)
        return std::nullopt;
    return RegValue{RegType::String, TerminatedUtf16Le(*text)};
}

// Runs a change on an existing key under the file lock.
template <typename Change> bool UpdateKey(RegRoot root, const std::string& key, Change change)
{
    const auto path = RegistryTree::Normalize(key);
    return path && FileOf(root).Update([&](RegistryTree& tree) {
        RegistryKey* found = tree.Find(*path);
        // A missing key makes the callback answer false, so SetValue and DeleteValue never create
        // a key.
        return found && change(*found);
    });
}

} // namespace

bool Registry::KeyExists(RegRoot root, const std::string& key)
{
    const auto path = RegistryTree::Normalize(key);
    return path && FileOf(root).Load().Find(*path);
}

bool Registry::CreateKey(RegRoot root, const std::string& key)
{
    const auto path = RegistryTree::Normalize(key);
    if (!path)
        return false;
    // An existing key answers true without an update. Otherwise Update runs Create, which adds
    // missing parents too, and reports success.
    return KeyExists(root, *path) || FileOf(root).Update([&](RegistryTree& tree) {
        tree.Create(*path);
        return true;
    });
}

bool Registry::DeleteKey(RegRoot root, const std::string& key)
{
    const auto path = RegistryTree::Normalize(key);
    // The result is Erase's answer, given under the file lock.
    return path && FileOf(root).Update([&](RegistryTree& tree) { return tree.Erase(*path); });
}

std::vector<std::string> Registry::SubKeys(RegRoot root, const std::string& key)
{
    const auto path = RegistryTree::Normalize(key);
    return path ? FileOf(root).Load().Children(*path) : std::vector<std::string>();
}

std::optional<RegValue> Registry::QueryValue(RegRoot root, const std::string& key, const std::string& name)
{
    const auto path = RegistryTree::Normalize(key);
    if (!path)
        return std::nullopt;
    // Key and value come from one load, so both reflect the same read of the file.
    const RegistryTree tree = FileOf(root).Load();
    const RegistryKey* found = tree.Find(*path);
    if (const RegValue* value = found ? found->Find(name) : nullptr)
        return *value;
    // A stored owner value wins; only its absence brings in the account's name.
    return IsOwnerName(root, *path, name) ? AccountOwner() : std::nullopt;
}

bool Registry::SetValue(RegRoot root, const std::string& key, const std::string& name, RegType type,
                        const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // A null data pointer stores zero bytes, whatever size says.
    RegValue value{type, bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>()};
    return UpdateKey(root, key, [&](RegistryKey& found) {
        found.Set(name, std::move(value));
        return true;
    });
}

bool Registry::DeleteValue(RegRoot root, const std::string& key, const std::string& name)
{
    return UpdateKey(root, key, [&](RegistryKey& found) { return found.Erase(name); });
}

std::vector<std::string> Registry::ValueNames(RegRoot root, const std::string& key)
{
    // Unlike the other queries, this one loads the file even for a rejected path; the answer is
    // then empty.
    const auto path = RegistryTree::Normalize(key);
    const RegistryTree tree = FileOf(root).Load();
    const RegistryKey* found = path ? tree.Find(*path) : nullptr;
    std::vector<std::string> names;
    if (found)
        for (const auto& value : found->values)
            names.push_back(value.first);
    return names;
}

std::optional<uint32_t> Registry::QueryDword(RegRoot root, const std::string& key, const std::string& name)
{
    const auto value = QueryValue(root, key, name);
    // Exactly four bytes are required, so DwordOf never reads past the data.
    if (!value || value->type != RegType::Dword || value->data.size() != 4)
        return std::nullopt;
    return DwordOf(value->data);
}

std::optional<std::u16string> Registry::QueryString(RegRoot root, const std::string& key,
                                                    const std::string& name)
{
    const auto value = QueryValue(root, key, name);
    if (!value || (value->type != RegType::String && value->type != RegType::ExpandString))
        return std::nullopt;
    // An ExpandString comes back unexpanded.
    return TextOfUtf16Le(value->data);
}

bool Registry::SetDword(RegRoot root, const std::string& key, const std::string& name, uint32_t value)
{
    // For example, 0x402 is stored as the bytes 02 04 00 00.
    const auto bytes = DwordBytes(value);
    return SetValue(root, key, name, RegType::Dword, bytes.data(), bytes.size());
}

bool Registry::SetString(RegRoot root, const std::string& key, const std::string& name,
                         const std::u16string& value, RegType type)
{
    // The zero terminator is stored too, so "ab" takes six bytes.
    const auto bytes = TerminatedUtf16Le(value);
    return SetValue(root, key, name, type, bytes.data(), bytes.size());
}

} // namespace platform
