/*
 * Runs the board in the browser as one closure whose state is the shown day, today, the time and
 * two loading flags. The address hash picks the day, and anything but a date there means today.
 * load fetches that day as JSON, draw rebuilds the whole grid from it and markNow highlights the
 * current half hour. Button clicks, hash changes and the live stream's events lead back to load,
 * except that a clock event within the same day only moves the highlight. Because the stream's
 * open event also loads, a reconnect fetches what changed while it was down.
 */
#include "web/page_assets.h"

namespace quorim {

// The page draws the day it is given and asks again whenever the program
// says that this day changed; names are only ever put in as text.
const char* PageScript() {
  // Slots are half hours: 19 is 09:30. With the grid starting at slot 14 (07:00) it sits in row 19
  // - 14 + 2 = 7, row 1 being the heads; an earlier booking moves the start up, rounded down to a
  // whole hour. A booking spans two rows, but at slot 47 only one. A load asked for during a fetch
  // just sets again, so fetches never overlap and the loop runs once more. A 404 with a hash
  // clears the hash and retries with today. replaceState fires no hashchange, so go must call load
  // itself for today.
  return R"js("use strict";
(() => {
  const body = document.body;
  const board = document.getElementById("board");
  const title = document.getElementById("title");
  const liveMark = document.getElementById("live");
  const buttons = {
    previous: document.getElementById("previous"),
    next: document.getElementById("next"),
    today: document.getElementById("today"),
  };
  const kindNames = {};
  for (const item of document.querySelectorAll("#legend [data-kind]")) {
    kindNames[item.dataset.kind] = item.textContent;
  }
  let today = body.dataset.today;
  let time = body.dataset.time;
  let shown = "";
  let loading = false;
  let again = false;

  const wanted = () => {
    const day = location.hash.slice(1);
    return /^\d{4}-\d\d-\d\d$/.test(day) ? day : today;
  };
  const slotTime = (slot) =>
    String(Math.floor(slot / 2) % 24).padStart(2, "0") + (slot % 2 ? ":30" : ":00");

  function element(tag, className, text) {
    const el = document.createElement(tag);
    if (className) el.className = className;
    if (text !== undefined) el.textContent = text;
    return el;
  }

  function lines(court, names) {
    if (court.kind === 6) return ["Quorimles", ...court.players];
    if (names) return court.players;
    return [court.confirmed ? "BEZET" : "Bezet"];
  }

  function markNow() {
    for (const old of board.querySelectorAll(".time.now")) old.classList.remove("now");
    if (shown !== today || !/^\d\d:\d\d$/.test(time)) return;
    const slot = Number(time.slice(0, 2)) * 2 + (Number(time.slice(3, 5)) >= 30 ? 1 : 0);
    const label = board.querySelector('.time[data-slot="' + slot + '"]');
    if (label) label.classList.add("now");
  }

  function draw(day) {
    shown = day.date;
    today = day.today;
    title.textContent = day.title;
    buttons.previous.disabled = !day.previous;
    buttons.previous.dataset.day = day.previous || "";
    buttons.next.disabled = !day.next;
    buttons.next.dataset.day = day.next || "";
    buttons.today.disabled = day.date === day.today;
    const first = Math.min(14, ...day.slots.map((s) => s.slot - (s.slot % 2)));
    const row = (slot) => slot - first + 2;
    const grid = element("div", "grid");
    grid.append(element("div", "corner"));
    for (let c = 1; c <= 4; c++) grid.append(element("div", "head", "Terrein " + c));
    for (let s = first; s < 48; s++) {
      const label = element("div", s % 2 ? "time half" : "time", slotTime(s));
      label.dataset.slot = s;
      label.style.gridRow = row(s);
      grid.append(label);
      for (let c = 0; c < 4; c++) {
        const free = element("div", "free k0");
        free.style.gridRow = row(s);
        free.style.gridColumn = c + 2;
        grid.append(free);
      }
    }
    for (const slot of day.slots) {
      slot.courts.forEach((court, c) => {
        if (court.kind === 0 && court.players.length === 0) return;
        const known = kindNames[court.kind] !== undefined;
        const box = element("div", "court k" + (known ? court.kind : "x"));
        box.dataset.slot = slot.slot;
        box.dataset.court = c + 1;
        box.style.gridRow = row(slot.slot) + " / span " + Math.min(2, 48 - slot.slot);
        box.style.gridColumn = c + 2;
        box.title = (known ? kindNames[court.kind] : "Bezet") + ", " + slot.start + "\u2013" + slot.end;
        for (const text of lines(court, day.names)) box.append(element("span", "", text));
        if (!day.names && court.kind !== 6 && known) box.append(element("span", "kind", kindNames[court.kind]));
        grid.append(box);
      });
    }
    board.replaceChildren(grid);
    markNow();
  }

  function setLive(on) {
    liveMark.className = on ? "on" : "off";
    liveMark.textContent = on ? "live" : "geen verbinding";
  }

  async function load() {
    if (loading) {
      again = true;
      return;
    }
    loading = true;
    try {
      do {
        again = false;
        const response = await fetch("/api/day/" + wanted(), { cache: "no-store" });
        if (response.status === 404 && location.hash) {
          history.replaceState(null, "", location.pathname);
          again = true;
          continue;
        }
        if (!response.ok) throw new Error("HTTP " + response.status);
        draw(await response.json());
      } while (again);
    } catch (error) {
      setLive(false);
    } finally {
      loading = false;
    }
  }

  function go(day) {
    if (!day) return;
    if (day === today) {
      history.replaceState(null, "", location.pathname);
      load();
    } else {
      location.hash = day;
    }
  }
  buttons.previous.addEventListener("click", () => go(buttons.previous.dataset.day));
  buttons.next.addEventListener("click", () => go(buttons.next.dataset.day));
  buttons.today.addEventListener("click", () => go(today));
  window.addEventListener("hashchange", load);

  const live = new EventSource("/api/live");
  live.addEventListener("open", () => {
    setLive(true);
    load();
  });
  live.addEventListener("error", () => setLive(false));
  live.addEventListener("day", (event) => {
    if (event.data === shown || event.data === wanted()) load();
  });
  live.addEventListener("clock", (event) => {
    const clock = JSON.parse(event.data);
    time = clock.time;
    if (clock.today !== today) {
      today = clock.today;
      load();
    } else {
      markNow();
    }
  });
  load();
})();
)js";
}

}  // namespace quorim
