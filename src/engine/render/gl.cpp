/*
 * Wraps the OpenGL ES calls that make, fill, bind and check textures, framebuffers and shader
 * programs. Many of these calls work on whatever is bound, so the methods bind their own object
 * first and mostly leave it bound. A caller that needs the earlier framebuffer and viewport back
 * must hold a TargetKeeper around them. Refusals surface as an Error from Check, Verify or the
 * Program constructor.
 */
#include "engine/render/gl.h"

#include "engine/core/format.h"

namespace engine::gl {
namespace {

// The version must be the very first line of a shader, so nothing may come before it, not even a
// line break.
constexpr std::string_view kPreamble = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp sampler2DShadow;
)";

// Gives the compiler's complaint, or nothing.
std::string AttachShader(GLuint program, GLenum stage, std::string_view defines, std::string_view source) {
  // Resetting the line count makes the compiler's messages number the lines from the start of
  // `source`.
  const std::string text = Format("{}{}\n#line 1\n{}", kPreamble, defines, source);
  const char* characters = text.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &characters, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  char log[1024] = "";
  if (!compiled) glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glAttachShader(program, shader);
  // Only marks it for deletion: the shader lives on until the program it is attached to goes.
  glDeleteShader(shader);
  return log;
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

}  // namespace

void Check(std::string_view activity) {
  if (const GLenum code = glGetError(); code != GL_NO_ERROR) {
    throw Error(Format("OpenGL ES reports error {:#x} while {}", code, activity));
  }
}

void Attribute(GLuint location, int count, GLenum type, std::size_t stride, std::size_t offset,
               bool normalized) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, count, type, normalized, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}

Texture::Texture(Size size, const TextureOptions& options) : size_(size) {
  // A full chain down to one pixel: 256x100 gives ilogb(256) + 1 = 9 levels. The 1 in the maximum
  // keeps ilogb away from 0.
  const int levels = options.mipmaps ? std::ilogb(std::max({size.x, size.y, 1})) + 1 : 1;
  glBindTexture(GL_TEXTURE_2D, id());
  // Fixes size and format for good; another size needs a new Texture.
  glTexStorage2D(GL_TEXTURE_2D, levels, options.format, size.x, size.y);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  options.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : options.filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, options.filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, options.wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, options.wrap);
  Check(Format("making a texture of {}x{} pixels", size.x, size.y));
}

Texture::Texture(const Picture& picture, const TextureOptions& options)
    : Texture(Size(picture.width, picture.height), options) {
  Write({0, 0}, size_, picture.pixels.data());
  // Works on the bound texture, which Write has just left bound.
  if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, id());
}

void Texture::Write(Size corner, Size size, const void* pixels, GLenum layout, GLenum type) {
  glBindTexture(GL_TEXTURE_2D, id());
  // Rows come without padding. The default alignment of 4 would misread those whose length is not
  // a multiple of 4 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, size.x, size.y, layout, type, pixels);
}

Renderbuffer::Renderbuffer(Size size, GLenum format, int samples) {
  glBindRenderbuffer(GL_RENDERBUFFER, id());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
}

void Framebuffer::Attach(GLenum attachment, const Texture& texture) {
  glBindFramebuffer(GL_FRAMEBUFFER, id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture.id(), 0);
}

void Framebuffer::Attach(GLenum attachment, const Renderbuffer& renderbuffer) {
  glBindFramebuffer(GL_FRAMEBUFFER, id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer.id());
}

void Framebuffer::Verify(std::string_view purpose) const {
  glBindFramebuffer(GL_FRAMEBUFFER, id());
  if (const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
    throw Error(Format("the graphics device cannot draw to {} (status {:#x})", purpose, status));
  }
}

void Framebuffer::Bind(Size size) const {
  glBindFramebuffer(GL_FRAMEBUFFER, id());
  glViewport(0, 0, size.x, size.y);
}

Target::Target(Size size) : texture(size) {
  framebuffer.Attach(GL_COLOR_ATTACHMENT0, texture);
  framebuffer.Verify("a texture");
  Bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

Picture Target::Read() const {
  Picture picture(size().x, size().y);
  Bind();
  glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
  // OpenGL gives the bottom row first, so rows swap from the outside in; of five, the middle one
  // stays.
  for (int top = 0, bottom = picture.height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(&picture.At(0, top), &picture.At(0, top + 1), &picture.At(0, bottom));
  }
  return picture;
}

TargetKeeper::TargetKeeper() {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer_);
  glGetIntegerv(GL_VIEWPORT, viewport_);
}

TargetKeeper::~TargetKeeper() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
  glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
}

Program::Program(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                 std::string_view defines)
    : id_(glCreateProgram()) {
  std::string complaint = AttachShader(id_, GL_VERTEX_SHADER, defines, vertexSource);
  // Linking fails when either shader did not compile, so the one check below covers both.
  complaint += AttachShader(id_, GL_FRAGMENT_SHADER, defines, fragmentSource);
  glLinkProgram(id_);
  GLint linked = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &linked);
  if (linked) return;
  char log[1024] = "";
  glGetProgramInfoLog(id_, sizeof log, nullptr, log);
  // The destructor does not run when the constructor throws.
  glDeleteProgram(id_);
  throw Error(Format("the {} shader does not build: {}", name, complaint.empty() ? log : complaint));
}

GLint Program::Location(std::string_view name) {
  for (const auto& [known, location] : locations_) {
    if (known == name) return location;
  }
  // A name that the program lacks is kept as -1, which the glUniform calls ignore, so it too is
  // looked up once. The list stores views of the names, not copies.
  return locations_.emplace_back(name, glGetUniformLocation(id_, std::string(name).c_str())).second;
}

void Apply(const State& state) {
  Switch(GL_DEPTH_TEST, state.depth != Depth::Ignore);
  // Equal depths pass, so a mesh can be drawn again over its own depths.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(state.depth == Depth::TestAndWrite);
  Switch(GL_BLEND, state.blend);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Switch(GL_CULL_FACE, state.cullBackFaces);
}

}  // namespace engine::gl
