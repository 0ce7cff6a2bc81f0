/*
 * Turns engine images into OpenGL textures and holds a fixed set of sampler objects. Texture finds
 * an image by its address and reuses the stored texture only while the weak pointer kept with it
 * shares ownership with the image passed in. Otherwise it uploads the picture together with every
 * mipmap level, each computed on the CPU by HalveRgba. The constructor makes one sampler for every
 * filter and wrap combination, and Sampler picks one through SamplerIndex. DropUnused erases
 * entries whose images have expired; GlTexture owns one texture name and deletes it on destruction
 * or move assignment.
 */
#include "pp/render/texture_cache.h"

#include <algorithm>
#include <cmath>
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
  // Reached only for a value outside the listed filters.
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
  // Packs the three settings into one slot of samplers_. While min filters are below 3 and mag
  // filters and wraps below 2, each combination gets its own slot from 0 to 11; for example 2, 1,
  // 1 gives 11.
  return static_cast<std::size_t>(minFilter) * 4 + static_cast<std::size_t>(magFilter) * 2 +
         static_cast<std::size_t>(wrap);
}

// One mipmap level from the one above, as llvmpipe's glGenerateMipmap
// builds it (bit for bit): each texel is the bilinear sample of the larger
// level at the texel's centre, clamped at the edges, with weights in 256ths
// and each blend rounded to 8 bits. Where a side halves evenly that is the
// average of the two texels beneath.
std::vector<std::uint8_t> HalveRgba(const std::vector<std::uint8_t>& rgba, int width, int height,
                                    int smallerWidth, int smallerHeight) {
  struct Tap {
    int near, far;
    // near and far are the two source texels on one axis, clamped so far never passes the last
    // one.
    int weight;  // of `far`, in 256ths
  };
  const auto taps = [](int size, int smallerSize) {
    std::vector<Tap> result(static_cast<std::size_t>(smallerSize));
    for (int i = 0; i < smallerSize; ++i) {
      // Maps the centre of the smaller texel into the larger level. From size 4 to 2, i = 0 gives
      // 0.5, so near 0, far 1, weight 128, an even average. From size 3 to 1 it gives 1.0, which
      // copies the middle texel with weight 0.
      const float at = std::clamp((i + 0.5f) * size / smallerSize - 0.5f, 0.0f, size - 1.0f);
      const int near = static_cast<int>(at);
      result[static_cast<std::size_t>(i)] = {near, std::min(near + 1, size - 1),
                                             static_cast<int>(std::lround((at - near) * 256))};
    }
    return result;
  };
  const auto blend = [](int a, int b, int weight) {
    // The +128 rounds to nearest: blending 10 and 11 at weight 128 gives (1280 + 1408 + 128) >> 8
    // = 11.
    return (a * (256 - weight) + b * weight + 128) >> 8;
  };
  const auto texel = [&](int x, int y, int channel) {
    return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + channel];
  };
  const std::vector<Tap> across = taps(width, smallerWidth), down = taps(height, smallerHeight);
  std::vector<std::uint8_t> smaller(static_cast<std::size_t>(smallerWidth) * smallerHeight * 4);
  std::uint8_t* out = smaller.data();
  // Output is written row by row with four channels interleaved, matching the layout that texel
  // reads.
  for (const Tap& row : down) {
    for (const Tap& column : across) {
      for (int channel = 0; channel < 4; ++channel) {
        const int top = blend(texel(column.near, row.near, channel),
                              texel(column.far, row.near, channel), column.weight);
        const int bottom = blend(texel(column.near, row.far, channel),
                                 texel(column.far, row.far, channel), column.weight);
        *out++ = static_cast<std::uint8_t>(blend(top, bottom, row.weight));
      }
    }
  }
  return smaller;
}

bool SameOwner(const std::weak_ptr<const engine::Image>& a,
               const std::shared_ptr<const engine::Image>& b) {
  // Neither owner orders before the other only when both share one control block, so a new image
  // at a reused address does not count as the same.
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

GlTexture::~GlTexture() {
  if (id_ != 0) glDeleteTextures(1, &id_);
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) glDeleteTextures(1, &id_);
    // The moved-from object is left holding 0, so its destructor deletes nothing.
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

GlTexture GlTexture::FromRgba(int width, int height, const std::uint8_t* rgba) {
  GlTexture texture;
  glGenTextures(1, &texture.id_);
  glBindTexture(GL_TEXTURE_2D, texture.id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Level 0 is copied so that each later level can be halved from the one before it.
  std::vector<std::uint8_t> level(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
  // Runs until the texture is 1x1, with integer halving that never drops below 1: 5x3 becomes 2x1
  // and then 1x1, uploaded as levels 1 and 2.
  for (GLint index = 1; width > 1 || height > 1; ++index) {
    const int smallerWidth = std::max(1, width / 2), smallerHeight = std::max(1, height / 2);
    level = HalveRgba(level, width, height, smallerWidth, smallerHeight);
    width = smallerWidth;
    height = smallerHeight;
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.data());
  }
  return texture;
}

GlTexture GlTexture::FromCoverage(int width, int height, const std::uint8_t* coverage) {
  GlTexture texture;
  glGenTextures(1, &texture.id_);
  glBindTexture(GL_TEXTURE_2D, texture.id_);
  // Byte alignment matters for single-channel rows whose width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#if PP_GL_ES
  // WebGL 2 has no texture swizzle: the white texels with the coverage as
  // alpha are spelled out, four times the memory of the one channel.
  const std::size_t texels = static_cast<std::size_t>(width) * height;
  std::vector<std::uint8_t> rgba(texels * 4, 255);
  for (std::size_t i = 0; i < texels; ++i) rgba[i * 4 + 3] = coverage[i];
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  // The red channel alone is stored; the swizzle reads it back as white with that coverage as
  // alpha.
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
  // Only level 0 exists, so capping the level range keeps the texture complete without mipmaps.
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
  // An address match alone is not enough, because a freed image's address may be reused.
  if (it != textures_.end() && SameOwner(it->second.image, image)) {
    return it->second.texture.Id();
  }
  const auto pixels = static_cast<std::size_t>(image->Width) * static_cast<std::size_t>(image->Height);
  // Malformed images get 0 and no entry, so they are checked again on every call.
  if (image->Width <= 0 || image->Height <= 0 || image->Rgba.size() < pixels * 4) return 0;
  // A new picture, or a new one at the address of one that is gone.
  Entry entry{image, GlTexture::FromRgba(image->Width, image->Height, image->Rgba.data())};
  const GLuint id = entry.texture.Id();
  // Overwriting a stale entry destroys its GlTexture, which deletes the old texture name.
  textures_.insert_or_assign(image.get(), std::move(entry));
  return id;
}

GLuint TextureCache::Sampler(engine::MinFilter minFilter, engine::MagFilter magFilter,
                             engine::TextureWrap wrap) const {
  return samplers_[SamplerIndex(minFilter, magFilter, wrap)];
}

void TextureCache::DropUnused() {
  // Each erased entry's GlTexture deletes its texture as it goes.
  std::erase_if(textures_, [](const auto& item) { return item.second.image.expired(); });
}

}  // namespace pp::render
