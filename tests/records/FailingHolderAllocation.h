#pragma once

#include "AutoPtr.h"

#include <cstddef>

// Makes the allocation of CAutoPtr holders fail for as long as it lives.
class FailingHolderAllocation
{
public:
    FailingHolderAllocation() : m_saved(CAutoPtrAllocator::AllocHook())
    {
        CAutoPtrAllocator::AllocHook() = [](std::size_t) -> void* { return nullptr; };
    }
    ~FailingHolderAllocation() { CAutoPtrAllocator::AllocHook() = m_saved; }
    FailingHolderAllocation(const FailingHolderAllocation&) = delete;
    FailingHolderAllocation& operator=(const FailingHolderAllocation&) = delete;

private:
    CAutoPtrAllocator::AllocFn m_saved;
};
