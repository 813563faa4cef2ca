#pragma once

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace holidaycal {

// Threads: an enumerator, and the sequence it walks, belong to one thread at a time.

// A walk over a sequence: before the first element until the first MoveNext, then on an element
// while MoveNext returns true. Current and MoveNext dispatch to the two protected hooks.
template <typename T> class TEnumerator
{
public:
    virtual ~TEnumerator() = default;

    const T& Current() { return ReadCurrent(); }
    bool MoveNext() { return StepNext(); }

protected:
    TEnumerator() = default;
    TEnumerator(const TEnumerator&) = default;
    TEnumerator& operator=(const TEnumerator&) = default;

    virtual const T& ReadCurrent() = 0;
    virtual bool StepNext() = 0;
};

// A sequence that hands out a new enumerator for each walk. Range-for steps the same enumerator
// through MoveNext, so it sees exactly what an explicit walk sees.
template <typename T> class TEnumerable
{
public:
    virtual ~TEnumerable() = default;

    std::unique_ptr<TEnumerator<T>> GetEnumerator() const { return NewEnumerator(); }

    // The elements in enumeration order.
    virtual std::vector<T> ToArray() const
    {
        std::vector<T> result;
        const auto enumerator = NewEnumerator();
        while (enumerator->MoveNext())
            result.push_back(enumerator->Current());
        return result;
    }

    class Iterator
    {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(std::unique_ptr<TEnumerator<T>> enumerator)
            : FEnumerator(std::move(enumerator))
            , FOnElement(FEnumerator->MoveNext())
        { }

        const T& operator*() const { return FEnumerator->Current(); }
        Iterator& operator++()
        {
            FOnElement = FEnumerator->MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t)
        {
            return !it.FOnElement;
        }

    private:
        std::unique_ptr<TEnumerator<T>> FEnumerator;
        bool FOnElement;
    };

    Iterator begin() const { return Iterator(NewEnumerator()); }
    std::default_sentinel_t end() const { return {}; }

protected:
    TEnumerable() = default;
    TEnumerable(const TEnumerable&) = default;
    TEnumerable& operator=(const TEnumerable&) = default;

    virtual std::unique_ptr<TEnumerator<T>> NewEnumerator() const = 0;
};

} // namespace holidaycal
