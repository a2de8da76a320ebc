#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

#include "Engine/Core/Error.h"
#include "Engine/Core/Random.h"
#include "Tarn/Utilities/ElementAccess.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::Utilities {

// Small collection helpers. Lists are std::vector; arrays are std::array and spans. An element
// is empty when it is a null (or destroyed) pointer or handle, or an empty optional.
class EnumerableSugar {
public:
    static constexpr const char* kEmptyListMessage = "You trying to get random element from null or empty list!";
    static constexpr const char* kEmptyArrayMessage = "You trying to get random element from null or empty array!";

    // Absent, without elements, or with an empty first element.
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return !list || IsNullOrEmpty(*list);
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>& list) {
        return list.empty() || detail::IsEmptyElement(list.front());
    }
    template <class T, size_t N>
    static bool IsNullOrEmpty(const std::array<T, N>& arr) {
        return IsNullOrEmpty(std::span<const T>(arr));
    }
    template <class T, size_t Extent>
    static bool IsNullOrEmpty(std::span<T, Extent> arr) {
        return arr.empty() || detail::IsEmptyElement(arr.front());
    }

    // The element at TarnMath::Random(0, count - 1): the first and last come up half as often as
    // the others. EmptyError when IsNullOrEmpty.
    template <class T>
    static const T& GetRandomElement(const std::vector<T>& list) {
        if (IsNullOrEmpty(list)) throw Engine::EmptyError(kEmptyListMessage);
        return list[RandomIndex(list.size())];
    }
    template <class T>
    static const T& GetRandomElement(const std::vector<T>* list) {
        if (IsNullOrEmpty(list)) throw Engine::EmptyError(kEmptyListMessage);
        return GetRandomElement(*list);
    }
    template <class T, size_t N>
    static const T& GetRandomElement(const std::array<T, N>& arr) {
        if (IsNullOrEmpty(arr)) throw Engine::EmptyError(kEmptyArrayMessage);
        return arr[RandomIndex(N)];
    }
    template <class T, size_t Extent>
    static T& GetRandomElement(std::span<T, Extent> arr) {
        if (IsNullOrEmpty(arr)) throw Engine::EmptyError(kEmptyArrayMessage);
        return arr[RandomIndex(arr.size())];
    }

    // A new collection of the same elements in a uniformly random order; the input is unchanged.
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> Shuffle(const R& collection) {
        std::vector<std::ranges::range_value_t<R>> out(std::ranges::begin(collection), std::ranges::end(collection));
        ShuffleInPlace(out.data(), out.size());
        return out;
    }
    template <class T, size_t N>
    static std::array<T, N> Shuffle(const std::array<T, N>& arr) {
        std::array<T, N> out = arr;
        ShuffleInPlace(out.data(), N);
        return out;
    }

    // Calls action on every element in order; returns the same collection.
    template <std::ranges::input_range R, class F>
    static R& ForEach(R& enumerable, F&& action) {
        for (auto& e : enumerable) action(e);
        return enumerable;
    }
    template <std::ranges::input_range R, class F>
    static const R& ForEach(const R& enumerable, F&& action) {
        for (const auto& e : enumerable) action(e);
        return enumerable;
    }

    // Position of the first non-empty element equal to instance; -1 when there is none.
    template <std::ranges::input_range R, class V>
    static int32_t IndexOf(const R& enumerable, const V& instance) {
        int32_t i = 0;
        for (const auto& e : enumerable) {
            if (!detail::IsEmptyElement(e) && e == instance) return i;
            ++i;
        }
        return -1;
    }

private:
    static size_t RandomIndex(size_t count) { return size_t(TarnMath::Random(0, int32_t(count) - 1)); }

    // Fisher-Yates over the engine's generator.
    template <class T>
    static void ShuffleInPlace(T* items, size_t count) {
        for (size_t i = count; i > 1; --i) {
            const size_t j = size_t(Engine::Random::Range(0, int(i)));
            std::swap(items[i - 1], items[j]);
        }
    }
};

}  // namespace Tarn::Utilities
