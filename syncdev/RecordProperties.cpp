/*
 * Turns records into property packets and back, field by field, through one table per record kind.
 * Each table entry pairs a property identifier with two functions: a getter that widens the field
 * into a CProperty, and a setter that narrows it back. A field that is only sent has no setter.
 * AppendAll writes the common properties and then walks the table of the record's kind in order.
 * Apply finds entries by identifier and calls their setters. WithFields picks the table from the
 * record's kind for both directions, so sending and receiving always use the same table.
 */
#include "RecordProperties.h"

#include "Activity.h"
#include "Category.h"
#include "CustomMealItem.h"
#include "DeletionInfo.h"
#include "Exercise.h"
#include "Food.h"
#include "JournalEntry.h"
#include "Profile.h"
#include "TextConvert.h"

namespace {

// ---- values ----

CProperty Int(int32_t value)
{
    // Only the value member is filled here; AppendValue sets the identifier just before the
    // property is appended.
    CProperty p;
    p.integer = value;
    return p;
}

CProperty Ref(uint32_t refID)
{
    // RefIDs travel in the signed integer member, and RefOf casts them back, so the bits survive:
    // RefID 3000000000 travels as -1294967296 and comes back as 3000000000.
    return Int(static_cast<int32_t>(refID));
}

CProperty Single(float value)
{
    CProperty p;
    p.single = value;
    return p;
}

// Dates, and singles of the records that travel widened.
CProperty Double(double value)
{
    CProperty p;
    p.real = value;
    return p;
}

CProperty Text(const wchar_t* text)
{
    CProperty p;
    // A null string is sent as empty text, so a field that was null on the sending side arrives as
    // an empty string.
    p.text = textconv::Utf16FromWide(text ? text : L"");
    return p;
}

uint32_t RefOf(const CProperty& p)
{
    return static_cast<uint32_t>(p.integer);
}

float Narrow(const CProperty& p)
{
    // A float widened by Double comes back unchanged; a double that no float can hold exactly,
    // such as 0.1, is cut to float precision.
    return static_cast<float>(p.real);
}

std::wstring WideOf(const CProperty& p)
{
    // The setters below receive c_str of this temporary, which lives only until the end of the
    // full expression holding the setter call, so a setter must copy the text.
    return textconv::WideFromUtf16(p.text);
}

// ---- fields ----

template <class T> struct CField
{
    // The identifier is written when sending and looked up on receipt; no two entries of one table
    // share it.
    uint32_t id;
    // The capture-free lambdas in the tables convert to these plain function pointers, which lets
    // the tables be constant arrays.
    CProperty (*get)(const T&);
    void (*set)(T&, const CProperty&); // null: sent only, ignored on receipt
};

// The groups are in the order in which the fields are sent.
const CField<CActivity> kActivityFields[] = {
    {0x80100005, [](const CActivity& r) { return Double(r.GetDate()); },
     [](CActivity& r, const CProperty& p) { r.SetDate(p.real); }},
    {0x80110003, [](const CActivity& r) { return Ref(r.GetProfileID()); },
     [](CActivity& r, const CProperty& p) { r.SetProfileID(RefOf(p)); }},
    {0x80120003, [](const CActivity& r) { return Ref(r.GetReferenceID()); },
     [](CActivity& r, const CProperty& p) { r.SetReferenceID(RefOf(p)); }},
    {0x80140003, [](const CActivity& r) { return Int(r.GetType()); },
     [](CActivity& r, const CProperty& p) { r.SetType(static_cast<CActivity::ActivityType>(p.integer)); }},
    {0x80150005, [](const CActivity& r) { return Double(r.GetNumUnits()); },
     [](CActivity& r, const CProperty& p) { r.SetNumUnits(Narrow(p)); }},
    {0x8016001F, [](const CActivity& r) { return Text(r.GetNotes()); },
     [](CActivity& r, const CProperty& p) { r.SetNotes(WideOf(p).c_str()); }},
    {0x80170005, [](const CActivity& r) { return Double(r.GetNutrientData().GetFat()); },
     [](CActivity& r, const CProperty& p) { r.GetNutrientData().SetFat(Narrow(p)); }},
    {0x80180005, [](const CActivity& r) { return Double(r.GetNutrientData().GetProtein()); },
     [](CActivity& r, const CProperty& p) { r.GetNutrientData().SetProtein(Narrow(p)); }},
    {0x80190005, [](const CActivity& r) { return Double(r.GetNutrientData().GetCarbs()); },
     [](CActivity& r, const CProperty& p) { r.GetNutrientData().SetCarbs(Narrow(p)); }},
    {0x80200005, [](const CActivity& r) { return Double(r.GetNutrientData().GetFiber()); },
     [](CActivity& r, const CProperty& p) { r.GetNutrientData().SetFiber(Narrow(p)); }},
    {0x80210005, [](const CActivity& r) { return Double(r.GetNutrientData().GetPoints()); },
     [](CActivity& r, const CProperty& p) { r.GetNutrientData().SetPoints(Narrow(p)); }},
    {0x80220005, [](const CActivity& r) { return Double(r.GetNutrientData().GetCalories()); },
     [](CActivity& r, const CProperty& p) { r.GetNutrientData().SetCalories(Narrow(p)); }},
};

// Category fields are integers in both directions, so they need neither widening nor narrowing.
const CField<CCategory> kCategoryFields[] = {
    {0x80300003, [](const CCategory& r) { return Int(r.GetFoodGroup()); },
     [](CCategory& r, const CProperty& p) { r.SetFoodGroup(p.integer); }},
    {0x80310003, [](const CCategory& r) { return Int(r.GetIsMenu()); },
     [](CCategory& r, const CProperty& p) { r.SetIsMenu(p.integer); }},
};

// Activity level (0x8063) goes out before blood type (0x8060): the order of the group, not the numbers.
const CField<CProfile> kProfileFields[] = {
    {0x80510003, [](const CProfile& r) { return Int(r.GetDietGoalDailyCalories()); },
     [](CProfile& r, const CProperty& p) { r.SetDietGoalDailyCalories(p.integer); }},
    {0x80520003, [](const CProfile& r) { return Int(r.GetDietGoalStartWeight()); },
     [](CProfile& r, const CProperty& p) { r.SetDietGoalStartWeight(p.integer); }},
    {0x80530003, [](const CProfile& r) { return Int(r.GetDietGoalTargetWeight()); },
     [](CProfile& r, const CProperty& p) { r.SetDietGoalTargetWeight(p.integer); }},
    {0x80540005, [](const CProfile& r) { return Double(r.GetDietGoalStartDate()); },
     [](CProfile& r, const CProperty& p) { r.SetDietGoalStartDate(p.real); }},
    {0x80550005, [](const CProfile& r) { return Double(r.GetDietGoalTargetDate()); },
     [](CProfile& r, const CProperty& p) { r.SetDietGoalTargetDate(p.real); }},
    {0x80560003, [](const CProfile& r) { return Int(r.GetBirthYear()); },
     [](CProfile& r, const CProperty& p) { r.SetBirthYear(p.integer); }},
    {0x80570005, [](const CProfile& r) { return Double(r.GetHeight()); },
     [](CProfile& r, const CProperty& p) { r.SetHeight(Narrow(p)); }},
    {0x80580005, [](const CProfile& r) { return Double(r.GetProfileWeight()); },
     [](CProfile& r, const CProperty& p) { r.SetProfileWeight(Narrow(p)); }},
    {0x80590003, [](const CProfile& r) { return Int(r.GetGender()); },
     [](CProfile& r, const CProperty& p) { r.SetGender(static_cast<CProfile::Gender>(p.integer)); }},
    {0x80630003, [](const CProfile& r) { return Int(r.GetActivityLevel()); },
     [](CProfile& r, const CProperty& p) {
         // The received integer is cast straight to the enumeration, so the number goes through
         // unchanged.
         r.SetActivityLevel(static_cast<CProfile::ActivityLevel>(p.integer));
     }},
    {0x8060001F, [](const CProfile& r) { return Text(r.GetBloodType()); },
     [](CProfile& r, const CProperty& p) { r.SetBloodType(WideOf(p).c_str()); }},
    {0x8061001F, [](const CProfile& r) { return Text(r.GetPassword()); },
     [](CProfile& r, const CProperty& p) { r.SetPassword(WideOf(p).c_str()); }},
    {0x8062001F, [](const CProfile& r) { return Text(r.GetNotes()); },
     [](CProfile& r, const CProperty& p) { r.SetNotes(WideOf(p).c_str()); }},
};

// Parent and child identifiers go through Ref and RefOf like the record's own RefID, so values
// above the signed range survive.
const CField<CCustomMealItem> kCustomMealItemFields[] = {
    {0x80800003, [](const CCustomMealItem& r) { return Ref(r.GetParentFoodID()); },
     [](CCustomMealItem& r, const CProperty& p) { r.SetParentFoodID(RefOf(p)); }},
    {0x80810003, [](const CCustomMealItem& r) { return Ref(r.GetChildFoodID()); },
     [](CCustomMealItem& r, const CProperty& p) { r.SetChildFoodID(RefOf(p)); }},
    {0x80820005, [](const CCustomMealItem& r) { return Double(r.GetNumUnits()); },
     [](CCustomMealItem& r, const CProperty& p) { r.SetNumUnits(Narrow(p)); }},
    {0x80830005, [](const CCustomMealItem& r) { return Double(r.GetServingWeight()); },
     [](CCustomMealItem& r, const CProperty& p) { r.SetServingWeight(Narrow(p)); }},
};

// An exercise sends one field of its own after the three common properties, four properties in
// all.
const CField<CExercise> kExerciseFields[] = {
    {0x80900005, [](const CExercise& r) { return Double(r.GetCaloriesPerMinute()); },
     [](CExercise& r, const CProperty& p) { r.SetCaloriesPerMinute(Narrow(p)); }},
};

// The favourite flag is the device user's own choice, so the desktop's copy of it never overrides it.
const CField<CFood> kFoodFields[] = {
    {0x81140003, [](const CFood& r) { return Int(r.GetIsFavorite()); }, nullptr},
    {0x8100001F, [](const CFood& r) { return Text(r.GetUnit1()); },
     [](CFood& r, const CProperty& p) { r.SetUnit1(WideOf(p).c_str()); }},
    {0x81010005, [](const CFood& r) { return Double(r.GetWeight1()); },
     [](CFood& r, const CProperty& p) { r.SetWeight1(Narrow(p)); }},
    {0x8102001F, [](const CFood& r) { return Text(r.GetUnit2()); },
     [](CFood& r, const CProperty& p) { r.SetUnit2(WideOf(p).c_str()); }},
    {0x81030005, [](const CFood& r) { return Double(r.GetWeight2()); },
     [](CFood& r, const CProperty& p) { r.SetWeight2(Narrow(p)); }},
    {0x8104001F, [](const CFood& r) { return Text(r.GetUnit3()); },
     [](CFood& r, const CProperty& p) { r.SetUnit3(WideOf(p).c_str()); }},
    {0x81050005, [](const CFood& r) { return Double(r.GetWeight3()); },
     [](CFood& r, const CProperty& p) { r.SetWeight3(Narrow(p)); }},
    {0x81060003, [](const CFood& r) { return Ref(r.GetCategoryId()); },
     [](CFood& r, const CProperty& p) { r.SetCategoryId(RefOf(p)); }},
    {0x81070005, [](const CFood& r) { return Double(r.GetNutrientData().GetFat()); },
     [](CFood& r, const CProperty& p) { r.GetNutrientData().SetFat(Narrow(p)); }},
    {0x81080005, [](const CFood& r) { return Double(r.GetNutrientData().GetProtein()); },
     [](CFood& r, const CProperty& p) { r.GetNutrientData().SetProtein(Narrow(p)); }},
    {0x81090005, [](const CFood& r) { return Double(r.GetNutrientData().GetCarbs()); },
     [](CFood& r, const CProperty& p) { r.GetNutrientData().SetCarbs(Narrow(p)); }},
    {0x81100005, [](const CFood& r) { return Double(r.GetNutrientData().GetFiber()); },
     [](CFood& r, const CProperty& p) { r.GetNutrientData().SetFiber(Narrow(p)); }},
    {0x81110005, [](const CFood& r) { return Double(r.GetNutrientData().GetPoints()); },
     [](CFood& r, const CProperty& p) { r.GetNutrientData().SetPoints(Narrow(p)); }},
    {0x81120005, [](const CFood& r) { return Double(r.GetNutrientData().GetCalories()); },
     [](CFood& r, const CProperty& p) { r.GetNutrientData().SetCalories(Narrow(p)); }},
};

// Unlike most float fields, the journal's measurements travel unwidened in the single member, so
// they go out and come back with no conversion.
const CField<CJournalEntry> kJournalEntryFields[] = {
    {0x81300005, [](const CJournalEntry& r) { return Double(r.GetEntryDate()); },
     [](CJournalEntry& r, const CProperty& p) { r.SetEntryDate(p.real); }},
    {0x81310003, [](const CJournalEntry& r) { return Ref(r.GetProfileId()); },
     [](CJournalEntry& r, const CProperty& p) { r.SetProfileId(RefOf(p)); }},
    {0x81320004, [](const CJournalEntry& r) { return Single(r.GetWeight()); },
     [](CJournalEntry& r, const CProperty& p) { r.SetWeight(p.single); }},
    {0x81330004, [](const CJournalEntry& r) { return Single(r.GetSleep()); },
     [](CJournalEntry& r, const CProperty& p) { r.SetSleep(p.single); }},
    {0x81340004, [](const CJournalEntry& r) { return Single(r.GetPulse()); },
     [](CJournalEntry& r, const CProperty& p) { r.SetPulse(p.single); }},
    {0x81350004, [](const CJournalEntry& r) { return Single(r.GetInsulin()); },
     [](CJournalEntry& r, const CProperty& p) { r.SetInsulin(p.single); }},
    {0x81360004, [](const CJournalEntry& r) { return Single(r.GetGlucose()); },
     [](CJournalEntry& r, const CProperty& p) { r.SetGlucose(p.single); }},
    {0x8137001F, [](const CJournalEntry& r) { return Text(r.GetBp()); },
     [](CJournalEntry& r, const CProperty& p) { r.SetBp(WideOf(p).c_str()); }},
};

// Two texts and a RefID, with the RefID carried through Ref and RefOf like the other references.
const CField<CDeletionInfo> kDeletionInfoFields[] = {
    {0x8150001F, [](const CDeletionInfo& r) { return Text(r.GetTableName()); },
     [](CDeletionInfo& r, const CProperty& p) { r.SetTableName(WideOf(p).c_str()); }},
    {0x8151001F, [](const CDeletionInfo& r) { return Text(r.GetColName()); },
     [](CDeletionInfo& r, const CProperty& p) { r.SetColName(WideOf(p).c_str()); }},
    {0x81520003, [](const CDeletionInfo& r) { return Ref(r.GetDelRowRefID()); },
     [](CDeletionInfo& r, const CProperty& p) { r.SetDelRowRefID(RefOf(p)); }},
};

// The property is taken by value so the identifier can be stamped onto the copy; every property
// appended in this file passes through here.
HRESULT AppendValue(CPropertyPacket& packet, uint32_t id, CProperty value)
{
    value.id = id;
    return packet.Append(value);
}

template <class T, size_t N>
HRESULT AppendFields(CPropertyPacket& packet, const CBaseObject& record, const CField<T> (&fields)[N])
{
    // The cast relies on WithFields having chosen this table from the record's own kind, so the
    // record really is a T.
    const T& typed = static_cast<const T&>(record);
    // Fields are appended in table order, and the loop stops at the first result other than S_OK,
    // leaving the remaining fields unsent.
    for (const CField<T>& field : fields)
        if (const HRESULT hr = AppendValue(packet, field.id, field.get(typed)); hr != S_OK)
            return hr;
    return S_OK;
}

template <class T, size_t N>
void ApplyField(CBaseObject& record, const CProperty& property, const CField<T> (&fields)[N])
{
    // Every entry is checked rather than stopping at the first match. An entry with no setter,
    // such as the food's favourite flag, is skipped, and an unknown identifier changes nothing.
    for (const CField<T>& field : fields)
        if (field.id == property.id && field.set)
            field.set(static_cast<T&>(record), property);
}

// Calls `visit` with the field table of the record's kind; kinds without one are left alone.
template <class Visit> HRESULT WithFields(const CBaseObject& record, Visit visit)
{
    // Lists the same eight kinds as ForKind in RecordKinds.cpp; a kind added to one and not the
    // other would be created and saved but would travel without its own fields.
    switch (record.GetObjType()) {
    case eItemCategory:
        return visit(kCategoryFields);
    case eItemFood:
        return visit(kFoodFields);
    case eItemExercise:
        return visit(kExerciseFields);
    case eItemCustomMealItem:
        return visit(kCustomMealItemFields);
    case eItemProfile:
        return visit(kProfileFields);
    case eItemJournalEntry:
        return visit(kJournalEntryFields);
    case eItemActivity:
        return visit(kActivityFields);
    case eItemDeletion:
        return visit(kDeletionInfoFields);
    default:
        // A kind with no table sends only the three common properties and ignores all other
        // properties on receipt; returning S_OK keeps AppendAll's result successful.
        return S_OK;
    }
}

} // namespace

// A food packet, for example, holds 3 common properties and 14 of its own, 17 in all, with the
// favourite flag first among its own.
HRESULT CRecordProperties::AppendAll(CPropertyPacket& packet, const CBaseObject& record)
{
    // The kind must be first: the receiving handler reads it before the rest and refuses a packet
    // that starts with anything else.
    HRESULT hr = AppendValue(packet, kKind, Int(record.GetObjType()));
    if (hr == S_OK)
        hr = AppendValue(packet, kDescription, Text(record.GetDescription()));
    if (hr == S_OK)
        hr = AppendValue(packet, kRefID, Ref(record.GetRefID()));
    if (hr == S_OK)
        hr = WithFields(record, [&](const auto& fields) { return AppendFields(packet, record, fields); });
    return hr;
}

void CRecordProperties::Apply(CBaseObject& record, const CProperty& property)
{
    // The description is common to every kind and is in no table, so it is handled before any
    // table is searched; the kind and the RefID go on to the table search and match no entry.
    if (property.id == kDescription) {
        record.SetDescription(WideOf(property).c_str());
        return;
    }
    // The lambda returns S_OK only because WithFields' visit must give an HRESULT; Apply itself
    // reports nothing.
    WithFields(record, [&](const auto& fields) {
        ApplyField(record, property, fields);
        return S_OK;
    });
}
