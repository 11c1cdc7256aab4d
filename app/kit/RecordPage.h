#pragma once

#include "PropertySheet.h"

#include <vector>

// The convention every page of a record's sheet follows: it copies the record's fields into its
// controls (Load) and, after its checks passed, copies them back (Save). A page is a CPropertyPage that
// also implements this for the record kind it edits.
template <class T> class IRecordPage
{
public:
    virtual ~IRecordPage() = default;
    virtual void Load(const T& record) = 0;
    virtual void Save(T& record) const = 0;
};

// A property sheet over one record: each page added is loaded from the record at once; on "Done", when
// every page passed its checks, the pages save into the record in the order they were added, and Store
// writes it. A Store that fails keeps the sheet open with the user's edits.
template <class T> class CRecordSheet : public CPropertySheet
{
public:
    CRecordSheet(const QFont& boldFont, const QString& caption, T& record, QWidget* parent = nullptr)
        : CPropertySheet(boldFont, caption, parent), m_record(record)
    {}

    template <class Page> Page* AddRecordPage(Page* page)
    {
        AddPage(page);
        IRecordPage<T>* recordPage = page;
        recordPage->Load(m_record);
        m_recordPages.push_back(recordPage);
        return page;
    }

    T& GetRecord() const { return m_record; }

protected:
    // Writes the record the pages saved into; false (after telling the user why) keeps the sheet open.
    virtual bool Store(T& record) = 0;

    bool OnApply() override
    {
        for (const IRecordPage<T>* page : m_recordPages)
            page->Save(m_record);
        return Store(m_record);
    }

private:
    T& m_record;
    std::vector<IRecordPage<T>*> m_recordPages;
};
