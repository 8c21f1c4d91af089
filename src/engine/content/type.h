// The one list of a class's data fields and bindable operations, written in its static Describe.
// The loader, cloning, button bindings, clips and the content check all read it.
#pragma once

#include <deque>
#include <functional>

#include "engine/content/codec.h"
#include "engine/core/type_name.h"

namespace engine {

class Component;

// In these callbacks `owner` is the address of the Component, or of the record for any other class.
struct FieldInfo {
  std::string_view name;
  std::function<void(void* owner, const Node&, const ReadContext&)> read;
  std::function<void(const void* owner, void* copy, const CloneMap&)> clone;

  // For clips: how many numbers the value consists of, 0 when it cannot be animated.
  int channels = 0;
  bool isColor = false;
  bool isDiscrete = false;  // a bool or an int
  std::function<Vec4(const void* owner)> getChannels;
  std::function<void(void* owner, const Vec4&)> setChannels;
};

// An operation with its arguments.
struct BoundCall {
  std::function<void(Entity& target)> run;
  // The same with the references among the arguments pointing into a clone. Empty where there can be none.
  std::function<BoundCall(const CloneMap&)> clone;
};

struct OperationInfo {
  std::string_view name;
  // Reads the arguments from the remaining words. Throws ContentError when they do not fit.
  std::function<BoundCall(Words&)> bind;
};

struct TypeInfo {
  std::string name;
  std::deque<FieldInfo> fields;
  std::deque<OperationInfo> operations;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
  // Sets the field that the line names.
  void ReadField(void* owner, const Node& line, const ReadContext& context) const;
  void CloneFields(const void* owner, void* copy, const CloneMap& copies) const;
};

template <class T>
const TypeInfo& TypeOf();

template <class T>
class Type {
 public:
  explicit Type(TypeInfo& info) : info_(info) {}

  // The name that content knows the class by, where that is not the class's own, such as "Kit.Part" for a
  // class Part in a namespace Kit.
  Type& Name(std::string name) {
    info_.name = std::move(name);
    return *this;
  }

  // Takes over the fields and operations of a base component.
  template <class B>
  requires std::derived_from<T, B> && std::derived_from<B, Component> Type& Base() {
    const TypeInfo& base = TypeOf<B>();
    info_.fields.insert(info_.fields.end(), base.fields.begin(), base.fields.end());
    info_.operations.insert(info_.operations.end(), base.operations.begin(), base.operations.end());
    return *this;
  }

  template <class V, class Owner>
  Type& Field(std::string_view name, V Owner::*member) {
    return Add<V>(
        name, [member](const T& owner) -> const V& { return owner.*member; },
        [member](T& owner, V value) { owner.*member = std::move(value); });
  }

  // A field behind a getter and a setter. The setter also runs on templates, before OnCreate.
  template <class Getter, class Setter>
  Type& Field(std::string_view name, Getter get, Setter set) {
    return Add<std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>>(name, get, set);
  }

  // Arguments, if any, follow the operation's name in content.
  template <class Result, class Owner, class... Args>
  Type& Operation(std::string_view name, Result (Owner::*method)(Args...)) {
    const auto bind = [method]([[maybe_unused]] Words& words) {
      // Braces, so that the words are taken from left to right.
      const std::tuple<Kept<Args>...> values{Take<Kept<Args>>(words)...};
      return std::apply([method](const auto&... each) { return Bind(method, each...); }, values);
    };
    info_.operations.push_back({name, bind});
    return *this;
  }

 private:
  // How a binding holds an argument until it is called.
  template <class Arg>
  using Kept = std::conditional_t<std::is_same_v<Arg, std::string_view>, std::string, std::decay_t<Arg>>;
  using Root = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;
  static T& Self(void* owner) { return static_cast<T&>(*static_cast<Root*>(owner)); }
  static const T& Self(const void* owner) { return static_cast<const T&>(*static_cast<const Root*>(owner)); }

  template <class Method, class... Values>
  static BoundCall Bind(Method method, const Values&... values) {
    BoundCall call{[=](Entity& target) { (static_cast<T&>(target).*method)(values...); }};
    if constexpr ((HoldsReferences<Values> || ...)) {
      call.clone = [=](const CloneMap& copies) { return Bind(method, CloneValue(values, copies)...); };
    }
    return call;
  }

  template <class V, class Getter, class Setter>
  Type& Add(std::string_view name, Getter get, Setter set) {
    FieldInfo& field = info_.fields.emplace_back(FieldInfo{.name = name});
    field.read = [get, set](void* owner, const Node& line, const ReadContext& context) {
      V value = CloneValue<V>(std::invoke(get, Self(owner)), {});
      ReadInto(line, value, context);
      std::invoke(set, Self(owner), std::move(value));
    };
    field.clone = [get, set](const void* owner, void* copy, const CloneMap& copies) {
      std::invoke(set, Self(copy), CloneValue<V>(std::invoke(get, Self(owner)), copies));
    };
    if constexpr (kChannels<V> != 0) {
      field.channels = kChannels<V>;
      field.isColor = std::is_same_v<V, Color>;
      field.isDiscrete = std::is_integral_v<V>;
      field.getChannels = [get](const void* owner) { return ToChannels<V>(std::invoke(get, Self(owner))); };
      field.setChannels = [set](void* owner, const Vec4& v) {
        std::invoke(set, Self(owner), FromChannels<V>(v));
      };
    }
    return *this;
  }

  template <class V>
  static constexpr int kChannels = std::is_arithmetic_v<V>                               ? 1
                                   : std::is_same_v<V, Vec2>                             ? 2
                                   : std::is_same_v<V, Vec3>                             ? 3
                                   : std::is_same_v<V, Vec4> || std::is_same_v<V, Color> ? 4
                                                                                         : 0;
  template <class V>
  static Vec4 ToChannels(const V& value) {
    if constexpr (std::is_same_v<V, Color>) {
      return value.ToVector();
    } else if constexpr (std::is_arithmetic_v<V>) {
      return {static_cast<float>(value), 0, 0, 0};
    } else {
      Vec4 channels(0);
      for (int i = 0; i < kChannels<V>; ++i) channels[i] = value[i];
      return channels;
    }
  }
  template <class V>
  static V FromChannels(const Vec4& channels) {
    if constexpr (std::is_same_v<V, Color>) {
      return Color::FromVector(channels);
    } else if constexpr (std::is_integral_v<V>) {
      return static_cast<V>(RoundToInt(channels.x));
    } else if constexpr (std::is_arithmetic_v<V>) {
      return channels.x;
    } else {
      return V(channels);
    }
  }

  TypeInfo& info_;
};

template <class T>
concept Described = requires(Type<T>& type) {
  T::Describe(type);
};

template <class T>
const TypeInfo& TypeOf() {
  static_assert(
      Described<T> || !requires { &T::Describe; },
      "a class derived from a described one needs its own Describe, which calls Base<>()");
  static const TypeInfo info = [] {
    TypeInfo described{.name = TypeName(typeid(T))};
    if constexpr (Described<T>) {
      Type<T> type(described);
      T::Describe(type);
    }
    return described;
  }();
  return info;
}

// A plain struct with a Describe is a record: its fields are the children of its line.
template <class T>
requires std::is_class_v<T> && Described<T>
struct Codec<T> {
  static void Read(const Node& line, T& record, const ReadContext& context) {
    Words(line).Finish();
    for (const Node& child : line.children) TypeOf<T>().ReadField(&record, child, context);
  }
  static T Clone(const T& record, const CloneMap& copies) {
    T copy{};
    TypeOf<T>().CloneFields(&record, &copy, copies);
    return copy;
  }
};

}  // namespace engine
