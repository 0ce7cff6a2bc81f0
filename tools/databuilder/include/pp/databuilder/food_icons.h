// Little pictures of the ingredients, for the order boards and the labels
// in the hall. Each is drawn around (cx, cy) with a size of about r.
#pragma once

#include "pp/databuilder/image.h"

namespace pp::databuilder {

void DrawTomato(Image& im, float cx, float cy, float r);
void DrawLettuce(Image& im, float cx, float cy, float r);
void DrawCheese(Image& im, float cx, float cy, float r);
void DrawOnion(Image& im, float cx, float cy, float r);
// A squeeze bottle with a letter on it.
void DrawBottle(Image& im, float cx, float cy, float r, Rgb body, Rgb cap, const char* letter);

}  // namespace pp::databuilder
