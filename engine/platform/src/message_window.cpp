/*
 * Shows a plain message box that the program draws itself with its own font in a separate window,
 * and waits until it is dismissed. LayOut sizes the text and an OK button, and Placement centres
 * the box on the first display. Paint draws the box once into an ARGB surface, with DrawText
 * blending the font atlas's coverage. ShowOnVideo copies that picture to the window whenever the
 * window is exposed, until Dismisses accepts an event. ShowMessageWindow starts SDL's video
 * subsystem around all of this and stops it again afterwards.
 */
#include "pp/platform/message_window.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

namespace pp::platform {
namespace {

// Used around the text, around and below the button, and (halved) as the button's padding beyond a
// line of text.
constexpr int kMargin = 16;
constexpr int kButtonMinWidth = 80;
constexpr const char* kButtonCaption = "OK";
constexpr SDL_Color kBackground{240, 240, 240, 255};
constexpr SDL_Color kInk{0, 0, 0, 255};
constexpr SDL_Color kButtonFace{225, 225, 225, 255};
constexpr SDL_Color kButtonBorder{110, 110, 110, 255};

// Unique-pointer deleters so the surface and the window are freed on every return path of
// ShowOnVideo.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using Window = std::unique_ptr<SDL_Window, WindowDeleter>;

// The box's parts in its window's pixels.
struct BoxLayout {
  text::TextLayout message;
  text::TextLayout caption;
  SDL_Point messageAt{};
  SDL_Rect button{};
  int width = 0, height = 0;
};

BoxLayout LayOut(std::string_view message, const text::SystemFont& font) {
  BoxLayout box;
  box.message = font.Layout(message);
  box.caption = font.Layout(kButtonCaption, text::HorizontalAlignment::Center, text::VerticalLayout::Center);
  // Rounded to the nearest pixel: a width of 123.6 becomes 124.
  const int textWidth = static_cast<int>(box.message.width + 0.5f);
  const int textHeight = static_cast<int>(box.message.height + 0.5f);
  // A caption 20 pixels wide gives 20 + 32 = 52, so the 80-pixel minimum wins.
  box.button.w = std::max(kButtonMinWidth, static_cast<int>(box.caption.width) + 2 * kMargin);
  box.button.h = font.CharHeight() + kMargin / 2;
  box.width = std::max(textWidth, box.button.w) + 2 * kMargin;
  // Three margins: above the text, between the text and the button, and below the button.
  box.height = textHeight + box.button.h + 3 * kMargin;
  box.messageAt = {kMargin, kMargin};
  // The button is centred horizontally and sits one margin above the bottom edge.
  box.button.x = (box.width - box.button.w) / 2;
  box.button.y = box.height - kMargin - box.button.h;
  return box;
}

Uint32 Pixel(const SDL_Surface& surface, SDL_Color color) {
  return SDL_MapRGBA(surface.format, color.r, color.g, color.b, color.a);
}

// Blends each glyph's coverage of `ink` over the surface's background.
void DrawText(SDL_Surface& surface, const text::TextLayout& layout, SDL_Point at,
              const text::SystemFont& font, SDL_Color background) {
  const text::AtlasImage& atlas = font.Atlas();
  auto* pixels = static_cast<Uint32*>(surface.pixels);
  // pitch is in bytes; the 32-bit surface made in ShowOnVideo has four bytes a pixel.
  const int stride = surface.pitch / 4;
  for (const text::GlyphQuad& quad : layout.quads) {
    for (int row = 0; row < quad.sourceHeight; ++row) {
      for (int column = 0; column < quad.sourceWidth; ++column) {
        const int x = at.x + static_cast<int>(quad.x) + column;
        const int y = at.y + static_cast<int>(quad.y) + row;
        // Glyph pixels outside the surface are skipped, so a long message is clipped rather than
        // written out of bounds.
        if (x < 0 || y < 0 || x >= surface.w || y >= surface.h) continue;
        const int alpha = atlas.At(quad.sourceX + column, quad.sourceY + row);
        if (alpha == 0) continue;
        // A linear mix from background to ink. For example, alpha 128 over background 240 with ink
        // 0 gives 240 + (0 - 240) * 128 / 255 = 120.
        auto mix = [alpha](Uint8 from, Uint8 to) { return static_cast<Uint8>(from + (to - from) * alpha / 255); };
        // Each pixel is written opaque, mixed against the given background rather than read back
        // from the surface.
        pixels[y * stride + x] = Pixel(surface, {mix(background.r, kInk.r), mix(background.g, kInk.g),
                                                 mix(background.b, kInk.b), 255});
      }
    }
  }
}

void Paint(SDL_Surface& surface, const BoxLayout& box, const text::SystemFont& font) {
  SDL_FillRect(&surface, nullptr, Pixel(surface, kBackground));
  DrawText(surface, box.message, box.messageAt, font, kBackground);
  SDL_FillRect(&surface, &box.button, Pixel(surface, kButtonBorder));
  // Inset by one pixel on every side, which leaves a one-pixel border in the border colour.
  const SDL_Rect face{box.button.x + 1, box.button.y + 1, box.button.w - 2, box.button.h - 2};
  SDL_FillRect(&surface, &face, Pixel(surface, kButtonFace));
  // The caption was laid out centred, so its origin goes to the button's centre.
  DrawText(surface, box.caption, {box.button.x + box.button.w / 2, box.button.y + box.button.h / 2}, font,
           kButtonFace);
}

// The picture, drawn once, copied to the window whenever it is uncovered.
void Present(SDL_Window* window, SDL_Surface& picture) {
  // Without a window surface nothing is drawn this time; the next exposure tries again.
  if (SDL_Surface* target = SDL_GetWindowSurface(window)) {
    SDL_BlitSurface(&picture, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(window);
  }
}

bool Dismisses(const SDL_Event& event, Uint32 windowId, const SDL_Rect& button) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER ||
             event.key.keysym.sym == SDLK_ESCAPE;
    case SDL_MOUSEBUTTONUP: {
      const SDL_Point at{event.button.x, event.button.y};
      // Only a button release inside this window and over the button counts. Window coordinates
      // match the picture's because the picture is blitted at 0,0.
      return event.button.windowID == windowId && SDL_PointInRect(&at, &button);
    }
    case SDL_WINDOWEVENT:
      return event.window.windowID == windowId && event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_QUIT:
      // A quit request also closes the box, and the box still counts as shown.
      return true;
    default:
      return false;
  }
}

// The box, never wider or taller than the display it opens on.
SDL_Rect Placement(const BoxLayout& box) {
  SDL_Rect display{0, 0, box.width, box.height};
  SDL_GetDisplayBounds(0, &display);
  const int width = std::min(box.width, display.w);
  const int height = std::min(box.height, display.h);
  // Centred on the display. For example, a 400x200 box on a 1920x1080 display at 0,0 goes to
  // 760,440.
  return {display.x + (display.w - width) / 2, display.y + (display.h - height) / 2, width, height};
}

bool ShowOnVideo(const std::string& title, std::string_view text, const text::SystemFont& font) {
  const BoxLayout box = LayOut(text, font);
  const SDL_Rect place = Placement(box);
  const Window window(SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h, SDL_WINDOW_SHOWN));
  if (!window) return false;
  // The picture keeps the box's full size even when the window was cut to the display; the blit
  // then shows the picture's top-left part.
  const Surface picture(SDL_CreateRGBSurfaceWithFormat(0, box.width, box.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!picture) return false;
  Paint(*picture, box, font);
  SDL_RaiseWindow(window.get());
  Present(window.get(), *picture);
  const Uint32 windowId = SDL_GetWindowID(window.get());
  // On a display smaller than the box the window is cut to the display;
  // Enter and Escape still answer it.
  SDL_Event event;
  // SDL_WaitEvent returns 0 on error; the loop then ends and the box still counts as shown.
  while (SDL_WaitEvent(&event) != 0) {
    if (Dismisses(event, windowId, box.button)) return true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      Present(window.get(), *picture);
    }
  }
  return true;
}

}  // namespace

bool ShowMessageWindow(const std::string& title, std::string_view text, const text::SystemFont& font) {
  // Returns false only when video cannot start or the window or picture cannot be made.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const bool shown = ShowOnVideo(title, text, font);
  // Paired with the start above. SDL counts starts per subsystem, so video started elsewhere stays
  // up.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shown;
}

}  // namespace pp::platform
