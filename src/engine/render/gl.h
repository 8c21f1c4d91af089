// Owners of OpenGL ES objects. All of them need the context to be current for their whole life.
#pragma once

#include <GLES3/gl3.h>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/picture.h"

namespace engine::gl {

using Size = glm::ivec2;

// The graphics device has refused something.
class Error : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws when a call since the last check has failed.
void Check(std::string_view activity);

template <auto Generate, auto Delete>
class Name {
 public:
  Name() { Generate(1, &id_); }
  Name(Name&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  Name& operator=(Name&& other) noexcept {
    std::swap(id_, other.id_);
    return *this;
  }
  ~Name() { Delete(1, &id_); }

  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

class VertexArray : public Name<glGenVertexArrays, glDeleteVertexArrays> {
 public:
  void Bind() const { glBindVertexArray(id()); }
};

class Buffer : public Name<glGenBuffers, glDeleteBuffers> {
 public:
  // Replaces the contents and leaves the buffer bound to `target`.
  template <class Items>
  void Fill(GLenum target, const Items& items, GLenum usage) {
    glBindBuffer(target, id());
    glBufferData(target, static_cast<GLsizeiptr>(std::span(items).size_bytes()), std::data(items), usage);
  }
};

// Feeds an attribute of the bound vertex array from the bound buffer. Bytes arrive as 0..1 when `normalized`.
void Attribute(GLuint location, int count, GLenum type, std::size_t stride, std::size_t offset,
               bool normalized = false);

struct TextureOptions {
  GLenum format = GL_RGBA8;
  GLint filter = GL_LINEAR;
  GLint wrap = GL_CLAMP_TO_EDGE;
  bool mipmaps = false;  // glGenerateMipmap fills them
};

// Making or writing a texture binds it to the active unit.
class Texture : public Name<glGenTextures, glDeleteTextures> {
 public:
  explicit Texture(Size size, const TextureOptions& options = {});
  // The picture's top row lies at v = 0.
  explicit Texture(const Picture& picture, const TextureOptions& options = {});

  Size size() const { return size_; }
  void Bind(int unit) const;
  void Write(Size corner, Size size, const void* pixels, GLenum layout = GL_RGBA,
             GLenum type = GL_UNSIGNED_BYTE);

 private:
  Size size_;
};

class Renderbuffer : public Name<glGenRenderbuffers, glDeleteRenderbuffers> {
 public:
  Renderbuffer(Size size, GLenum format, int samples);
};

class Framebuffer : public Name<glGenFramebuffers, glDeleteFramebuffers> {
 public:
  void Attach(GLenum attachment, const Texture& texture);
  void Attach(GLenum attachment, const Renderbuffer& renderbuffer);
  // Throws unless it can be drawn to.
  void Verify(std::string_view purpose) const;
  // Also sets the viewport.
  void Bind(Size size) const;
};

// A texture that can be drawn to. It begins transparent, and bound.
struct Target {
  explicit Target(Size size);

  Size size() const { return texture.size(); }
  void Bind() const { framebuffer.Bind(size()); }
  Picture Read() const;

  Texture texture;
  Framebuffer framebuffer;
};

// Puts the framebuffer and the viewport back when it goes.
class TargetKeeper {
 public:
  TargetKeeper();
  TargetKeeper(const TargetKeeper&) = delete;
  TargetKeeper& operator=(const TargetKeeper&) = delete;
  ~TargetKeeper();

 private:
  GLint framebuffer_ = 0;
  GLint viewport_[4] = {};
};

class Program {
 public:
  // Both sources follow a line with the version, high default precisions, and `defines`. Throws with the
  // compiler's complaint.
  Program(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
          std::string_view defines = {});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() { glDeleteProgram(id_); }

  void Use() const { glUseProgram(id_); }

  // These set uniforms of the program in use. Names must be literals; one that it lacks is ignored.
  void Set(std::string_view name, int value) { glUniform1i(Location(name), value); }
  void Set(std::string_view name, float value) { glUniform1f(Location(name), value); }
  void Set(std::string_view name, const Vec2& value) { glUniform2fv(Location(name), 1, &value.x); }
  void Set(std::string_view name, const Vec3& value) { glUniform3fv(Location(name), 1, &value.x); }
  void Set(std::string_view name, const Vec4& value) { glUniform4fv(Location(name), 1, &value.x); }
  void Set(std::string_view name, const Mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &value[0].x);
  }
  GLint Location(std::string_view name);

 private:
  GLuint id_ = 0;
  std::vector<std::pair<std::string_view, GLint>> locations_;
};

enum class Depth { Ignore, Test, TestAndWrite };

// Every pass sets this state before it draws and may leave it as it likes. Colours are premultiplied.
struct State {
  Depth depth = Depth::Ignore;
  bool blend = false;
  bool cullBackFaces = false;
};
void Apply(const State& state);

}  // namespace engine::gl
