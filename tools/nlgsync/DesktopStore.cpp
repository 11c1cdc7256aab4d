#include "DesktopStore.h"

#include "StrictNumber.h"

#include <TempFile.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexName = "index";
// Format 1 named each object's file by its identifier alone and overwrote it in place; format 2 gives
// each version a file of its own, named in the index.
constexpr const char* kIndexHeader = "nlgsync store 2";
constexpr const char* kFormat1Header = "nlgsync store 1";
constexpr const char* kPacketSuffix = ".packet";
constexpr uint32_t kKindProperty = 0x80010003;
constexpr uint32_t kLastKind = 7; // the deletion record

// The writer's crash points, for the tests that show a crash at any of them loses nothing:
// NLGSYNC_KILL_AT names the point at which the process kills itself.
void KillPoint(const char* point)
{
    const char* wanted = std::getenv("NLGSYNC_KILL_AT");
    if (wanted && std::strcmp(wanted, point) == 0)
        ::kill(::getpid(), SIGKILL);
}

std::string HexId(OBJID oid)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", oid);
    return text;
}

std::string PartnerList(const std::set<uint32_t>& partners)
{
    std::string text;
    for (uint32_t partner : partners) {
        if (!text.empty())
            text += ',';
        text += std::to_string(partner);
    }
    return text.empty() ? "-" : text;
}

std::optional<std::set<uint32_t>> ParsePartners(const std::string& text)
{
    std::set<uint32_t> partners;
    if (text == "-")
        return partners;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        const auto partner = StrictUint32(item);
        if (!partner)
            return std::nullopt;
        partners.insert(*partner);
    }
    return partners;
}

// The version number in a file name "XXXXXXXX-N.packet"; 0 for a format 1 name "XXXXXXXX.packet".
uint32_t VersionOf(const std::string& file)
{
    const size_t dash = file.find('-');
    const size_t dot = file.rfind('.');
    if (dash == std::string::npos || dot == std::string::npos || dot < dash)
        return 0;
    return StrictUint32(std::string_view(file).substr(dash + 1, dot - dash - 1)).value_or(0);
}

// A file name the index may give an object: its identifier, optionally a version, and the suffix.
bool IsPacketName(const std::string& name)
{
    if (name.size() < 8 + std::strlen(kPacketSuffix) || !name.ends_with(kPacketSuffix) ||
        !StrictUint32(std::string_view(name).substr(0, 8), 16))
        return false;
    const std::string_view rest =
        std::string_view(name).substr(8, name.size() - 8 - std::strlen(kPacketSuffix));
    return rest.empty() || (rest.size() > 1 && rest[0] == '-' && StrictUint32(rest.substr(1)));
}

// A line of the index: "object <id> <kind> <partners> <file>" or "deleted <id> <partners>"; a format 1
// object line has no file, which is then named by the identifier.
std::pair<OBJID, CDesktopStore::CEntry> ParseLine(const std::string& line, bool format1)
{
    std::istringstream fields(line);
    std::string type, id, kind, partners, rest;
    CDesktopStore::CEntry entry;
    fields >> type;
    entry.deleted = type == "deleted";
    bool read = entry.deleted ? bool(fields >> id >> partners)
                              : type == "object" && (fields >> id >> kind >> partners);
    if (read && type == "object" && !format1)
        read = bool(fields >> entry.file) && IsPacketName(entry.file) && entry.file.starts_with(id);
    const auto oid = StrictUint32(id, 16);
    const auto partnerSet = ParsePartners(partners);
    const auto kindNumber = StrictUint32(kind);
    const bool knownKind = entry.deleted || (kindNumber && *kindNumber <= kLastKind);
    if (read && !(fields >> rest) && id.size() == 8 && oid && partnerSet && knownKind) {
        entry.partners = *partnerSet;
        if (!entry.deleted) {
            entry.kind = static_cast<int>(*kindNumber);
            if (format1)
                entry.file = id + kPacketSuffix;
        }
        return {*oid, entry};
    }
    throw std::runtime_error("unreadable line in the store index: " + line);
}

// The folder, made private when we make it; the lock file in it.
fs::path LockPathIn(const fs::path& folder)
{
    if (fs::create_directories(folder))
        fs::permissions(folder, fs::perms::owner_all);
    return folder / "lock";
}

void WriteFile(const fs::path& path, std::string_view bytes)
{
    // The store holds the profiles' passwords as the device sent them: for the owner's eyes only.
    platform::TempFile file(path);
    if (!file.IsOpen() || !file.Write(bytes) || !file.Commit(0600))
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

CDesktopStore::CDesktopStore(const fs::path& folder) : m_folder(folder), m_lock(LockPathIn(folder))
{
    if (!m_lock.TryLock())
        throw std::runtime_error("the store " + folder.string() + " is in use by another nlgsync");
    Load();
}

bool CDesktopStore::HasPacket(OBJID oid) const
{
    const auto found = m_entries.find(oid);
    if (found == m_entries.end() || found->second.deleted || found->second.file.empty())
        return false;
    std::error_code error;
    return fs::is_regular_file(m_folder / found->second.file, error);
}

std::vector<uint8_t> CDesktopStore::ReadPacket(OBJID oid) const
{
    const auto found = m_entries.find(oid);
    std::ifstream in;
    if (found != m_entries.end() && !found->second.file.empty())
        in.open(m_folder / found->second.file, std::ios::binary);
    if (!in)
        throw std::runtime_error("the store lacks the file of object " + HexId(oid));
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CDesktopStore::WritePacket(OBJID oid, const std::vector<uint8_t>& packet)
{
    // Never the name of the version the saved index names: that one stays until the new index is in place.
    CEntry& entry = m_entries[oid];
    const std::string file = HexId(oid) + "-" + std::to_string(VersionOf(entry.file) + 1) + kPacketSuffix;
    WriteFile(m_folder / file, std::string_view(reinterpret_cast<const char*>(packet.data()), packet.size()));
    entry.file = file;
}

void CDesktopStore::DropPacket(OBJID oid)
{
    if (const auto found = m_entries.find(oid); found != m_entries.end())
        found->second.file.clear();
}

void CDesktopStore::Load()
{
    std::ifstream in(m_folder / kIndexName);
    if (!in)
        return; // a new store
    std::string line;
    if (!std::getline(in, line) || (line != kIndexHeader && line != kFormat1Header))
        throw std::runtime_error((m_folder / kIndexName).string() + " is not an nlgsync store index");
    const bool format1 = line == kFormat1Header;
    while (std::getline(in, line))
        m_entries.insert(ParseLine(line, format1));
}

void CDesktopStore::Save() const
{
    std::string text = std::string(kIndexHeader) + "\n";
    for (const auto& [oid, entry] : m_entries) {
        if (entry.deleted)
            text += "deleted " + HexId(oid) + " " + PartnerList(entry.partners) + "\n";
        else
            text += "object " + HexId(oid) + " " + std::to_string(entry.kind) + " " +
                    PartnerList(entry.partners) + " " + entry.file + "\n";
    }
    KillPoint("before-index");
    WriteFile(m_folder / kIndexName, text);
    RemoveUnnamedFiles();
}

// The versions that the saved index replaced, and whatever a crashed run left behind.
void CDesktopStore::RemoveUnnamedFiles() const
{
    std::set<std::string> named;
    for (const auto& [oid, entry] : m_entries)
        if (!entry.deleted && !entry.file.empty())
            named.insert(entry.file);
    std::error_code error;
    for (const auto& item : fs::directory_iterator(m_folder, error)) {
        const std::string name = item.path().filename().string();
        // A temporary file of a write that never finished is hidden, "." + the name it was to have + a tail.
        const std::string target = name.starts_with(".") ? name.substr(1, name.rfind('.') - 1) : name;
        if (!IsPacketName(target) || named.contains(name))
            continue;
        std::error_code ignored;
        fs::remove(item.path(), ignored);
        KillPoint("after-removal");
    }
}

std::vector<CProperty> CDesktopStore::Properties(const std::vector<uint8_t>& packet)
{
    CPropertyPacket reader;
    reader.Attach(packet.data(), static_cast<uint32_t>(packet.size()));
    uint32_t count = 0;
    std::vector<CProperty> properties;
    if (!reader.ReadCount(count))
        return {};
    for (uint32_t i = 0; i < count; ++i)
        if (!reader.ReadNext(properties.emplace_back()))
            return {};
    if (properties.empty() || properties.front().id != kKindProperty)
        return {};
    return properties;
}
