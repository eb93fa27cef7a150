/*
 * Produces the stylesheet: a fixed text for the layout, followed by one background rule for each
 * kind from 0 to 7 and one for unknown kinds. Class names are the link to the page: the legend's
 * spans carry k0 to k7, and the script's boxes carry those or kx for a kind without a caption. The
 * colours come from KindColour and kUnknownKindColour, so a change there reaches the page without
 * touching the layout text.
 */
#include <cstdio>

#include "core/kind_colours.h"
#include "web/page_assets.h"

namespace quorim {
namespace {

std::string Rgb(const Colour& c) {
  // Three-digit parts make "rgb(255,255,255)", 16 characters and a terminator, which fits.
  char text[32];
  std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", c.r, c.g, c.b);
  return text;
}

// The .court, .free and footer rules set no background, so the kind rules that PageStyle appends
// supply it. The z-index of .court lifts a booking above the free cells lying in the same grid
// rows.
constexpr const char* kStyle = R"css(* { box-sizing: border-box; }
html { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; }
body { margin: 0; background: #e8e8e8; color: #000; font-size: clamp(12px, 0.55vw + 0.6vh, 22px); }
header { position: sticky; top: 0; z-index: 2; display: flex; align-items: center; gap: 0.5em;
  padding: 0.4em 0.6em; background: #fff; border-bottom: 1px solid #888; }
h1 { flex: 1; margin: 0; font-size: 1.3em; color: rgb(0,0,128); text-align: center; }
button { font: inherit; padding: 0.25em 0.8em; background: rgb(192,255,192); border: 1px solid #666;
  border-radius: 0.3em; cursor: pointer; }
button:disabled { opacity: 0.35; cursor: default; }
#live { font-size: 0.75em; white-space: nowrap; }
#live::before { content: "\25CF\00A0"; }
#live.on { color: #070; }
#live.off { color: #c00; }
main { padding: 0.4em 0.6em; }
.grid { display: grid; grid-template-columns: 3.2em repeat(4, minmax(0, 1fr));
  grid-auto-rows: minmax(1.45em, auto); gap: 2px; }
.head { font-weight: bold; text-align: center; padding: 0.15em 0; }
.time { font-size: 0.85em; text-align: right; padding-right: 0.4em; color: #222; }
.time.half { color: #777; }
.time.now { color: rgb(255,0,0); font-weight: bold; }
.free { border-radius: 2px; }
.court { z-index: 1; display: flex; flex-direction: column; justify-content: center; text-align: center;
  border: 1px solid #444; border-radius: 3px; padding: 0.1em 0.35em; font-size: 0.9em; line-height: 1.2;
  overflow: hidden; overflow-wrap: anywhere; }
.court span { display: block; }
.court .kind { font-size: 0.8em; opacity: 0.7; }
footer { display: flex; flex-wrap: wrap; gap: 0.4em; padding: 0.3em 0.6em 0.8em; font-size: 0.8em; }
footer span { padding: 0.1em 0.5em; border: 1px solid #444; border-radius: 3px; }
@media (max-width: 640px) {
  body { font-size: 13px; }
  header { flex-wrap: wrap; }
  h1 { font-size: 1.05em; }
  .grid { grid-template-columns: 2.7em repeat(4, minmax(0, 1fr)); }
  .court { font-size: 0.78em; padding: 0.1em 0.2em; }
}
)css";

}  // namespace

std::string PageStyle() {
  // The board's own colour of each kind; any other kind is the board's grey.
  std::string style = kStyle;
  // Covers the same numbers as KindCaption; a kind added there needs its rule here too, or its box
  // has no background.
  for (int kind = 0; kind <= 7; ++kind) {
    Colour colour;
    KindColour(kind, colour);
    style += ".k" + std::to_string(kind) + " { background: " + Rgb(colour) + "; }\n";
  }
  style += ".kx { background: " + Rgb(kUnknownKindColour) + "; }\n";
  return style;
}

}  // namespace quorim
