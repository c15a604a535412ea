#pragma once
// clang 14 cannot use the std::expected of libstdc++ 12 (the library asks for
// a level of C++20 concepts that this clang does not announce), so the fuzz
// build, the only one made with clang, gets this small stand-in, holding just
// what the core's JSON code and model readers use. It is force-included there and nowhere else.

#include <expected>

#if !defined(__cpp_lib_expected)

#include <type_traits>
#include <utility>
#include <variant>

namespace std {

template <class E>
class unexpected {
public:
    constexpr explicit unexpected(E error) : error_(std::move(error)) {}
    constexpr E& error() & { return error_; }
    constexpr const E& error() const& { return error_; }
    constexpr E&& error() && { return std::move(error_); }

private:
    E error_;
};

template <class E>
unexpected(E) -> unexpected<E>;

template <class T, class E>
class expected {
public:
    using value_type = T;
    using error_type = E;

    constexpr expected() : value_(std::in_place_index<0>) {}
    template <class U = T, class = std::enable_if_t<std::is_constructible_v<T, U&&> &&
                                                    !std::is_same_v<std::remove_cvref_t<U>, expected>>>
    constexpr expected(U&& value) : value_(std::in_place_index<0>, std::forward<U>(value)) {}
    template <class G>
    constexpr expected(const unexpected<G>& error) : value_(std::in_place_index<1>, error.error()) {}
    template <class G>
    constexpr expected(unexpected<G>&& error) : value_(std::in_place_index<1>, std::move(error).error()) {}

    constexpr bool has_value() const noexcept { return value_.index() == 0; }
    constexpr explicit operator bool() const noexcept { return has_value(); }

    constexpr T& operator*() & { return std::get<0>(value_); }
    constexpr const T& operator*() const& { return std::get<0>(value_); }
    constexpr T&& operator*() && { return std::get<0>(std::move(value_)); }
    constexpr T* operator->() { return &std::get<0>(value_); }
    constexpr const T* operator->() const { return &std::get<0>(value_); }
    constexpr T& value() & { return std::get<0>(value_); }
    constexpr const T& value() const& { return std::get<0>(value_); }

    constexpr E& error() & { return std::get<1>(value_); }
    constexpr const E& error() const& { return std::get<1>(value_); }
    constexpr E&& error() && { return std::get<1>(std::move(value_)); }

private:
    std::variant<T, E> value_;
};

// The same for an operation that gives nothing but may fail.
template <class E>
class expected<void, E> {
public:
    using value_type = void;
    using error_type = E;

    constexpr expected() = default;
    template <class G>
    constexpr expected(const unexpected<G>& error) : error_(error.error()), failed_(true) {}
    template <class G>
    constexpr expected(unexpected<G>&& error) : error_(std::move(error).error()), failed_(true) {}

    constexpr bool has_value() const noexcept { return !failed_; }
    constexpr explicit operator bool() const noexcept { return !failed_; }

    constexpr E& error() & { return error_; }
    constexpr const E& error() const& { return error_; }
    constexpr E&& error() && { return std::move(error_); }

private:
    E error_{};
    bool failed_ = false;
};

}  // namespace std

#endif
