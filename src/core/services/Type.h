#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Orvane {

// A service interface names itself and its service name once; its implementations inherit both:
//
//   class IDataManager {
//   public:
//       using ServiceInterface = IDataManager;
//       static constexpr std::string_view ServiceName = "Orvane.IDataManager";
//       virtual ~IDataManager() = default;
//       ...
//   };
//
// A class provides at most one service interface and service interfaces do not extend each other,
// so the inherited alias always names the one interface a class is registered under.
template <class T>
concept ServiceType = requires {
    typename T::ServiceInterface;
    { T::ServiceInterface::ServiceName } -> std::convertible_to<std::string_view>;
}
&&std::is_base_of_v<typename T::ServiceInterface, T>;

// The run-time identity of a type: its display names and, for a service interface or an
// implementation of one, the service name it is registered under. Entries live in a process-wide
// registry for the life of the process; compare them by address or with ==.
class Type {
public:
    template <class T>
    static const Type& Of();
    // The entry of a class met only at run time (the dynamic type of an object). It carries a
    // service name only if Of<T>() has met the same type.
    static const Type& Of(const std::type_info& info);

    [[nodiscard]] std::type_index Id() const { return _id; }
    // Namespace-qualified with '.' separators, for example "Orvane.IDataManager".
    [[nodiscard]] const std::string& FullName() const { return _fullName; }
    // Without its namespace, for example "IDataManager".
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] bool HasServiceName() const { return _serviceName.has_value(); }
    // The service name; only meaningful when HasServiceName().
    [[nodiscard]] const std::string& ServiceName() const { return *_serviceName; }
    // A small process-wide number for the service name, so locators index instead of hashing.
    [[nodiscard]] std::size_t ServiceKey() const { return _serviceKey; }

    bool operator==(const Type& other) const { return this == &other; }

    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

private:
    explicit Type(const std::type_info& info);
    static const Type& Register(const std::type_info& info, std::optional<std::string_view> serviceName);

    std::type_index _id;
    std::string _fullName;
    std::string _name;
    std::optional<std::string> _serviceName;
    std::size_t _serviceKey = 0;
};

template <class T>
const Type& Type::Of() {
    static const Type& type = []() -> const Type& {
        if constexpr (ServiceType<T>) {
            return Register(typeid(T), std::string_view(T::ServiceInterface::ServiceName));
        } else {
            return Register(typeid(T), std::nullopt);
        }
    }();
    return type;
}

}  // namespace Orvane
