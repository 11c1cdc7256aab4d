#pragma once

// Where a database upgrade reports which table it is rebuilding and how far it has got.
class IDlgDBUpdateProgress
{
public:
    virtual void SetTableName(const wchar_t* table) = 0;
    // 0 to 100.
    virtual void SetProgress(int percent) = 0;

protected:
    ~IDlgDBUpdateProgress() = default;
};
