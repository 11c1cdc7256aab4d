#include "DesktopStore.h"

#include <TempFile.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexName = "index";
constexpr const char* kIndexHeader = "nlgsync store 1";
constexpr uint32_t kKindProperty = 0x80010003;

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

std::set<uint32_t> ParsePartners(const std::string& text)
{
    std::set<uint32_t> partners;
    if (text == "-")
        return partners;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        partners.insert(static_cast<uint32_t>(std::stoul(item)));
    return partners;
}

// A line of the index: "object <id> <kind> <partners>" or "deleted <id> <partners>".
std::pair<OBJID, CDesktopStore::CEntry> ParseLine(const std::string& line)
{
    std::istringstream fields(line);
    std::string type, id, partners;
    CDesktopStore::CEntry entry;
    fields >> type;
    entry.deleted = type == "deleted";
    const bool read = entry.deleted ? bool(fields >> id >> partners)
                                    : type == "object" && (fields >> id >> entry.kind >> partners);
    std::string rest;
    try {
        if (read && !(fields >> rest) && id.size() == 8) {
            entry.partners = ParsePartners(partners);
            return {static_cast<OBJID>(std::stoul(id, nullptr, 16)), entry};
        }
    } catch (const std::logic_error&) {
        // a number that isn't one: reported below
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

fs::path CDesktopStore::PacketPath(OBJID oid) const
{
    return m_folder / (HexId(oid) + ".packet");
}

std::vector<uint8_t> CDesktopStore::ReadPacket(OBJID oid) const
{
    std::ifstream in(PacketPath(oid), std::ios::binary);
    if (!in)
        throw std::runtime_error("the store lacks the file of object " + HexId(oid));
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CDesktopStore::WritePacket(OBJID oid, const std::vector<uint8_t>& packet)
{
    WriteFile(PacketPath(oid), std::string_view(reinterpret_cast<const char*>(packet.data()), packet.size()));
}

void CDesktopStore::RemovePacket(OBJID oid)
{
    std::error_code ignored;
    fs::remove(PacketPath(oid), ignored);
}

void CDesktopStore::Load()
{
    std::ifstream in(m_folder / kIndexName);
    if (!in)
        return; // a new store
    std::string line;
    if (!std::getline(in, line) || line != kIndexHeader)
        throw std::runtime_error((m_folder / kIndexName).string() + " is not an nlgsync store index");
    while (std::getline(in, line))
        m_entries.insert(ParseLine(line));
}

void CDesktopStore::Save() const
{
    std::string text = std::string(kIndexHeader) + "\n";
    for (const auto& [oid, entry] : m_entries) {
        if (entry.deleted)
            text += "deleted " + HexId(oid) + " " + PartnerList(entry.partners) + "\n";
        else
            text += "object " + HexId(oid) + " " + std::to_string(entry.kind) + " " +
                    PartnerList(entry.partners) + "\n";
    }
    WriteFile(m_folder / kIndexName, text);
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
