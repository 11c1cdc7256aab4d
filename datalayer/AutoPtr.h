#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

// The holder behind a CAutoPtr: it keeps the reference count, the owned pointer and the way to free it.
template <class T> class IAutoPtrData
{
public:
    virtual void AddRef() = 0;
    // Drops one reference; the last one frees the object, then the holder.
    virtual void Release() = 0;
    // Gives up the object without freeing it, then drops one reference.
    virtual T* Detach() = 0;
    virtual T* GetPtr() const = 0;

protected:
    ~IAutoPtrData() = default;
};

// Where holders come from. A test can point it at an allocator that fails, to check that an object
// handed over is never leaked when its holder can't be had.
struct CAutoPtrAllocator
{
    using AllocFn = void* (*)(std::size_t);
    static void* Allocate(std::size_t size) { return AllocHook()(size); }
    static void Free(void* p) { ::operator delete(p); }
    static AllocFn& AllocHook()
    {
        static AllocFn fn = [](std::size_t size) { return ::operator new(size, std::nothrow); };
        return fn;
    }
};

template <class T> class CAutoPtrData final : public IAutoPtrData<T>
{
public:
    using Deleter = void (*)(T*);

    CAutoPtrData(T* p, Deleter deleter) : m_ptr(p), m_deleter(deleter) {}

    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept
    {
        return CAutoPtrAllocator::Allocate(size);
    }
    static void operator delete(void* p) { CAutoPtrAllocator::Free(p); }

    void AddRef() override { ++m_refs; }

    void Release() override
    {
        if (--m_refs > 0)
            return;
        if (m_ptr)
            m_deleter(m_ptr);
        delete this;
    }

    T* Detach() override
    {
        T* p = m_ptr;
        m_ptr = nullptr;
        Release();
        return p;
    }

    T* GetPtr() const override { return m_ptr; }

private:
    std::atomic<long> m_refs{1};
    T* m_ptr;
    Deleter m_deleter;
};

// A holder that carries a zero-terminated array (a text) in its own allocation: one allocation instead
// of two for each text of a record, which counts on lists of thousands of foods. Detach hands out a
// copy made with new[], so that the array is freed as any other.
template <class T> class CAutoPtrInlineArray final : public IAutoPtrData<T>
{
    static_assert(std::is_trivially_copyable_v<T>, "the items are copied as bytes");
    static_assert(alignof(T) <= alignof(void*), "the items follow the holder");

public:
    // Null when the allocation fails.
    static CAutoPtrInlineArray* Make(const T* items, std::size_t count)
    {
        void* block = CAutoPtrAllocator::Allocate(sizeof(CAutoPtrInlineArray) + (count + 1) * sizeof(T));
        if (!block)
            return nullptr;
        auto* holder = new (block) CAutoPtrInlineArray(count);
        std::memcpy(holder->Items(), items, count * sizeof(T));
        holder->Items()[count] = T();
        return holder;
    }

    void AddRef() override { ++m_refs; }

    void Release() override
    {
        if (--m_refs > 0)
            return;
        this->~CAutoPtrInlineArray();
        CAutoPtrAllocator::Free(this);
    }

    T* Detach() override
    {
        T* copy = nullptr;
        if (!m_detached) {
            copy = new T[m_count + 1];
            std::memcpy(copy, Items(), (m_count + 1) * sizeof(T));
            m_detached = true;
        }
        Release();
        return copy;
    }

    T* GetPtr() const override { return m_detached ? nullptr : Items(); }

private:
    explicit CAutoPtrInlineArray(std::size_t count) : m_count(count) {}
    ~CAutoPtrInlineArray() = default;

    // The items follow the holder; its size is a multiple of its alignment, which suits any T here.
    T* Items() const { return reinterpret_cast<T*>(const_cast<CAutoPtrInlineArray*>(this) + 1); }

    std::atomic<long> m_refs{1};
    std::size_t m_count;
    bool m_detached = false;
};

// Shared owner with a reference count: copies share the object, the last one frees it with the free
// function it was given (plain delete by default).
template <class T> class CAutoPtr
{
public:
    using Deleter = void (*)(T*);

    CAutoPtr() = default;
    explicit CAutoPtr(T* p) { Assign(p); }
    CAutoPtr(T* p, Deleter deleter) { Assign(p, deleter); }
    CAutoPtr(const CAutoPtr& other) { Assign(other); }
    CAutoPtr(CAutoPtr&& other) noexcept : m_data(other.m_data) { other.m_data = nullptr; }
    ~CAutoPtr() { Release(); }

    CAutoPtr& operator=(const CAutoPtr& other)
    {
        Assign(other);
        return *this;
    }
    CAutoPtr& operator=(CAutoPtr&& other) noexcept
    {
        if (this != &other) {
            IAutoPtrData<T>* data = other.m_data;
            other.m_data = nullptr;
            Release();
            m_data = data;
        }
        return *this;
    }

    void Init() { m_data = nullptr; }

    void Assign(T* p) { Assign(p, &DeleteObj); }

    void Assign(T* p, Deleter deleter)
    {
        Release();
        if (!p)
            return;
        m_data = new (std::nothrow) CAutoPtrData<T>(p, deleter);
        if (!m_data) {
            deleter(p);
            throw std::bad_alloc();
        }
    }

    void Assign(const CAutoPtr& other)
    {
        // Take the holder before releasing ours: other may be this very pointer, or live inside the
        // object that the release frees.
        IAutoPtrData<T>* data = other.m_data;
        if (data)
            data->AddRef();
        Release();
        m_data = data;
    }

    // Adopts a holder together with the reference it carries.
    void Assign(IAutoPtrData<T>* data)
    {
        Release();
        m_data = data;
    }

    void Release()
    {
        if (m_data) {
            IAutoPtrData<T>* data = m_data;
            m_data = nullptr;
            data->Release();
        }
    }

    // Takes the object out of the holder without freeing it. Every other pointer sharing the holder
    // reads null from now on.
    T* Disown()
    {
        if (!m_data)
            return nullptr;
        IAutoPtrData<T>* data = m_data;
        m_data = nullptr;
        return data->Detach();
    }

    T* GetPtr() const { return m_data ? m_data->GetPtr() : nullptr; }
    T* operator->() const { return GetPtr(); }
    T& operator*() const { return *GetPtr(); }
    explicit operator bool() const { return GetPtr() != nullptr; }

    static void DeleteObj(T* p) { delete p; }
    static void DeleteArray(T* p) { delete[] p; }

private:
    IAutoPtrData<T>* m_data = nullptr;
};
