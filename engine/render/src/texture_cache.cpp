#include "texture_cache.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pp::render {
namespace {

GLint GlMin(engine::MinFilter filter) {
  switch (filter) {
    case engine::MinFilter::Nearest: return GL_NEAREST;
    case engine::MinFilter::Linear: return GL_LINEAR;
    case engine::MinFilter::LinearMipmapLinear: return GL_LINEAR_MIPMAP_LINEAR;
  }
  return GL_LINEAR;
}

GLint GlMag(engine::MagFilter filter) {
  return filter == engine::MagFilter::Nearest ? GL_NEAREST : GL_LINEAR;
}

GLint GlWrap(engine::TextureWrap wrap) {
  return wrap == engine::TextureWrap::ClampToEdge ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

std::size_t SamplerIndex(engine::MinFilter minFilter, engine::MagFilter magFilter,
                         engine::TextureWrap wrap) {
  return static_cast<std::size_t>(minFilter) * 4 + static_cast<std::size_t>(magFilter) * 2 +
         static_cast<std::size_t>(wrap);
}

bool SameOwner(const std::weak_ptr<const engine::Image>& a,
               const std::shared_ptr<const engine::Image>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

GlTexture::~GlTexture() {
  if (id_ != 0) glDeleteTextures(1, &id_);
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

GlTexture GlTexture::FromRgba(int width, int height, const std::uint8_t* rgba) {
  GlTexture scratch = Rgba(width, height, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  GlTexture texture = Rgba(width, height, rgba);
  CopyMipmaps(scratch.id_, texture.id_, width, height);
  return texture;
}

GlTexture GlTexture::Rgba(int width, int height, const std::uint8_t* rgba) {
  GlTexture texture;
  glGenTextures(1, &texture.id_);
  glBindTexture(GL_TEXTURE_2D, texture.id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return texture;
}

void GlTexture::CopyMipmaps(GLuint from, GLuint to, int width, int height) {
  std::vector<std::uint8_t> pixels;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  for (GLint level = 1; width > 1 || height > 1; ++level) {
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindTexture(GL_TEXTURE_2D, from);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, to);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
  }
}

GlTexture GlTexture::FromCoverage(int width, int height, const std::uint8_t* coverage) {
  GlTexture texture;
  glGenTextures(1, &texture.id_);
  glBindTexture(GL_TEXTURE_2D, texture.id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  return texture;
}

TextureCache::TextureCache() {
  glGenSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
  for (auto minFilter : {engine::MinFilter::Nearest, engine::MinFilter::Linear,
                         engine::MinFilter::LinearMipmapLinear}) {
    for (auto magFilter : {engine::MagFilter::Nearest, engine::MagFilter::Linear}) {
      for (auto wrap : {engine::TextureWrap::Repeat, engine::TextureWrap::ClampToEdge}) {
        const GLuint sampler = samplers_[SamplerIndex(minFilter, magFilter, wrap)];
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GlMin(minFilter));
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GlMag(magFilter));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GlWrap(wrap));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GlWrap(wrap));
      }
    }
  }
}

TextureCache::~TextureCache() {
  glDeleteSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
}

GLuint TextureCache::Texture(const std::shared_ptr<const engine::Image>& image) {
  auto it = textures_.find(image.get());
  if (it != textures_.end() && SameOwner(it->second.image, image)) {
    return it->second.texture.Id();
  }
  const auto pixels = static_cast<std::size_t>(image->Width) * static_cast<std::size_t>(image->Height);
  if (image->Width <= 0 || image->Height <= 0 || image->Rgba.size() < pixels * 4) return 0;
  // A new picture, or a new one at the address of one that is gone.
  Entry entry{image, GlTexture::FromRgba(image->Width, image->Height, image->Rgba.data())};
  const GLuint id = entry.texture.Id();
  textures_.insert_or_assign(image.get(), std::move(entry));
  return id;
}

GLuint TextureCache::Sampler(engine::MinFilter minFilter, engine::MagFilter magFilter,
                             engine::TextureWrap wrap) const {
  return samplers_[SamplerIndex(minFilter, magFilter, wrap)];
}

void TextureCache::DropUnused() {
  std::erase_if(textures_, [](const auto& item) { return item.second.image.expired(); });
}

}  // namespace pp::render
