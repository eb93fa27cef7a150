/*
 * Builds the page's fixed shell: header buttons, an empty board and a footer legend, with today's
 * date and the time placed as attributes on the body. The script starts from those attributes,
 * fills the board and reads its captions back from the legend, so the ids and data-kind values
 * must match on both sides.
 */
#include "web/page_assets.h"

namespace quorim {

const char* KindCaption(int kind) {
  static constexpr const char* kCaptions[] = {"Vrij", "Jeugd / daglid", "Beurtenkaart", "Gereserveerd",
                                              "Lid",  "Vast uur",       "Les",          "Evenement"};
  // The range test comes before the lookup, so 8 or -1 gives "Bezet" instead of reading outside
  // the eight entries.
  return kind >= 0 && kind <= 7 ? kCaptions[kind] : "Bezet";
}

std::string PageHtml(const std::string& todayIso, const std::string& time) {
  std::string legend;
  // Display order only, but all eight kinds must stay listed: the script treats a kind without a
  // legend span as unknown.
  for (int kind : {4, 1, 2, 5, 6, 7, 3, 0}) {
    legend += "<span class=\"k" + std::to_string(kind) + "\" data-kind=\"" + std::to_string(kind) + "\">";
    legend += KindCaption(kind);
    legend += "</span>";
  }
  // Both values are digits and separators the program wrote itself.
  return R"html(<!DOCTYPE html>
<html lang="nl">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Quorim: de terreinen</title>
<link rel="stylesheet" href="/board.css">
<script src="/board.js" defer></script>
</head>
<body data-today=")html" +
         todayIso + "\" data-time=\"" + time + R"html(">
<header>
<button id="previous" type="button" aria-label="Vorige dag" disabled>&#9664;</button>
<h1 id="title">Quorim</h1>
<button id="next" type="button" aria-label="Volgende dag" disabled>&#9654;</button>
<button id="today" type="button">Vandaag</button>
<span id="live" class="off">verbinden</span>
</header>
<main id="board"></main>
<footer id="legend">)html" +
         legend + R"html(</footer>
</body>
</html>
)html";
}

}  // namespace quorim
