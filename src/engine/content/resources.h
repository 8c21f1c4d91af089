// The resource store: everything that content files declare, found by kind and path and built on first use.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <variant>

#include "engine/content/asset.h"
#include "engine/content/expander.h"
#include "engine/core/color.h"
#include "engine/core/run_state.h"

namespace engine {

// A class becomes a kind of resource by having
//   static constexpr std::string_view kKind = "model";           // the declaring word in content files
//   static std::shared_ptr<Model> Load(const Node& declaration);  // throws ContentError
// and by being named in a call of RegisterKind.
class Resources {
 public:
  struct Entry {
    std::string kind;
    std::string path;
    Place place;
  };
  // The kind under which whole .txt files are listed.
  static constexpr std::string_view kTextKind = "text";

  template <class T>
  void RegisterKind() {
    RegisterKind(T::kKind,
                 [](const Node& declaration) -> std::shared_ptr<void> { return T::Load(declaration); });
  }

  // Takes in every .hf content file and every .txt text below `folder`. Throws ContentError.
  void Mount(const std::filesystem::path& folder);
  void AddContent(std::string_view fileName, std::string_view text);
  void AddText(std::string path, std::string text);

  // None when nothing of that kind has that path; throws ContentError when it is malformed.
  template <class T>
  Asset<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Load(T::kKind, path));
  }
  // As Load, for a path that the line `at` names and that therefore must exist.
  template <class T>
  Asset<T> Require(std::string_view path, const Node& at) {
    Asset<T> asset = Load<T>(path);
    if (!asset) at.Fail("there is no {} `{}`", T::kKind, path);
    return asset;
  }
  std::shared_ptr<void> Load(std::string_view kind, std::string_view path);
  // A .txt file by its path without the ending.
  std::optional<std::string> LoadText(std::string_view path) const;

  bool Has(std::string_view kind, std::string_view path) const;
  // Sorted by kind and path.
  std::vector<Entry> List() const;
  std::vector<std::string> Paths(std::string_view kind) const;

  // "#rrggbb", "#rrggbbaa" or a palette name; then "+20" lightens, "-20" darkens and "@50" sets the opacity.
  Color ReadColor(std::string_view word, const Node& at) const;
  // The same without modifiers, for words that need not be colours.
  std::optional<Color> FindColor(std::string_view name) const;

 private:
  using Loader = std::shared_ptr<void> (*)(const Node&);
  template <class V>
  using NameMap = std::map<std::string, V, std::less<>>;
  struct Declaration {
    const Node* source;
    Expander::Scope scope;
    std::shared_ptr<void> loaded;
    bool loading = false;
  };
  struct Kind {
    Loader load;
    NameMap<Declaration> declarations;
  };

  void RegisterKind(std::string_view kind, Loader load);
  void Parse(std::string_view fileName, std::string_view text);
  void Declare(const std::vector<Node>& file);

  std::deque<std::vector<Node>> files_;
  Expander expander_;
  NameMap<Kind> kinds_;
  int nestedLoads_ = 0;
  NameMap<Color> palette_;
  NameMap<std::variant<std::filesystem::path, std::string>> texts_;
};

inline Resources& resources() { return RunState<Resources>(); }

}  // namespace engine
