#include "StoreSync.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <iterator>
#include <optional>
#include <set>

namespace {

constexpr int kDeletionKind = 7;
constexpr uint32_t kTableName = 0x8150001F;
constexpr uint32_t kColumnName = 0x8151001F;
constexpr uint32_t kDeletedKey = 0x81520003;
constexpr uint32_t kFavouriteProperty = 0x81140003;

// The deletions that the data layer logs for rows that go with another one, and where the store finds
// the key in the packets of those rows.
struct CCascade
{
    const char16_t* table;
    const char16_t* column;
    int kind;
    uint32_t property;
};
constexpr CCascade kCascades[] = {
    {u"Activity", u"ProfileId", 6, 0x80110003},
    {u"Journal", u"ProfileId", 5, 0x81310003},
    {u"CustomMeals", u"ParentFoodId", 3, 0x80800003},
    {u"CustomMeals", u"ChildFoodId", 3, 0x80810003},
};

bool SameName(const std::u16string& a, const char16_t* b)
{
    return std::ranges::equal(a, std::u16string_view(b), [](char16_t x, char16_t y) {
        const auto lower = [](char16_t c) {
            return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        };
        return lower(x) == lower(y);
    });
}

const CProperty* Find(const std::vector<CProperty>& properties, uint32_t id)
{
    const auto found = std::ranges::find(properties, id, &CProperty::id);
    return found == properties.end() ? nullptr : &*found;
}

std::string Describe(OBJID oid, const std::string& what, HRESULT hr = S_OK)
{
    char text[400];
    if (hr == S_OK)
        std::snprintf(text, sizeof text, "object %08X: %s", oid, what.c_str());
    else
        std::snprintf(text, sizeof text, "object %08X: %s (0x%08X)", oid, what.c_str(),
                      static_cast<uint32_t>(hr));
    return text;
}

} // namespace

// ---- pull ----

CSyncReport CStoreSync::Pull()
{
    CSyncReport report;
    const CDeviceObjects device = m_session.FindObjects();
    std::set<OBJID> onDevice(device.unchanged.begin(), device.unchanged.end());
    onDevice.insert(device.changed.begin(), device.changed.end());
    ForgetLostFiles(onDevice, report);
    // Changed objects, and unchanged ones the store has never had (a new store, or one of another
    // partner) or whose file it lost. One deleted here stays deleted: a push deletes it on the device.
    std::vector<OBJID> wanted;
    for (OBJID oid : device.unchanged) {
        const auto found = m_store.Entries().find(oid);
        if (found != m_store.Entries().end() && (found->second.deleted || m_store.HasPacket(oid)))
            ++report.unchanged;
        else
            wanted.push_back(oid);
    }
    wanted.insert(wanted.end(), device.changed.begin(), device.changed.end());
    for (OBJID oid : wanted) {
        std::vector<uint8_t> packet;
        if (const HRESULT hr = m_session.GetPacket(oid, packet); hr != S_LAST_PACKET)
            report.problems.push_back(Describe(oid, "could not be read", hr));
        else
            TakeObject(oid, packet, report);
    }
    m_store.Save();
    m_session.End();
    return report;
}

// Objects the index lists without their file (a store damaged by a crash of an older nlgsync, or by
// hand): the device's version is taken again below; one the device no longer has leaves the store.
void CStoreSync::ForgetLostFiles(const std::set<OBJID>& onDevice, CSyncReport& report)
{
    auto& entries = m_store.Entries();
    for (auto it = entries.begin(); it != entries.end();) {
        const auto [oid, entry] = *it;
        if (entry.deleted || m_store.HasPacket(oid)) {
            ++it;
            continue;
        }
        const bool repairable = onDevice.contains(oid);
        report.notes.push_back(Describe(oid, repairable ? "its file was missing from the store; taken again"
                                                        : "its file was missing from the store and the "
                                                          "database no longer has it; dropped"));
        it = repairable ? std::next(it) : entries.erase(it);
    }
}

void CStoreSync::TakeObject(OBJID oid, const std::vector<uint8_t>& packet, CSyncReport& report)
{
    const std::vector<CProperty> properties = CDesktopStore::Properties(packet);
    if (properties.empty()) {
        report.problems.push_back(Describe(oid, "sent bytes that are no packet"));
        return;
    }
    auto& entries = m_store.Entries();
    const bool known = entries.contains(oid);
    if (known && m_store.HasPacket(oid) && m_store.ReadPacket(oid) == packet) {
        entries[oid].partners.insert(m_partner);
        ++report.unchanged;
        return;
    }
    try {
        m_store.WritePacket(oid, packet);
    } catch (const std::exception& error) {
        if (!known)
            entries.erase(oid);
        report.problems.push_back(Describe(oid, error.what()));
        return;
    }
    CDesktopStore::CEntry& entry = entries[oid];
    entry.kind = properties.front().integer;
    entry.deleted = false;
    entry.partners = {m_partner};
    ++report.stored;
    if (entry.kind == kDeletionKind)
        ApplyDeletion(properties, report);
}

void CStoreSync::ApplyDeletion(const std::vector<CProperty>& properties, CSyncReport& report)
{
    const CProperty* table = Find(properties, kTableName);
    const CProperty* column = Find(properties, kColumnName);
    const CProperty* key = Find(properties, kDeletedKey);
    if (!table || !column || !key)
        return;
    const auto deletedKey = static_cast<uint32_t>(key->integer);
    if (SameName(column->text, u"RefID")) {
        // Kept as deleted, so that a push tells the other partners too.
        CDesktopStore::CEntry& entry = m_store.Entries()[deletedKey];
        if (!entry.deleted && entry.kind >= 0) {
            m_store.DropPacket(deletedKey);
            ++report.deleted;
        }
        entry.deleted = true;
        entry.partners = {m_partner};
        return;
    }
    for (const CCascade& cascade : kCascades)
        if (SameName(table->text, cascade.table) && SameName(column->text, cascade.column))
            RemoveComponents(cascade.kind, cascade.property, deletedKey, report);
}

// The rows that went with a deleted one go from the store as well; a partner's own data layer removes
// them there when it deletes the row they went with.
void CStoreSync::RemoveComponents(int kind, uint32_t property, uint32_t key, CSyncReport& report)
{
    auto& entries = m_store.Entries();
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.deleted && it->second.kind == kind && KeyOf(it->first, property) == key) {
            it = entries.erase(it); // its file goes once the index no longer names it
            ++report.deleted;
        } else {
            ++it;
        }
    }
}

// The value of an integer property of a stored object; nothing when it has none.
std::optional<uint32_t> CStoreSync::KeyOf(OBJID oid, uint32_t property) const
{
    if (!m_store.HasPacket(oid))
        return std::nullopt; // taken again from the device, if it still has it
    const std::vector<CProperty> properties = CDesktopStore::Properties(m_store.ReadPacket(oid));
    const CProperty* value = Find(properties, property);
    return value ? std::optional(static_cast<uint32_t>(value->integer)) : std::nullopt;
}

// ---- push ----

CSyncReport CStoreSync::Push()
{
    CSyncReport report;
    const CDeviceObjects device = m_session.FindObjects();
    std::set<OBJID> onDevice(device.unchanged.begin(), device.unchanged.end());
    onDevice.insert(device.changed.begin(), device.changed.end());
    const std::set<OBJID> changedThere(device.changed.begin(), device.changed.end());
    for (auto& [oid, entry] : m_store.Entries()) {
        if (entry.partners.contains(m_partner) || entry.kind == kDeletionKind)
            continue; // the partner has this version; deletions travel as deletions
        if (changedThere.contains(oid)) {
            if (!entry.deleted && SameAsDevice(oid)) {
                entry.partners.insert(m_partner);
                ++report.unchanged;
            } else {
                report.problems.push_back(Describe(oid,
                                                   "changed in the database since the last synchronisation; "
                                                   "its version there is kept (pull to take it)"));
            }
            continue;
        }
        if (entry.deleted)
            SendDeletion(oid, entry, onDevice.contains(oid), report);
        else
            SendObject(oid, entry, onDevice.contains(oid), report);
    }
    m_store.Save();
    m_session.End();
    return report;
}

// Whether the device holds the store's version already (a push that stopped before its end wrote it),
// judged on what a receipt applies: the favourite flag travels but is not taken on receipt.
bool CStoreSync::SameAsDevice(OBJID oid)
{
    if (!m_store.HasPacket(oid))
        return false;
    std::vector<uint8_t> packet;
    if (m_session.GetPacket(oid, packet) != S_LAST_PACKET)
        return false;
    const auto applied = [](std::vector<CProperty> properties) {
        std::erase_if(properties, [](const CProperty& p) { return p.id == kFavouriteProperty; });
        return properties;
    };
    const auto same = [](const CProperty& a, const CProperty& b) {
        return a.id == b.id && a.integer == b.integer &&
               std::bit_cast<uint32_t>(a.single) == std::bit_cast<uint32_t>(b.single) &&
               std::bit_cast<uint64_t>(a.real) == std::bit_cast<uint64_t>(b.real) && a.text == b.text;
    };
    const std::vector<CProperty> mine = applied(CDesktopStore::Properties(m_store.ReadPacket(oid)));
    const std::vector<CProperty> theirs = applied(CDesktopStore::Properties(packet));
    return !mine.empty() && std::ranges::equal(mine, theirs, same);
}

void CStoreSync::SendObject(OBJID oid, CDesktopStore::CEntry& entry, bool onDevice, CSyncReport& report)
{
    if (!m_store.HasPacket(oid)) {
        report.problems.push_back(Describe(oid, "the store lacks its file (a pull takes it again)"));
        return;
    }
    if (const HRESULT hr = m_session.SetPacket(m_store.ReadPacket(oid), oid, !onDevice); hr != S_OK) {
        report.problems.push_back(Describe(oid, "refused by the database", hr));
        return;
    }
    entry.partners.insert(m_partner);
    ++report.stored;
}

void CStoreSync::SendDeletion(OBJID oid, CDesktopStore::CEntry& entry, bool onDevice, CSyncReport& report)
{
    if (onDevice) {
        if (const HRESULT hr = m_session.DeleteObject(oid); hr != S_OK) {
            report.problems.push_back(Describe(oid, "could not be deleted", hr));
            return;
        }
        ++report.deleted;
    }
    entry.partners.insert(m_partner);
}
