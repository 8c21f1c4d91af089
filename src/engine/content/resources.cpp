/*
 * Records what content files declare and builds a resource when it is first asked for. Mount and
 * AddContent parse into files_ and have the expander note the definitions; Declare then fills the
 * palette and the tables by kind. Load expands a recorded declaration, hands it to the loader of
 * its kind and keeps the result. Kinds must be registered before content that uses them is added,
 * since Declare rejects unknown ones. Texts bypass all this and sit in a table of their own.
 */
#include "engine/content/resources.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/content/expression.h"

namespace engine {
namespace {

// Darkening leans towards this deep blue, which keeps shade colourful.
constexpr Color kShade = Color::FromBytes(28, 20, 64);

// Keeps an endless chain of bases from overflowing the stack.
constexpr int kMostNestedLoads = 64;

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(Format("cannot read {}", file.string()));
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

std::optional<Color> ParseHexColor(std::string_view word) {
  if (!word.starts_with('#') || (word.size() != 7 && word.size() != 9)) return std::nullopt;
  std::uint32_t bits = 0;
  const char* end = word.data() + word.size();
  // Stopping short of the end means a character that is no hex digit, as in `#12345g`. Eight
  // digits just fit the 32 bits.
  if (std::from_chars(word.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
  // Appends full opacity, so `#102030` becomes 102030FF and both lengths split alike.
  if (word.size() == 7) bits = bits << 8 | 0xFF;
  return Color::FromBytes(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF);
}

}  // namespace

void Resources::RegisterKind(std::string_view kind, Loader load) { kinds_[std::string(kind)].load = load; }

void Resources::Mount(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directories are walked in no fixed order. Sorting settles which colours are known first and
  // which of two duplicates gets reported.
  std::sort(files.begin(), files.end());

  // Every file is parsed before any is expanded, since a `use` may name a later file's definition.
  const std::size_t firstNew = files_.size();
  for (const auto& file : files) {
    std::filesystem::path name = file.lexically_relative(folder);
    if (file.extension() == ".hf") Parse(name.generic_string(), ReadWholeFile(file));
    // Only the path is stored; the file is read in LoadText. A text mounted later replaces one of
    // the same name, whereas a repeated declaration throws.
    if (file.extension() == ".txt") texts_[name.replace_extension().generic_string()] = file;
  }
  // Starts at the new files, as declaring the earlier ones again would report them all as
  // duplicates.
  for (std::size_t i = firstNew; i < files_.size(); ++i) Declare(files_[i]);
}

void Resources::AddContent(std::string_view fileName, std::string_view text) {
  Parse(fileName, text);
  Declare(files_.back());
}

void Resources::AddText(std::string path, std::string text) { texts_[std::move(path)] = std::move(text); }

void Resources::Parse(std::string_view fileName, std::string_view text) {
  // The expander and the declarations keep pointers to these nodes, so a parsed file must stay in
  // files_ unchanged. Adding further files to the deque does not move it.
  expander_.AddDefinitions(files_.emplace_back(ParseContent(fileName, text)));
}

void Resources::Declare(const std::vector<Node>& file) {
  expander_.Declarations(file, [&](const Node& head, const Node& source, const Expander::Scope& scope) {
    if (head.key == "color") {
      if (head.words.size() != 2) head.Fail("write `color name value`");
      // Colours are worked out at once, so one can build on palette names declared before it but
      // not on later ones.
      if (!palette_.emplace(head.words[0], ReadColor(head.words[1], head)).second) {
        head.Fail("the colour `{}` already exists", head.words[0]);
      }
      return;
    }
    const auto kind = kinds_.find(head.key);
    if (kind == kinds_.end()) head.Fail("`{}` is no kind of resource", head.key);
    // try_emplace leaves an existing entry alone, so the message below can name the first place.
    const auto [entry, isNew] =
        kind->second.declarations.try_emplace(head.Word(0), Declaration{&source, scope});
    const Place& first = entry->second.source->place;
    if (!isNew) head.Fail("{} `{}` already exists at {}:{}", head.key, head.words[0], first.file, first.line);
  });
}

std::shared_ptr<void> Resources::Load(std::string_view kindName, std::string_view path) {
  const auto kind = kinds_.find(kindName);
  if (kind == kinds_.end()) return nullptr;
  const auto found = kind->second.declarations.find(path);
  if (found == kind->second.declarations.end()) return nullptr;
  Declaration& declaration = found->second;
  // Only successes are kept; after a failed load the next call tries again.
  if (declaration.loaded) return declaration.loaded;

  // A loader that asks for other resources comes back in here. If a needs b and b needs a, the
  // second call for a finds the flag still set.
  if (declaration.loading) declaration.source->Fail("{} `{}` depends on itself", kindName, path);
  if (nestedLoads_ == kMostNestedLoads) declaration.source->Fail("resources depend on each other too deeply");
  const auto markLoading = [&](bool loading) {
    declaration.loading = loading;
    nestedLoads_ += loading ? 1 : -1;
  };
  markLoading(true);
  try {
    declaration.loaded = kind->second.load(expander_.Expand(*declaration.source, declaration.scope));
  } catch (...) {
    // Without this reset, a later attempt would be taken for a cycle, and nestedLoads_ would creep
    // up to its limit.
    markLoading(false);
    throw;
  }
  markLoading(false);
  return declaration.loaded;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  const auto found = texts_.find(path);
  if (found == texts_.end()) return std::nullopt;
  if (const auto* file = std::get_if<std::filesystem::path>(&found->second)) return ReadWholeFile(*file);
  return std::get<std::string>(found->second);
}

bool Resources::Has(std::string_view kindName, std::string_view path) const {
  if (kindName == kTextKind) return texts_.contains(path);
  const auto kind = kinds_.find(kindName);
  return kind != kinds_.end() && kind->second.declarations.contains(path);
}

std::vector<Resources::Entry> Resources::List() const {
  std::vector<Entry> entries;
  for (const auto& [name, kind] : kinds_) {
    for (const auto& [path, declaration] : kind.declarations) {
      entries.push_back({name, path, declaration.source->place});
    }
  }
  for (const auto& [path, source] : texts_) entries.push_back({std::string(kTextKind), path, {}});
  // The maps already give kinds and paths in order, but the texts were appended last. A stable
  // sort by kind moves them into place and keeps the paths sorted.
  std::ranges::stable_sort(entries, {}, &Entry::kind);
  return entries;
}

std::vector<std::string> Resources::Paths(std::string_view kind) const {
  std::vector<std::string> paths;
  // The list is a temporary that lives until the loop ends, so its paths can be moved out.
  for (Entry& entry : List()) {
    if (entry.kind == kind) paths.push_back(std::move(entry.path));
  }
  return paths;
}

std::optional<Color> Resources::FindColor(std::string_view name) const {
  const auto named = palette_.find(name);
  return named != palette_.end() ? named->second : ParseHexColor(name);
}

Color Resources::ReadColor(std::string_view word, const Node& at) const {
  constexpr std::string_view kModifiers = "+-@";
  // The signs split the word wherever they stand, so a palette name containing one, like
  // `sky-blue`, cannot be used here. Modifiers apply from left to right: `#000000+20@50` goes a
  // fifth of the way to white, then gets opacity 0.5.
  std::size_t modifier = word.find_first_of(kModifiers);
  std::optional<Color> color = FindColor(word.substr(0, modifier));
  if (!color) at.Fail("`{}` is neither #rrggbb nor a colour of the palette", word);

  while (modifier != std::string_view::npos) {
    const char sign = word[modifier];
    const std::size_t start = modifier + 1;
    modifier = word.find_first_of(kModifiers, start);
    // After the last modifier the length is far too large, and substr cuts it at the end of the
    // word.
    const auto percent = ParseNumber(word.substr(start, modifier - start));
    // No lower bound is needed: a minus is itself a modifier, so `+-5` leaves an empty number and
    // fails.
    if (!percent || *percent > 100) at.Fail("`{}` in the colour `{}` needs a percentage", sign, word);
    const auto share = static_cast<float>(*percent / 100);
    // The target takes the colour's own alpha, so lightening and darkening leave the opacity
    // alone.
    color = sign == '@' ? color->WithAlpha(share)
                        : Lerp(*color, (sign == '+' ? kWhite : kShade).WithAlpha(color->a), share);
  }
  return *color;
}

}  // namespace engine
